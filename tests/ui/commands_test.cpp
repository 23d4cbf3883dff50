// The menu and toolbar commands without a main window: the shared open / save / save-as
// sequence on a recorded document part, the project commands' page buttons and refusals, and
// which commands a running calculation refuses.
#include <QtTest>

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <set>

#include "model/app_state.h"
#include "tests/ui/scripted_prompter.h"
#include "tests/ui/test_texts.h"
#include "ui/main/main_commands.h"
#include "ui/main/menu_commands.h"

using namespace caldon;
using Kind = caldon::test::ScriptedPrompter::Kind;

namespace {

// A document part that records what the sequence asks of it.
class RecordedPart : public DocumentPart {
public:
  std::string path;
  bool changed = false;
  bool readOk = true;
  bool writeOk = true;
  QStringList log;

  Titles titles() const override { return {6, 7, 8}; }
  QString filter() const override { return QStringLiteral("Parts (*.prt)|*.prt"); }
  QString extension() const override { return QStringLiteral("prt"); }
  QString folder() const override { return QStringLiteral("/data"); }
  std::string file() const override { return path; }
  void setFile(const std::string &p) override { path = p; }
  QString name() const override { return QStringLiteral("part one"); }
  void commitEdits() override { log << QStringLiteral("commit"); }
  bool unsaved() const override { return changed; }
  bool read(const std::string &p) override {
    log << QStringLiteral("read ") + QString::fromStdString(p);
    return readOk;
  }
  bool write(const std::string &p) override {
    log << QStringLiteral("write ") + QString::fromStdString(p);
    if (writeOk) changed = false;
    return writeOk;
  }
  void rename(const QString &fileName) override { log << QStringLiteral("rename ") + fileName; }
  void clear() override {
    log << QStringLiteral("clear");
    path.clear();
  }
  void showCleared() override { log << QStringLiteral("show cleared"); }
  void showRead() override { log << QStringLiteral("show read"); }
  void showWritten(bool saved) override {
    log << (saved ? QStringLiteral("show saved") : QStringLiteral("show failed"));
  }
  // What changed the part, without the commits of page edits.
  QStringList changes() const {
    QStringList out;
    for (const QString &entry : log)
      if (entry != QLatin1String("commit")) out << entry;
    return out;
  }
};

// Counts the status bar updates.
class StatusFrame : public MainFrame {
public:
  int updates = 0;
  void SetStatus() override { ++updates; }
};

// Records what the commands show.
class RecordedViews : public PageViews {
public:
  QStringList log;
  void showProject() override { log << QStringLiteral("project"); }
  void showPage(int page) override { log << QStringLiteral("page %1").arg(page); }
  void printReport() override { log << QStringLiteral("print report"); }
};

struct Fixture {
  AppState state;
  test::ScriptedPrompter prompter;
  TextLookup texts = test::NumberedTexts();
  CalculationRun run{state};
  bool running = false;
  CommandContext context{state, prompter, texts, run, nullptr};
  DocumentSequence files{context};
  StatusFrame frame;
  RecordedPart part;

