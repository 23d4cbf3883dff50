// The main window: its controls, menus and toolbars, texts, layout, page change and links.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <memory>
#include <set>

#include "lang/language_file.h"
#include "tests/ui/scripted_prompter.h"
#include "tests/ui/test_texts.h"
#include "ui/calc/calculation_page.h"
#include "ui/chart/chart_dialogs.h"
#include "ui/chart/chart_widget.h"
#include "ui/graphs/graphs_page.h"
#include "ui/main/main_controls.h"
#include "ui/main/main_window.h"
#include "ui/main/project_page.h"
#include "ui/process/process_page.h"
#include "ui/product/product_page.h"
#include "ui/report/report_page.h"

using namespace caldon;
using caldon::test::NumberedTexts;
using caldon::test::TableCounts;

namespace {

// Holds the scripted prompter and the recording link opener that the window is built on. Members
// are built in declaration order and destroyed in reverse order, so the two declared before
// `window` exist when it takes them and still exist until after it is gone.
struct Fixture {
  test::ScriptedPrompter prompter;
  test::RecordingLinkOpener links;
  MainWindow window{prompter, links};

  // Gives the window this outer size, frame included.
  void resizeOuter(QSize outer) {
    // frameGeometry() minus size() is what the window system adds around the client area. For
    // example, a frame of 902×690 around a 900×660 window adds (2, 30), so asking for an outer
    // 900×660 resizes the client area to 898×630.
    window.resize(outer - (window.frameGeometry().size() - window.size()));
  }
  // Returns false if the window is never exposed or never reaches the asked outer size within
  // QTest's wait. Every test that checks pixel geometry depends on this having returned true.
  bool showAt(QSize outer) {
    window.show();
    // Waiting for exposure first lets resizeOuter measure the frame the window system actually put
    // around the window.
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    resizeOuter(outer);
    // The window system may apply the resize later, so this polls until the frame matches exactly
    // rather than trusting the resize call.
    return QTest::qWaitFor([&] { return window.frameGeometry().size() == outer; });
  }
};

// Looks a name up as an action first, then as a menu's title, then as a button, label or group
// box. A name that matches none of these yields a text naming it, so a failed QCOMPARE prints
// which control was missing instead of crashing.
QString ShownText(MainWindow &w, const QString &name) {
  if (QAction *a = w.action(name)) return a->text();
  if (QMenu *m = w.menu(name)) return m->title();
  // A null result from control() goes through each qobject_cast as null, which leads to the
  // fallback text.
  QWidget *c = w.control(name);
  if (auto *b = qobject_cast<QAbstractButton *>(c)) return b->text();
  if (auto *l = qobject_cast<QLabel *>(c)) return l->text();
  if (auto *g = qobject_cast<QGroupBox *>(c)) return g->title();
  return QStringLiteral("<no text control %1>").arg(name);
}

// Returns the combo's item texts in their order, so comparisons check both the entries and their
// sequence. The name must belong to a combo box.
QStringList Entries(MainWindow &w, const QString &list) {
  QStringList out;
  auto *combo = w.control<QComboBox>(list);
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

// Checks that the widget built for a design has the Qt class its kind calls for. Page and Chart
// only require that a widget exists. Button and FocusButton both expect a QPushButton.
bool KindMatches(const ControlDesign &d, QWidget *w) {
  switch (d.kind) {
    case ControlKind::Frame: return qobject_cast<QGroupBox *>(w);
    case ControlKind::PlainFrame: return qobject_cast<QFrame *>(w);
    case ControlKind::TabControl: return qobject_cast<QTabWidget *>(w);
    case ControlKind::Page: return w != nullptr;
    case ControlKind::Label: return qobject_cast<QLabel *>(w);
    case ControlKind::TextBox: return qobject_cast<QLineEdit *>(w);
    case ControlKind::TextArea: return qobject_cast<QPlainTextEdit *>(w);
    case ControlKind::Button:
    case ControlKind::FocusButton: return qobject_cast<QPushButton *>(w);
    case ControlKind::CheckBox: return qobject_cast<QCheckBox *>(w);
    case ControlKind::OptionButton: return qobject_cast<QRadioButton *>(w);
    case ControlKind::ComboBox: return qobject_cast<QComboBox *>(w);
    case ControlKind::Slider: return qobject_cast<QSlider *>(w);
    case ControlKind::ProgressBar: return qobject_cast<QProgressBar *>(w);
    case ControlKind::Grid: return qobject_cast<QTableWidget *>(w);
    case ControlKind::RichText: return qobject_cast<QTextEdit *>(w);
    case ControlKind::Chart: return w != nullptr;
    case ControlKind::Picture: return qobject_cast<QLabel *>(w);
  }
  // Reached only for a kind value outside the listed enumerators, since every case returns.
  return false;
}

} // namespace

// Each private slot is one test. QTest runs a slot named `x_data` first and runs `x` once per row
// it adds.
class MainWindowTest : public QObject {
  Q_OBJECT
private slots:
  // Walks every design table: each name must be unique across all tables, be found as a widget of
  // the designed kind, be reachable through control(), sit under its designed parent and lie on
  // its own page. The test then checks that the numbered button arrays, the six tabs and the
  // status labels exist.
  void everyControlCarriesItsName() {
    Fixture f;
    auto *tabs = f.window.control<QTabWidget>(QStringLiteral("SSTab1"));
    std::set<std::string> names;
    // The frame's own designs, then each page's (with its index), built on the page itself.
    const std::pair<const std::vector<ControlDesign> *, int> tables[] = {
        {&MainControlDesigns(), -1},      {&ProjectPage::Designs(), 0},
        {&ProductPage::Designs(), 1},     {&ProcessPage::Designs(), 2},
        {&CalculationPage::Designs(), 3}, {&ReportPage::Designs(), 4},
        {&GraphsPage::Designs(), 5}};
    // The frame's own table carries page -1, which skips the page-ancestry check below.
    for (const auto &[designs, page] : tables) {
      for (const ControlDesign &d : *designs) {
        // set::insert returns false in `.second` for a name already taken by any earlier table,
        // and the name becomes the failure message.
        QVERIFY2(names.insert(d.name).second, d.name.c_str());
        const QString name = QString::fromStdString(d.name);
        // findChild searches the whole tree, so controls nested on pages and frames are found from
        // the window.
        auto *w = f.window.findChild<QWidget *>(name);
        QVERIFY2(w, d.name.c_str());
        QVERIFY2(KindMatches(d, w), d.name.c_str());
        // The frame finds a page's control by its name as it finds its own.
        QVERIFY2(f.window.control(name) == w, d.name.c_str());
        // Pages are skipped because the tab widget places them under its own stack widget.
        // Controls designed on kClientArea have no designed parent name to compare.
        if (d.kind != ControlKind::Page && d.parent != kClientArea) {
          QCOMPARE(w->parentWidget()->objectName(), QString::fromStdString(d.parent));
        }
        // For example, every design in CalculationPage::Designs() must lie somewhere below
        // tabs->widget(3).
        if (page >= 0) QVERIFY2(tabs->widget(page)->isAncestorOf(w), d.name.c_str());
      }
    }
    // The arrays named by the window's texts and layout are complete.
    const std::pair<const char *, int> arrays[] = {{"CmdProject", 8}, {"CmdProduct", 8},
                                                   {"CmdProces", 5},  {"CmdBerek", 7},
                                                   {"CmdResult", 5},  {"CmdGraph", 5}};
    // Each count is the number of elements, so "CmdProject" with 8 checks CmdProject_0 through
    // CmdProject_7.
    for (const auto &[array, count] : arrays)
      for (int i = 0; i < count; ++i)
        QVERIFY2(f.window.control<QPushButton>(QStringLiteral("%1_%2").arg(array).arg(i)), array);
    // Exactly six pages, named Tabframe_0 to Tabframe_5 in tab order.
    QCOMPARE(tabs->count(), 6);
    for (int i = 0; i < 6; ++i)
      QCOMPARE(tabs->widget(i)->objectName(), QStringLiteral("Tabframe_%1").arg(i));
    // The five status panels must be labels.
    for (const char *panel :
         {"ProjectStatus", "ProductStatus", "ProcesStatus", "BerekStatus", "Resultaten"})
      QVERIFY(f.window.control<QLabel>(QString::fromLatin1(panel)));
  }

