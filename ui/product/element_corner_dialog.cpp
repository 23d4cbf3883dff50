/*
 * Edits the X, Y and Z of an element's eight corners in a read-only grid with one line edit
 * floating over the cell being edited. Moving the current cell opens the box there. Enter checks
 * the entry and moves down the column, Escape drops it, and losing focus or scrolling checks it
 * too. A cell takes only what CheckCornerEntry accepts: an out-of-range entry beeps and warns, and
 * a non-number is dropped without a word. The mesh changes only in accept, which reads the corners
 * back from the grid and applies them unless CornerEditRefusal gives a reason.
 */
#include "ui/product/element_corner_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include "model/app_state.h"
#include "ui/kit/window_look.h"
#include "ui/kit/window_prompter.h"
#include "ui/product/dialog_parts.h"
#include "ui/product/element_picture.h"

namespace caldon {

// The box is a child of the grid's viewport, so the rectangle visualItemRect gives, in viewport
// coordinates, lies right over its cell. MSFlexGrid1 is declared before TxtGrid, so the grid
// already exists when the box asks for its viewport.
ElementCornerDialog::ElementCornerDialog(AppState &state, Prompter &prompter, int element,
                                         QWidget *parent)
    : QDialog(parent), lblEleProp_0(new QLabel(this)), lblEleProp_6(new QLabel(this)),
      MSFlexGrid1(new QTableWidget(8, 4, this)), TxtGrid(new QLineEdit(MSFlexGrid1->viewport())),
      Picture1(new ElementPicture(this)),
      OKButton(OkCancelButton(this, ButtonText(state, 35), true)),
      CancelButton(OkCancelButton(this, ButtonText(state, 17), false)), state_(state),
      prompter_(prompter), element_(element) {
  setObjectName(QStringLiteral("frmEleDim"));
  setWindowTitle(MenuText(state, 34) + QLatin1Char(' ') + MenuText(state, 36));
  lblEleProp_0->setText(LabelText(state, 117) + QStringLiteral(": "));
  lblEleProp_6->setText(QString::number(element));

  QTableWidget *g = MSFlexGrid1;
  g->setObjectName(QStringLiteral("MSFlexGrid1"));
  g->setHorizontalHeaderLabels(
      {LabelText(state, 124), LabelText(state, 125), LabelText(state, 126), LabelText(state, 127)});
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setColumnWidth(0, Px(700));
  for (int c = 1; c <= 3; ++c) g->setColumnWidth(c, Px(1300));
  // The height 9 * 24 = 216 holds the heading row and the eight corner rows of 24 pixels each; the
  // width is the four column widths plus 4 pixels.
  g->setFixedSize(Px(700) + 3 * Px(1300) + 4, 9 * 24);
  // The element must be in use; ShowElementCornerDialog checks this before it builds the dialog.
  const ElementRec &e = state.Doc.Element[static_cast<std::size_t>(element)];
  for (int c = 0; c < 8; ++c) {
    g->setRowHeight(c, 24);
    SetHeadingCell(g, c, 0, QStringLiteral("h%1").arg(c));
    const PointRec &p = e.Corner[static_cast<std::size_t>(c)];
    SetCell(g, c, 1, QString::number(p.X));
    SetCell(g, c, 2, QString::number(p.Y));
    SetCell(g, c, 3, QString::number(p.Z));
    for (int k = 1; k <= 3; ++k) g->item(c, k)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  MarkCurrentCell(g);

  TxtGrid->setObjectName(QStringLiteral("TxtGrid"));
  TxtGrid->setAlignment(Qt::AlignRight);
  QFont bold = TxtGrid->font();
  bold.setBold(true);
  TxtGrid->setFont(bold);
  TxtGrid->hide();
  // The dialog sees the box's key presses and focus losses before the box does; see eventFilter.
  TxtGrid->installEventFilter(this);

  // Every change of the current cell reopens the box. Column 0 and the -1 of no current cell close
  // it instead, in EditCell.
  connect(g, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int, int) { EditCell(row, column); });
  // A click on the cell whose box Escape closed opens the box again.
  connect(g, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (TxtGrid->isHidden()) EditCell(row, column);
  });
  // Scrolling moves the cells under the box, so the entry is checked, which closes the box, and
  // the box follows its cell. A click then reopens it.
  for (QScrollBar *bar : {g->verticalScrollBar(), g->horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      TxtGrid_Validate();
      PlaceOverlay();
    });

  LayOutElementGridDialog(*this, lblEleProp_0, lblEleProp_6, g, Picture1, OKButton, CancelButton);

  // Changing the current cell fires currentCellChanged, so the box opens on the X of corner h0 at
  // once.
  g->setCurrentCell(0, 1);
}

void ElementCornerDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // The warning comes once per dialog. The zero-delay timer runs it from the event loop after the
  // show event has returned, so it appears over a dialog already on screen.
  if (warned_) return;
  warned_ = true;
  QTimer::singleShot(0, this, &ElementCornerDialog::ShowActivationWarning);
}

void ElementCornerDialog::ShowActivationWarning() {
  const auto &m = state_.Program.Lang.Message;
  const PromptAnswer answer =
      Ask(prompter_, this, m[51] + "\r\n" + m[52] + "\r\n" + m[53], state_.Program.Lang.Caption[15],
          PromptIcon::Warning, PromptButtons::YesNo);
  // A reject inside exec ends it with Rejected, so ShowElementCornerDialog returns false.
  if (answer != PromptAnswer::Yes) reject();
}

