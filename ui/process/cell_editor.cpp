#include "ui/process/cell_editor.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include "ui/kit/twips.h"

namespace caldon {

GridCellEditor::GridCellEditor(QTableWidget *grid, QLineEdit *box, Behaviour behaviour,
                               QObject *parent)
    : TypedText(parent), grid_(grid), box_(box), behaviour_(std::move(behaviour)) {
  box_->hide();
  box_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont bold = box_->font();
  bold.setBold(true);
  box_->setFont(bold);
  box_->installEventFilter(this);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(grid_, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int, int) { SelectionChanged(row, col); });
  // A click on the cell the closed box was last over opens it again.
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int col) {
    if (!isOpen()) SelectionChanged(row, col);
  });
  for (QScrollBar *bar : {grid_->horizontalScrollBar(), grid_->verticalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      if (!moving_) Leave();
    });
}

bool GridCellEditor::isOpen() const { return !box_->isHidden(); }

void GridCellEditor::SelectionChanged(int row, int col) {
  if (moving_ || committing_) return;
  // The cell the box lies over takes its text before the box moves on.
  if (isOpen() && (row != row_ || col != col_)) {
    if (!CommitBox()) box_->setText(QString());
  }
  if (row < 0 || col < 0 || !behaviour_.opens(row, col)) {
    Close();
    return;
  }
  Open(row, col);
}

void GridCellEditor::Place(int row, int col) {
  moving_ = true;
  if (QTableWidgetItem *item = grid_->item(row, col)) grid_->scrollToItem(item);
  moving_ = false;
  const QRect cell = grid_->visualRect(grid_->model()->index(row, col));
  const QPoint topLeft = grid_->viewport()->mapTo(box_->parentWidget(), cell.topLeft());
  // The box overlaps its cell a little on every side.
  const int margin = TwipsToPixels(20);
  const int grow = TwipsToPixels(40);
  box_->setGeometry(topLeft.x() - margin, topLeft.y() - margin, cell.width() + grow,
                    cell.height() + grow);
}

void GridCellEditor::Open(int row, int col) {
  row_ = row;
  col_ = col;
  Place(row, col);
  const QTableWidgetItem *item = grid_->item(row, col);
  box_->setText(item ? item->text() : QString());
  if (behaviour_.selectAll)
    box_->selectAll();
  else
    box_->end(false);
  box_->show();
  box_->raise();
  box_->setFocus(Qt::OtherFocusReason);
}

bool GridCellEditor::CommitBox() {
  if (row_ < 0 || col_ < 0) return false;
  committing_ = true;
  std::string text = box_->text().toStdString();
  const bool ok = behaviour_.commit(row_, col_, text);
  committing_ = false;
  return ok;
}

void GridCellEditor::Leave() {
  if (isOpen() && !committing_ && !CommitBox()) {
    const QTableWidgetItem *item = grid_->item(row_, col_);
    box_->setText(item ? item->text() : QString());
  }
  Close();
}

void GridCellEditor::take() {
  if (isOpen()) Leave();
}

void GridCellEditor::Cancel() {
  if (!isOpen() || committing_) return;
  const QTableWidgetItem *item = grid_->item(row_, col_);
  box_->setText(item ? item->text() : QString());
  Close();
  grid_->setFocus(Qt::OtherFocusReason);
}

void GridCellEditor::Close() {
  if (committing_) return;
  box_->hide();
}

void GridCellEditor::Step(int step) {
  int row = row_, col = col_;
  if (CommitBox()) {
    const int lastRow = grid_->rowCount() - 1;
    const int lastCol = grid_->columnCount() - 1;
    if (step > 0) {
      if (row < lastRow)
        ++row;
      else if (col < lastCol) {
        row = 1;
        ++col;
      }
    } else {
      if (row > 1)
        --row;
      else if (col > 1) {
        row = lastRow;
        --col;
      }
    }
    moving_ = true;
    grid_->setCurrentCell(row, col);
    moving_ = false;
  }
  // After a refusal the box shows what the cell holds.
  Open(row, col);
}

bool GridCellEditor::eventFilter(QObject *watched, QEvent *event) {
  if (watched != box_) return false;
  if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: Step(1); return true;
      case Qt::Key_Escape: Cancel(); return true;
      case Qt::Key_Down:
        if (!behaviour_.arrowKeys) break;
        Step(1);
        return true;
      case Qt::Key_Up:
        if (!behaviour_.arrowKeys) break;
        Step(-1);
        return true;
      default: break;
    }
  } else if (event->type() == QEvent::FocusOut) {
    switch (static_cast<QFocusEvent *>(event)->reason()) {
      // Another window (a message box) or a menu took the focus: the box was not left.
      case Qt::ActiveWindowFocusReason:
      case Qt::PopupFocusReason:
      case Qt::MenuBarFocusReason: break;
      default:
        if (committing_) break;
        // Once the focus has settled: a click on another cell has moved the box there already.
        QTimer::singleShot(0, this, [this] {
          if (!box_->hasFocus() && isOpen() && !committing_) Leave();
        });
        break;
    }
  }
  return false;
}

} // namespace caldon
