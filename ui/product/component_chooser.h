#pragma once
// The component chooser: one component of the edition's component database for an element,
// the active layer or the whole product, with the begin temperature of that component. OK
// keeps the product's component table up to date for the chosen component; the caller gives
// it to the elements of its scope. In a jar, whose filling values set the begin temperatures,
// the box shows the chosen component's filling value, takes no typed one, and says so.
#include <QDialog>

#include <cstdint>
#include <optional>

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
  // one OK accepts; a refused text beeps, says why with the range of a begin temperature and
  // gives false (the box's key check then puts back the text before that key).
  bool txtCompTemp_Change(const QString &typed);
  // False when the database could not be read (and that was told): there is nothing to choose.
  bool Read() const { return read_; }
  // The code chosen by OK.
  std::int16_t ChosenCode() const { return chosenCode_; }
  // The temperature the box shows for the current row until the user types one.
  std::int16_t OldTemperature() const { return oldTemperature_; }
  // The temperature OK accepts: the one typed, else the current row's.
  std::int16_t NewTemperature() const { return typed_.value_or(oldTemperature_); }

  QLabel *const Label1;
  QTableWidget *const MSFlexGrid1; // the rows of table "Component", its columns in its order
  QLabel *const Label2;
  QLineEdit *const txtCompTemp;
  QPushButton *const OKButton;
  QPushButton *const CancelButton;

  void accept() override;

private:
  // Until the user types, the box shows the begin temperature of the current row's component.
  void ShowRowTemperature();

  AppState &state_;
  Prompter &prompter_;
  ComponentTable table_;
  bool read_ = false;
  std::int16_t oldCode_;
  std::int16_t chosenCode_;
  std::int16_t oldTemperature_ = 0;
  std::optional<std::int16_t> typed_; // the temperature the user typed, while it stands
};

// Shows the chooser modally for `values.Scope`, starting from `values.OldComponentCode`; not
// when the database cannot be read, which is told (then as Cancel). OK:
// true, NewComponentCode the chosen component and NewTemperature its accepted begin temperature
// (the product's component table holds it, as far as the table has room). Cancel or the close
// box: false, NewComponentCode := OldComponentCode, nothing changed.
bool ShowComponentChooser(QWidget *parent, AppState &state, Prompter &prompter, EditValues &values);

} // namespace caldon
