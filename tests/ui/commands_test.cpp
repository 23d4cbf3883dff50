// The menu and toolbar commands without a main window: the project commands' page buttons and
// refusals, and which commands a running calculation refuses. The open / save / save-as
// sequence they share is the core's (tests/model/document_sequence_test.cpp).
#include <QtTest>

#include <QAction>
#include <QMenu>

#include <set>

#include "model/app_state.h"
#include "tests/ui/scripted_prompter.h"
#include "tests/ui/test_texts.h"
#include "ui/main/main_commands.h"
#include "ui/main/menu_commands.h"

using namespace caldon;
using Kind = caldon::test::ScriptedPrompter::Kind;

namespace {

// Counts the status bar updates.
class StatusFrame : public MainFrame {
public:
  // SetStatus only counts its calls, so a test can check how often a command refreshed the status
  // bar; the cancel test expects exactly one refresh after the saved record is restored.
  int updates = 0;
  void SetStatus() override { ++updates; }
};

// Records what the commands show.
class RecordedViews : public PageViews {
public:
  // Each view call appends one entry in call order, so a test compares the whole sequence at once.
  QStringList log;
  void showProject() override { log << QStringLiteral("project"); }
  void showPage(int page) override { log << QStringLiteral("page %1").arg(page); }
  void printReport() override { log << QStringLiteral("print report"); }
};

// Members are initialized in declaration order, so state, prompter, texts and run must stay above
// the members built from them: run, context and files all take references made here.
struct Fixture {
  AppState state;
  test::ScriptedPrompter prompter;
  TextLookup texts = test::NumberedTexts();
  CalculationRun run{state};
  // Read by the running check at every call, so a test can flip it after the commands are built,
  // without starting a calculation.
  bool running = false;
  CommandContext context{state, prompter, texts, run, nullptr};
  DocumentSequence files{state};
  StatusFrame frame;

  Fixture() {
    run.setRunningCheck([this] { return running; });
    // The destructor body runs before any member is destroyed, so DetachAll is called while frame,
    // declared last and destroyed first, still exists.
    state.Windows.frame = &frame;
  }
  ~Fixture() { state.Windows.DetachAll(); }

  // Keeps the prompter's recorded calls of one kind, in their original order; for example,
  // calls(Kind::Message).size() counts the message boxes shown.
  std::vector<test::ScriptedPrompter::Call> calls(Kind kind) const {
    std::vector<test::ScriptedPrompter::Call> out;
    for (const auto &c : prompter.calls())
      if (c.kind == kind) out.push_back(c);
    return out;
  }
};

} // namespace

class CommandsTest : public QObject {
  Q_OBJECT
private slots:
  void projectButtonsShowPagesAndRefuseDuringARun() {
    Fixture f;
    RecordedViews views;
    ProjectCommands project(f.context, f.files, views);
    // Buttons 5, 6 and 7 show pages 1, 2 and 3; the project menu item then shows page 0.
    for (int button : {5, 6, 7}) project.CmdProject_Click(button);
    project.mnuProject_Click();
    QCOMPARE(views.log, QStringList({"page 1", "page 2", "page 3", "page 0"}));

    // The cancel button takes the saved project record back, except during a run.
    views.log.clear();
    f.state.Doc.SavedProject.Name = "saved.kel";
    f.state.Doc.Project.Name = "typed.kel";
    f.state.Program.ProjectChanged = true;
    f.running = true;
    // While running, button 4 keeps the typed name and shows no page.
    project.CmdProject_Click(4);
    QCOMPARE(f.state.Doc.Project.Name, std::string("typed.kel"));
    QVERIFY(views.log.isEmpty());
    f.running = false;
    project.CmdProject_Click(4);
    QCOMPARE(f.state.Doc.Project.Name, std::string("saved.kel"));
    QVERIFY(!f.state.Program.ProjectChanged);
    QCOMPARE(views.log, QStringList({"project"}));
    QCOMPARE(f.frame.updates, 1);
    // Exactly one message is recorded across both clicks of button 4.
    QCOMPARE(int(f.calls(Kind::Message).size()), 1);
  }

