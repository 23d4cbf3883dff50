#pragma once
// The component chooser: one component of the edition's component database for an element,
// the active layer or the whole product, with the begin temperature of that component. OK
// keeps the product's component table up to date for the chosen component; the caller gives
// it to the elements of its scope.
#include <QDialog>

#include <cstdint>

#include "model/component_db.h"
#include "model/product_edit.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace caldon {

struct AppState;
class Prompter;

class ComponentChooser : public QDialog {
  Q_OBJECT
public:
  // `scope` words the texts; `oldCode` is the component the caller starts from.
  ComponentChooser(AppState &state, Prompter &prompter, EditScope scope, std::int16_t oldCode,
                   QWidget *parent = nullptr);

  // Every change the user makes in the temperature box: a temperature the box takes becomes the
  // new one; a refused text beeps and gives false (the box's key check then puts back the text
  // before that key).
  bool txtCompTemp_Change(const QString &typed);
  // The code chosen by OK.
  std::int16_t ChosenCode() const { return chosenCode_; }
  std::int16_t OldTemperature() const { return oldTemperature_; }
  std::int16_t NewTemperature() const { return newTemperature_; }

  QLabel *const Label1;
  QTableWidget *const MSFlexGrid1; // the rows of table "Component", its columns in its order
  QLabel *const Label2;
  QLineEdit *const txtCompTemp;
  QPushButton *const OKButton;
  QPushButton *const CancelButton;

  void accept() override;

private:
  AppState &state_;
  Prompter &prompter_;
  ComponentTable table_;
  std::int16_t oldCode_;
  std::int16_t chosenCode_;
  std::int16_t oldTemperature_ = 0;
  std::int16_t newTemperature_ = 0;
};

// Shows the chooser modally. OK: true, `newCode` the chosen component (the product's
// component table holds it with the begin temperature typed, as far as the table has room).
// Cancel or the close box: false, `newCode` := `oldCode`, nothing changed.
bool ShowComponentChooser(QWidget *parent, AppState &state, Prompter &prompter, EditScope scope,
                          std::int16_t oldCode, std::int16_t &newCode);

} // namespace caldon
