#include "ui/chart/chart_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace caldon {

namespace {

void showColor(QPushButton *b, const QColor &c) {
  QPixmap pm(28, 14);
  pm.fill(c);
  b->setIcon(QIcon(pm));
  b->setText(c.name());
}

// The export's formats, in the order of ChartExportDialog::Format: the name of each in the
// dialog's texts, and its extension.
struct ExportFormat {
  QString ChartDialogTexts::*name;
  const char *extension;
};
const ExportFormat kExportFormats[] = {{&ChartDialogTexts::metafile, "wmf"},
                                       {&ChartDialogTexts::bitmap, "bmp"},
                                       {&ChartDialogTexts::jpegImage, "jpg"},
                                       {&ChartDialogTexts::gifImage, "gif"}};

QSpinBox *spin(int lo, int hi, int value, const char *name) {
  auto *s = new QSpinBox;
  s->setRange(lo, hi);
  s->setValue(value);
  s->setObjectName(QString::fromLatin1(name));
  return s;
}

// A number typed with the point or the user's decimal mark, blanks around it allowed; nothing
// when the text is no finite number.
std::optional<double> typedNumber(const QString &text, QChar decimalMark) {
  QString point = text.trimmed();
  if (decimalMark != QLatin1Char('.')) point.replace(decimalMark, QLatin1Char('.'));
  bool ok = false;
  const double value = point.toDouble(&ok); // the point only, whatever the locale
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

} // namespace

// ---- ChartEditor ----

int ChartEditor::exec() {
  if (!m_chart) return QDialog::Rejected;
  ChartEditorDialog dlg(m_chart, m_pages, m_seriesEditing, m_hook, m_parent,
                        m_templateFile ? m_templateFile() : QString());
  return dlg.exec();
}

ChartEditorDialog::ChartEditorDialog(ChartWidget *chart, int pages, bool seriesEditing,
                                     ChartDialogHook &hook, QWidget *parent,
                                     const QString &templateFile)
    : QDialog(parent), m_chart(chart), m_hook(hook), m_texts(hook.texts()),
      m_templateFile(templateFile) {
  setObjectName(QStringLiteral("chartEditor"));
  setWindowTitle(m_texts.editorTitle);
  auto *top = new QVBoxLayout(this);
  m_tabs = new QTabWidget;
  top->addWidget(m_tabs);
  if (pages & ChartEditor::GeneralPage) m_tabs->addTab(generalTab(), m_texts.chartPage);
  if (pages & ChartEditor::AxesPage) m_tabs->addTab(axesTab(), m_texts.axesPage);
  if ((pages & ChartEditor::SeriesPage) && seriesEditing)
    m_tabs->addTab(seriesTab(), m_texts.seriesPage);
  if (pages & ChartEditor::View3DPage) m_tabs->addTab(view3DTab(), m_texts.view3DPage);
  top->addWidget(buttonBox());
}

QWidget *ChartEditorDialog::generalTab() {
  auto *w = new QWidget;
  auto *f = new QFormLayout(w);
  m_headerText = new QPlainTextEdit(m_chart->header().text().join(QLatin1Char('\n')));
  m_headerText->setObjectName(QStringLiteral("headerText"));
  m_headerText->setMaximumHeight(80);
  f->addRow(m_texts.headerLines, m_headerText);
  m_headerVisible = new QCheckBox(m_texts.showHeader);
  m_headerVisible->setChecked(m_chart->header().isVisible());
  f->addRow(QString(), m_headerVisible);
  m_legendVisible = new QCheckBox(m_texts.showLegend);
  m_legendVisible->setObjectName(QStringLiteral("legendVisible"));
  m_legendVisible->setChecked(m_chart->legend().isVisible());
  f->addRow(QString(), m_legendVisible);
  m_legendAlign = new QComboBox;
  m_legendAlign->addItems({m_texts.right, m_texts.left, m_texts.top, m_texts.bottom});
  m_legendAlign->setCurrentIndex(static_cast<int>(m_chart->legend().alignment()));
  f->addRow(m_texts.legendPosition, m_legendAlign);
  m_panelColorValue = m_chart->panel().color();
  m_panelColor = new QPushButton;
  m_panelColor->setObjectName(QStringLiteral("panelColor"));
  showColor(m_panelColor, m_panelColorValue);
  connect(m_panelColor, &QPushButton::clicked, this,
          [this] { askColor(m_panelColor, m_panelColorValue); });
  f->addRow(m_texts.backgroundColour, m_panelColor);
  m_wallsVisible = new QCheckBox(m_texts.showWalls);
  m_wallsVisible->setChecked(m_chart->walls().isVisible());
  f->addRow(QString(), m_wallsVisible);
  return w;
}

QWidget *ChartEditorDialog::axesTab() {
  // The range is shown with the user's decimal mark, as it is typed.
  const QChar mark = m_hook.decimalMark();
  const auto shown = [mark](double value) {
    QString text = chartNumberText(value, 6);
    if (mark != QLatin1Char('.')) text.replace(QLatin1Char('.'), mark);
    return text;
  };
  for (int k = 0; k < 4; ++k) {
    const ChartAxis &a = m_chart->axis(static_cast<ChartAxisId>(k));
    const QString min = shown(a.minimum()), max = shown(a.maximum());
    m_axes[k] = AxisEdit{
        a.title(), a.isAutomatic(), a.labelsVisible(), a.gridVisible(), min, max, min, max};
  }
  auto *w = new QWidget;
  auto *f = new QFormLayout(w);
  m_axisChoice = new QComboBox;
  m_axisChoice->setObjectName(QStringLiteral("axisChoice"));
  m_axisChoice->addItems({m_texts.bottom, m_texts.left, m_texts.right, m_texts.depthAxis});
  f->addRow(m_texts.axis, m_axisChoice);
  m_axisTitle = new QLineEdit;
  m_axisTitle->setObjectName(QStringLiteral("axisTitle"));
  f->addRow(m_texts.title, m_axisTitle);
  m_axisAuto = new QCheckBox(m_texts.automaticRange);
  m_axisAuto->setObjectName(QStringLiteral("axisAutomatic"));
  f->addRow(QString(), m_axisAuto);
  m_axisMin = new QLineEdit;
  m_axisMin->setObjectName(QStringLiteral("axisMin"));
  m_axisMax = new QLineEdit;
  m_axisMax->setObjectName(QStringLiteral("axisMax"));
  f->addRow(m_texts.minimum, m_axisMin);
  f->addRow(m_texts.maximum, m_axisMax);
  m_axisLabels = new QCheckBox(m_texts.axisLabels);
  m_axisGrid = new QCheckBox(m_texts.grid);
  f->addRow(QString(), m_axisLabels);
  f->addRow(QString(), m_axisGrid);
  connect(m_axisAuto, &QCheckBox::toggled, this, [this](bool on) {
    m_axisMin->setEnabled(!on);
    m_axisMax->setEnabled(!on);
  });
  connect(m_axisChoice, &QComboBox::currentIndexChanged, this, [this](int k) {
    if (m_axisShown >= 0) storeAxis(m_axisShown);
    loadAxis(k);
  });
  loadAxis(0);
  return w;
}

QWidget *ChartEditorDialog::seriesTab() {
  for (int i = 0; i < m_chart->seriesCount(); ++i) {
    const ChartSeries *s = m_chart->series(i);
    const auto *xy = m_chart->xySeries(i);
    m_series.append(
        SeriesEdit{s->title(), s->color(), s->isVisible(), xy ? xy->linePen().width : 1});
  }
  auto *w = new QWidget;
  auto *h = new QHBoxLayout(w);
  m_seriesList = new QListWidget;
  m_seriesList->setObjectName(QStringLiteral("seriesList"));
  for (int i = 0; i < m_series.size(); ++i)
    m_seriesList->addItem(m_series[i].title.isEmpty() ? m_texts.seriesNumber.arg(i)
                                                      : m_series[i].title);
  h->addWidget(m_seriesList);
  auto *f = new QFormLayout;
  m_seriesTitle = new QLineEdit;
  m_seriesTitle->setObjectName(QStringLiteral("seriesTitle"));
  f->addRow(m_texts.title, m_seriesTitle);
  m_seriesColor = new QPushButton;
  m_seriesColor->setObjectName(QStringLiteral("seriesColor"));
  f->addRow(m_texts.colour, m_seriesColor);
  m_seriesVisible = new QCheckBox(m_texts.visible);
  f->addRow(QString(), m_seriesVisible);
  m_seriesWidth = spin(1, 10, 1, "seriesWidth");
  f->addRow(m_texts.lineWidth, m_seriesWidth);
  h->addLayout(f);
  connect(m_seriesColor, &QPushButton::clicked, this, [this] {
    if (m_seriesShown < 0 || m_seriesShown >= m_series.size()) return;
    askColor(m_seriesColor, m_series[m_seriesShown].color);
  });
  connect(m_seriesList, &QListWidget::currentRowChanged, this, [this](int i) {
    if (m_seriesShown >= 0) storeSeries(m_seriesShown);
    loadSeries(i);
  });
  if (!m_series.isEmpty()) m_seriesList->setCurrentRow(0);
  return w;
}

QWidget *ChartEditorDialog::view3DTab() {
  const View3DSettings &v = m_chart->view3D();
  auto *w = new QWidget;
  auto *f = new QFormLayout(w);
  m_3d = new QCheckBox(m_texts.view3D);
  m_3d->setObjectName(QStringLiteral("view3D"));
  m_3d->setChecked(v.enabled);
  f->addRow(QString(), m_3d);
  m_ortho = new QCheckBox(m_texts.orthogonal);
  m_ortho->setChecked(v.orthogonal);
  f->addRow(QString(), m_ortho);
  m_rot = spin(0, 359, v.rotation, "rotation");
  m_elev = spin(0, 359, v.elevation, "elevation");
  m_zoom = spin(1, 1000, v.zoom, "zoom");
  m_hoff = spin(-2000, 2000, v.horizOffset, "horizOffset");
  m_voff = spin(-2000, 2000, v.vertOffset, "vertOffset");
  m_depth = spin(0, 1000, v.depthPercent, "depth");
  m_persp = spin(0, 100, v.perspective, "perspective");
  f->addRow(m_texts.rotation, m_rot);
  f->addRow(m_texts.elevation, m_elev);
  f->addRow(m_texts.zoom, m_zoom);
  f->addRow(m_texts.horizontalOffset, m_hoff);
  f->addRow(m_texts.verticalOffset, m_voff);
  f->addRow(m_texts.depth, m_depth);
  f->addRow(m_texts.perspective, m_persp);
  return w;
}

QDialogButtonBox *ChartEditorDialog::buttonBox() {
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QPushButton *saveTemplate =
      buttons->addButton(m_texts.saveTemplate, QDialogButtonBox::ActionRole);
  saveTemplate->setObjectName(QStringLiteral("saveTemplate"));
  QPushButton *openTemplate =
      buttons->addButton(m_texts.openTemplate, QDialogButtonBox::ActionRole);
  openTemplate->setObjectName(QStringLiteral("openTemplate"));
  connect(saveTemplate, &QPushButton::clicked, this, [this] { askTemplate(true); });
  connect(openTemplate, &QPushButton::clicked, this, [this] { askTemplate(false); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (apply()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  return buttons;
}

void ChartEditorDialog::loadAxis(int k) {
  m_axisShown = k;
  const AxisEdit &e = m_axes[k];
  m_axisTitle->setText(e.title);
  m_axisAuto->setChecked(e.automatic);
  m_axisMin->setText(e.min);
  m_axisMax->setText(e.max);
  m_axisMin->setEnabled(!e.automatic);
  m_axisMax->setEnabled(!e.automatic);
  m_axisLabels->setChecked(e.labels);
  m_axisGrid->setChecked(e.grid);
}

void ChartEditorDialog::storeAxis(int k) {
  AxisEdit &e = m_axes[k];
  e.title = m_axisTitle->text();
  e.automatic = m_axisAuto->isChecked();
  e.min = m_axisMin->text();
  e.max = m_axisMax->text();
  e.labels = m_axisLabels->isChecked();
  e.grid = m_axisGrid->isChecked();
}

void ChartEditorDialog::loadSeries(int i) {
  m_seriesShown = i;
  if (i < 0 || i >= m_series.size()) return;
  const SeriesEdit &e = m_series[i];
  m_seriesTitle->setText(e.title);
  showColor(m_seriesColor, e.color);
  m_seriesVisible->setChecked(e.visible);
  m_seriesWidth->setValue(e.lineWidth);
}

void ChartEditorDialog::storeSeries(int i) {
  if (i < 0 || i >= m_series.size()) return;
  SeriesEdit &e = m_series[i];
  e.title = m_seriesTitle->text();
  e.visible = m_seriesVisible->isChecked();
  e.lineWidth = m_seriesWidth->value();
}

bool ChartEditorDialog::typedRanges(std::array<std::optional<AxisRange>, 4> &ranges) {
  if (!m_axisChoice) return true;
  storeAxis(m_axisShown);
  const QChar mark = m_hook.decimalMark();
  for (int k = 0; k < 4; ++k) {
    const AxisEdit &e = m_axes[k];
    if (e.automatic) continue;
    const std::optional<double> min = typedNumber(e.min, mark);
    const std::optional<double> max = typedNumber(e.max, mark);
    const QString axis = m_axisChoice->itemText(k);
    if (!min || !max) {
      const bool minimum = !min;
      refuseAxisBox(k, minimum ? m_axisMin : m_axisMax,
                    m_texts.axisNoNumber.arg(minimum ? m_texts.minimum : m_texts.maximum, axis,
                                             (minimum ? e.min : e.max).trimmed()));
      return false;
    }
    if (*max > *min) {
      ranges[k] = AxisRange{*min, *max};
    } else if (e.min != e.shownMin || e.max != e.shownMax) {
      refuseAxisBox(k, m_axisMax, m_texts.axisMaximumNotAbove.arg(axis));
      return false;
    }
  }
  return true;
}

void ChartEditorDialog::refuseAxisBox(int k, QLineEdit *box, const QString &text) {
  m_tabs->setCurrentWidget(m_axisChoice->parentWidget());
  m_axisChoice->setCurrentIndex(k);
  box->setFocus();
  box->selectAll();
  m_hook.warn(this, windowTitle(), text);
}

bool ChartEditorDialog::apply() {
  std::array<std::optional<AxisRange>, 4> ranges;
  if (!typedRanges(ranges)) return false;
  if (m_headerText) {
    QStringList lines = m_headerText->toPlainText().split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    m_chart->header().setText(lines);
    m_chart->header().setVisible(m_headerVisible->isChecked());
    m_chart->legend().setVisible(m_legendVisible->isChecked());
    m_chart->legend().setAlignment(static_cast<LegendAlignment>(m_legendAlign->currentIndex()));
    m_chart->panel().setColor(m_panelColorValue);
    m_chart->walls().setVisible(m_wallsVisible->isChecked());
  }
  if (m_axisChoice) {
    for (int k = 0; k < 4; ++k) {
      ChartAxis &a = m_chart->axis(static_cast<ChartAxisId>(k));
      const AxisEdit &e = m_axes[k];
      a.setTitle(e.title);
      a.setLabelsVisible(e.labels);
      a.setGridVisible(e.grid);
      a.setAutomatic(e.automatic);
      if (ranges[k]) a.setMinMax(ranges[k]->min, ranges[k]->max);
    }
  }
  if (m_seriesList) {
    storeSeries(m_seriesShown);
    for (int i = 0; i < m_series.size() && i < m_chart->seriesCount(); ++i) {
      ChartSeries *s = m_chart->series(i);
      s->setTitle(m_series[i].title);
      s->setColor(m_series[i].color);
      s->setVisible(m_series[i].visible);
      if (XYSeries *xy = m_chart->xySeries(i)) xy->setLineWidth(m_series[i].lineWidth);
    }
  }
  if (m_3d) {
    View3DSettings v = m_chart->view3D();
    v.enabled = m_3d->isChecked();
    v.orthogonal = m_ortho->isChecked();
    v.rotation = m_rot->value();
    v.elevation = m_elev->value();
    v.zoom = m_zoom->value();
    v.horizOffset = m_hoff->value();
    v.vertOffset = m_voff->value();
    v.depthPercent = m_depth->value();
    v.perspective = m_persp->value();
    m_chart->setView3D(v);
  }
  return true;
}

bool ChartEditorDialog::saveTemplateTo(const QString &path) {
  return apply() && m_chart->saveTemplate(path);
}

bool ChartEditorDialog::openTemplateFrom(const QString &path) {
  if (!m_chart->importTemplate(path)) return false;
  accept();
  return true;
}

void ChartEditorDialog::askColor(QPushButton *button, QColor &color) {
  const std::optional<QColor> chosen = m_hook.chooseColor(this, color);
  if (!chosen || !chosen->isValid()) return;
  color = *chosen;
  showColor(button, color);
}

void ChartEditorDialog::askTemplate(bool save) {
  // A refused range is said before a file is asked for.
  std::array<std::optional<AxisRange>, 4> ranges;
  if (save && !typedRanges(ranges)) return;
  const ChartFileRequest request{windowTitle(), m_templateFile, m_texts.chartTemplate,
                                 QStringLiteral("*.tee")};
  std::optional<QString> path =
      save ? m_hook.saveFile(this, request) : m_hook.openFile(this, request);
  if (!path || path->isEmpty()) return;
  if (save && QFileInfo(*path).suffix().isEmpty()) *path += QLatin1String(".tee");
  if (save ? saveTemplateTo(*path) : openTemplateFrom(*path)) return;
  m_hook.warn(this, windowTitle(),
              (save ? m_texts.templateNotWritten : m_texts.noTemplate).arg(*path));
}

// ---- ChartPreviewer ----

int ChartPreviewer::exec() {
  if (!m_chart) return QDialog::Rejected;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(m_chart->width() >= m_chart->height() ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
  const QString title = m_hook.texts().previewTitle;
  QPrintPreviewDialog dlg(&printer, m_parent);
  dlg.setWindowTitle(title);
  QPointer<ChartWidget> chart = m_chart;
  QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [chart](QPrinter *p) {
    if (chart) chart->print(p);
  });
  // The preview's own print command would open a printer dialog of its own and print nothing
  // without a word when no printer can be used: it asks through the hook instead.
  const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  for (QAction *action : dlg.findChildren<QAction *>()) {
    if (action->text() != printText) continue;
    QObject::disconnect(action, &QAction::triggered, &dlg, nullptr);
    QObject::connect(action, &QAction::triggered, &dlg, [this, &dlg, &printer, chart, title] {
      if (!m_hook.choosePrinter(&dlg, title, printer)) return;
      if (chart) chart->print(&printer);
      dlg.accept();
    });
  }
  return dlg.exec();
}

// ---- ChartExportDialog ----

ChartExportDialog::ChartExportDialog(ChartWidget *chart, ChartDialogHook &hook, QWidget *parent)
    : QDialog(parent), m_chart(chart), m_hook(hook), m_texts(hook.texts()) {
  setObjectName(QStringLiteral("chartExport"));
  setWindowTitle(m_texts.exportTitle);
  auto *top = new QVBoxLayout(this);
  auto *f = new QFormLayout;
  m_format = new QComboBox;
  for (const ExportFormat &format : kExportFormats)
    m_format->addItem(
        QStringLiteral("%1 (*.%2)").arg(m_texts.*format.name, QLatin1String(format.extension)));
  f->addRow(m_texts.format, m_format);
  const QSize s = chart->size();
  m_width = spin(16, 8000, std::max(16, s.width()), "width");
  m_height = spin(16, 8000, std::max(16, s.height()), "height");
  f->addRow(m_texts.widthPixels, m_width);
  f->addRow(m_texts.heightPixels, m_height);
  m_quality = spin(1, 100, 75, "quality");
  f->addRow(m_texts.jpegQuality, m_quality);
  top->addLayout(f);
  connect(m_format, &QComboBox::currentIndexChanged, this,
          [this](int k) { m_quality->setEnabled(k == Jpeg); });
  m_quality->setEnabled(false);
  auto *buttons = new QDialogButtonBox;
  QPushButton *save = buttons->addButton(m_texts.save, QDialogButtonBox::ActionRole);
  QPushButton *copy = buttons->addButton(m_texts.copy, QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Close);
  connect(save, &QPushButton::clicked, this, &ChartExportDialog::saveClicked);
  connect(copy, &QPushButton::clicked, this,
          [this] { m_chart->copyToClipboard(QSize(m_width->value(), m_height->value())); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  top->addWidget(buttons);
}

void ChartExportDialog::setFormat(Format f) { m_format->setCurrentIndex(f); }

void ChartExportDialog::setPictureSize(const QSize &s) {
  m_width->setValue(s.width());
  m_height->setValue(s.height());
}

bool ChartExportDialog::exportTo(const QString &path) {
  const QSize s(m_width->value(), m_height->value());
  switch (static_cast<Format>(m_format->currentIndex())) {
    case Metafile: return m_chart->saveMetafile(path, s);
    case Bitmap: return m_chart->saveBitmap(path, s);
    case Jpeg: return m_chart->saveJpeg(path, s, m_quality->value());
    case Gif: return m_chart->saveGif(path, s);
  }
  return false;
}

void ChartExportDialog::saveClicked() {
  const ExportFormat &format = kExportFormats[m_format->currentIndex()];
  const QString extension = QLatin1String(format.extension);
  std::optional<QString> path = m_hook.saveFile(
      this, {windowTitle(), QString(), m_texts.*format.name, QStringLiteral("*.") + extension});
  if (!path || path->isEmpty()) return;
  if (QFileInfo(*path).suffix().isEmpty()) *path += QLatin1Char('.') + extension;
  if (!exportTo(*path)) m_hook.warn(this, windowTitle(), m_texts.pictureNotWritten.arg(*path));
}

void ChartWidget::showExportDialog(ChartDialogHook &hook, QWidget *parent) {
  ChartExportDialog dlg(this, hook, parent ? parent : this);
  dlg.exec();
}

} // namespace caldon