  Fixture() {
    run.setRunningCheck([this] { return running; });
    state.Windows.frame = &frame;
  }
  ~Fixture() { state.Windows.DetachAll(); }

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
  void openReadsTheChosenFileAndShowsIt() {
    Fixture f;
    f.part.path = "/data/old.prt";
    f.prompter.replyFile(QStringLiteral("/data/new.prt"));
    QVERIFY(f.files.open(f.part, QString()));
    QCOMPARE(f.part.changes(), QStringList({"read /data/new.prt", "show read"}));
    QCOMPARE(f.part.path, std::string("/data/new.prt"));
    const auto dialogs = f.calls(Kind::OpenFile);
    QCOMPARE(int(dialogs.size()), 1);
    QCOMPARE(dialogs[0].file.title, QStringLiteral("Button7"));
    QCOMPARE(dialogs[0].file.folder, QStringLiteral("/data"));
    QCOMPARE(dialogs[0].file.filter, QStringLiteral("Parts (*.prt)|*.prt"));
    QCOMPARE(f.frame.updates, 1);
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void openThatFailsOrIsCancelledKeepsThePart() {
    Fixture f;
    f.part.path = "/data/old.prt";
    f.prompter.replyFile(std::nullopt);
    QVERIFY(!f.files.open(f.part, QString()));
    f.part.readOk = false;
    QVERIFY(!f.files.open(f.part, QStringLiteral("/data/broken.prt")));
    // The failed read went to the named file; the part keeps its own file, nothing is shown.
    QCOMPARE(f.part.changes(), QStringList({"read /data/broken.prt"}));
    QCOMPARE(f.part.path, std::string("/data/old.prt"));
    QCOMPARE(f.frame.updates, 0);
    QVERIFY(f.prompter.problems().isEmpty());
  }

  // The question about unsaved work before new and open: No goes on without saving, Yes saves
  // through save-as first, and a cancelled or failed save stops the command.
  void unsavedWorkIsAskedAbout_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("answer"); // 0 No, 1 Yes and saved, 2 Yes and cancelled, 3 Yes and failed
    QTest::addColumn<bool>("goesOn");
    for (bool open : {false, true}) {
      const char *command = open ? "open" : "new";
      QTest::addRow("%s, no", command) << open << 0 << true;
      QTest::addRow("%s, yes", command) << open << 1 << true;
      QTest::addRow("%s, save cancelled", command) << open << 2 << false;
      QTest::addRow("%s, save failed", command) << open << 3 << false;
    }
  }
  void unsavedWorkIsAskedAbout() {
    QFETCH(bool, open);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    Fixture f;
    f.part.changed = true;
    f.part.writeOk = answer != 3;
    f.prompter.replyMessage(answer == 0 ? PromptAnswer::No : PromptAnswer::Yes);
    if (answer == 1 || answer == 3) f.prompter.replyFile(QStringLiteral("/data/kept"));
    if (answer == 2) f.prompter.replyFile(std::nullopt);
    if (open && goesOn) f.prompter.replyFile(QStringLiteral("/data/next.prt"));

    const bool done = open ? f.files.open(f.part, QString()) : f.files.create(f.part);
    QCOMPARE(done, goesOn);
    const auto questions = f.calls(Kind::Message);
    QCOMPARE(int(questions.size()), 1);
    QCOMPARE(questions[0].text,
             open ? QStringLiteral("Message29 part one") : QStringLiteral("Message29"));
    QCOMPARE(questions[0].title, open ? QStringLiteral("Button7") : QStringLiteral("Button6"));
    QCOMPARE(questions[0].buttons, PromptButtons::YesNo);
    const QStringList changes = f.part.changes();
    // The work was saved before anything else happened to the part.
    if (answer == 1 || answer == 3)
      QCOMPARE(changes.mid(0, 2), QStringList({"rename kept.prt", "write /data/kept.prt"}));
    const bool replaced = changes.contains(QStringLiteral("clear")) ||
                          changes.contains(QStringLiteral("read /data/next.prt"));
    QCOMPARE(replaced, goesOn);
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void saveWithoutAFileGoesThroughSaveAs() {
    Fixture f;
    f.part.path = "/elsewhere/first.prt";
    f.prompter.replyFile(QStringLiteral("/data/second"));
    QVERIFY(f.files.saveAs(f.part));
    const auto dialogs = f.calls(Kind::SaveFile);
    QCOMPARE(int(dialogs.size()), 1);
    QCOMPARE(dialogs[0].file.title, QStringLiteral("Button8"));
    QCOMPARE(dialogs[0].file.fileName, QStringLiteral("first.prt"));
    QVERIFY(dialogs[0].file.confirmOverwrite);
    // A name typed without extension gets the part's own.
    QCOMPARE(f.part.changes(),
             QStringList({"rename second.prt", "write /data/second.prt", "show saved"}));
    QCOMPARE(f.part.path, std::string("/data/second.prt"));

    Fixture unnamed;
    unnamed.prompter.replyFile(QStringLiteral("/data/third.prt"));
    QVERIFY(unnamed.files.save(unnamed.part));
    QCOMPARE(int(unnamed.calls(Kind::SaveFile).size()), 1);
    QCOMPARE(unnamed.part.path, std::string("/data/third.prt"));
    QCOMPARE(unnamed.frame.updates, 1);
  }

  void saveAsksBeforeReplacingItsFile() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kept.prt"));
    QFile(file).open(QIODevice::WriteOnly);
    for (PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
      Fixture f;
      f.part.path = file.toStdString();
      f.prompter.replyMessage(answer);
      QCOMPARE(f.files.save(f.part), answer == PromptAnswer::Yes);
      const auto questions = f.calls(Kind::Message);
      QCOMPARE(int(questions.size()), 1);
      QCOMPARE(questions[0].text, QStringLiteral("Message1") + file + QStringLiteral("\nMessage3"));
      QCOMPARE(questions[0].title, QStringLiteral("Button8"));
      QCOMPARE(f.part.changes().isEmpty(), answer == PromptAnswer::No);
      QCOMPARE(f.frame.updates, answer == PromptAnswer::Yes ? 1 : 0);
    }
  }

