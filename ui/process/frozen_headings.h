#pragma once
// The fixed cells of a grid kept in view: the headings of row 0 while the grid scrolls down,
// the row headings of column 0 while it scrolls to the side, the corner cell always. Three
// views of the grid's own cells lie over its edges and move with it; what they cover when the
// grid is not scrolled is the same cells, drawn alike. A cell that becomes current is scrolled
// clear of them, and a click on one of them is a click on that fixed cell of the grid.
#include <QObject>

#include <array>

class QTableView;
class QTableWidget;

namespace caldon {

class FrozenHeadings : public QObject {
  Q_OBJECT
public:
  // Keeps row 0 and column 0 of `grid` in view; a child of the grid. Made before anything else
  // that follows the grid's current cell, so that the cell is clear of the headings first.
  explicit FrozenHeadings(QTableWidget *grid);

  // Scrolls the grid as little as needed for cell (row, col) to lie clear of the headings.
  void Reveal(int row, int col);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  enum Strip { Top, Left, Corner };
  // The views' columns, rows and places follow the grid's.
  void Follow();
  void Place();

  QTableWidget *grid_;
  std::array<QTableView *, 3> strips_{};
  bool following_ = false;
};

} // namespace caldon
