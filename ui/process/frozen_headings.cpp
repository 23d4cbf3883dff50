#include "ui/process/frozen_headings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace caldon {

FrozenHeadings::FrozenHeadings(QTableWidget *grid) : QObject(grid), grid_(grid) {
  // Made in this order, the corner lies over the two strips.
  for (QTableView *&strip : strips_) {
    strip = new QTableView(grid_);
    strip->setModel(grid_->model());
    strip->setFocusPolicy(Qt::NoFocus);
    strip->setFrameShape(QFrame::NoFrame);
    strip->horizontalHeader()->hide();
    strip->verticalHeader()->hide();
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setSelectionMode(QAbstractItemView::NoSelection);
    strip->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strip->setShowGrid(grid_->showGrid());
    strip->setGridStyle(grid_->gridStyle());
    strip->setWordWrap(grid_->wordWrap());
    strip->setTextElideMode(grid_->textElideMode());
    strip->setHorizontalScrollMode(grid_->horizontalScrollMode());
    strip->setVerticalScrollMode(grid_->verticalScrollMode());
    strip->viewport()->installEventFilter(this);
  }

  // The strips move with the grid.
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int value) { strips_[Top]->horizontalScrollBar()->setValue(value); });
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int value) { strips_[Left]->verticalScrollBar()->setValue(value); });
  // A column or a row sized anew, and rows or columns added or dropped.
  connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int col, int, int width) {
            for (QTableView *strip : strips_) strip->setColumnWidth(col, width);
            Place();
          });
  connect(grid_->verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int row, int, int height) {
            for (QTableView *strip : strips_) strip->setRowHeight(row, height);
            Place();
          });
  // Once the grid has taken the change: queued, which also keeps the strips out of the grid's
  // own end, when its cells go after its headers.
  QAbstractItemModel *model = grid_->model();
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                      &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
    connect(model, signal, this, &FrozenHeadings::Follow, Qt::QueuedConnection);
  connect(model, &QAbstractItemModel::modelReset, this, &FrozenHeadings::Follow,
          Qt::QueuedConnection);
  // The cell that becomes current is not left under the headings.
  connect(grid_, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int, int) { Reveal(row, col); });
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
  Follow();
}

void FrozenHeadings::Follow() {
  if (following_) return;
  following_ = true;
  for (QTableView *strip : strips_) {
    strip->horizontalHeader()->setDefaultSectionSize(
        grid_->horizontalHeader()->defaultSectionSize());
    strip->verticalHeader()->setDefaultSectionSize(grid_->verticalHeader()->defaultSectionSize());
    for (int c = 0; c < grid_->columnCount(); ++c) {
      strip->setColumnWidth(c, grid_->columnWidth(c));
      strip->setColumnHidden(c, grid_->isColumnHidden(c));
    }
    for (int r = 0; r < grid_->rowCount(); ++r) {
      strip->setRowHeight(r, grid_->rowHeight(r));
      strip->setRowHidden(r, grid_->isRowHidden(r));
    }
  }
  following_ = false;
  Place();
}

void FrozenHeadings::Place() {
  const QRect area = grid_->viewport()->geometry();
  const bool rows = grid_->rowCount() > 0 && !grid_->isRowHidden(0);
  const bool cols = grid_->columnCount() > 0 && !grid_->isColumnHidden(0);
  const int height = rows ? std::min(grid_->rowHeight(0), area.height()) : 0;
  const int width = cols ? std::min(grid_->columnWidth(0), area.width()) : 0;
  strips_[Top]->setGeometry(area.x(), area.y(), area.width(), height);
  strips_[Left]->setGeometry(area.x(), area.y(), width, area.height());
  strips_[Corner]->setGeometry(area.x(), area.y(), width, height);
  strips_[Top]->setVisible(rows);
  strips_[Left]->setVisible(cols);
  strips_[Corner]->setVisible(rows && cols);
  // The strips' own ranges follow their sizes: the grid's scroll places are set again.
  strips_[Top]->horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value());
  strips_[Left]->verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
  strips_[Top]->verticalScrollBar()->setValue(0);
  strips_[Left]->horizontalScrollBar()->setValue(0);
}

void FrozenHeadings::Reveal(int row, int col) {
  if (row < 0 || col < 0 || row >= grid_->rowCount() || col >= grid_->columnCount()) return;
  const QModelIndex index = grid_->model()->index(row, col);
  // Only cells beyond the headings can lie under them.
  if (row > 0) {
    QScrollBar *bar = grid_->verticalScrollBar();
    const int top = grid_->rowHeight(0);
    while (bar->value() > bar->minimum() && grid_->visualRect(index).top() < top)
      bar->setValue(bar->value() - 1);
  }
  if (col > 0) {
    QScrollBar *bar = grid_->horizontalScrollBar();
    const int left = grid_->columnWidth(0);
    while (bar->value() > bar->minimum() && grid_->visualRect(index).left() < left)
      bar->setValue(bar->value() - 1);
  }
}

bool FrozenHeadings::eventFilter(QObject *watched, QEvent *event) {
  if (watched == grid_ || watched == grid_->viewport()) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) Place();
    return false;
  }
  QTableView *strip = nullptr;
  for (QTableView *s : strips_)
    if (watched == s->viewport()) strip = s;
  if (!strip) return false;
  switch (event->type()) {
    case QEvent::Wheel:
      // The grid scrolls, and the strips with it.
      QCoreApplication::sendEvent(grid_->viewport(), event);
      return true;
    case QEvent::MouseButtonPress: {
      // A click on a heading is a click on that fixed cell of the grid.
      const auto *mouse = static_cast<QMouseEvent *>(event);
      const QModelIndex index = strip->indexAt(mouse->position().toPoint());
      if (index.isValid()) {
        grid_->setFocus(Qt::MouseFocusReason);
        // The heading is in view: the grid does not scroll back to where it lies in its rows.
        const bool autoScroll = grid_->hasAutoScroll();
        grid_->setAutoScroll(false);
        grid_->setCurrentCell(index.row(), index.column());
        grid_->setAutoScroll(autoScroll);
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return true;
    default: return false;
  }
}

} // namespace caldon