  // Charts TChart1 to TChart6 must be MainChart instances, and controls designed on a chart must
  // be its direct children.
  void chartsComeFromTheFactory() {
    Fixture f;
    for (int i = 1; i <= 6; ++i)
      QVERIFY(f.window.control<MainChart>(QStringLiteral("TChart%1").arg(i)));
    // Controls designed on a chart lie on it.
    QCOMPARE(f.window.control(QStringLiteral("ChkCirc"))->parentWidget(),
             f.window.control(QStringLiteral("TChart2")));
    // CmdColor_2 must be a direct child of TChart3, just as ChkCirc is of TChart2.
    QCOMPARE(f.window.control(QStringLiteral("CmdColor_2"))->parentWidget(),
             f.window.control(QStringLiteral("TChart3")));
  }

  // ChartPicture must return PNG bytes that decode to exactly the asked pixel size for charts 1 to
  // 6. It must return an empty vector for a chart number outside that range or for a zero width.
  void chartPicturesArePngImagesOfTheAskedSize() {
    Fixture f;
    ReportView &report = f.window.state().Windows.Report();
    for (int chart = 1; chart <= 6; ++chart) {
      const std::vector<std::uint8_t> png = report.ChartPicture(chart, 320, 200);
      QImage image;
      // loadFromData takes an int length, hence the cast. The "PNG" hint makes any other encoding
      // fail to load.
      QVERIFY(image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
      QCOMPARE(image.size(), QSize(320, 200));
    }
    // Chart 0 lies below the valid range 1 to 6.
    QVERIFY(report.ChartPicture(0, 320, 200).empty());
    // Chart 7 lies above the valid range.
    QVERIFY(report.ChartPicture(7, 320, 200).empty());
    // A zero width is rejected even for a valid chart.
    QVERIFY(report.ChartPicture(3, 0, 200).empty());
  }

  // Each row names an action, the menu that must hold it, its shortcut and an optional caption
  // that must hold without any language texts applied.
  void menus_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("shortcut");
    // An empty shortcut means the item must have no shortcut, because QKeySequence("") is the
    // empty sequence.
    QTest::addColumn<QString>("caption"); // fixed caption, or empty
    QTest::newRow("new") << "mnuNieuw"
                         << "mnuBestand"
                         << "Ctrl+N"
                         << "";
    QTest::newRow("open") << "mnuOpenen"
                          << "mnuBestand"
                          << "Ctrl+O"
                          << "";
    QTest::newRow("save") << "mnuOpslaan"
                          << "mnuBestand"
                          << "Ctrl+S"
                          << "";
    QTest::newRow("save as") << "mnuOpslaanAls"
                             << "mnuBestand"
                             << ""
                             << "";
    QTest::newRow("print report") << "mnuPrintReport"
                                  << "mnuAfdrukken"
                                  << "Ctrl+P"
                                  << "&Rapportage";
    QTest::newRow("print graph") << "mnuPrintGraph"
                                 << "mnuAfdrukken"
                                 << "Ctrl+G"
                                 << "&Grafiek";
    QTest::newRow("exit") << "mnuAfsluiten"
                          << "mnuBestand"
                          << "Ctrl+Q"
                          << "";
    QTest::newRow("paste") << "mnuPlakken"
                           << "mnuBewerken"
                           << ""
                           << "";
    QTest::newRow("report page") << "mnuReports"
                                 << "mnuBeeld"
                                 << ""
                                 << "";
    QTest::newRow("data folder") << "mnuDatapad"
                                 << "mnuSysteem"
                                 << ""
                                 << "";
    QTest::newRow("model export") << "mnuSaveMod"
                                  << "mnuSysteem"
                                  << ""
                                  << "";
    QTest::newRow("edition Kimrakel") << "mnuKimrakel"
                                      << "mnuSysZQR"
                                      << ""
                                      << "KIMRAkel";
    QTest::newRow("language 4") << "mnuLang4"
                                << "mnuTaal"
                                << ""
                                << "";
    QTest::newRow("web site") << "mnuWebsite"
                              << "mnuHelp"
                              << ""
                              << "";
    QTest::newRow("element border") << "mnuEleBorder"
                                    << "mnuPopup1"
                                    << ""
                                    << "";
    QTest::newRow("layer scale") << "mnuLayScale"
                                 << "mnuPopup2"
                                 << ""
                                 << "";
    QTest::newRow("product component") << "mnuProdComp"
                                       << "mnuPopup3"
                                       << ""
                                       << "";
    QTest::newRow("filling element") << "mnuVulEle"
                                     << "mnuPopup4"
                                     << ""
                                     << "";
    QTest::newRow("dimensions layer") << "mnuDimLaag"
                                      << "mnuPopup5"
                                      << ""
                                      << "";
  }
  // Checks that the action exists, is listed directly in the named menu, and carries the row's
  // shortcut.
  void menus() {
    QFETCH(QString, item);
    QFETCH(QString, parent);
    QFETCH(QString, shortcut);
    QFETCH(QString, caption);
    Fixture f;
    QAction *action = f.window.action(item);
    QVERIFY(action);
    // contains() only looks at the menu's direct actions, so an item inside a submenu would fail
    // against the outer menu.
    QVERIFY(f.window.menu(parent)->actions().contains(action));
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    // Rows with an empty caption skip the text check. The fixed captions must be present even
    // though no texts were applied to this fresh window.
    if (!caption.isEmpty()) QCOMPARE(action->text(), caption);
  }

  // The menu bar holds exactly five menus in a fixed order. Four submenus hang in their parents.
  // The five product-page popups exist but are not on the bar. Some items are hidden or checkable.
  void menuBarAndSubmenus() {
    Fixture f;
    QStringList top;
    // Only actions that open a menu count, so separators and plain actions on the bar are ignored.
    for (QAction *a : f.window.menuBar()->actions())
      if (a->menu()) top << a->menu()->objectName();
    QCOMPARE(top, QStringList({"mnuBestand", "mnuBewerken", "mnuBeeld", "mnuExtra", "mnuHelp"}));
    const std::pair<const char *, const char *> submenus[] = {{"mnuAfdrukken", "mnuBestand"},
                                                              {"mnuSysteem", "mnuExtra"},
                                                              {"mnuSysZQR", "mnuExtra"},
                                                              {"mnuTaal", "mnuExtra"}};
    // A submenu appears in its parent through its menuAction(), which is what is looked for here.
    for (const auto &[sub, parent] : submenus)
      QVERIFY(f.window.menu(QString::fromLatin1(parent))
                  ->actions()
                  .contains(f.window.menu(QString::fromLatin1(sub))->menuAction()));
    // The product page's popup menus are not on the menu bar.
    for (int i = 1; i <= 5; ++i) {
      // The popups are found through menu() even though they are not on the bar.
      QMenu *popup = f.window.menu(QStringLiteral("mnuPopup%1").arg(i));
      QVERIFY(popup);
      // Compares against the names gathered from the bar above.
      QVERIFY(!top.contains(popup->objectName()));
    }
    // Items with a text but no command stay hidden; the language and edition items tick.
    for (const char *hidden : {"mnuEleTemp", "mnuLayTemp", "mnuProdTemp"})
      QVERIFY(!f.window.action(QString::fromLatin1(hidden))->isVisible());
    // The language items and edition items are checkable so they can show a tick.
    QVERIFY(f.window.action(QStringLiteral("mnuLang2"))->isCheckable());
    // An edition item, like the language item above, must be checkable.
    QVERIFY(f.window.action(QStringLiteral("mnuMopkel"))->isCheckable());
  }

