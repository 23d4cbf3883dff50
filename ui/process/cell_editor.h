#pragma once
// The overlay editor of a cell grid: one line edit laid over the current cell. Selecting a cell
// opens it there; Enter (and, where asked, the Down and Up arrows) commits the text and moves to
// the next cell; leaving the box or scrolling the grid commits and closes it; Escape closes it
// without a commit, the cell keeping its value. Whether a text is taken, and what it becomes, is
// the commit function's to say. A command that asks about unsaved work takes an open box as
// leaving it would (see TypedText).
#include <functional>
#include <string>

#include "ui/kit/typed_text.h"

class QLineEdit;
class QTableWidget;

namespace caldon {

class GridCellEditor : public TypedText {
  Q_OBJECT
public:
  struct Behaviour {
    // Checks the text for the cell and stores it; true when the cell took it. May change the text.
    std::function<bool(int row, int col, std::string &text)> commit;
    // Cells that a selection opens the box on.
    std::function<bool(int row, int col)> opens;
    bool selectAll = true; // the opened box's text is selected, so typing replaces it
    bool arrowKeys = true; // Up and Down commit and move like Enter
  };

  GridCellEditor(QTableWidget *grid, QLineEdit *box, Behaviour behaviour,
                 QObject *parent = nullptr);

  // Opens the box over a cell (as a selection of that cell does).
  void Open(int row, int col);
  // Leaving the box: a pending text is committed (or, refused, the box gets the cell's text back)
  // and the box closes.
  void Leave();
  // Closes the box without a commit (the grid is filled anew).
  void Close();
  // Escape: the typed text is dropped, the box closes and the grid takes the focus.
  void Cancel();
  bool isOpen() const;
  // An open box is left: its text committed, as leaving it would.
  void take() override;
  int row() const { return row_; }
  int col() const { return col_; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The cell the Enter or arrow key moves to: down (step 1) or up (-1), on to the next column at
  // the end of one; it stays at either end of the grid.
  void Step(int step);
  void Place(int row, int col);
  bool CommitBox();
  void SelectionChanged(int row, int col);

  QTableWidget *grid_;
  QLineEdit *box_;
  Behaviour behaviour_;
  int row_ = -1;
  int col_ = -1;
  bool moving_ = false;     // the editor itself moves the current cell or scrolls the grid
  bool committing_ = false; // a commit runs (it may show a message box)
};

} // namespace caldon
