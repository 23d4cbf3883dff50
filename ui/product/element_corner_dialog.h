#pragma once
// The corner dialog: new coordinates for the eight corners of an element. On OK the corners
// of the other elements that lay at a changed corner's place follow it, so the mesh stays
// closed; until then the mesh is untouched. A warning asks first whether to go on.
#include <QDialog>

#include "model/corner_edits.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace caldon {

struct AppState;
class Prompter;
class ElementPicture;

class ElementCornerDialog : public QDialog {
  Q_OBJECT
public:
  ElementCornerDialog(AppState &state, Prompter &prompter, int element, QWidget *parent = nullptr);

  // The warning shown once when the dialog first shows; any answer but Yes cancels.
  void ShowActivationWarning();
  // The overlay box edits the current cell (rows 0..7: corners; columns 1..3: X, Y, Z).
  void EditCell(int row, int column);
  // Enter in the overlay box: the entry is checked, then the next cell is edited (down the
  // column, then the top of the next column; the last cell stays).
  void TxtGrid_Enter();
  // The entry of the overlay box checked and put into its cell, or the cell's text back.
  void TxtGrid_Validate();
  // Escape in the overlay box: the entry is dropped and the box closes; the cell keeps its value.
  void TxtGrid_Cancel();
  // The corners as the grid holds them.
  ElementCorners GridCorners() const;

  QLabel *const lblEleProp_0;
  QLabel *const lblEleProp_6;
  QTableWidget *const MSFlexGrid1; // rows: corners 0..7; columns: corner, X, Y, Z
  QLineEdit *const TxtGrid;        // the overlay over the cell being edited
  ElementPicture *const Picture1;
  QPushButton *const OKButton;
  QPushButton *const CancelButton;

  void accept() override;

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void PlaceOverlay();

  AppState &state_;
  Prompter &prompter_;
  int element_;
  bool warned_ = false;
  int editRow_ = -1;
  int editColumn_ = -1;
};

// Shows the corner dialog of an element in use modally. True after OK (the corners moved, the
// derived data computed again; the change flags are the caller's); false after Cancel, a No to
// the warning or the close box, with the mesh as it was.
bool ShowElementCornerDialog(QWidget *parent, AppState &state, Prompter &prompter, int element);

} // namespace caldon
