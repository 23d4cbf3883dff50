/*
 * Keeps a grid's cells in memory as rows of cells, whose length Shape sets to the column count
 * after each size change, with the column widths kept beside them. Every cell accessor goes
 * through Inside, so reads outside the grid give empty text or false and writes there do nothing.
 */
#include "model/grid_text.h"

#include <algorithm>

namespace caldon {

void MemoryGrid::Shape() {
  // Resizing keeps the cells that stay and adds empty, unedited ones; new columns get width 0.
  cells_.resize(static_cast<std::size_t>(rows_));
  for (auto &row : cells_) row.resize(static_cast<std::size_t>(cols_));
  widths_.resize(static_cast<std::size_t>(cols_), 0.0);
}

void MemoryGrid::SetRows(int rows) {
  // A negative count is taken as 0.
  rows_ = std::max(rows, 0);
  Shape();
}

void MemoryGrid::SetCols(int cols) {
  cols_ = std::max(cols, 0);
  Shape();
}

std::string MemoryGrid::TextMatrix(int row, int col) const {
  if (!Inside(row, col)) return {};
  return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].text;
}

void MemoryGrid::SetTextMatrix(int row, int col, std::string_view text) {
  if (Inside(row, col))
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].text = std::string(text);
}

bool MemoryGrid::Edited(int row, int col) const {
  return Inside(row, col) &&
         cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].edited;
}

void MemoryGrid::SetEdited(int row, int col, bool edited) {
  if (Inside(row, col))
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].edited = edited;
}

void MemoryGrid::SetColWidth(int col, double twips) {
  if (col >= 0 && col < cols_) widths_[static_cast<std::size_t>(col)] = twips;
}

double MemoryGrid::ColWidth(int col) const {
  return col >= 0 && col < cols_ ? widths_[static_cast<std::size_t>(col)] : 0.0;
}

} // namespace caldon
