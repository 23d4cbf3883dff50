/*
 * Builds the monitor points dialog. The chart shows one section of the product as one polygon
 * series per component, and the grid holds ten rows of point elements and names. The jar editions
 * have one element column with a position text; the other editions have a second element and name
 * pair. Clicking a polygon writes its element into the grid's current element column, and typed
 * keys edit the name columns through the event filter. The layer slider redraws the section
 * through ShowMonitorLayer. After every change RefreshMonitorMarks redraws the fills from the
 * grid. OK hands the grid rows and the snapshot taken at construction to ApplyMonitorPoints;
 * Cancel hands the snapshot to CancelMonitorPoints.
 */
#include "ui/product/monitor_points_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "model/app_state.h"
#include "model/chart_shapes.h"
#include "model/component_db.h"
#include "model/edition.h"
#include "model/helpers.h"
#include "ui/chart/chart_widget.h"
#include "ui/kit/help_window.h"
#include "ui/kit/window_look.h"
#include "ui/kit/window_prompter.h"
#include "ui/product/dialog_parts.h"

namespace caldon {

namespace {

// Unpacks a colour stored with red in the low byte, then green, then blue. For example, 0x00FF8040
// gives red 0x40, green 0x80 and blue 0xFF.
QColor ColorOf(std::int32_t value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

constexpr FillStyle kPlain = FillStyle::Series;          // style 11: the series' own fill
constexpr FillStyle kSecondList = FillStyle::BDiagonal;  // style 13
constexpr FillStyle kTemperature = FillStyle::DiagCross; // style 7

} // namespace

MonitorPointsDialog::MonitorPointsDialog(AppState &state, Prompter &prompter,
                                         std::optional<AxisRanges> sideView, QWidget *parent)
    : QDialog(parent), TChart5(new ChartWidget(this)), MSFlexGrid1(new QTableWidget(this)),
      Slider1(new QSlider(Qt::Vertical, this)), lblXval(new QLabel(this)),
      LblYval(new QLabel(this)), OKButton(OkCancelButton(this, ButtonText(state, 35), true)),
      CancelButton(OkCancelButton(this, ButtonText(state, 36), false)), state_(state),
      prompter_(prompter), jar_(EditionOf(state.Program.Edition).hasJarProcess),
      sideView_(sideView), opening_(MonitorOpeningOf(state.Doc)) {
  setObjectName(QStringLiteral("frmMonitor"));
  GiveHelpTopic(*this, 57, state);
  setWindowTitle(CaptionText(state, 5));
  for (std::size_t i = 0; i < LblMonInfo.size(); ++i) {
    LblMonInfo[i] = new QLabel(this);
    LblMonInfo[i]->setObjectName(QStringLiteral("LblMonInfo_%1").arg(i));
  }
  LblMonInfo[0]->setText(LabelText(state, 57));
  LblMonInfo[3]->setText(MessageText(state, 42));
  LblMonInfo[3]->setWordWrap(true);
  LblMonInfo[1]->hide();

  // Position read-out.
  if (jar_) {
    xPrefix_ = QStringLiteral("Afstand kern: ");
    yPrefix_ = QStringLiteral("Afstand deksel: ");
  } else if (state.Doc.Product.LayerOrient.str() == "2") {
    xPrefix_ = LabelText(state, 68);
    yPrefix_ = LabelText(state, 70);
  } else {
    xPrefix_ = LabelText(state, 70);
    yPrefix_ = LabelText(state, 69);
  }
  lblXval->setObjectName(QStringLiteral("lblXval"));
  LblYval->setObjectName(QStringLiteral("LblYval"));
  lblXval->setText(xPrefix_);
  LblYval->setText(yPrefix_);

  // The layer slider; a symmetric model keeps the active layer.
  Slider1->setObjectName(QStringLiteral("Slider1"));
  // The maximum is at least 1, so a product with no layers still gives the slider a valid range.
  Slider1->setRange(1, std::max<int>(1, state.Doc.Product.NrLayers));
  Slider1->setSingleStep(1);
  Slider1->setPageStep(1);
  // The inverted appearance puts the lowest layer number at the top of the vertical slider.
  Slider1->setInvertedAppearance(true);
  Slider1->setValue(std::clamp<int>(state.Doc.Product.ActiveLayerNr, 1, Slider1->maximum()));
  // The slider and its two labels are shown only when CircSym is 0. Otherwise the initial layer,
  // the clamped ActiveLayerNr, stays in place.
  Slider1->setVisible(state.Doc.CircSym == 0);
  LblMonInfo[2]->setText(QString::number(Slider1->value()));
  LblMonInfo[2]->setVisible(state.Doc.CircSym == 0);
  LblMonInfo[0]->setVisible(state.Doc.CircSym == 0);

  TChart5->setObjectName(QStringLiteral("TChart5"));
  TChart5->setFixedSize(Px(5200), Px(5200));
  TChart5->legend().setVisible(false);
  // AddShape5 draws from state_.Mesh, so it runs after these two calls on the state.
  ShowMonitorLayer(state, Slider1->value());
  BuildFrontShapes(state);
  AddShape5();

  // The grid.
  QTableWidget *g = MSFlexGrid1;
  g->setObjectName(QStringLiteral("MSFlexGrid1"));
  g->setRowCount(kMonitorPoints);
  g->setColumnCount(jar_ ? 4 : 5);
  if (jar_)
    g->setHorizontalHeaderLabels(
        {QString(), LabelText(state, 117), LabelText(state, 27), QStringLiteral("RDcoörd")});
  else
    g->setHorizontalHeaderLabels({QString(), LabelText(state, 60), LabelText(state, 27),
                                  LabelText(state, 61), LabelText(state, 27)});
  g->verticalHeader()->hide();
  // The cells cannot be edited directly. Element cells change only by picks, and names change only
  // through eventFilter and GridKey.
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const int gridWidth = Px(7200);
  g->setColumnWidth(0, Px(1000));
  // The width left after column 0 is split evenly over the other three (jar) or four columns,
  // rounded half-even, less Px(10). For example, 620 split four ways gives 155 before that
  // subtraction.
  const int other =
      static_cast<int>(RoundHalfEven((gridWidth - Px(1000)) / (jar_ ? 3.0 : 4.0))) - Px(10);
  for (int c = 1; c < g->columnCount(); ++c) g->setColumnWidth(c, other);
  g->setFixedSize(gridWidth + 4, Px(5200));
  const MonitorRows rows = MonitorRowsOf(state.Doc, jar_);
  // MonitorRows is indexed from 1, and grid row i-1 shows point i.
  for (int i = 1; i <= kMonitorPoints; ++i) {
    const MonitorRow &r = rows[static_cast<std::size_t>(i)];
    const int row = i - 1;
    g->setRowHeight(row, Px(5200) / 12);
    SetHeadingCell(g, row, 0, LabelText(state, 59) + QLatin1Char(' ') + QString::number(i));
    SetCell(g, row, 1, QtText(MonitorElementText(r.elementT)));
    SetCell(g, row, 2, QtText(r.nameT));
    if (jar_) {
      SetCell(g, row, 3, QtText(r.nameX));
    } else {
      SetCell(g, row, 3, QtText(MonitorElementText(r.elementX)));
      SetCell(g, row, 4, QtText(r.nameX));
    }
  }
  MarkCurrentCell(g);
  // The cursor starts on point 1's temperature element, so a first click on the chart fills that
  // cell.
  g->setCurrentCell(0, 1);
  // The filter catches keys in the name columns; see eventFilter.
  g->installEventFilter(this);
  RefreshMonitorMarks();

  connect(TChart5, &ChartWidget::seriesClicked, this,
          [this](int series, int polygon, Qt::MouseButton button, Qt::KeyboardModifiers,
                 const QPoint &pos) {
            if (button == Qt::LeftButton) {
              // Only the left button picks. Focus moves to OK and the marks are refreshed for any
              // button.
              TChart5->cancelMouse();
              if (MapSeries *s = TChart5->mapSeries(series))
                PickElement(MonitorCellElement(s->polygonText(polygon).toStdString()),
                            s->xScreenToValue(pos.x()), s->yScreenToValue(pos.y()));
            }
            OKButton->setFocus();
            RefreshMonitorMarks();
          });
  connect(TChart5, &ChartWidget::mouseMoved, this,
          [this](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &pos) {
            // Series 0 converts screen positions to chart values. With no component series there
            // is no read-out.
            if (MapSeries *s = TChart5->mapSeries(0))
              ShowPosition(s->xScreenToValue(pos.x()), s->yScreenToValue(pos.y()));
          });
  connect(Slider1, &QSlider::valueChanged, this, &MonitorPointsDialog::ShowLayer);

  auto *layer = new QVBoxLayout;
  layer->addWidget(LblMonInfo[0]);
  layer->addWidget(LblMonInfo[2]);
  layer->addWidget(Slider1, 1, Qt::AlignHCenter);
  auto *readout = new QHBoxLayout;
  readout->addWidget(lblXval);
  readout->addSpacing(20);
  readout->addWidget(LblYval);
  readout->addStretch();
  auto *buttons = OkCancelRow(*this, OKButton, CancelButton);
  auto *layout = new QGridLayout(this);
  layout->addWidget(LblMonInfo[3], 0, 0, 1, 3);
  layout->addLayout(layer, 1, 0);
  layout->addWidget(TChart5, 1, 1);
  layout->addWidget(g, 1, 2);
  layout->addLayout(readout, 2, 1);
  layout->addLayout(buttons, 2, 2);
  FixDialog(*this);

  SetHelpContext(OKButton, 57);
}

void MonitorPointsDialog::AddShape5() {
  TChart5->removeAllSeries();
  // The maxima are recomputed from the polygons actually drawn. PickElement and ShowPosition use
  // them for the jar position texts and for the validity checks of the read-out.
  maxX_ = 0;
  maxY_ = 0;
  const std::vector<ShapeRec> &shapes = jar_ ? state_.Mesh.FrontShape : state_.Mesh.LayerShape;
  const int count = jar_ ? state_.Mesh.FrontShapeCount : state_.Mesh.LayerShapeCount;
  // Slots with Code 0 are skipped, so each series matches one used component, in slot order.
  for (int slot = 1; slot <= kMaxComponents; ++slot) {
    const ComponentRec &c = state_.Doc.Product.Component[static_cast<std::size_t>(slot)];
    if (c.Code == 0) continue;
    MapSeries *series = TChart5->addMapSeries();
    series->setTitle(QtText(Utf8Left(c.ShortName.str(), 10)));
    series->setColor(ColorOf(ComponentColor(state_.Doc, slot)));
    series->setMarksStyle(MarksStyle::Label);
    // The loop is bounded by both the stored count and the vector size, so a count larger than the
    // list cannot read past its end.
    for (int i = 0; i < std::min<int>(count, static_cast<int>(shapes.size())); ++i) {
      const ShapeRec &s = shapes[static_cast<std::size_t>(i)];
      if (s.Value != c.Code) continue;
      QPolygonF poly;
      for (int k = 0; k < 4; ++k) {
        poly << QPointF(s.X[static_cast<std::size_t>(k)], s.Y[static_cast<std::size_t>(k)]);
        maxX_ = std::max<long>(maxX_, s.X[static_cast<std::size_t>(k)]);
        maxY_ = std::max<long>(maxY_, s.Y[static_cast<std::size_t>(k)]);
      }
      series->addPolygon(poly, QtText(s.Text), s.Value);
    }
    // Polygon labels are shown only outside the jar editions.
    series->setMarksVisible(!jar_);
  }
  // The jar editions use automatic axes. The others use fixed ranges, either from the side view or
  // from a square built from the front shapes.
  TChart5->undoZoom();
  if (jar_) {
    TChart5->bottomAxis().setAutomatic(true);
    TChart5->leftAxis().setAutomatic(true);
    TChart5->zoomPercent(95);
    return;
  }
  AxisRanges side;
  if (sideView_) {
    side = *sideView_;
  } else {
    // The product's front extents from the origin, as the side view shows them.
    double w = 0, h = 0;
    for (int i = 0; i < state_.Mesh.FrontShapeCount; ++i)
      for (int k = 0; k < 4; ++k) {
        w = std::max<double>(
            w, state_.Mesh.FrontShape[static_cast<std::size_t>(i)].X[static_cast<std::size_t>(k)]);
        h = std::max<double>(
            h, state_.Mesh.FrontShape[static_cast<std::size_t>(i)].Y[static_cast<std::size_t>(k)]);
      }
    // If the front shapes give no extent, the product's lengths or the maxima just found are used
    // instead. The 1.0 in the next step keeps the range from being zero.
    if (w == 0 && h == 0) {
      w = std::max<double>(state_.Doc.Product.Xlen, maxX_);
      h = std::max<double>(state_.Doc.Product.Ylen, maxY_);
    }
    const double side0 = std::max({w, h, 1.0});
    side = AxisRanges{0, side0, 0, side0};
  }
  const AxisRanges r = MonitorChartRanges(state_.Doc, side);
  TChart5->bottomAxis().setMinMax(r.hMin, r.hMax);
  TChart5->leftAxis().setMinMax(r.vMin, r.vMax);
  TChart5->zoomPercent(95);
}

void MonitorPointsDialog::RefreshMonitorMarks() {
  // Every polygon is reset to the plain fill first, so a point removed from the grid loses its
  // mark.
  for (int s = 0; s < TChart5->seriesCount(); ++s) {
    MapSeries *series = TChart5->mapSeries(s);
    if (!series) continue;
    for (int p = 0; p < series->count(); ++p) series->setPolygonFill(p, kPlain);
  }
  auto mark = [this](int column, FillStyle fill) {
    for (int row = 0; row < kMonitorPoints; ++row) {
      const int element = MonitorCellElement(CellText(MSFlexGrid1, row, column).toStdString());
      if (element == 0) continue;
      for (int s = 0; s < TChart5->seriesCount(); ++s) {
        MapSeries *series = TChart5->mapSeries(s);
        if (!series) continue;
        for (int p = 0; p < series->count(); ++p)
          if (MonitorCellElement(series->polygonText(p).toStdString()) == element)
            series->setPolygonFill(p, fill);
      }
    }
  };
  // The temperature column is marked last, so an element that appears in both lists shows the
  // temperature fill.
  if (!jar_) mark(3, kSecondList);
  mark(1, kTemperature);
}

void MonitorPointsDialog::PickElement(int element, double chartX, double chartY) {
  const int row = MSFlexGrid1->currentRow();
  const int column = MSFlexGrid1->currentColumn();
  if (row < 0) return;
  // A pick lands only in an element column (column 1, or column 3 outside the jar editions). In
  // any other column the pick is ignored.
  if (column == 1) {
    SetCell(MSFlexGrid1, row, 1, QtText(MonitorElementText(element)));
    SetCell(MSFlexGrid1, row, 2, QtText(PickName(true, element)));
    // The jar position text is worked out from the click's chart values and the section maxima.
    if (jar_) SetCell(MSFlexGrid1, row, 3, QtText(JarPositionText(chartX, chartY, maxX_, maxY_)));
  } else if (!jar_ && column == 3) {
    SetCell(MSFlexGrid1, row, 3, QtText(MonitorElementText(element)));
    SetCell(MSFlexGrid1, row, 4, QtText(PickName(false, element)));
  }
}

void MonitorPointsDialog::ShowPosition(double chartX, double chartY) {
  if (jar_) {
    const int r = JarDistanceFromCore(chartX);
    const int d = JarDistanceFromLid(chartY, maxY_);
    lblXval->setText(QtText(ReadoutText(xPrefix_.toStdString(), r, CoreDistanceValid(r, maxX_))));
    LblYval->setText(QtText(ReadoutText(yPrefix_.toStdString(), d, LidDistanceValid(d, maxY_))));
    return;
  }
  // Chart values are divided by 10 and rounded half-even. For example, 125 gives 12 and 135 gives
  // 14.
  const int h = static_cast<int>(RoundHalfEven(chartX / 10.0));
  const int v = static_cast<int>(RoundHalfEven(chartY / 10.0));
  lblXval->setText(QtText(ReadoutText(xPrefix_.toStdString(), h, CoreDistanceValid(h, maxX_))));
  LblYval->setText(QtText(ReadoutText(yPrefix_.toStdString(), v, LidDistanceValid(v, maxY_))));
}

void MonitorPointsDialog::GridKey(int key, const QString &text) {
  const int row = MSFlexGrid1->currentRow();
  const int column = MSFlexGrid1->currentColumn();
  const bool nameColumn = column == 2 || (!jar_ && column == 4);
  if (row < 0 || !nameColumn) return;
  // Enter moves down a row. From the last row it moves to row 0 of the next column, and past the
  // last column it beeps.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (row + 1 < kMonitorPoints)
      MSFlexGrid1->setCurrentCell(row + 1, column);
    else if (column + 1 <= LastColumn())
      MSFlexGrid1->setCurrentCell(0, column + 1);
    else
      prompter_.beep();
    return;
  }
  const std::string name = CellText(MSFlexGrid1, row, column).toStdString();
  if (key == Qt::Key_Backspace) {
    SetCell(MSFlexGrid1, row, column, QtText(TypeIntoName(name, "", true)));
    return;
  }
  // Keys without printable text, such as arrows, change nothing here.
  if (text.isEmpty() || !text.at(0).isPrint()) return;
  SetCell(MSFlexGrid1, row, column, QtText(TypeIntoName(name, text.toStdString(), false)));
}

bool MonitorPointsDialog::eventFilter(QObject *watched, QEvent *event) {
  if (watched == MSFlexGrid1 && event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    const int column = MSFlexGrid1->currentColumn();
    if (column == 2 || (!jar_ && column == 4)) {
      // Only these keys in a name column are consumed. The table never sees them, so they cannot
      // also move its cursor.
      const bool handled = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                           key->key() == Qt::Key_Backspace ||
                           (!key->text().isEmpty() && key->text().at(0).isPrint());
      if (handled) {
        GridKey(key->key(), key->text());
        return true;
      }
    }
  }
  // All other events go to the table's normal handling.
  return QDialog::eventFilter(watched, event);
}

void MonitorPointsDialog::ShowLayer(int layer) {
  // Changing the layer changes the shapes, so the chart is rebuilt and the marks are applied
  // again.
  ShowMonitorLayer(state_, layer);
  LblMonInfo[2]->setText(QString::number(layer));
  AddShape5();
  RefreshMonitorMarks();
}

MonitorRows MonitorPointsDialog::GridRows() const {
  // Index 0 stays value-initialised because the rows run from 1 to kMonitorPoints.
  MonitorRows rows{};
  for (int i = 1; i <= kMonitorPoints; ++i) {
    MonitorRow &r = rows[static_cast<std::size_t>(i)];
    const int row = i - 1;
    r.elementT = MonitorCellElement(CellText(MSFlexGrid1, row, 1).toStdString());
    r.nameT = CellText(MSFlexGrid1, row, 2).toStdString();
    if (jar_) {
      r.nameX = CellText(MSFlexGrid1, row, 3).toStdString();
    } else {
      r.elementX = MonitorCellElement(CellText(MSFlexGrid1, row, 3).toStdString());
      r.nameX = CellText(MSFlexGrid1, row, 4).toStdString();
    }
  }
  return rows;
}

void MonitorPointsDialog::accept() {
  // The opening snapshot goes along with the rows, and the lists are stored only here.
  ApplyMonitorPoints(state_, opening_, GridRows(), jar_);
  QDialog::accept();
}

void MonitorPointsDialog::reject() {
  // The snapshot taken at construction is passed back so CancelMonitorPoints can restore what the
  // dialog changed.
  CancelMonitorPoints(state_, opening_);
  QDialog::reject();
}

bool ShowMonitorPointsDialog(QWidget *parent, AppState &state, Prompter &prompter,
                             std::optional<AxisRanges> sideView) {
  MonitorPointsDialog dialog(state, prompter, sideView, parent);
  return dialog.exec() == QDialog::Accepted;
}

} // namespace caldon