  // Toolbar1 must have 16 entries named Toolbar1_1 to Toolbar1_16, with separators at 9 and 14 and
  // an icon on every other entry. Toolbar2 must have 4 entries. Toolbar1 must sit inside CoolBar1.
  void toolbars() {
    Fixture f;
    auto *main = f.window.findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    auto *chart = f.window.findChild<QToolBar *>(QStringLiteral("Toolbar2"));
    QVERIFY(main && chart);
    QCOMPARE(main->actions().size(), 16);
    QCOMPARE(chart->actions().size(), 4);
    for (int i = 1; i <= 16; ++i) {
      // The names are numbered from 1, while actions() is indexed from 0.
      QAction *a = main->actions().at(i - 1);
      QCOMPARE(a->objectName(), QStringLiteral("Toolbar1_%1").arg(i));
      // This leaves 14 real buttons and 2 separators.
      QCOMPARE(a->isSeparator(), i == 9 || i == 14);
      // Every entry that is not a separator must carry an icon.
      if (!a->isSeparator()) QVERIFY(!a->icon().isNull());
    }
    QVERIFY(f.window.findChild<QWidget *>(QStringLiteral("CoolBar1"))->isAncestorOf(main));
  }

  // Each expected text is what NumberedTexts delivers for one table entry. A row therefore fixes
  // which entry a control reads in that edition; a text like "Menu27 Menu36" is two entries joined
  // by a space.
  void texts_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    // The edition strings must match exactly, since a differently cased edition is not recognised
    // (see editionSetup_data).
    const QString kor = QStringLiteral("KORkel");
    const QString mop = QStringLiteral("MOPkel");
    QTest::newRow("file menu") << kor << "mnuBestand"
                               << "Menu1";
    QTest::newRow("copy") << kor << "mnuKopieren"
                          << "Menu10";
    QTest::newRow("paste") << kor << "mnuPlakken"
                           << "Menu11";
    QTest::newRow("authorised folder") << kor << "mnuAuthPad"
                                       << "Menu40";
    QTest::newRow("open help") << kor << "mnuOpenhelp"
                               << "Menu28";
    // The element-parameters item takes two entries joined by a space.
    QTest::newRow("element params") << kor << "mnuEleParams"
                                    << "Menu27 Menu36";
    QTest::newRow("layer temperature") << kor << "mnuLayTemp"
                                       << "Menu33 Menu37";
    QTest::newRow("filling layer") << kor << "mnuVulLaag"
                                   << "Menu32 Menu37";
    QTest::newRow("product commands") << kor << "CmdProduct_7"
                                      << "Menu39 Menu38";
    QTest::newRow("layer commands") << kor << "CmdProduct_6"
                                    << "Menu39 Menu37";
    QTest::newRow("element commands") << kor << "CmdProduct_5"
                                      << "Menu39 Menu36";
    QTest::newRow("new product") << kor << "CmdProduct_0"
                                 << "Button13";
    // The same CmdProduct_7 control reads Menu39 Menu38 in one edition and Menu32 in another. Rows
    // for one control therefore differ by edition.
    QTest::newRow("jar filling commands") << mop << "CmdProduct_7"
                                          << "Menu32";
    QTest::newRow("jar filling data") << mop << "CmdProduct_6"
                                      << "Menu39 Menu35";
    QTest::newRow("jar dimension commands") << mop << "CmdProduct_5"
                                            << "Menu34";
    QTest::newRow("jar authorised product") << mop << "CmdProduct_0"
                                            << "Button45";
    QTest::newRow("jar heat transfer") << mop << "CmdWOinfo"
                                       << "Label186";
    QTest::newRow("velna jar texts") << "VELNAkel"
                                     << "CmdProduct_0"
                                     << "Button45";
    QTest::newRow("circular symmetry") << kor << "ChkCirc"
                                       << "Label183";
    QTest::newRow("overview frame") << kor << "FramOverzicht"
                                    << "Button10";
    QTest::newRow("project cancel") << kor << "CmdProject_4"
                                    << "Button17";
    QTest::newRow("process cancel") << kor << "CmdProces_4"
                                    << "Button17";
    QTest::newRow("settings") << kor << "CmdProject_7"
                              << "Button39";
    QTest::newRow("graph settings") << kor << "CmdGraph_1"
                                    << "Button39";
    QTest::newRow("monitor points") << kor << "CmdBerek_5"
                                    << "Button28";
    QTest::newRow("print report") << kor << "CmdResult_4"
                                  << "Button34";
    QTest::newRow("report tables") << kor << "ChkTabelReport_1"
                                   << "Label175";
    QTest::newRow("two charts") << kor << "ChkGraph_1"
                                << "Label189";
    QTest::newRow("legend") << kor << "ChkGraph_3"
                            << "Label55";
    QTest::newRow("overview report") << kor << "LblGlblProject_14"
                                     << "Label96";
    QTest::newRow("remarks") << kor << "LblProject_4"
                             << "Label9";
    QTest::newRow("selected process") << kor << "LblProject_8"
                                      << "Label13";
    QTest::newRow("settings row") << kor << "LblProject_9"
                                  << "Label23";
    // A unit is appended after the table entry.
    QTest::newRow("start time") << kor << "LblProc_2"
                                << "Label25 [min]";
    QTest::newRow("time step") << kor << "LblBerek_12"
                               << "Label156";
    QTest::newRow("time min max") << kor << "ChkBer_3"
                                  << "Label45";
    // The last three rows hold fixed texts that no table entry replaces, including the degree
    // sign.
    QTest::newRow("fixed F0 label") << kor << "LblMop_2" << QStringLiteral("F0 Zref  [\u00B0C]");
    QTest::newRow("fixed print item") << kor << "mnuPrintReport"
                                      << "&Rapportage";
    QTest::newRow("fixed edition item") << kor << "mnuKorkel"
                                        << "KORkel";
  }
  // The edition is set before the texts are applied, because the entry a control reads depends on
  // it.
  void texts() {
    QFETCH(QString, edition);
    QFETCH(QString, control);
    QFETCH(QString, text);
    Fixture f;
    f.window.state().Program.Edition = edition.toStdString();
    // setTexts only stores the tables; nothing is shown until applyTexts runs.
    f.window.setTexts(NumberedTexts());
    const TextApplyResult result = f.window.applyTexts();
    // On failure, failedControl names the control whose entry was missing.
    QVERIFY2(result.ok, result.failedControl.c_str());
    QCOMPARE(ShownText(f.window, control), text);
  }