void ElementCornerDialog::EditCell(int row, int column) {
  // Setting editRow_ to -1 turns TxtGrid_Validate, TxtGrid_Cancel and PlaceOverlay into no-ops
  // until a value cell is edited again.
  if (row < 0 || row > 7 || column < 1 || column > 3) {
    TxtGrid->hide();
    editRow_ = editColumn_ = -1;
    return;
  }
  editRow_ = row;
  editColumn_ = column;
  TxtGrid->setText(CellText(MSFlexGrid1, row, column));
  PlaceOverlay();
  TxtGrid->show();
  TxtGrid->raise();
  TxtGrid->setFocus();
  // Puts the cursor after the last character, with nothing selected.
  TxtGrid->end(false);
}

void ElementCornerDialog::PlaceOverlay() {
  if (editRow_ < 0) return;
  const QTableWidgetItem *item = MSFlexGrid1->item(editRow_, editColumn_);
  if (item) TxtGrid->setGeometry(MSFlexGrid1->visualItemRect(item));
}

void ElementCornerDialog::TxtGrid_Validate() {
  // Focus loss, scrolling, Enter and accept all call this; a hidden box has nothing to take.
  if (TxtGrid->isHidden() || editRow_ < 0) return;
  const int row = editRow_, column = editColumn_;
  const QString text = TxtGrid->text();
  // Hiding first makes a further call while the warning is up, such as the box losing focus,
  // return at once.
  TxtGrid->hide();
  std::int16_t value = 0;
  switch (CheckCornerEntry(text.toStdString(), value)) {
    case CornerEntry::Accepted: SetCell(MSFlexGrid1, row, column, QString::number(value)); break;
    case CornerEntry::NotAWholeNumber: break; // refused without a word
    case CornerEntry::OutOfRange:
      prompter_.beep();
      ShowMessage(prompter_, this, state_.Program.Lang.Message[47] + kCornerRangeText,
                  state_.Program.Lang.Caption[15], PromptIcon::Warning);
      break;
  }
  // The box now holds what the cell holds: the new number if it was accepted, the old one if it
  // was refused.
  TxtGrid->setText(CellText(MSFlexGrid1, row, column));
}

void ElementCornerDialog::TxtGrid_Cancel() {
  if (TxtGrid->isHidden() || editRow_ < 0) return;
  // The text goes back before the box hides, so a check that the lost focus may set off finds the
  // cell's own value.
  TxtGrid->setText(CellText(MSFlexGrid1, editRow_, editColumn_));
  TxtGrid->hide();
  MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void ElementCornerDialog::TxtGrid_Enter() {
  const int row = editRow_, column = editColumn_;
  TxtGrid_Validate();
  // No cell was being edited, so there is nowhere to move on from.
  if (row < 0) return;
  // Examples: (3, 2) goes to (4, 2); (7, 1) wraps to (0, 2); (7, 3) stays at (7, 3).
  int nextRow = row + 1, nextColumn = column;
  if (nextRow > 7) {
    if (column < 3) {
      nextRow = 0;
      nextColumn = column + 1;
    } else {
      nextRow = row;
    }
  }
  // Staying on the same cell fires no currentCellChanged, so the box is reopened by hand.
  if (nextRow == row && nextColumn == column)
    EditCell(row, column);
  else
    MSFlexGrid1->setCurrentCell(nextRow, nextColumn);
}

bool ElementCornerDialog::eventFilter(QObject *watched, QEvent *event) {
  if (watched == TxtGrid) {
    if (event->type() == QEvent::KeyPress) {
      const auto *key = static_cast<QKeyEvent *>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        TxtGrid_Enter();
        return true; // the key itself is swallowed
      }
      if (key->key() == Qt::Key_Escape) {
        TxtGrid_Cancel();
        return true; // closes the box, not the dialog
      }
    } else if (event->type() == QEvent::FocusOut) {
      // Tab or a click elsewhere keeps an entry that passes the check.
      TxtGrid_Validate();
    }
  }
  return QDialog::eventFilter(watched, event);
}

ElementCorners ElementCornerDialog::GridCorners() const {
  // Starting from the stored corners means an axis whose cell text fails the check keeps its
  // stored value rather than 0.
  ElementCorners corners = state_.Doc.Element[static_cast<std::size_t>(element_)].Corner;
  for (int c = 0; c < 8; ++c) {
    std::int16_t *axis[3] = {&corners[static_cast<std::size_t>(c)].X,
                             &corners[static_cast<std::size_t>(c)].Y,
                             &corners[static_cast<std::size_t>(c)].Z};
    for (int k = 0; k < 3; ++k) {
      std::int16_t v = 0;
      if (CheckCornerEntry(CellText(MSFlexGrid1, c, k + 1).toStdString(), v) ==
          CornerEntry::Accepted)
        *axis[k] = v;
    }
  }
  return corners;
}

void ElementCornerDialog::accept() {
  // An entry still in the box counts toward the corners read next.
  TxtGrid_Validate();
  const ElementCorners corners = GridCorners();
  if (const std::string refusal = CornerEditRefusal(state_, element_, corners); !refusal.empty()) {
    // Nothing changes: the user corrects the corners or cancels.
    ShowMessage(prompter_, this, refusal, state_.Program.Lang.Caption[15], PromptIcon::Warning);
    return;
  }
  ApplyElementCorners(state_, element_, corners);
  QDialog::accept();
}

bool ShowElementCornerDialog(QWidget *parent, AppState &state, Prompter &prompter, int element) {
  // An element that is not in use gives false without a dialog.
  if (element < 0 || element >= UsableElementCount(state.Doc.ElementCount)) return false;
  ElementCornerDialog dialog(state, prompter, element, parent);
  return dialog.exec() == QDialog::Accepted;
}

} // namespace caldon
