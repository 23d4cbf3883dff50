#pragma once
// The element property sheet: everything about one element (number, component, begin
// temperature, layer, monitor flags, corners, faces), and the way to its edits: a click on the
// component opens the component chooser, a click on a monitor flag the monitor points dialog,
// a click on a grid or on the picture the element menu of the product page. After each of
// them the sheet shows the new values. Cancel puts back what the sheet itself changed since it
// last loaded (the component chosen here).
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "model/element_sheet.h"
#include "model/monitor_points.h"
#include "model/product_edit.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace caldon {

struct AppState;
class Prompter;
class ClickableLabel;
class ElementPicture;

// Opens the product page's element menu at a place on the screen and returns when it has
// closed, whether a command ran or not.
using ElementMenuOpener = std::function<void(const QPoint &globalPos)>;

class ElementPropertySheet : public QDialog {
  Q_OBJECT
public:
  ElementPropertySheet(AppState &state, Prompter &prompter, int element,
                       ElementMenuOpener openElementMenu,
                       std::optional<AxisRanges> sideView = std::nullopt,
                       QWidget *parent = nullptr);

  // Shows the element anew and saves what Cancel puts back.
  void Load();
  // A click on the component (label 7).
  void ComponentClicked();
  // A click on a monitor flag (label 10 or 11).
  void MonitorFlagClicked();
  // A click on either grid or on the picture.
  void ElementMenuClicked(const QPoint &globalPos);

  // How the component chooser and the monitor points dialog are shown (tests answer in their
  // place). The chooser gives true after OK with the chosen code.
  std::function<bool(EditScope scope, std::int16_t oldCode, std::int16_t &newCode)> chooseComponent;
  std::function<bool()> editMonitorPoints;

  std::array<QLabel *, 12> lblEleProp{};
  QTableWidget *const MSFlexGrid1; // corners
  QTableWidget *const MSFlexGrid2; // faces
  ElementPicture *const Picture1;
  QPushButton *const OKButton;
  QPushButton *const CancelButton;

  void accept() override;
  void reject() override;

private:
  void ShowComponent();
  void ShowMonitorFlags();

  AppState &state_;
  Prompter &prompter_;
  int element_;
  ElementMenuOpener openElementMenu_;
  ElementSheetUndo undo_;
  QChar decimalMark_;
  // The begin temperature the chooser shown by `chooseComponent` accepted, when it gave one.
  std::optional<std::int16_t> chosenTemperature_;
};

// Shows the sheet of an element in use modally. True after OK, false after Cancel or the close
// box (what the sheet itself changed is then undone; edits made through the element menu or
// the monitor points dialog stay, as those commands stored them).
bool ShowElementPropertySheet(QWidget *parent, AppState &state, Prompter &prompter, int element,
                              ElementMenuOpener openElementMenu,
                              std::optional<AxisRanges> sideView = std::nullopt);

} // namespace caldon