  // Runs once per edition with a fresh fixture, so lists filled for the first edition cannot carry
  // over into the second.
  void tabsToolTipsAndLists() {
    for (const char *edition : {"KORkel", "MOPkel"}) {
      Fixture f;
      f.window.state().Program.Edition = edition;
      f.window.setTexts(NumberedTexts());
      QVERIFY(f.window.applyTexts().ok);
      auto *tabs = f.window.control<QTabWidget>(QStringLiteral("SSTab1"));
      const QStringList tabTexts = {"Button1", "Button2", "Button3",
                                    "Button4", "Button5", "Button22"};
      // The sixth tab reads Button22, not Button6.
      for (int i = 0; i < 6; ++i) QCOMPARE(tabs->tabText(i), tabTexts[i]);
      const std::pair<const char *, const char *> tips[] = {{"Toolbar1_1", "Tooltip1"},
                                                            {"Toolbar1_10", "Tooltip9"},
                                                            {"Toolbar1_16", "Tooltip14"},
                                                            {"Toolbar2_4", "Tooltip18"}};
      // Tool tips skip numbers: Toolbar1_10 takes Tooltip9, because the separator at 9 has none.
      for (const auto &[button, tip] : tips)
        QCOMPARE(f.window.action(QString::fromLatin1(button))->toolTip(), QString::fromLatin1(tip));
      QCOMPARE(f.window.control(QStringLiteral("TChart4"))->toolTip(), QStringLiteral("Tooltip21"));
      // Chooses the expected lists for the edition whose calculation page shows F0.
      const bool jar = QLatin1String(edition) == QLatin1String("MOPkel");
      // The animated quantities follow the calculation page: water and ice, or F0.
      QCOMPARE(Entries(f.window, QStringLiteral("CmbAnimate")),
               jar ? QStringList({"Label74", "Label77"})
                   : QStringList({"Label74", "Label75", "Label76"}));
      // The graph-kind lists have 7 entries in one edition and 8 in the other.
      const QStringList kinds = jar ? QStringList({"Label74", "Label134", "Label77", "Label172",
                                                   "Label132", "Label121", "Label123"})
                                    : QStringList({"Label74", "Label75", "Label76", "Label132",
                                                   "Label133", "Label134", "Label121", "Label122"});
      // The two graph combos must carry the same list.
      QCOMPARE(Entries(f.window, QStringLiteral("CmbGraph_0")), kinds);
      // Same list as CmbGraph_0.
      QCOMPARE(Entries(f.window, QStringLiteral("CmbGraph_1")), kinds);
    }
  }

  // A second applyTexts clears each list before filling it. CmbGraph_0 keeps 8 entries rather than
  // growing to 16, and the selection made at index 2 is lost (-1).
  void applyingAgainRefillsLists() {
    Fixture f;
    f.window.setTexts(NumberedTexts());
    QVERIFY(f.window.applyTexts().ok);
    // Selecting an entry first shows that refilling drops the selection.
    f.window.control<QComboBox>(QStringLiteral("CmbGraph_0"))->setCurrentIndex(2);
    QVERIFY(f.window.applyTexts().ok);
    auto *graphs = f.window.control<QComboBox>(QStringLiteral("CmbGraph_0"));
    QCOMPARE(graphs->count(), 8);
    QCOMPARE(graphs->currentIndex(), -1);
    // Three animate entries, the list for the default edition.
    QCOMPARE(f.window.control<QComboBox>(QStringLiteral("CmbAnimate"))->count(), 3);
  }

