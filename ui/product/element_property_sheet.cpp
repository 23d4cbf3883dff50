/*
 * Shows an element's number, component, begin temperature, layer and monitor flags in labels, and
 * its corners and faces in two grids that cannot be edited. Changes made while it is open go
 * straight into the document. Load takes an undo record from SaveElementSheet and fills every
 * label and cell. A click on the component label runs the component chooser and
 * ChangeElementComponent. A click on a monitor flag label runs the monitor points dialog. A click
 * on a grid or on the picture opens the element menu and then loads again. reject hands the undo
 * record to UndoElementSheet, and both closings refresh the frame status when the product's change
 * flag needs it.
 */
#include "ui/product/element_property_sheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/app_state.h"
#include "model/edition.h"
#include "model/product_dialog_texts.h"
#include "ui/kit/clickable_label.h"
#include "ui/kit/help_window.h"
#include "ui/kit/window_look.h"
#include "ui/kit/window_prompter.h"
#include "ui/product/component_chooser.h"
#include "ui/product/dialog_parts.h"
#include "ui/product/element_picture.h"
#include "ui/product/monitor_points_dialog.h"

namespace caldon {

namespace {

// A grid that reports a click of any button at its place on the screen.
class ClickGrid : public QTableWidget {
public:
  ClickGrid(int rows, int columns, QWidget *parent, std::function<void(const QPoint &)> clicked)
      : QTableWidget(rows, columns, parent), clicked_(std::move(clicked)) {}

protected:
  void mouseReleaseEvent(QMouseEvent *event) override {
    QTableWidget::mouseReleaseEvent(event);
    // The base class handles the release first; an empty callback is skipped.
    if (clicked_) clicked_(event->globalPosition().toPoint());
  }

private:
  std::function<void(const QPoint &)> clicked_;
};

} // namespace

ElementPropertySheet::ElementPropertySheet(AppState &state, Prompter &prompter, int element,
                                           ElementMenuOpener openElementMenu,
                                           std::optional<AxisRanges> sideView, QWidget *parent)
    : QDialog(parent),
      MSFlexGrid1(new ClickGrid(8, 4, this, [this](const QPoint &p) { ElementMenuClicked(p); })),
      MSFlexGrid2(new ClickGrid(6, 3, this, [this](const QPoint &p) { ElementMenuClicked(p); })),
      Picture1(new ElementPicture(this)),
      OKButton(OkCancelButton(this, ButtonText(state, 35), true)),
      CancelButton(OkCancelButton(this, ButtonText(state, 17), false)), state_(state),
      prompter_(prompter), element_(element), openElementMenu_(std::move(openElementMenu)),
      decimalMark_(QLocale::system().decimalPoint().at(0)) {
  setObjectName(QStringLiteral("frmEleProp"));
  GiveHelpTopic(*this, 37, state);
  setWindowTitle(CaptionText(state, 17));
  for (int i = 0; i < 12; ++i) {
    // Labels 0..5 are captions and 6..11 the values beside them; only 7, 10 and 11 answer clicks.
    QLabel *l = (i == 7 || i == 10 || i == 11) ? new ClickableLabel(this) : new QLabel(this);
    l->setObjectName(QStringLiteral("lblEleProp_%1").arg(i));
    lblEleProp[static_cast<std::size_t>(i)] = l;
  }
  for (int i : {7, 10, 11}) {
    QLabel *l = lblEleProp[static_cast<std::size_t>(i)];
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setCursor(Qt::PointingHandCursor);
    l->setMinimumWidth(Px(2200));
  }
  // This static_cast is sound because label 7 was made as a ClickableLabel above; so were 10 and
  // 11.
  connect(static_cast<ClickableLabel *>(lblEleProp[7]), &ClickableLabel::clicked, this,
          &ElementPropertySheet::ComponentClicked);
  for (int i : {10, 11})
    connect(static_cast<ClickableLabel *>(lblEleProp[static_cast<std::size_t>(i)]),
            &ClickableLabel::clicked, this, &ElementPropertySheet::MonitorFlagClicked);
  connect(Picture1, &ElementPicture::clicked, this, &ElementPropertySheet::ElementMenuClicked);

  // Besides the new code, the temperature the chooser hands back is kept in chosenTemperature_ for
  // ComponentClicked.
  chooseComponent = [this](EditScope scope, std::int16_t oldCode, std::int16_t &newCode) {
    EditValues values;
    values.Scope = scope;
    values.OldComponentCode = values.NewComponentCode = oldCode;
    const bool ok = ShowComponentChooser(this, state_, prompter_, values);
    newCode = values.NewComponentCode;
    chosenTemperature_ = values.NewTemperature;
    return ok;
  };
  // sideView is captured by value, so each opening of the monitor points dialog gets the value the
  // sheet was built with.
  editMonitorPoints = [this, sideView] {
    return ShowMonitorPointsDialog(this, state_, prompter_, sideView);
  };

  MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
  MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
  MSFlexGrid1->setHorizontalHeaderLabels(
      {LabelText(state, 124), LabelText(state, 125), LabelText(state, 126), LabelText(state, 127)});
  MSFlexGrid2->setHorizontalHeaderLabels(
      {LabelText(state, 128), LabelText(state, 129), LabelText(state, 130)});
  for (QTableWidget *g : {MSFlexGrid1, MSFlexGrid2}) {
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // No selection and no focus: the grids only show values, and a click on them goes to the
    // element menu.
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
  }
  MSFlexGrid1->setColumnWidth(0, Px(700));
  for (int c = 1; c <= 3; ++c) MSFlexGrid1->setColumnWidth(c, Px(1300));
  // 9 * 22 holds the heading row and the eight corner rows.
  MSFlexGrid1->setFixedSize(Px(700) + 3 * Px(1300) + 4, 9 * 22);
  MSFlexGrid2->setColumnWidth(0, Px(700));
  MSFlexGrid2->setColumnWidth(1, Px(2900));
  MSFlexGrid2->horizontalHeader()->setStretchLastSection(true);
  MSFlexGrid2->setFixedSize(Px(700) + Px(2900) + Px(3500), 7 * 22);
  for (int r = 0; r < 8; ++r) MSFlexGrid1->setRowHeight(r, 22);
  for (int r = 0; r < 6; ++r) MSFlexGrid2->setRowHeight(r, 22);

  auto *labels = new QGridLayout;
  const int rows[6] = {0, 1, 2, 3, 4, 5};
  // Caption i sits in row i beside value label i + 6; for example, caption 2 stands beside label
  // 8, the begin temperature.
  const int values[6] = {6, 7, 8, 9, 10, 11};
  for (int i = 0; i < 6; ++i) {
    labels->addWidget(lblEleProp[static_cast<std::size_t>(i)], rows[i], 0);
    labels->addWidget(lblEleProp[static_cast<std::size_t>(values[i])], rows[i], 1);
  }
  // The empty third column takes the spare width, so the two label columns keep to the left.
  labels->setColumnStretch(2, 1);
  auto *buttons = OkCancelRow(*this, OKButton, CancelButton);
  auto *layout = new QGridLayout(this);
  layout->addLayout(labels, 0, 0);
  layout->addWidget(Picture1, 0, 1, Qt::AlignRight | Qt::AlignTop);
  layout->addWidget(MSFlexGrid1, 1, 0, 1, 2);
  layout->addWidget(MSFlexGrid2, 2, 0, 1, 2);
  layout->addLayout(buttons, 3, 0, 1, 2);
  FixDialog(*this);

  Load();
}

void ElementPropertySheet::Load() {
  const AppState &s = state_;
  auto L = [this](int i) { return lblEleProp[static_cast<std::size_t>(i)]; };
  L(0)->setText(LabelText(s, 117) + QStringLiteral(": "));
  L(1)->setText(LabelText(s, 118) + QStringLiteral(": "));
  L(2)->setText(LabelText(s, 74) + QStringLiteral(": "));
  L(3)->setText(LabelText(s, 120) + QStringLiteral(": "));
  L(4)->setText(LabelText(s, 121) + QStringLiteral(": "));
  // With F0 results in the edition, label 123 is used as it stands; otherwise label 122 gets ": ".
  L(5)->setText(EditionOf(s.Program.Edition).hasF0Results
                    ? LabelText(s, 123)
                    : LabelText(s, 122) + QStringLiteral(": "));
  L(6)->setText(QString::number(element_));
  // Every Load, including the one after the element menu, takes a new record, so reject returns to
  // the state of the last Load.
  undo_ = SaveElementSheet(state_, element_);
  ShowComponent();
  const ElementRec &e = s.Doc.Element[static_cast<std::size_t>(element_)];
  L(9)->setText(QString::number(e.Layer));
  ShowMonitorFlags();
  for (int c = 0; c < 8; ++c) {
    SetHeadingCell(MSFlexGrid1, c, 0, QStringLiteral("h%1").arg(c));
    const PointRec &p = e.Corner[static_cast<std::size_t>(c)];
    SetCell(MSFlexGrid1, c, 1, QString::number(p.X));
    SetCell(MSFlexGrid1, c, 2, QString::number(p.Y));
    SetCell(MSFlexGrid1, c, 3, QString::number(p.Z));
    for (int k = 1; k <= 3; ++k)
      MSFlexGrid1->item(c, k)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  for (int f = 0; f < 6; ++f) {
    const FaceRec &face = e.Face[static_cast<std::size_t>(f)];
    SetHeadingCell(MSFlexGrid2, f, 0, QStringLiteral("V%1").arg(f));
    SetCell(MSFlexGrid2, f, 1, QtText(FaceNeighbourText(s.Program.Lang, face.Neighbour)));
    SetCell(MSFlexGrid2, f, 2, QtText(ViewCodeName(s.Program.Lang, face.ViewCode)));
  }
}

void ElementPropertySheet::ShowComponent() {
  const ElementRec &e = state_.Doc.Element[static_cast<std::size_t>(element_)];
  const int slot = ComponentSlotOfCode(state_.Doc.Product, e.Component);
  if (slot == 0) return; // the labels keep what they showed
  const ComponentRec &c = state_.Doc.Product.Component[static_cast<std::size_t>(slot)];
  lblEleProp[7]->setText(QtText(c.ShortName.Trimmed()));
  // toLatin1 gives 0 for a separator outside Latin-1, and '.' is used then. A system comma is
  // passed as ','.
  const char mark = decimalMark_.toLatin1() ? decimalMark_.toLatin1() : '.';
  lblEleProp[8]->setText(QtText(NumberWithMark(c.BeginTemp, mark)));
}

void ElementPropertySheet::ShowMonitorFlags() {
  const ElementRec &e = state_.Doc.Element[static_cast<std::size_t>(element_)];
  lblEleProp[10]->setText(QtText(MonitorFlagText(state_.Program.Lang, e.MonTFlag)));
  lblEleProp[11]->setText(QtText(MonitorFlagText(state_.Program.Lang, e.MonXFlag)));
}

void ElementPropertySheet::ComponentClicked() {
  // The copy restores the table when there are too many components, and is compared with the table
  // for a temperature edit.
  const auto tableBefore = state_.Doc.Product.Component;
  // The old code is the one recorded at the last Load.
  std::int16_t newCode = undo_.component;
  // Cleared so that a temperature from an earlier chooser run is not reused.
  chosenTemperature_.reset();
  // A cancelled chooser leaves the document and the labels as they were.
  if (!chooseComponent(EditScope::Element, undo_.component, newCode)) return;
  switch (ChangeElementComponent(state_, element_, undo_.component, newCode, chosenTemperature_)) {
    case SheetComponentChange::Unchanged:
      // The chooser may have stored a new begin temperature for the element's component.
      MarkChooserTemperatureEdit(state_, tableBefore);
      break;
    case SheetComponentChange::Changed: break;
    case SheetComponentChange::TooManyComponents:
      state_.Doc.Product.Component = tableBefore; // nothing of the choice stays
      ShowMessage(prompter_, this, TooManyComponentsText(state_), state_.Program.Lang.Caption[15],
                  PromptIcon::Warning);
      break;
  }
  // The labels are refreshed after every outcome of the chooser.
  ShowComponent();
}

void ElementPropertySheet::MonitorFlagClicked() {
  if (editMonitorPoints()) KeepFlagsForUndo(undo_, state_); // stored by its own OK
  // The flags are shown again whether the monitor points dialog ended with OK or not.
  ShowMonitorFlags();
}

void ElementPropertySheet::ElementMenuClicked(const QPoint &globalPos) {
  // A missing menu opener just reloads; after a menu action the labels and grids show the element
  // as it now is.
  if (openElementMenu_) openElementMenu_(globalPos);
  Load();
}

void ElementPropertySheet::accept() {
  if (state_.Program.ProductChanged) state_.Windows.Frame().SetStatus();
  QDialog::accept();
}

void ElementPropertySheet::reject() {
  // The status is refreshed only when undoing changed the product's change flag.
  const bool changed = state_.Program.ProductChanged;
  UndoElementSheet(state_, undo_);
  if (state_.Program.ProductChanged != changed) state_.Windows.Frame().SetStatus();
  QDialog::reject();
}

bool ShowElementPropertySheet(QWidget *parent, AppState &state, Prompter &prompter, int element,
                              ElementMenuOpener openElementMenu,
                              std::optional<AxisRanges> sideView) {
  // An element that is not in use gives false without a sheet.
  if (element < 0 || element >= UsableElementCount(state.Doc.ElementCount)) return false;
  ElementPropertySheet sheet(state, prompter, element, std::move(openElementMenu), sideView,
                             parent);
  return sheet.exec() == QDialog::Accepted;
}

} // namespace caldon
