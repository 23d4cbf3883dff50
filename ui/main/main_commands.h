#pragma once
// The command surface of the main window as data: menus, popup menus, toolbar buttons, and
// what each edition shows of them.
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/page_tabs.h"
#include "ui/kit/tool_glyph.h"

namespace caldon {

enum class MenuKind {
  Menu, // a menu of the menu bar or a submenu
  Item, // a command
  Separator,
  Popup, // a menu that opens only at the mouse, never from the menu bar
};

struct MenuDesign {
  std::string name;   // object name; empty for a separator
  std::string parent; // the menu it belongs to; empty for the menu bar and for popups
  MenuKind kind = MenuKind::Item;
  std::string shortcut;     // in the form "Ctrl+N"
  std::string fixedCaption; // a caption that is the same in every language
  bool checkable = false;
  bool hidden = false; // as designed; start-up and the editions show some of them
};

// Menu bar and popup menus, each menu before its items, items in their order.
const std::vector<MenuDesign> &MainMenuDesigns();

struct ToolButtonDesign {
  std::string toolbar; // "Toolbar1" or "Toolbar2"
  int index;           // button number from 1; its object name is toolbar_index
  bool separator;
  ToolGlyph glyph;
};

const std::vector<ToolButtonDesign> &ToolButtonDesigns();

// What start-up gives the window for its edition.
struct EditionSetup {
  bool known = false;                // one of the five editions
  int iconIndex = 0;                 // window icon 0 .. 2
  std::string compDbaseFile;         // component database file name
  bool databaseInAuthFolder = false; // else in the data folder's product folder
  std::string tickedItem;            // maintainer menu item to tick
  bool crossSectionView = false;     // default view of the calculation map
};
EditionSetup EditionSetupFor(std::string_view edition, int language);

// Menus, toolbar button and product button shown for an edition and the command-line switches.
struct CommandVisibility {
  bool maintainerMenu = false; // mnuSysZQR
  bool authPad = false;        // mnuAuthPad
  bool prodComp = true;        // mnuProdComp
  bool compDbase = true;       // mnuCompdbase and Toolbar1 button 13
  bool productRedim = true;    // CmdProduct_5
};
CommandVisibility CommandsShown(std::string_view edition, bool adminMode, bool maintainerMode);

// The maintainer menu's edition items.
struct MaintainerItem {
  std::string item;    // menu item
  std::string edition; // edition it switches to (also its caption)
  int iconIndex;
  std::string compDbaseFile;
};
const std::vector<MaintainerItem> &MaintainerItems();

// Chart the chart commands act on after `page` came to the front: the page's first chart, the
// overview's (4) on a page without one.
int ActiveChartForPage(PageTab page);

// "KORKEL 3.2": the upper-cased edition, the major and the minor version.
std::string MainWindowCaption(std::string_view edition, int major, int minor);
// "3.27": major, ".", minor and the revision directly behind it.
std::string VersionText(int major, int minor, int revision);
std::string UpperCase(std::string_view text);

} // namespace caldon