  void failedWriteLeavesThePartChanged() {
    Fixture f;
    f.part.changed = true;
    f.part.writeOk = false;
    f.prompter.replyFile(QStringLiteral("/data/full.prt"));
    QVERIFY(!f.files.saveAs(f.part));
    QCOMPARE(f.part.changes().last(), QStringLiteral("show failed"));
    QVERIFY(f.part.unsaved());
    // The status bar still follows.
    QCOMPARE(f.frame.updates, 1);
  }

  void runningCalculationRefusesTheSequence() {
    Fixture f;
    f.running = true;
    f.part.changed = true;
    QVERIFY(!f.files.create(f.part));
    QVERIFY(!f.files.open(f.part, QStringLiteral("/data/any.prt")));
    QVERIFY(!f.files.save(f.part));
    QVERIFY(!f.files.saveAs(f.part, true));
    QVERIFY(f.part.log.isEmpty());
    const auto messages = f.calls(Kind::Message);
    QCOMPARE(int(messages.size()), 4);
    for (const auto &m : messages) {
      QCOMPARE(m.text, QStringLiteral("Message63"));
      QCOMPARE(m.title, QStringLiteral("Caption2"));
    }
    // The save-as that the questions about unsaved work use is not refused.
    f.prompter.replyFile(QStringLiteral("/data/kept.prt"));
    QVERIFY(f.files.saveAs(f.part));
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void projectButtonsShowPagesAndRefuseDuringARun() {
    Fixture f;
    RecordedViews views;
    ProjectCommands project(f.context, f.files, views);
    for (int button : {5, 6, 7}) project.CmdProject_Click(button);
    project.mnuProject_Click();
    QCOMPARE(views.log, QStringList({"page 1", "page 2", "page 3", "page 0"}));

    // The cancel button takes the saved project record back, except during a run.
    views.log.clear();
    f.state.Doc.SavedProject.Name = "saved.kel";
    f.state.Doc.Project.Name = "typed.kel";
    f.state.Program.ProjectChanged = true;
    f.running = true;
    project.CmdProject_Click(4);
    QCOMPARE(f.state.Doc.Project.Name, std::string("typed.kel"));
    QVERIFY(views.log.isEmpty());
    f.running = false;
    project.CmdProject_Click(4);
    QCOMPARE(f.state.Doc.Project.Name, std::string("saved.kel"));
    QVERIFY(!f.state.Program.ProjectChanged);
    QCOMPARE(views.log, QStringList({"project"}));
    QCOMPARE(f.frame.updates, 1);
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
    for (const auto &[action, refused] : rows) QTest::newRow(action) << action << refused;
  }
  void enableStatesFollowTheRun() {
    QFETCH(QString, action);
    QFETCH(bool, refusedDuringRun);
    Fixture f;
    RecordedViews views;
    test::RecordingLinkOpener links;
    const QHash<QString, QWidget *> controls;
    const QHash<QString, QAction *> actions;
    const QHash<QString, QMenu *> menus;
    MenuCommands commands(f.context,
                          CommandTargets{views, links, controls, actions, menus, nullptr, {}, {}});
    QVERIFY(commands.enabled(action));
    f.running = true;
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
    MenuCommands commands(f.context,
                          CommandTargets{views, links, controls, actions, menus, nullptr, {}, {}});
    std::multiset<QString> answered;
    for (CommandGroup *group : commands.groups())
      for (const CommandEntry &entry : group->entries()) answered.insert(entry.action);
    std::set<QString> popups;
    for (const MenuDesign &design : MainMenuDesigns()) {
      const QString name = QString::fromStdString(design.name);
      if (design.kind == MenuKind::Popup) popups.insert(name);
      if (design.kind != MenuKind::Item || popups.count(QString::fromStdString(design.parent)))
        continue;
      // The exit is the window's own close.
      if (name == QLatin1String("mnuAfsluiten")) continue;
      QVERIFY2(answered.count(name) == 1, qPrintable(name));
    }
    for (int i = 1; i <= 4; ++i) QCOMPARE(answered.count(QStringLiteral("Toolbar2_%1").arg(i)), 1u);
  }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
