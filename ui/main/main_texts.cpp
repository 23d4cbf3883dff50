/*
 * Builds the list of rows that tie each main-window control to the table entries making up its
 * text, and puts those texts on. AddFrameTexts adds the frame's own rows in four steps: menus,
 * captions, labels and tool tips. MainTextRows then appends each page's rows, in table order.
 * ApplyMainTexts finds each control by object name, joins the entries the lookup gives, and lets
 * Put choose the setter that fits the control's type. It stops at the first control or entry it
 * cannot use.
 */
#include "ui/main/main_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include <tuple>
#include <utility>

#include "ui/kit/control_design.h"

namespace caldon {

namespace {

// One-letter aliases for the text tables, so the long rows below stay readable.
constexpr TextKind M = TextKind::Menu;
constexpr TextKind B = TextKind::Button;
constexpr TextKind L = TextKind::Label;
constexpr TextKind T = TextKind::Tooltip;

// The frame's own rows: menus, the tabs of the pages, the overview, the tool tips.
void AddFrameTexts(TextRows &r, std::span<const PageEntry> pages) {
  // Menu bar.
  r.At(TextStep::Menus);
  // Each pair is the object name of a menu or menu item and its index in the Menu table.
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
  // Each popup row takes two Menu entries, a command word and then an object word. ApplyMainTexts
  // joins them with one space, so mnuEleBorder shows entry 31, a space, then entry 36.
  for (const auto &[name, a, b] : popups) r.Text(name, {{M, a}, {M, b}});

  // Tabs and the overview frame.
  r.At(TextStep::Captions);
  // One Tab row for each page: the slot is the page's tab index, and the text is the page's
  // caption from the Button table.
  for (const PageEntry &page : pages) r.Tab("SSTab1", TabIndex(page.page), {B, page.caption});
  r.Text("FramOverzicht", {{B, 10}});

  // The overview's captions.
  r.At(TextStep::Labels);
  // The four labels numbered 0 to 3 take Label entries 1 to 4.
  for (int i = 0; i <= 3; ++i) r.Text(ControlName("LblGlblProject", i), {{L, 1 + i}});
  r.Text("LblGlblProject_12", {{L, 95}});
  r.Text("LblGlblProject_14", {{L, 96}});

  // Tool tips, last.
  r.At(TextStep::ToolTips);
  for (int b = 1; b <= 8; ++b) r.Tip(ControlName("Toolbar1", b), {T, b});
  // Buttons 10 to 13 take tips 9 to 12 (b - 1), so no tip is shown for button 9 or button 14.
  for (int b = 10; b <= 13; ++b) r.Tip(ControlName("Toolbar1", b), {T, b - 1});
  r.Tip("Toolbar1_15", {T, 13});
  r.Tip("Toolbar1_16", {T, 14});
  // Toolbar2's buttons 1 to 4 take tips 15 to 18.
  for (int b = 1; b <= 4; ++b) r.Tip(ControlName("Toolbar2", b), {T, 14 + b});
  r.Tip("TChart4", {T, 21});
}

} // namespace

// The frame's rows come first. A failure in a page's row therefore leaves all the frame's texts
// already on.
std::vector<ControlText> MainTextRows(std::span<const PageEntry> pages, std::string_view edition) {
  TextRows rows;
  AddFrameTexts(rows, pages);
  for (const PageEntry &page : pages) page.addTexts(rows, edition);
  return rows.Take();
}

namespace {

// Tool-tip rows go to an action or a widget. Tab rows need a QTabWidget with the slot below its
// tab count. Other rows are tried as action, menu, button, label and group box, in that order.
// False means the target's type fits none of them, and ApplyMainTexts reports that as a failed
// row.
bool Put(QObject *target, const ControlText &row, const QString &text) {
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

TextApplyResult ApplyMainTexts(QObject &window, const std::vector<ControlText> &rows,
                               const TextLookup &lookup) {
  TextApplyResult result;
  // Marks the result failed, records the row's control and the offending reference, and returns a
  // copy for the caller to hand back at once.
  auto fail = [&](const ControlText &row, TextRef ref) {
    result.ok = false;
    result.failedControl = row.control;
    result.failedRef = ref;
    return result;
  };
  for (const ControlText &row : rows) {
    QObject *target = window.findChild<QObject *>(QString::fromStdString(row.control));
    // A control not found under the row's name is reported with the row's first reference, or Menu
    // 0 when the row has no references.
    if (!target) return fail(row, row.refs.empty() ? TextRef{TextKind::Menu, 0} : row.refs[0]);
    // List rows refill a combo box with one item per reference, in order, and leave no item
    // chosen. A missing entry stops the fill, and the items added before it stay.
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
    // Entries are joined with single spaces and the row's suffix goes last. For example,
    // references {Menu 31, Menu 36} with suffix "..." give "<31> <36>...".
    for (std::size_t i = 0; i < row.refs.size(); ++i) {
      const std::optional<QString> entry = lookup(row.refs[i].table, row.refs[i].index);
      if (!entry) return fail(row, row.refs[i]);
      if (i > 0) text += QLatin1Char(' ');
      text += *entry;
    }
    text += QString::fromStdString(row.suffix);
    // The text was built but no setter fits the target's type.
    if (!Put(target, row, text)) return fail(row, row.refs[0]);
  }
  return result;
}

} // namespace caldon
