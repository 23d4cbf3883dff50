#include "ui/main/main_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include "model/edition.h"
#include "model/result_graphs.h"
#include "ui/main/main_controls.h"

namespace caldon {

namespace {

constexpr TextKind M = TextKind::Menu;
constexpr TextKind B = TextKind::Button;
constexpr TextKind L = TextKind::Label;
constexpr TextKind T = TextKind::Tooltip;

class Rows {
public:
  void Text(std::string control, std::vector<TextRef> refs, std::string suffix = {}) {
    rows_.push_back({std::move(control), TextTarget::Text, 0, std::move(refs), std::move(suffix)});
  }
  void Tip(std::string control, TextRef ref) {
    rows_.push_back({std::move(control), TextTarget::ToolTip, 0, {ref}, {}});
  }
  void Tab(int tab, TextRef ref) { rows_.push_back({"SSTab1", TextTarget::Tab, tab, {ref}, {}}); }
  void List(std::string control, std::vector<TextRef> entries) {
    rows_.push_back({std::move(control), TextTarget::List, 0, std::move(entries), {}});
  }
  std::vector<MainText> Take() { return std::move(rows_); }

private:
  std::vector<MainText> rows_;
};

} // namespace

std::vector<MainText> MainTextRows(std::string_view edition) {
  const EditionInfo &e = EditionOf(edition);
  const bool jar = e.hasJarProcess;
  Rows r;

  // Menu bar.
  const std::pair<const char *, int> menus[] = {
      {"mnuBestand", 1},    {"mnuNieuw", 2},     {"mnuOpenen", 3},    {"mnuOpslaan", 4},
      {"mnuOpslaanAls", 5}, {"mnuAfdrukken", 6}, {"mnuAfsluiten", 7}, {"mnuBewerken", 8},
      {"mnuKnippen", 9},    {"mnuKopieren", 10}, {"mnuPlakken", 11},  {"mnuBeeld", 12},
      {"mnuProject", 13},   {"mnuProduct", 14},  {"mnuProces", 15},   {"mnuBerek", 16},
      {"mnuReports", 17},   {"mnuSysteem", 18},  {"mnuDatapad", 19},  {"mnuAuthPad", 40},
      {"mnuCompdbase", 20}, {"mnuSysZQR", 21},   {"mnuTaal", 22},     {"mnuExtra", 23},
      {"mnuSaveMod", 24},   {"mnuHelp", 25},     {"mnuInfo", 26},     {"mnuOpenhelp", 28},
      {"mnuHelpdesk", 29},  {"mnuWebsite", 30},
  };
  for (const auto &[name, n] : menus) r.Text(name, {{M, n}});

  // Popup menus of the product page: a command word and an object word.
  const std::tuple<const char *, int, int> popups[] = {
      {"mnuEleBorder", 31, 36},  {"mnuEleComp", 32, 36},  {"mnuEleDim", 34, 36},
      {"mnuEleParams", 27, 36},  {"mnuEleTemp", 33, 36},  {"mnuLayBorder", 31, 37},
      {"mnuLayComp", 32, 37},    {"mnuLayTemp", 33, 37},  {"mnuLayScale", 34, 37},
      {"mnuProdBorder", 31, 38}, {"mnuProdComp", 32, 38}, {"mnuProdTemp", 33, 38},
      {"mnuProdScale", 34, 38},  {"mnuVulProd", 32, 38},  {"mnuVulLaag", 32, 37},
      {"mnuVulEle", 32, 36},     {"mnuDimProd", 34, 38},  {"mnuDimLaag", 34, 37},
      {"mnuDimEle", 34, 36},
  };
  for (const auto &[name, a, b] : popups) r.Text(name, {{M, a}, {M, b}});

  // Edit buttons beside the product views, and the heat-transfer button.
  if (jar) {
    r.Text("CmdProduct_7", {{M, 32}});
    r.Text("CmdProduct_6", {{M, 39}, {M, 35}});
    r.Text("CmdProduct_5", {{M, 34}});
    r.Text("CmdWOinfo", {{L, 186}});
  } else {
    r.Text("CmdProduct_7", {{M, 39}, {M, 38}});
    r.Text("CmdProduct_6", {{M, 39}, {M, 37}});
    r.Text("CmdProduct_5", {{M, 39}, {M, 36}});
  }

  // Check box, tabs, project page and overview.
  r.Text("ChkCirc", {{L, 183}});
  const int tabs[] = {1, 2, 3, 4, 5, 22};
  for (int i = 0; i < 6; ++i) r.Tab(i, {B, tabs[i]});
  for (int i = 0; i < 4; ++i) r.Text(ControlName("CmdProject", i), {{B, 6 + i}});
  r.Text("FramOverzicht", {{B, 10}});
  r.Text("CmdProject_4", {{B, 17}});
  r.Text("CmdProject_5", {{B, 11}});
  r.Text("CmdProject_6", {{B, 12}});
  r.Text("CmdProject_7", {{B, 39}});
  r.Text("ChkTabelReport_0", {{L, 175}});
  r.Text("ChkTabelReport_1", {{L, 175}});
  r.Text("ChkBlankBack", {{L, 187}});
  r.Text("ChkGraph_0", {{L, 188}});
  r.Text("ChkGraph_1", {{L, 189}});
  r.Text("ChkGraph_2", {{L, 78}});
  r.Text("ChkGraph_3", {{L, 55}});

  // Command buttons of the pages.
  r.Text("CmdProduct_0", {{B, jar ? 45 : 13}});
  for (int i = 1; i <= 4; ++i) r.Text(ControlName("CmdProduct", i), {{B, 13 + i}});
  for (int i = 0; i <= 3; ++i) r.Text(ControlName("CmdProces", i), {{B, 18 + i}});
  r.Text("CmdProces_4", {{B, 17}});
  for (int i = 0; i <= 6; ++i) r.Text(ControlName("CmdBerek", i), {{B, 23 + i}});
  for (int i = 0; i <= 4; ++i) r.Text(ControlName("CmdResult", i), {{B, 30 + i}});
  const int graphButtons[] = {41, 39, 42, 43, 44};
  for (int i = 0; i <= 4; ++i) r.Text(ControlName("CmdGraph", i), {{B, graphButtons[i]}});

  // Labels.
  for (int i = 0; i <= 3; ++i) r.Text(ControlName("LblGlblProject", i), {{L, 1 + i}});
  r.Text("LblGlblProject_12", {{L, 95}});
  r.Text("LblGlblProject_14", {{L, 96}});
  r.Text("LblProject_0", {{L, 63}});
  r.Text("LblProject_1", {{L, 5}});
  r.Text("LblProject_2", {{L, 6}});
  r.Text("LblProject_3", {{L, 7}});
  for (int i = 4; i <= 8; ++i) r.Text(ControlName("LblProject", i), {{L, 5 + i}});
  r.Text("LblProject_9", {{L, 23}});
  r.Text("LblProd_0", {{L, 12}});
  r.Text("LblProd_3", {{L, 8}});
  r.Text("LblProd_6", {{L, 63}});
  r.Text("LblProc_0", {{L, 24}});
  r.Text("LblProc_2", {{L, 25}}, " [min]");
  r.Text("LblProc_3", {{L, 26}});
  r.Text("LblProc_6", {{L, 63}});
  r.Text("LblBerek_0", {{L, 50}});
  r.Text("LblBerek_1", {{L, 48}});
  r.Text("LblBerek_2", {{L, 52}});
  r.Text("LblBerek_6", {{L, 89}});
  r.Text("LblBerek_7", {{L, 51}});
  r.Text("LblBerek_8", {{L, 63}});
  r.Text("LblBerek_12", {{L, 156}});

  // Lists of quantities: the animated quantities of the calculation map, the graph kinds.
  if (e.hasF0Results)
    r.List("CmbAnimate", {{L, 74}, {L, 77}});
  else
    r.List("CmbAnimate", {{L, 74}, {L, 75}, {L, 76}});
  std::vector<TextRef> kinds;
  for (int kind : GraphKinds(edition)) kinds.push_back({L, GraphKindLabel(edition, kind)});
  r.List("CmbGraph_0", kinds);
  r.List("CmbGraph_1", kinds);

  // Calculation-map options.
  const int mapOptions[] = {53, 54, 49, 45};
  for (int i = 0; i < 4; ++i) r.Text(ControlName("ChkBer", i), {{L, mapOptions[i]}});

  // Tool tips, last.
  for (int b = 1; b <= 8; ++b) r.Tip(ControlName("Toolbar1", b), {T, b});
  for (int b = 10; b <= 13; ++b) r.Tip(ControlName("Toolbar1", b), {T, b - 1});
  r.Tip("Toolbar1_15", {T, 13});
  r.Tip("Toolbar1_16", {T, 14});
  for (int b = 1; b <= 4; ++b) r.Tip(ControlName("Toolbar2", b), {T, 14 + b});
  r.Tip("TChart4", {T, 21});
  return r.Take();
}

namespace {

bool Put(QObject *target, const MainText &row, const QString &text) {
  if (row.target == TextTarget::ToolTip) {
    if (auto *action = qobject_cast<QAction *>(target)) {
      action->setToolTip(text);
      return true;
    }
    if (auto *widget = qobject_cast<QWidget *>(target)) {
      widget->setToolTip(text);
      return true;
    }
    return false;
  }
  if (row.target == TextTarget::Tab) {
    auto *tabs = qobject_cast<QTabWidget *>(target);
    if (!tabs || row.slot >= tabs->count()) return false;
    tabs->setTabText(row.slot, text);
    return true;
  }
  if (auto *action = qobject_cast<QAction *>(target)) {
    action->setText(text);
    return true;
  }
  if (auto *menu = qobject_cast<QMenu *>(target)) {
    menu->setTitle(text);
    return true;
  }
  if (auto *button = qobject_cast<QAbstractButton *>(target)) {
    button->setText(text);
    return true;
  }
  if (auto *label = qobject_cast<QLabel *>(target)) {
    label->setText(text);
    return true;
  }
  if (auto *box = qobject_cast<QGroupBox *>(target)) {
    box->setTitle(text);
    return true;
  }
  return false;
}

} // namespace

TextApplyResult ApplyMainTexts(QObject &window, const std::vector<MainText> &rows,
                               const TextLookup &lookup) {
  TextApplyResult result;
  auto fail = [&](const MainText &row, TextRef ref) {
    result.ok = false;
    result.failedControl = row.control;
    result.failedRef = ref;
    return result;
  };
  for (const MainText &row : rows) {
    QObject *target = window.findChild<QObject *>(QString::fromStdString(row.control));
    if (!target) return fail(row, row.refs.empty() ? TextRef{TextKind::Menu, 0} : row.refs[0]);
    if (row.target == TextTarget::List) {
      auto *list = qobject_cast<QComboBox *>(target);
      if (!list) return fail(row, row.refs[0]);
      list->clear();
      for (const TextRef &ref : row.refs) {
        const std::optional<QString> entry = lookup(ref.table, ref.index);
        if (!entry) return fail(row, ref);
        list->addItem(*entry);
      }
      list->setCurrentIndex(-1);
      continue;
    }
    QString text;
    for (std::size_t i = 0; i < row.refs.size(); ++i) {
      const std::optional<QString> entry = lookup(row.refs[i].table, row.refs[i].index);
      if (!entry) return fail(row, row.refs[i]);
      if (i > 0) text += QLatin1Char(' ');
      text += *entry;
    }
    text += QString::fromStdString(row.suffix);
    if (!Put(target, row, text)) return fail(row, row.refs[0]);
  }
  return result;
}

} // namespace caldon
