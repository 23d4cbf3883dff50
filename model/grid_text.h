#pragma once
// The cells of a grid as the core reads and writes them: rows and columns counted from 0, row 0
// and column 0 the fixed header cells, TextMatrix the text of a cell. The process page's grids
// play it over their tables; tests use the grid in memory.
#include <string>
#include <string_view>
#include <vector>

namespace caldon {

class GridText {
public:
  virtual ~GridText() = default;
  virtual int Rows() const = 0;
  virtual int Cols() const = 0;
  // New rows and columns come empty; cut ones are dropped with their cells.
  virtual void SetRows(int rows) = 0;
  virtual void SetCols(int cols) = 0;
  // The text of a cell; an empty text for a cell outside the grid.
  virtual std::string TextMatrix(int row, int col) const = 0;
  // A cell outside the grid is left alone.
  virtual void SetTextMatrix(int row, int col, std::string_view text) = 0;
  // Whether the user has committed a value into the cell since the grid was filled.
  virtual bool Edited(int row, int col) const = 0;
  virtual void SetEdited(int row, int col, bool edited) = 0;
  // Geometry, in twips: the grid's width and the width of a column. A grid without a geometry
  // has width 0 and ignores column widths.
  virtual double WidthTwips() const { return 0; }
  virtual void SetColWidth(int col, double twips) {}
};

// A grid in memory.
class MemoryGrid : public GridText {
public:
  MemoryGrid() = default;
  MemoryGrid(int rows, int cols) {
    SetRows(rows);
    SetCols(cols);
  }
  int Rows() const override { return rows_; }
  int Cols() const override { return cols_; }
  void SetRows(int rows) override;
  void SetCols(int cols) override;
  std::string TextMatrix(int row, int col) const override;
  void SetTextMatrix(int row, int col, std::string_view text) override;
  bool Edited(int row, int col) const override;
  void SetEdited(int row, int col, bool edited) override;
  double WidthTwips() const override { return width_; }
  void SetColWidth(int col, double twips) override;

  void SetWidthTwips(double twips) { width_ = twips; }
  // The width set for a column; 0 when none was set.
  double ColWidth(int col) const;

private:
  struct Cell {
    std::string text;
    bool edited = false;
  };
  bool Inside(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }
  void Shape();

  int rows_ = 0;
  int cols_ = 0;
  std::vector<std::vector<Cell>> cells_; // [row][col]
  std::vector<double> widths_;
  double width_ = 0;
};

} // namespace caldon