  // Each row shortens the tables to the given entry counts. failsAt names the first control whose
  // entry no longer exists, or is empty when every entry fits.
  void shortTables_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("menus");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("tooltips");
    QTest::addColumn<QString>("failsAt"); // empty: all texts fit
    // These counts cover every entry the default edition reads.
    QTest::newRow("complete") << "KORkel" << 40 << 44 << 189 << 21 << "";
    // ChkGraph_1 reads Label189 (see texts_data), so with 188 labels the failure stops there.
    QTest::newRow("188 labels") << "KORkel" << 40 << 44 << 188 << 21 << "ChkGraph_1";
    // The full 44 buttons fail in this edition, because CmdProduct_0 reads Button45 there.
    QTest::newRow("44 buttons, jar") << "MOPkel" << 40 << 44 << 189 << 21 << "CmdProduct_0";
    // Toolbar2_4 still finds Tooltip18, but TChart4 needs Tooltip21, so the failure stops at
    // TChart4.
    QTest::newRow("18 tool tips") << "KORkel" << 40 << 44 << 189 << 18 << "TChart4";
    // mnuAuthPad reads Menu40, the first entry beyond 39.
    QTest::newRow("39 menus") << "KORkel" << 39 << 44 << 189 << 21 << "mnuAuthPad";
    // With empty tables the very first control, mnuBestand (Menu1), fails.
    QTest::newRow("no tables") << "KORkel" << 0 << 0 << 0 << 0 << "mnuBestand";
  }
  void shortTables() {
    QFETCH(QString, edition);
    QFETCH(int, menus);
    QFETCH(int, buttons);
    QFETCH(int, labels);
    QFETCH(int, tooltips);
    QFETCH(QString, failsAt);
    Fixture f;
    f.window.state().Program.Edition = edition.toStdString();
    TableCounts counts;
    counts.menus = menus;
    counts.buttons = buttons;
    counts.labels = labels;
    counts.tooltips = tooltips;
    f.window.setTexts(NumberedTexts(counts));
    const TextApplyResult result = f.window.applyTexts();
    // ok must be true exactly when no failure is expected, and failedControl must be empty on
    // success.
    QCOMPARE(result.ok, failsAt.isEmpty());
    QCOMPARE(QString::fromStdString(result.failedControl), failsAt);
    // Texts applied before the failing row are not rolled back. Toolbar2_3 keeps Tooltip17, while
    // TChart4 never receives a tip.
    if (failsAt == QLatin1String("TChart4")) {
      // Texts put on before the failing row stay.
      QCOMPARE(f.window.action(QStringLiteral("Toolbar2_3"))->toolTip(),
               QStringLiteral("Tooltip17"));
      QVERIFY(f.window.control(QStringLiteral("TChart4"))->toolTip().isEmpty());
    }
  }

  // The flags admin and maintainer go into CommandsShown together with the edition. The remaining
  // columns give the expected visibility of the ZQR submenu, the authorised-folder item, the
  // product-component item and the component-database commands.
  void editionCommands_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("maintainer");
    QTest::addColumn<bool>("zqrMenu");
    QTest::addColumn<bool>("authPad");
    QTest::addColumn<bool>("prodComp");
    QTest::addColumn<bool>("compDbase");
    QTest::newRow("Korkel") << "KORkel" << false << false << false << false << true << true;
    QTest::newRow("Korkel /zqr") << "KORkel" << false << true << true << false << true << true;
    QTest::newRow("Kavkel") << "KAVkel" << false << false << false << false << true << true;
    QTest::newRow("Kimrakel") << "KIMRAkel" << false << false << false << false << true << true;
    QTest::newRow("Mopkel") << "MOPkel" << false << false << false << true << false << false;
    QTest::newRow("Mopkel /admin") << "MOPkel" << true << false << false << true << false << true;
    QTest::newRow("Velnakel") << "VELNAkel" << false << false << false << true << false << true;
    // A lowercase edition string is not recognised. It hides the product-component item but still
    // shows the component-database commands.
    QTest::newRow("unknown edition")
        << "korkel" << false << false << false << false << false << true;
  }
  void editionCommands() {
    QFETCH(QString, edition);
    QFETCH(bool, admin);
    QFETCH(bool, maintainer);
    QFETCH(bool, zqrMenu);
    QFETCH(bool, authPad);
    QFETCH(bool, prodComp);
    QFETCH(bool, compDbase);
    Fixture f;
    // The window is shown because a widget's isVisible() is true only when every ancestor is
    // shown. The button check at the end would otherwise always read false.
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.window.commands().settings.applyCommandVisibility(
        CommandsShown(edition.toStdString(), admin, maintainer));
    QCOMPARE(f.window.menu(QStringLiteral("mnuSysZQR"))->menuAction()->isVisible(), zqrMenu);
    QCOMPARE(f.window.action(QStringLiteral("mnuAuthPad"))->isVisible(), authPad);
    QCOMPARE(f.window.action(QStringLiteral("mnuProdComp"))->isVisible(), prodComp);
    QCOMPARE(f.window.action(QStringLiteral("mnuCompdbase"))->isVisible(), compDbase);
    // The toolbar button follows the same flag as the menu item.
    QCOMPARE(f.window.action(QStringLiteral("Toolbar1_13"))->isVisible(), compDbase);
    // The re-dimension button is on the product page: check it there.
    f.window.control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    QCOMPARE(f.window.control(QStringLiteral("CmdProduct_5"))->isVisible(), compDbase);
  }

  // EditionSetupFor is checked on its own, without a window: known, icon index, database file,
  // database location, ticked item and cross-section view.
  void editionSetup_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("database");
    QTest::addColumn<bool>("authFolder");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<bool>("crossSection");
    // Language 2 picks the file ending in UK, and language 1 (next row) the plain file.
    QTest::newRow("Korkel English")
        << "KORkel" << 2 << true << 0 << "KORcompUK.sqlite" << false << "mnuKorkel" << true;
    QTest::newRow("Korkel Dutch") << "KORkel" << 1 << true << 0 << "KORcomp.sqlite" << false
                                  << "mnuKorkel" << true;
    QTest::newRow("Kavkel language 3")
        << "KAVkel" << 3 << true << 1 << "KAVcomp.sqlite" << false << "mnuKavkel" << true;
    QTest::newRow("Mopkel English")
        << "MOPkel" << 2 << true << 2 << "MOPcomp.sqlite" << true << "mnuMopkel" << false;
    // This edition ticks mnuMopkel, the same item as the row above.
    QTest::newRow("Velnakel") << "VELNAkel" << 1 << true << 2 << "VELNAcomp.sqlite" << false
                              << "mnuMopkel" << false;
    QTest::newRow("Kimrakel English")
        << "KIMRAkel" << 2 << true << 1 << "KIMRAcomp.sqlite" << false << "mnuKimrakel" << true;
    // A differently cased edition is unknown: icon 0, no database, nothing ticked and every flag
    // false.
    QTest::newRow("other case") << "Korkel" << 1 << false << 0 << "" << false << "" << false;
  }
  void editionSetup() {
    QFETCH(QString, edition);
    QFETCH(int, language);
    QFETCH(bool, known);
    QFETCH(int, icon);
    QFETCH(QString, database);
    QFETCH(bool, authFolder);
    QFETCH(QString, ticked);
    QFETCH(bool, crossSection);
    // The language number takes part in choosing the database file.
    const EditionSetup s = EditionSetupFor(edition.toStdString(), language);
    QCOMPARE(s.known, known);
    QCOMPARE(s.iconIndex, icon);
    QCOMPARE(QString::fromStdString(s.compDbaseFile), database);
    QCOMPARE(s.databaseInAuthFolder, authFolder);
    QCOMPARE(QString::fromStdString(s.tickedItem), ticked);
    QCOMPARE(s.crossSectionView, crossSection);
  }

  // The caption uppercases the edition and adds major.minor. VersionText appends the third number
  // directly: (3,2,7) gives "3.27" and (3,2,12) gives "3.212".
  void captionsAndVersions() {
    QCOMPARE(MainWindowCaption("KORkel", 3, 2), std::string("KORKEL 3.2"));
    QCOMPARE(MainWindowCaption("VELNAkel", 1, 0), std::string("VELNAKEL 1.0"));
    QCOMPARE(VersionText(3, 2, 7), std::string("3.27"));
    QCOMPARE(VersionText(3, 2, 12), std::string("3.212"));
    // Pairs of language count and items shown: counts 1 to 4 show that many items, while 0, 5 and
    // 6 each show 1.
    const int shown[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 1}, {6, 1}};
    for (const auto &[languages, items] : shown) QCOMPARE(LanguageItemsShown(languages), items);
  }

  // At an outer 900×660 the layout input and the resulting pixel geometry must match fixed values.
  // Every named, shown child of each page must stay inside its page.
  void layoutIsAppliedAtTheWindowSize() {
    Fixture f;
    QVERIFY(f.showAt(QSize(900, 660)));
    const LayoutInput in = f.window.layoutInput();
    const int clientH = f.window.centralWidget()->height();
    // 13500 is the 900-pixel outer width times 15, the same factor the height check below applies.
    QCOMPARE(in.winW, 13500.0);
    // The height counts the client area below the menu bar and the designed caption and menu.
    QCOMPARE(in.winH, (clientH + 25) * 15 + 680.0);
    // Fixed bar heights in the layout's units.
    QCOMPARE(in.coolBarH, 390.0);
    QCOMPARE(in.statusBarH, 375.0);
    auto geometry = [&](const char *name) {
      return f.window.control(QString::fromLatin1(name))->geometry();
    };
    // The cool bar spans the full client width along the top.
    QCOMPARE(geometry("CoolBar1"), QRect(0, 0, f.window.centralWidget()->width(), 26));
    // The overview frame and the page control end just above the status bar.
    for (const char *frame : {"FramOverzicht", "Tabcontainer"}) {
      // Both frames start 32 pixels below the top of the client area.
      QCOMPARE(geometry(frame).top(), 32);
      // QRect::bottom() is top + height − 1, hence the +1. The one-pixel allowance absorbs
      // rounding.
      QVERIFY(std::abs(geometry(frame).bottom() + 1 - (clientH - 2)) <= 1);
    }
    // The remaining checks fix exact pixel positions and sizes at this window size.
    QCOMPARE(geometry("FramOverzicht").width(), 207);
    QCOMPARE(geometry("Tabcontainer").left(), 213);
    QCOMPARE(geometry("Tabcontainer").width(), 693);
    QCOMPARE(geometry("SSTab1").width(), 673);
    // CmdProject_1 lies at x = 147 and measures 110×43.
    QCOMPARE(geometry("CmdProject_1").left(), 147);
    QCOMPARE(geometry("CmdProject_1").size(), QSize(110, 43));
    QCOMPARE(geometry("FrmBerButtons").width(), 660);
    QCOMPARE(geometry("TChart3").left(), 133);
    QCOMPARE(geometry("TChart3").width(), 527);
    // The chart must end above the calculation buttons.
    QVERIFY(geometry("TChart3").bottom() < geometry("FrmBerButtons").top());
    QCOMPARE(geometry("TChart4").size(), QSize(200, 227));
    auto *grid = f.window.control<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    // Existing note: 1788 twips.
    QCOMPARE(grid->columnWidth(1), 119); // 1788 twips
    auto *note = dynamic_cast<AnnotationTool *>(
        f.window.control<MainChart>(QStringLiteral("TChart3"))->tool(0));
    QVERIFY(note);
    // The annotation's top is TChart3's laid-out height divided by 16.6 and rounded to the nearest
    // integer.
    QCOMPARE(note->top(),
             int(std::nearbyint(f.window.computeLayout().at("TChart3").height.value() / 16.6)));
    // Every control of a page starts on it and ends above its lower edge; those whose width the
    // layout sets end left of its right edge.
    const MainLayout layout = f.window.computeLayout();
    // The page control whose pages are checked one by one.
    auto *tabs = f.window.control<QTabWidget>(QStringLiteral("SSTab1"));
    // Pages 0 to 5 are brought to the front in turn.
    for (int page = 0; page < 6; ++page) {
      // Existing note: the page control sizes only the page in front.
      tabs->setCurrentIndex(page); // the page control sizes the page in front
      QWidget *frame = f.window.control(QStringLiteral("Tabframe_%1").arg(page));
      // Only direct children are checked; controls nested in frames are left to their frame.
      for (QWidget *child : frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Unnamed children and hidden ones are skipped; an unnamed child has no layout entry to
        // look up.
        if (child->objectName().isEmpty() || child->isHidden()) continue;
        const QRect g = child->geometry();
        // A left edge up to 10 pixels outside the page is allowed.
        QVERIFY2(g.left() >= -10 && g.left() < frame->width() && g.top() >= 0 &&
                     g.bottom() < frame->height(),
                 qPrintable(child->objectName()));
        // Only controls whose width the layout sets must end left of the page's right edge.
        if (layout.at(child->objectName().toStdString()).width)
          QVERIFY2(g.right() < frame->width(), qPrintable(child->objectName()));
      }
    }
  }

  // For both chart settings, after a layout Command3's top must equal TChart5's top plus half its
  // height. For example, top 100 and height 300 give 250.
  void resultChartsStartTheNextLayout() {
    // The graphs page keeps its upper chart as a layout left it: the next layout puts the focus
    // button at the middle of that chart, with one chart and with two.
    Fixture f;
    QVERIFY(f.showAt(QSize(900, 660)));
    for (bool two : {true, false}) {
      // Checks the graphs page's second option for two charts, then clears it on the next pass.
      f.window.pages().graphs().ChkGraph[1]->setChecked(two);
      // layOut() applies the new option before the layout is computed again.
      f.window.layOut();
      const MainLayout layout = f.window.computeLayout();
      const Place &upper = layout.at("TChart5");
      // Place fields are optional, so each is dereferenced; the layout must have set all three.
      QCOMPARE(*layout.at("Command3").top, *upper.top + *upper.height / 2);
    }
  }

  // Applying texts changes the menu bar's height. The client area and the overview frame must
  // follow, with no message shown.
  void controlsFollowTheMenuBarsHeight() {
    // Before any texts the menu bar is low; its texts make it higher and the client area lower.
    Fixture f;
    QVERIFY(f.showAt(QSize(900, 660)));
    const int before = f.window.centralWidget()->height();
    f.window.setTexts(NumberedTexts());
    QVERIFY(f.window.applyTexts().ok);
    // The height change arrives through event processing, so QTRY_VERIFY polls for it instead of
    // checking at once.
    QTRY_VERIFY(f.window.centralWidget()->height() != before);
    const int clientH = f.window.centralWidget()->height();
    const QRect frame = f.window.control(QStringLiteral("FramOverzicht"))->geometry();
    // Same one-pixel allowance as in the layout test.
    QVERIFY(std::abs(frame.bottom() + 1 - (clientH - 2)) <= 1);
    // Relaying out must not raise the too-small-window message.
    QVERIFY(f.prompter.messages().empty());
  }

  // CmbGraph_1 starts hidden. Checking ChkGraph_1 and laying out again shows both TChart6 and
  // CmbGraph_1.
  void twoChartOptionIsRead() {
    Fixture f;
    QVERIFY(f.showAt(QSize(900, 660)));
    // isHidden() reports an explicit hide regardless of ancestors, so it reads the layout's own
    // decision.
    QVERIFY(f.window.control(QStringLiteral("CmbGraph_1"))->isHidden());
    f.window.control<QCheckBox>(QStringLiteral("ChkGraph_1"))->setChecked(true);
    f.window.layOut();
    QVERIFY(!f.window.control(QStringLiteral("TChart6"))->isHidden());
    QVERIFY(!f.window.control(QStringLiteral("CmbGraph_1"))->isHidden());
  }

  // The minimum outer size is 900×660. A dimension below it is raised to 10 pixels past the
  // minimum (910 or 670), with one message for each dimension raised.
  void tooSmallWindowIsEnlarged_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QSize>("final");
    QTest::newRow("899 wide") << QSize(899, 660) << 1 << QSize(910, 660);
    QTest::newRow("900 wide") << QSize(900, 700) << 0 << QSize(900, 700);
    QTest::newRow("659 high") << QSize(1000, 659) << 1 << QSize(1000, 670);
    QTest::newRow("660 high") << QSize(1000, 660) << 0 << QSize(1000, 660);
    // The least start size (85 % of a small screen, never below 800 x 576) is below the
    // minimum: the message twice, the width first.
    QTest::newRow("800 x 576, width first") << QSize(800, 576) << 2 << QSize(910, 670);
    QTest::newRow("exactly the minimum") << QSize(900, 660) << 0 << QSize(900, 660);
  }
  // Starts at 1000×700 and resizes to the row's size. Then it waits for the expected final size
  // and compares every recorded message.
  void tooSmallWindowIsEnlarged() {
    QFETCH(QSize, size);
    QFETCH(int, messages);
    QFETCH(QSize, final);
    Fixture f;
    // Texts are only set, not applied; the message still reads its entries from these tables.
    f.window.setTexts(NumberedTexts());
    QVERIFY(f.showAt(QSize(1000, 700)));
    f.resizeOuter(size);
    QTRY_COMPARE(f.window.frameGeometry().size(), final);
    // The short wait lets any further message arrive before the messages are counted.
    QTest::qWait(20);
    const auto shown = f.prompter.messages();
    QCOMPARE(int(shown.size()), messages);
    for (const auto &m : shown) {
      // The message joins two entries with a line break, titled Caption15.
      QCOMPARE(m.text, QStringLiteral("Message33\nMessage34"));
      QCOMPARE(m.title, QStringLiteral("Caption15"));
      QCOMPARE(m.icon, PromptIcon::Information);
      QCOMPARE(m.buttons, PromptButtons::Ok);
    }
    // The scripted prompter must report no problems.
    QVERIFY(f.prompter.problems().isEmpty());
  }

  // A window never shown keeps a size below the minimum. A minimised window resized below the
  // minimum shows no message. The layout at these sizes gives no child a negative size.
  void hiddenOrMinimisedWindowIsNotHeldToTheMinimum() {
    Fixture f;
    f.window.resize(400, 300); // never shown
    // Delivers the pending resize event, so any enforcement would already have taken effect.
    QCoreApplication::processEvents();
    QCOMPARE(f.window.size(), QSize(400, 300));
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // Clears whatever the show recorded, so only the minimised resize is judged.
    f.prompter.clear();
    f.window.setWindowState(Qt::WindowMinimized);
    f.window.resize(300, 200);
    QTest::qWait(20);
    QVERIFY(f.prompter.messages().empty());
    // Laid out at the size it reports, without a negative size.
    for (QWidget *w : f.window.findChildren<QWidget *>())
      QVERIFY(w->width() >= 0 && w->height() >= 0);
  }

  // Each page command brings its page to the front and sets the chart the chart commands act on.
  // Pages 0 to 5 map to charts 4, 1, 4, 3, 4, 5.
  void pageChangeSetsTheActiveChart() {
    Fixture f;
    auto *tabs = f.window.control<QTabWidget>(QStringLiteral("SSTab1"));
    MenuCommands &commands = f.window.commands();
    // The spy records activeChartChanged from the chart commands for the final count.
    QSignalSpy changed(&commands.charts, &ChartCommands::activeChartChanged);
    const std::pair<std::function<void()>, int> views[] = {
        {[&] { commands.product.mnuProduct_Click(); }, 1},
        {[&] { commands.process.mnuProces_Click(); }, 2},
        {[&] { commands.settings.mnuBerek_Click(); }, 3},
        {[&] { commands.report.mnuReports_Click(); }, 4},
        {[&] { commands.project.mnuProject_Click(); }, 0}};
    // Indexed by page: for example, page 3 (calculation) maps to chart 3, and the project page
    // maps to chart 4.
    const int charts[] = {4, 1, 4, 3, 4, 5};
    for (const auto &[command, page] : views) {
      command();
      // The command must bring its page to the front.
      QCOMPARE(tabs->currentIndex(), page);
      QCOMPARE(f.window.commands().charts.activeChart(), charts[page]);
    }
    // A direct tab change must update the active chart just as the commands do.
    tabs->setCurrentIndex(5);
    QCOMPARE(f.window.commands().charts.activeChart(), 5);
    // Six emissions are expected over these six page changes.
    QCOMPARE(changed.size(), 6);
  }

  // Whatever brings a page to the front brings that page's own area, known by the controls the
  // page built on it and not by the number of its tab; the chart the chart commands take and the
  // caption of the tab follow the page too. A tab put before another page moves the numbers,
  // never what these show.
  void everyWayToAPageShowsItsOwnArea() {
    // Runs each of 15 ways to a page from each of the six pages (90 cases). It then checks that an
    // active run pins the calculation page, and that each tab's caption belongs to its page.
    Fixture f;
    MainWindow &w = f.window;
    MainPages &pages = w.pages();
    auto *tabs = w.control<QTabWidget>(QStringLiteral("SSTab1"));
    const ControlTable &project = pages.project().controls();
    const ControlTable &product = pages.product().controls();
    const ControlTable &process = pages.process().controls();
    const ControlTable &calc = pages.calc().controls();
    const ControlTable &report = pages.report().controls();
    const ControlTable &graphs = pages.graphs().controls();
    // Pages are known by their control tables, not by tab numbers.
    const ControlTable *const every[] = {&project, &product, &process, &calc, &report, &graphs};
    // A page's area: the page of the page control among the controls the page built.
    auto areaOf = [&](const ControlTable &page) -> QWidget * {
      // Returns the first control of the table that is a page of the tab widget, or null if none
      // is.
      for (QWidget *control : page)
        if (tabs->indexOf(control) >= 0) return control;
      return nullptr;
    };
    // The chart commands act on the first chart of the page in front, or on the overview's
    // chart (4) when that page has none.
    auto chartOnPageInFront = [&] {
      // Starts at 4, the overview's chart, for a page that holds no chart.
      int first = 4;
      // Counting down leaves `first` at the lowest-numbered chart on the page. For example, charts
      // 5 and 6 on the page give 5.
      for (int chart = 6; chart >= 1; --chart)
        if (tabs->currentWidget()->isAncestorOf(w.control(QStringLiteral("TChart%1").arg(chart))))
          first = chart;
      return w.commands().charts.activeChart() == first;
    };
    auto trigger = [&](const char *action) {
      // The returned function outlives this call. It therefore captures `action` by value; a
      // capture by reference would point at a parameter already gone.
      return [&w, action] { w.action(QLatin1String(action))->trigger(); };
    };
    auto click = [&](const char *button) {
      // Same capture rule as trigger.
      return [&w, button] { w.control<QPushButton>(QLatin1String(button))->click(); };
    };
    // The report view drives two ways: a finished run leads to the report page, and a run broken
    // off leads to the calculation page.
    ReportView &built = w.state().Windows.Report();
    // `way` is the failure label, `show` brings a page forward, and `page` is the table whose area
    // must end up in front.
    const struct {
      const char *way;
      std::function<void()> show;
      const ControlTable &page;
    } ways[] = {
        {"mnuProject", trigger("mnuProject"), project},
        {"mnuProduct", trigger("mnuProduct"), product},
        {"mnuProces", trigger("mnuProces"), process},
        {"mnuBerek", trigger("mnuBerek"), calc},
        {"mnuReports", trigger("mnuReports"), report},
        {"Toolbar1_7", trigger("Toolbar1_7"), project},
        {"Toolbar1_10", trigger("Toolbar1_10"), product},
        {"Toolbar1_11", trigger("Toolbar1_11"), calc},
        {"Toolbar1_12", trigger("Toolbar1_12"), report},
        {"CmdProject_5", click("CmdProject_5"), product},
        {"CmdProject_6", click("CmdProject_6"), process},
        {"CmdProject_7", click("CmdProject_7"), calc},
        {"report of a finished run", [&] { built.ShowReportPage(true); }, report},
        {"report of a run broken off", [&] { built.ShowReportPage(false); }, calc},
        {"the graphs page's tab", [&] { tabs->setCurrentWidget(areaOf(graphs)); }, graphs},
    };
    // Every way starts from every page, so a way that only works from some starting pages fails.
    for (const auto &way : ways) {
      for (const ControlTable *from : every) {
        // Puts the starting page in front directly through the tab widget.
        tabs->setCurrentWidget(areaOf(*from));
        way.show();
        // Compared by area, so reordering the tabs cannot make a wrong page pass.
        QVERIFY2(tabs->currentWidget() == areaOf(way.page), way.way);
        // The chart commands must follow the page that ended in front.
        QVERIFY2(chartOnPageInFront(), way.way);
      }
    }

    // While a run is active the calculation page stays in front; the other pages' tabs wait.
    pages.showRunActive(true);
    // Reports a run as active to the window.
    w.run().setRunningCheck([] { return true; });
    // Marking the run active brings the calculation page to the front.
    QCOMPARE(tabs->currentWidget(), areaOf(calc));
    // Only the calculation page's tab stays enabled while the run is active.
    for (const ControlTable *page : every)
      QCOMPARE(tabs->isTabEnabled(tabs->indexOf(areaOf(*page))), page == &calc);
    // Every way tried during the run leaves the calculation page in front.
    for (const auto &way : ways) {
      way.show();
      QVERIFY2(tabs->currentWidget() == areaOf(calc), way.way);
    }
    // The active chart follows the calculation page.
    QVERIFY(chartOnPageInFront());
    // Reports the run as ended.
    w.run().setRunningCheck([] { return false; });
    // Clears the run-active display after the run has ended.
    pages.showRunActive(false);
    // After the run every tab is enabled again.
    for (const ControlTable *page : every)
      QVERIFY(tabs->isTabEnabled(tabs->indexOf(areaOf(*page))));

    // Each tab carries its own page's caption.
    w.setTexts(NumberedTexts());
    // Applies the texts just set.
    QVERIFY(w.applyTexts().ok);
    // Captions are matched to page areas, not to tab indices.
    const std::pair<const ControlTable &, const char *> captions[] = {
        {project, "Button1"}, {product, "Button2"}, {process, "Button3"},
        {calc, "Button4"},    {report, "Button5"},  {graphs, "Button22"}};
    // Each caption is looked up through its page's area.
    for (const auto &[page, caption] : captions)
      QCOMPARE(tabs->tabText(tabs->indexOf(areaOf(page))), QString::fromLatin1(caption));
  }

  // With a run active on the calculation page (3), neither a project command, a direct tab change
  // nor toolbar buttons 2, 7, 10 and 12 move the page, and the active chart stays 3.
  void runningCalculationKeepsItsPage() {
    Fixture f;
    auto *tabs = f.window.control<QTabWidget>(QStringLiteral("SSTab1"));
    // Brings the calculation page to the front first, so the run is active there.
    f.window.commands().settings.mnuBerek_Click();
    // From here on the window treats a run as active.
    f.window.run().setRunningCheck([] { return true; });
    f.window.commands().project.mnuProject_Click();
    // The project command leaves page 3 in front.
    QCOMPARE(tabs->currentIndex(), 3);
    tabs->setCurrentIndex(5);
    // A direct tab change is turned back to page 3.
    QCOMPARE(tabs->currentIndex(), 3);
    for (int button : {2, 7, 10, 12}) {
      // Each toolbar button must leave page 3 in front.
      f.window.commands().Toolbar1_ButtonClick(button);
      QCOMPARE(tabs->currentIndex(), 3);
    }
    // The active chart stays that of the calculation page.
    QCOMPARE(f.window.commands().charts.activeChart(), 3);
  }

  // The menu items and toolbar buttons reach their commands; a running calculation refuses
  // the project commands with a message and leaves the page alone.
  void menuItemsAndButtonsReachTheirCommands() {
    // Menu items and toolbar buttons must reach their pages and links. While the calculation timer
    // is on, each of eight file, database and edition commands answers with exactly one
    // Message[63] and changes nothing.
    Fixture f;
    auto *tabs = f.window.control<QTabWidget>(QStringLiteral("SSTab1"));
    const std::pair<const char *, int> pages[] = {
        {"mnuProduct", 1}, {"mnuProces", 2},   {"mnuBerek", 3},    {"mnuReports", 4},
        {"mnuProject", 0}, {"Toolbar1_11", 3}, {"Toolbar1_10", 1}, {"Toolbar1_12", 4}};
    for (const auto &[item, page] : pages) {
      // trigger() runs the connected command synchronously, so the page can be checked at once.
      f.window.action(QLatin1String(item))->trigger();
      QVERIFY2(tabs->currentIndex() == page, item);
    }
    f.window.action(QStringLiteral("mnuHelpdesk"))->trigger();
    f.window.action(QStringLiteral("mnuWebsite"))->trigger();
    // Helpdesk and website each open one link through the recording opener.
    QCOMPARE(int(f.links.opened.size()), 2);

    // Kept so the edition item mnuKavkel can be shown to have left the edition unchanged.
    const std::string edition = f.window.state().Program.Edition;
    // A run as the driver keeps it: the calculation timer is on.
    f.window.state().Results.Run.TimerEnabled = true;
    for (const char *item : {"mnuNieuw", "mnuOpenen", "mnuOpslaan", "mnuOpslaanAls", "mnuCompdbase",
                             "mnuKavkel", "Toolbar1_2", "Toolbar1_13"}) {
      // Cleared per item, so each command must produce its own single message.
      f.prompter.clear();
      f.window.action(QLatin1String(item))->trigger();
      const auto messages = f.prompter.messages();
      QVERIFY2(messages.size() == 1, item);
      QCOMPARE(messages[0].text, QString::fromStdString(f.window.state().Program.Lang.Message[63]));
      QCOMPARE(messages[0].icon, PromptIcon::Information);
      // The message is the prompter's only call; no question follows it.
      QVERIFY2(f.prompter.calls().size() == 1, item);
    }
    QCOMPARE(f.window.state().Program.Edition, edition);
    // The page index expected after the refused commands is 3, although the first loop ended on
    // page 4.
    QCOMPARE(tabs->currentIndex(), 3);

    // The timer is switched off again before exit, so mnuAfsluiten does not meet the refusal
    // tested above.
    f.window.state().Results.Run.TimerEnabled = false;
    // The window is shown first, so hiding it on exit is observable.
    f.window.show();
    f.window.action(QStringLiteral("mnuAfsluiten"))->trigger();
    // With the timer off, mnuAfsluiten closes the window.
    QVERIFY(!f.window.isVisible());
  }

  // Copy, cut and paste act on the line edit that holds focus through the system clipboard. The
  // window must be active for the focus to be real.
  void editCommandsReachTheFocusedBox() {
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    auto *remarks = f.window.control<QLineEdit>(QStringLiteral("TextProject_3"));
    remarks->setText(QStringLiteral("cooling tunnel 4"));
    remarks->setFocus();
    // Focus is set asynchronously, so the test polls for it.
    QTRY_VERIFY(remarks->hasFocus());
    remarks->selectAll();
    f.window.commands().edit.mnuKopieren_Click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("cooling tunnel 4"));
    f.window.commands().edit.mnuKnippen_Click();
    // Cut empties the selected text from the box.
    QVERIFY(remarks->text().isEmpty());
    f.window.commands().edit.mnuPlakken_Click();
    // Paste puts the text back from the clipboard.
    QCOMPARE(remarks->text(), QStringLiteral("cooling tunnel 4"));
    // The toolbar's copy first shows the project page.
    f.window.commands().settings.mnuBerek_Click();
    // Toolbar button 7 brings the project page to the front even from the calculation page.
    f.window.commands().Toolbar1_ButtonClick(7);
    QCOMPARE(f.window.control<QTabWidget>(QStringLiteral("SSTab1"))->currentIndex(), 0);
  }

  // The helpdesk link follows the edition, so two editions give two different mail links. The
  // website link uses https.
  void helpDeskAndWebSiteLinks() {
    Fixture f;
    f.window.commands().help.mnuHelpdesk_Click();
    // The edition is switched between the two helpdesk calls.
    f.window.state().Program.Edition = "MOPkel";
    f.window.commands().help.mnuHelpdesk_Click();
    f.window.commands().help.mnuWebsite_Click();
    // Three links: two helpdesk links and one website link.
    QCOMPARE(int(f.links.opened.size()), 3);
    QCOMPARE(f.links.opened[0].toString(), QStringLiteral("mailto:korkel@caldon.example"));
    QCOMPARE(f.links.opened[1].toString(), QStringLiteral("mailto:mopkel@caldon.example"));
    QCOMPARE(f.links.opened[2].scheme(), QStringLiteral("https"));
    QCOMPARE(f.links.opened[2].host(), QStringLiteral("www.caldon.example"));
  }

  // Panel 1 is ProjectStatus and panel 5 is Resultaten. The flag sets an "attention" property, and
  // that property must give the two labels different text colours.
  void statusPanels() {
    Fixture f;
    f.window.setStatusPanel(1, QStringLiteral("Project changed"), true);
    f.window.setStatusPanel(5, QStringLiteral("No results"), false);
    auto *project = f.window.control<QLabel>(QStringLiteral("ProjectStatus"));
    QCOMPARE(project->text(), QStringLiteral("Project changed"));
    // The flag passed to setStatusPanel becomes the label's "attention" property.
    QCOMPARE(project->property("attention").toBool(), true);
    QCOMPARE(f.window.control<QLabel>(QStringLiteral("Resultaten"))->property("attention").toBool(),
             false);
    // Attention must show as a different text colour, not only as a property.
    QVERIFY(project->palette().color(QPalette::WindowText) !=
            f.window.control<QLabel>(QStringLiteral("Resultaten"))
                ->palette()
                .color(QPalette::WindowText));
  }

  // The chart editor of the window's chart commands takes the decimal mark of the program's
  // language, asked when OK is pressed: after a switch to English the Dutch comma is refused
  // through the window's prompter and the point is taken.
  void chartEditorTakesTheLanguagesDecimalMark() {
    // The chart editor must read the axis minimum with the decimal mark of the current language.
    // Language 1 takes "-50,5". Language 2 refuses it with one message, leaving the minimum at 0,
    // and takes "-50.5".
    Fixture f;
    ChartWidget chart;
    // One point gives the chart a series for the editor to work on.
    chart.addLineSeries()->add(0, 0);
    struct Typed {
      int language;
      QString min;
      bool taken;
    };
    // Each case sets the language, the typed minimum, and whether it must be taken.
    const Typed cases[] = {{1, QStringLiteral("-50,5"), true},
                           {2, QStringLiteral("-50,5"), false},
                           {2, QStringLiteral("-50.5"), true}};
    for (const Typed &t : cases) {
      f.window.state().Program.Language = t.language;
      // Resets the axis, so a minimum taken in an earlier case cannot make a later case pass.
      chart.leftAxis().setMinMax(0, 10);
      f.prompter.clear();
      // The prompter's answer is scripted before the refusal message asks for it.
      if (!t.taken) f.prompter.replyMessage(PromptAnswer::Ok);
      bool edited = false;
      // editChart runs the editor as a modal dialog. A zero-delay timer fires once that dialog's
      // event loop is running, and drives the dialog from inside it.
      QTimer::singleShot(0, [&] {
        auto *editor = qobject_cast<ChartEditorDialog *>(QApplication::activeModalWidget());
        // Leaves `edited` false if no editor dialog is in front, which the QVERIFY below catches.
        if (!editor) return;
        edited = true;
        // Selects entry 1 of axisChoice before typing the minimum.
        editor->findChild<QComboBox *>(QStringLiteral("axisChoice"))->setCurrentIndex(1);
        editor->findChild<QLineEdit *>(QStringLiteral("axisMin"))->setText(t.min);
        // Pressing OK is what makes the editor read the typed minimum.
        editor->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        // A refused value leaves the dialog open, and reject() closes it so editChart can return.
        if (editor->isVisible()) editor->reject();
      });
      // Blocks until the editor closes; the timer above does the typing.
      f.window.commands().charts.editChart(&chart, false);
      QVERIFY(edited);
      // A refused minimum leaves the value set before the editor opened.
      QCOMPARE(chart.leftAxis().minimum(), t.taken ? -50.5 : 0.0);
      // Exactly one message for a refusal, and none when the value is taken.
      QCOMPARE(int(f.prompter.messages().size()), t.taken ? 0 : 1);
      // The scripted prompter must report no problems.
      QVERIFY(f.prompter.problems().isEmpty());
    }
  }
};

// Creates the application object and runs every private slot in declaration order. Data-driven
// slots run once per row.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
