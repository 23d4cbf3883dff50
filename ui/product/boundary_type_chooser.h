#pragma once
// The boundary type chooser: one of the ten boundary types -1 to -10 of a face on the outside
// of the product, for the faces of an element, of the active layer or of the whole product.
// It changes no element: OK hands the chosen type back.
#include <QDialog>

#include <cstdint>

#include "model/product_edit.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace caldon {

struct AppState;

class BoundaryTypeChooser : public QDialog {
  Q_OBJECT
public:
  // `scope` words the caption; `oldType` (-1..-10) is the row chosen at the start.
  BoundaryTypeChooser(AppState &state, EditScope scope, std::int16_t oldType,
                      QWidget *parent = nullptr);

  // The type of the current row.
  std::int16_t ChosenType() const;

  QLabel *const Label1;
  QTableWidget *const MSFlexGrid1; // rows: types -1..-10; columns: heading, name
  QPushButton *const OKButton;
  QPushButton *const CancelButton;
};

// Shows the chooser modally. OK: true, with `newType` the chosen type. Cancel or the close
// box: false, with `newType` := `oldType`.
bool ShowBoundaryTypeChooser(QWidget *parent, AppState &state, EditScope scope,
                             std::int16_t oldType, std::int16_t &newType);

} // namespace caldon
