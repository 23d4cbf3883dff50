#include "ui/main/main_commands.h"

#include <algorithm>
#include <cctype>

#include "model/component_db.h"
#include "model/edition.h"

namespace caldon {

namespace {

std::vector<MenuDesign> MenuDesigns() {
  std::vector<MenuDesign> m;
  auto menu = [&](std::string name, std::string parent, bool hidden = false) {
    m.push_back({std::move(name), std::move(parent), MenuKind::Menu, {}, {}, false, hidden});
  };
  auto item = [&](std::string name, std::string parent, std::string shortcut = {},
                  std::string caption = {}, bool checkable = false, bool hidden = false) {
    m.push_back({std::move(name), std::move(parent), MenuKind::Item, std::move(shortcut),
                 std::move(caption), checkable, hidden});
  };
  auto separator = [&](std::string parent) {
    m.push_back({{}, std::move(parent), MenuKind::Separator, {}, {}, false, false});
  };
  auto popup = [&](std::string name) {
    m.push_back({std::move(name), {}, MenuKind::Popup, {}, {}, false, true});
  };

  menu("mnuBestand", "");
  item("mnuNieuw", "mnuBestand", "Ctrl+N");
  item("mnuOpenen", "mnuBestand", "Ctrl+O");
  item("mnuOpslaan", "mnuBestand", "Ctrl+S");
  item("mnuOpslaanAls", "mnuBestand");
  menu("mnuAfdrukken", "mnuBestand");
  item("mnuPrintReport", "mnuAfdrukken", "Ctrl+P", "&Rapportage");
  item("mnuPrintGraph", "mnuAfdrukken", "Ctrl+G", "&Grafiek");
  separator("mnuBestand");
  item("mnuAfsluiten", "mnuBestand", "Ctrl+Q");

  menu("mnuBewerken", "");
  item("mnuKnippen", "mnuBewerken");
  item("mnuKopieren", "mnuBewerken");
  item("mnuPlakken", "mnuBewerken");

  menu("mnuBeeld", "");
  item("mnuProject", "mnuBeeld");
  item("mnuProduct", "mnuBeeld");
  item("mnuProces", "mnuBeeld");
  item("mnuBerek", "mnuBeeld");
  item("mnuReports", "mnuBeeld");

  menu("mnuExtra", "");
  menu("mnuSysteem", "mnuExtra");
  item("mnuDatapad", "mnuSysteem");
  item("mnuAuthPad", "mnuSysteem", {}, {}, false, true);
  item("mnuCompdbase", "mnuSysteem");
  item("mnuSaveMod", "mnuSysteem");
  menu("mnuSysZQR", "mnuExtra", true);
  for (const MaintainerItem &e : MaintainerItems()) item(e.item, "mnuSysZQR", {}, e.edition, true);
  menu("mnuTaal", "mnuExtra");
  for (int n = 1; n <= 4; ++n) item("mnuLang" + std::to_string(n), "mnuTaal", {}, {}, true);

  menu("mnuHelp", "");
  item("mnuInfo", "mnuHelp");
  item("mnuOpenhelp", "mnuHelp");
  item("mnuHelpdesk", "mnuHelp");
  item("mnuWebsite", "mnuHelp");

  // Popup menus of the product page. The temperature items carry a text but no command.
  popup("mnuPopup1");
  item("mnuEleBorder", "mnuPopup1");
  item("mnuEleComp", "mnuPopup1");
  item("mnuEleDim", "mnuPopup1");
  item("mnuEleParams", "mnuPopup1");
  item("mnuEleTemp", "mnuPopup1", {}, {}, false, true);
  popup("mnuPopup2");
  item("mnuLayScale", "mnuPopup2");
  item("mnuLayBorder", "mnuPopup2");
  item("mnuLayComp", "mnuPopup2");
  item("mnuLayTemp", "mnuPopup2", {}, {}, false, true);
  popup("mnuPopup3");
  item("mnuProdScale", "mnuPopup3");
  item("mnuProdBorder", "mnuPopup3");
  item("mnuProdComp", "mnuPopup3", {}, {}, false, true);
  item("mnuProdTemp", "mnuPopup3", {}, {}, false, true);
  popup("mnuPopup4");
  item("mnuVulProd", "mnuPopup4");
  item("mnuVulLaag", "mnuPopup4");
  item("mnuVulEle", "mnuPopup4");
  popup("mnuPopup5");
  item("mnuDimProd", "mnuPopup5");
  item("mnuDimLaag", "mnuPopup5");
  item("mnuDimEle", "mnuPopup5");
  return m;
}

std::vector<ToolButtonDesign> ToolDesigns() {
  using G = ToolGlyph;
  std::vector<ToolButtonDesign> t;
  const G main[] = {G::New,
                    G::Open,
                    G::Save,
                    G::SaveAs,
                    G::Print,
                    G::Cut,
                    G::Copy,
                    G::Paste,
                    G::None,
                    G::ProductPage,
                    G::CalculationPage,
                    G::ReportPage,
                    G::ComponentDatabase,
                    G::None,
                    G::ContextHelp,
                    G::HelpContents};
  for (int i = 1; i <= 16; ++i) t.push_back({"Toolbar1", i, i == 9 || i == 14, main[i - 1]});
  const G chart[] = {G::EditChart, G::PrintChart, G::SaveChart, G::CopyChart};
  for (int i = 1; i <= 4; ++i) t.push_back({"Toolbar2", i, false, chart[i - 1]});
  return t;
}

} // namespace

const std::vector<MenuDesign> &MainMenuDesigns() {
  static const std::vector<MenuDesign> kMenus = MenuDesigns();
  return kMenus;
}

const std::vector<ToolButtonDesign> &ToolButtonDesigns() {
  static const std::vector<ToolButtonDesign> kTools = ToolDesigns();
  return kTools;
}

EditionSetup EditionSetupFor(std::string_view edition, int language) {
  EditionSetup s;
  if (!IsKnownEdition(edition)) return s;
  const EditionInfo &e = EditionOf(edition);
  s.known = true;
  s.compDbaseFile = ComponentDatabaseFileName(edition, language);
  s.iconIndex = e.iconIndex;
  s.databaseInAuthFolder = e.hasAuthorisedData;
  s.tickedItem = std::string(e.maintainerItem);
  s.crossSectionView = e.crossSectionView;
  return s;
}

CommandVisibility CommandsShown(std::string_view edition, bool adminMode, bool maintainerMode) {
  CommandVisibility v;
  v.maintainerMenu = maintainerMode;
  const EditionInfo &e = EditionOf(edition);
  v.authPad = e.hasJarProcess;
  v.prodComp = IsKnownEdition(edition) && !e.hasJarProcess;
  const bool restricted = e.restrictedWithoutAdmin && !adminMode;
  v.compDbase = !restricted;
  v.productRedim = !restricted;
  return v;
}

const std::vector<MaintainerItem> &MaintainerItems() {
  // One item per maintainer menu item, switching to the first edition that ticks it.
  static const std::vector<MaintainerItem> kItems = [] {
    std::vector<MaintainerItem> items;
    for (const EditionInfo &e : Editions()) {
      const bool listed = std::any_of(items.begin(), items.end(), [&](const MaintainerItem &i) {
        return i.item == e.maintainerItem;
      });
      if (!listed)
        items.push_back({std::string(e.maintainerItem), std::string(e.name), e.iconIndex,
                         ComponentDatabaseFileName(e.name, 1)});
    }
    return items;
  }();
  return kItems;
}

int ActiveChartForPage(PageTab page) {
  switch (page) {
    case PageTab::Product: return 1;
    case PageTab::Calculation: return 3;
    case PageTab::Graphs: return 5;
    case PageTab::Project:
    case PageTab::Process:
    case PageTab::Report: break;
  }
  return 4;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string MainWindowCaption(std::string_view edition, int major, int minor) {
  return UpperCase(edition) + " " + std::to_string(major) + "." + std::to_string(minor);
}

std::string VersionText(int major, int minor, int revision) {
  return std::to_string(major) + "." + std::to_string(minor) + std::to_string(revision);
}

} // namespace caldon