  // Which commands a running calculation refuses; their items and buttons stay enabled and
  // say so when used.
  void enableStatesFollowTheRun_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("refusedDuringRun");
    const std::pair<const char *, bool> rows[] = {
        {"mnuNieuw", true},      {"mnuOpenen", true},       {"mnuOpslaan", true},
        {"mnuOpslaanAls", true}, {"mnuCompdbase", true},    {"mnuKorkel", true},
        {"mnuKimrakel", true},   {"Toolbar1_1", true},      {"Toolbar1_4", true},
        {"Toolbar1_13", true},   {"mnuPrintReport", false}, {"mnuPrintGraph", false},
        {"mnuAfsluiten", false}, {"mnuKopieren", false},    {"mnuBerek", false},
        {"mnuDatapad", false},   {"mnuSaveMod", false},     {"mnuLang2", false},
        {"mnuOpenhelp", false},  {"Toolbar1_5", false},     {"Toolbar1_16", false},
        {"Toolbar2_1", false},   {"Toolbar2_4", false},
    };
    // Each row is named after its action, so a failure names the command.
    for (const auto &[action, refused] : rows) QTest::newRow(action) << action << refused;
  }
  void enableStatesFollowTheRun() {
    QFETCH(QString, action);
    QFETCH(bool, refusedDuringRun);
    Fixture f;
    RecordedViews views;
    test::RecordingLinkOpener links;
    // The lookups are empty: the commands get no widgets, actions or menus, so enabled() must
    // answer from the command entries alone.
    const QHash<QString, QWidget *> controls;
    const QHash<QString, QAction *> actions;
    const QHash<QString, QMenu *> menus;
    MenuCommands commands(
        f.context, CommandTargets{views, links, controls, actions, menus, nullptr, {}, {}, {}});
    QVERIFY(commands.enabled(action));
    f.running = true;
    // A row marked true must report disabled once the run check says running; every other row
    // stays enabled.
    QCOMPARE(commands.enabled(action), !refusedDuringRun);
    QVERIFY(!commands.enabled(QStringLiteral("mnuNoSuchItem")));
  }

  // Every command of the menu bar has a command object behind it, once.
  void everyMenuItemHasOneCommand() {
    Fixture f;
    RecordedViews views;
    test::RecordingLinkOpener links;
    const QHash<QString, QWidget *> controls;
    const QHash<QString, QAction *> actions;
    const QHash<QString, QMenu *> menus;
    MenuCommands commands(
        f.context, CommandTargets{views, links, controls, actions, menus, nullptr, {}, {}, {}});
    // A multiset, so a command answered twice counts 2 and fails the check below, just as a
    // missing one counts 0.
    std::multiset<QString> answered;
    for (CommandGroup *group : commands.groups())
      for (const CommandEntry &entry : group->entries()) answered.insert(entry.action);
    std::set<QString> popups;
    for (const MenuDesign &design : MainMenuDesigns()) {
      const QString name = QString::fromStdString(design.name);
      if (design.kind == MenuKind::Popup) popups.insert(name);
      // Only top-level items are checked: non-items are skipped, and so is any item whose parent
      // was already recorded as a popup. This relies on each popup coming before its items in
      // MainMenuDesigns().
      if (design.kind != MenuKind::Item || popups.count(QString::fromStdString(design.parent)))
        continue;
      // The exit is the window's own close.
      if (name == QLatin1String("mnuAfsluiten")) continue;
      QVERIFY2(answered.count(name) == 1, qPrintable(name));
    }
    // The four Toolbar2 buttons are not menu items but need exactly one command each as well.
    for (int i = 1; i <= 4; ++i) QCOMPARE(answered.count(QStringLiteral("Toolbar2_%1").arg(i)), 1u);
  }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
