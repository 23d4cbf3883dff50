#pragma once
// The faces dialog: the six faces of an element with what lies across each, where a face on
// the outside of the product can take another boundary type (a double click on its row opens
// the boundary type chooser). The element changes only on OK.
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

#include "model/boundary_edits.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace caldon {

struct AppState;
class Prompter;
class ElementPicture;

class ElementFacesDialog : public QDialog {
  Q_OBJECT
public:
  ElementFacesDialog(AppState &state, Prompter &prompter, int element, QWidget *parent = nullptr);

  // A double click on the row of face 0..5.
  void ChooseFaceBoundary(int face);
  // The faces as the dialog holds them.
  const FaceNeighbours &Faces() const { return faces_; }

  // How the boundary type chooser is shown (tests answer in its place): OK gives true with
  // the new type.
  std::function<bool(std::int16_t oldType, std::int16_t &newType)> chooseBoundary;

  QLabel *const lblEleProp_0;
  QLabel *const lblEleProp_6;
  QTableWidget *const MSFlexGrid2; // rows: faces 0..5; columns: face, neighbour, view
  ElementPicture *const Picture1;
  QPushButton *const OKButton;
  QPushButton *const CancelButton;

  void accept() override;

private:
  void ShowFace(int face);

  AppState &state_;
  Prompter &prompter_;
  int element_;
  FaceNeighbours faces_;
};

// Shows the faces dialog of an element in use modally. True after OK (the element then has the
// faces shown; a change marks the product changed); false after Cancel or the close box, with
// the element as it was.
bool ShowElementFacesDialog(QWidget *parent, AppState &state, Prompter &prompter, int element);

} // namespace caldon
