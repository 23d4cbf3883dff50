#pragma once
// A table of the window as the core's grid: row 0 and column 0 are the fixed header cells, kept
// as ordinary cells of the table with the look of a header; the other cells are selected, never
// edited in place (an overlay editor does that).
#include "model/grid_text.h"

class QTableWidget;
class QTableWidgetItem;

namespace caldon {

class TableGrid : public GridText {
public:
  explicit TableGrid(QTableWidget *table) : table_(table) {}

  int Rows() const override;
  int Cols() const override;
  void SetRows(int rows) override;
  void SetCols(int cols) override;
  std::string TextMatrix(int row, int col) const override;
  void SetTextMatrix(int row, int col, std::string_view text) override;
  bool Edited(int row, int col) const override;
  void SetEdited(int row, int col, bool edited) override;
  double WidthTwips() const override;
  // The width asked for, or more when a word of the column's heading (row 0) is wider: a
  // heading wraps between its words and is never cut within one.
  void SetColWidth(int col, double twips) override;

  QTableWidget *table() const { return table_; }

private:
  QTableWidgetItem *Cell(int row, int col) const;
  // Pixels that the longest word of the heading of `col` takes in its cell.
  int HeadingWordWidth(int col) const;

  QTableWidget *table_;
};

} // namespace caldon
