// The program around the main window: start-up and its failures, switches, editions, the
// language menu, help, and closing.
#include <QtTest>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "lang/language_file.h"
#include "model/component_db.h"
#include "model/keyed_file.h"
#include "model/process_file.h"
#include "model/save_set.h"
#include "tests/ui/program_fixture.h"
#include "ui/calc/calculation_page.h"
#include "ui/kit/help_window.h"
#include "ui/main/project_page.h"
#include "ui/main/qt_translations.h"
#include "ui/product/component_chooser.h"
#include "ui/product/component_database_editor.h"
#include "ui/product/monitor_points_dialog.h"

using namespace caldon;
using caldon::test::ProgramFixture;

namespace {

// A window whose program folder is a temporary folder with a numbered language file.
struct LanguageFixture : ProgramFixture {
  // The base constructor has already built a window over the fresh state; this one then points the
  // state at a temporary program folder holding a two-language file with the default table counts.
  // ProgramDir and Edition must be set before ReadLanguageFile, because the file is read from
  // ProgramDir and some labels depend on the edition (see jarEditionsRenameTwoStopQuantities).
  // ApplyMainLanguage then puts the texts that were read onto the window. No Form_Load runs, so no
  // settings, data tree or lock are involved.
  explicit LanguageFixture(const std::string &edition = "KORkel") {
    test::WriteLanguageFile(folder("program"));
    // Stored with a trailing slash, like the other folder paths the state holds, for example
    // Datapath after a first start.
    state.Paths.ProgramDir = folder("program").toStdString() + "/";
    state.Program.Edition = edition;
    state.Program.Language = 1;
    ReadLanguageFile(state);
    // Without this step the controls would keep the texts they had when the window was built, not
    // the "NL ..." entries the tests compare against.
    window->ApplyMainLanguage();
  }
  // Looks a name up as an action first, then as a menu, then as a button. A name that matches an
  // action wins over a menu of the same name, and the menu's title rather than its action's text
  // is returned.
  QString shown(const char *name) {
    if (QAction *a = window->action(QLatin1String(name))) return a->text();
    if (QMenu *m = window->menu(QLatin1String(name))) return m->title();
    return window->control<QAbstractButton>(QLatin1String(name))->text();
  }
};

// The first message shown, for failure reports.
QString FirstMessage(const test::ScriptedPrompter &prompter) {
  // Returns an empty string when nothing was shown, so QVERIFY2 can always print it as the failure
  // text.
  const auto shown = prompter.messages();
  return shown.empty() ? QString() : shown.front().text;
}

} // namespace

// Each slot builds its own fixture, so every test starts on a fresh AppState and fresh temporary
// folders. The fixture's constructor also points the XDG variables of the whole process at that
// test's folders.
class ProgramTest : public QObject {
  Q_OBJECT
private slots:
  // Switches count only as whole arguments and are case-sensitive: "/E" is not "/e". A switch name
  // inside a path or a longer word such as "/zqrx" does not count. A plain argument such as
  // "project.kel" is ignored beside the switches.
  void switchesCountAsWholeArgumentsOnly_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("fullEdit");
    QTest::addColumn<bool>("maintainer");
    QTest::addColumn<bool>("admin");
    QTest::newRow("none") << QStringList() << false << false << false;
    QTest::newRow("edit") << QStringList{"/e"} << true << false << false;
    QTest::newRow("upper case") << QStringList{"/E"} << false << false << false;
    QTest::newRow("admin and zqr") << QStringList{"/admin", "/zqr"} << false << true << true;
    QTest::newRow("inside a path")
        << QStringList{"/home/user/exports/zqr/admin"} << false << false << false;
    QTest::newRow("longer word") << QStringList{"/export", "/zqrx", "/administrator"} << false
                                 << false << false;
    QTest::newRow("all") << QStringList{"project.kel", "/e", "/zqr", "/admin"} << true << true
                         << true;
  }
  void switchesCountAsWholeArgumentsOnly() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, fullEdit);
    QFETCH(bool, maintainer);
    QFETCH(bool, admin);
    // ParseSwitches gets the whole argument list, so the order of the arguments and any non-switch
    // entries must not matter.
    const CommandSwitches s = ParseSwitches(arguments);
    QCOMPARE(s.fullEdit, fullEdit);
    QCOMPARE(s.maintainer, maintainer);
    QCOMPARE(s.admin, admin);
  }

  // Start size is 85% of the screen, truncated: 1920x1080 gives 1632x918 and 1024x768 gives
  // 870.4x652.8, cut to 870x652. There is a floor of 800x576. An 800x600 screen would give
  // 680x510, so it is raised to the floor. The floor also holds on a 640x480 screen, which is
  // smaller than the start size itself.
  void startupWindowSize() {
    QCOMPARE(StartupWindowSize(QSize(1920, 1080)), QSize(1632, 918));
    QCOMPARE(StartupWindowSize(QSize(800, 600)), QSize(800, 576));
    QCOMPARE(StartupWindowSize(QSize(1024, 768)), QSize(870, 652));
    QCOMPARE(StartupWindowSize(QSize(640, 480)), QSize(800, 576));
  }

  // On a small screen the window starts at its least start size, below the minimum it keeps
  // while shown: the first size change then says so in the shipped texts of the language and
  // enlarges the window, the width first.
  void aSmallStartSizeIsEnlargedOnceShown_data() {
    // Language 1 is Dutch and language 2 is English. The message is the shipped text of the
    // build's language file for that language, naming the 900 by 660 minimum.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("Dutch") << 1
                           << "Het venster is kleiner dan 900 bij 660 beeldpunten.\n"
                              "Het wordt vergroot.";
    QTest::newRow("English") << 2
                             << "The window is smaller than 900 by 660 pixels.\n"
                                "It will be enlarged.";
  }
  void aSmallStartSizeIsEnlargedOnceShown() {
    QFETCH(int, language);
    QFETCH(QString, message);
    ProgramFixture f;
    ProgramEnvironment env = f.environment();
    // An 800x600 screen makes the start size fall to the 800x576 floor, below the minimum the
    // shown window keeps.
    env.screen = QSize(800, 600);
    QVERIFY(f.window->Form_Load(env));
    QCOMPARE(f.window->frameGeometry().size(), QSize(800, 576));
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // A first start comes up in the language its settings give (Dutch on a fresh user), so the
    // menu switch is used only when the row wants another language.
    if (language != f.window->language()) f.window->commands().settings.mnuLang_Click(language);
    // Only the messages caused by the resize below are counted.
    f.prompter.clear();
    // resize takes the client size, so the frame margins are taken off to make the frame 820x590.
    // That is still below the minimum in both directions.
    f.window->resize(QSize(820, 590) - (f.window->frameGeometry().size() - f.window->size()));
    // QTRY_COMPARE waits for the enlargement, which happens after the resize events have been
    // handled, not inside resize().
    QTRY_COMPARE(f.window->frameGeometry().size(), QSize(910, 670));
    // Gives any later resize event time to arrive, so a third message would be caught by the count
    // below.
    QTest::qWait(20);
    const auto shown = f.prompter.messages();
    // Exactly two messages, each with the same text.
    QCOMPARE(int(shown.size()), 2);
    for (const auto &m : shown) QCOMPARE(m.text, message);
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void firstRunSetsANewUserUp() {
    ProgramFixture f;
    QVERIFY(f.window->Form_Load(f.environment()));
    // On a first start the data folder is "KORkel Data" inside the documents folder, with a
    // trailing slash.
    const QString data = QDir(f.documentsDir()).filePath(QStringLiteral("KORkel Data")) + "/";
    QCOMPARE(QString::fromStdString(f.state.Paths.Datapath), data);
    // The shipped data tree was copied, the settings written, the default project opened.
    QVERIFY(QFileInfo::exists(data + QStringLiteral("Default.kel")));
    QVERIFY(QFileInfo::exists(data + QStringLiteral("Product/KORcomp.sqlite")));
    QCOMPARE(QString::fromStdString(f.state.Paths.ProjectFile),
             data + QStringLiteral("Default.kel"));
    QCOMPARE(QString::fromStdString(f.state.Paths.CompDbasePath),
             data + QStringLiteral("Product/KORcomp.sqlite"));
    // Opening the default project as part of the first start leaves no change flag set, so an
    // immediate close would ask nothing.
    QVERIFY(!f.state.Program.ProjectChanged && !f.state.Program.ProductChanged &&
            !f.state.Program.ProcesChanged);
    QCOMPARE(f.window->control<QLabel>(QStringLiteral("LblNaam"))->text(),
             QString::fromStdString(f.state.Doc.Project.Name));
    QCOMPARE(f.state.Program.Language, 1);
    QFile settings(f.settingsFile());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(settings.readAll());
    // The settings file is written at once during the first start, not only when the window
    // closes.
    QVERIFY(written.contains(QStringLiteral("Language=1")));
    QVERIFY(written.contains(QStringLiteral("Datapath=") + data));
    // Compared without regard to case, so only the file name of the last project matters here and
    // not how its case is written.
    QVERIFY(written.contains(QStringLiteral("Lastproject=Default.kel"), Qt::CaseInsensitive));
    // The window: caption, first page, size and place, splash, help.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("KORKEL 1.0"));
    QCOMPARE(f.window->control<QTabWidget>(QStringLiteral("SSTab1"))->currentIndex(), 0);
    // Worked example: the 1920x1080 screen of the environment gives 1632x918.
    QCOMPARE(f.window->size(), QSize(1632, 918));
    // Centred on the screen: (1920 − 1632) / 2 = 144 and (1080 − 918) / 2 = 81.
    QCOMPARE(f.window->pos(), QPoint(144, 81));
    QCOMPARE(f.splashes, 1);
    // The help folder follows the language: "nl" for language 1.
    QCOMPARE(QDir(QString::fromStdString(f.state.Paths.HelpFile)).dirName(), QStringLiteral("nl"));
    QCOMPARE(f.state.Program.ActiveChart, 4);
    QVERIFY(f.window->action(QStringLiteral("mnuLang1"))->isChecked());
    // Without a switch on the command line, the maintainer's ZQR menu is hidden.
    QVERIFY(!f.window->menu(QStringLiteral("mnuSysZQR"))->menuAction()->isVisible());
    // Any message shown during a clean first start fails the test, and the first one is printed.
    QVERIFY2(f.prompter.messages().empty(), qPrintable(FirstMessage(f.prompter)));
    QVERIFY(f.prompter.problems().isEmpty());
  }

  // A first start into a data folder that holds a file of the user's asks before it replaces
  // it; the question's buttons speak the program's language (the first start's, Dutch) although
  // the window's texts are not put on yet. Qt's texts start in English here, as they stand
  // before any language is put on.
  void theFirstStartsReplaceQuestionSpeaksTheProgramsLanguage() {
    // What the user sees of each question: its text and the words on its buttons.
    struct SeenPrompter : test::ScriptedPrompter {
      // Each question the start asks, stored as its text and the button words Qt would put on it.
      QList<QPair<QString, QStringList>> seen;
      // Builds a real QMessageBox with the same standard buttons only to read the texts Qt's
      // current translation gives them. The box is never shown. The answer itself still comes from
      // the scripted reply queue of the base class.
      PromptAnswer message(QWidget *parent, const QString &text, const QString &title,
                           PromptIcon icon, PromptButtons buttons) override {
        QMessageBox box;
        // Ok and OkCancel both start from Ok. The Yes/No kinds replace it rather than adding to
        // it.
        QMessageBox::StandardButtons standard = QMessageBox::Ok;
        switch (buttons) {
          case PromptButtons::Ok: break;
          case PromptButtons::OkCancel: standard |= QMessageBox::Cancel; break;
          case PromptButtons::YesNo: standard = QMessageBox::Yes | QMessageBox::No; break;
          case PromptButtons::YesNoCancel:
            standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        }
        box.setStandardButtons(standard);
        QStringList words;
        // Read in the fixed order Yes, No, Ok, Cancel. button() gives null for a button the box
        // lacks, so only the buttons that are present are listed, and the '&' mnemonic markers are
        // dropped.
        for (QMessageBox::StandardButton b :
             {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel})
          if (QAbstractButton *button = box.button(b))
            words << button->text().remove(QLatin1Char('&'));
        seen.append({text, words});
        return ScriptedPrompter::message(parent, text, title, icon, buttons);
      }
    };
    // Qt's own texts are put in English before the start. Dutch words on the buttons therefore
    // show that the start switched Qt's language to the program's language itself.
    QVERIFY(UseQtTranslations(2));
    ProgramFixture f;
    SeenPrompter prompter;
    // The fixture's window is replaced by one that asks through SeenPrompter. The old window is
    // reset first, so it is gone before the new one is built on the same state.
    f.window.reset();
    f.window = std::make_unique<MainWindow>(f.state, prompter, f.links);
    f.window->setSplashShower([](const SplashContent &) {});
    // A file of the user's is planted where the first start copies the shipped data tree, so the
    // copy meets an existing file.
    const QString data = QDir(f.documentsDir()).filePath(QStringLiteral("KORkel Data"));
    QVERIFY(QDir().mkpath(data + QStringLiteral("/Proces")));
    QFile mine(data + QStringLiteral("/Proces/Koelen.prx"));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("van de gebruiker");
    mine.close();
    // No means the user's file is not replaced.
    prompter.replyMessage(PromptAnswer::No);
    QVERIFY(f.window->Form_Load(f.environment()));
    // Only this one file collides, so exactly one question is asked.
    QCOMPARE(int(prompter.seen.size()), 1);
    QVERIFY2(prompter.seen[0].first.endsWith(QStringLiteral("Proces/Koelen.prx")),
             qPrintable(prompter.seen[0].first));
    // A Yes/No/Cancel question: Dutch words, in the collecting order Yes, No, then Cancel.
    QCOMPARE(prompter.seen[0].second, QStringList({"Ja", "Nee", "Annuleren"}));
    QVERIFY(prompter.problems().isEmpty());
    // The No answer kept the user's bytes exactly as written.
    QFile kept(data + QStringLiteral("/Proces/Koelen.prx"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("van de gebruiker"));
  }

  void laterStartReadsTheSettingsAndCloseWritesThem() {
    ProgramFixture f;
    QVERIFY(f.window->Form_Load(f.environment()));
    // English is chosen in the running program, so the close below must write it into the
    // settings.
    f.window->commands().settings.mnuLang_Click(2);
    f.window->show();
    // close() returns true only when the window really closed. Nothing is unsaved, so no question
    // comes.
    QVERIFY(f.window->close());
    // make() builds a new window over the same AppState, while the XDG variables still point at
    // the same folders. That makes it a second start that reads what the first one wrote.
    f.make(); // the next start, in the same places
    QVERIFY(f.window->Form_Load(f.environment()));
    QCOMPARE(f.state.Program.Language, 2);
    QCOMPARE(f.window->menu(QStringLiteral("mnuBestand"))->title(),
             QString::fromStdString(f.state.Program.Lang.Menu[1]));
    // Menu[1] is the first entry of the menu table, here the English file menu of the build's
    // language file.
    QCOMPARE(f.state.Program.Lang.Menu[1], std::string("&File"));
    // The database file name is derived from edition and language together.
    QCOMPARE(f.state.Paths.CompDbaseFile, ComponentDatabaseFileName("KORkel", 2));
    QVERIFY(f.window->action(QStringLiteral("mnuLang2"))->isChecked());
    QVERIFY(f.prompter.messages().empty());
  }

  // A save that a kill cut off between its renames is completed by the next start before the
  // last project is opened, and nothing of it is left behind.
  void aStartCompletesASaveThatWasCutOff() {
    ProgramFixture f;
    QVERIFY(f.window->Form_Load(f.environment()));
    const std::string process = f.state.Paths.ProcesFile;
    f.state.Doc.Process.ProcesDescript = "Afgebroken opslag";
    // The hook gets the number of renames done so far. Returning true after the first one cuts the
    // save off midway, as a kill between renames would.
    SaveHooks().stopAfterRename = [](std::size_t renamed) { return renamed == 1; };
    const bool saved = StoreProcess(f.state);
    SaveHooks().stopAfterRename = nullptr;
    QVERIFY(!saved);
    std::string text;
    // The process file still holds its old content, because the cut-off save never reached it.
    QCOMPARE(ReadFileBytes(process, text), FileStatus::Ok);
    QVERIFY(text.find("Afgebroken opslag") == std::string::npos);
    // What the save left for completing it lies in the state folder. Hidden files are counted too.
    QVERIFY(!QDir(f.folder("state/caldon")).isEmpty(QDir::Files | QDir::Hidden));
    // Cleared so the close below asks no question and saves nothing, which would hide what the
    // next start does.
    f.state.Program.ProjectChanged = f.state.Program.ProcesChanged = false;
    f.window->show();
    QVERIFY(f.window->close());

    f.make(); // the next start
    f.prompter.clear();
    QVERIFY(f.window->Form_Load(f.environment()));
    QCOMPARE(ReadFileBytes(process, text), FileStatus::Ok);
    // The next start finished the save on disk before reading the last project, so the description
    // arrives in the state as well.
    QVERIFY(text.find("Afgebroken opslag") != std::string::npos);
    QCOMPARE(f.state.Doc.Process.ProcesDescript, std::string("Afgebroken opslag"));
    // Nothing of the cut-off save is left behind once it has been completed.
    QVERIFY(QDir(f.folder("state/caldon")).isEmpty(QDir::Files | QDir::Hidden));
    QVERIFY(f.prompter.messages().empty());
  }

  void openRestoreAndAFaultyProjectFile() {
    ProgramFixture f;
    QVERIFY(f.window->Form_Load(f.environment()));
    const std::string opened = f.state.Paths.ProjectFile;
    const std::string description = f.state.Doc.Project.Description;
    // An edit of the description, then Cancel on the project page: the record as opened.
    f.window->control<QPlainTextEdit>(QStringLiteral("TextProject_1"))
        ->setPlainText(QStringLiteral("Changed"));
    // Validate copies the control's text into the project record, as leaving the box would.
    f.window->pages().project().TextProject_Validate(1);
    QCOMPARE(f.state.Doc.Project.Description, std::string("Changed"));
    // Button 4 of the project page cancels: the record and the control go back to the project as
    // opened, and the change flag is cleared.
    f.window->commands().project.CmdProject_Click(4);
    QCOMPARE(f.state.Doc.Project.Description, description);
    QVERIFY(!f.state.Program.ProjectChanged);
    QCOMPARE(f.window->control<QPlainTextEdit>(QStringLiteral("TextProject_1"))->toPlainText(),
             QString::fromStdString(description));

    // A project file that cannot be read leaves the open project and its file as they were.
    f.state.Program.ProductChanged = true;
    const QString broken =
        QDir(QString::fromStdString(f.state.Paths.Datapath)).filePath("Broken.kel");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The product section claims 999 layers and 99999 elements, and OpenProject refuses the file.
    file.write("[Projectsettings]\r\nName=Broken.kel\r\n[Product]\r\nNrLayers=999\r\nNrElements="
               "99999\r\n");
    file.close();
    // Replies are used in the order asked: first the save question, then the file chooser.
    f.prompter.replyMessage(PromptAnswer::No); // do not save the changed product first
    f.prompter.replyFile(broken);
    // An empty name makes OpenProject ask for a file, which comes from replyFile.
    QVERIFY(!f.window->commands().project.OpenProject(QString()));
    QCOMPARE(f.state.Paths.ProjectFile, opened);
    // The refused open leaves the unsaved product flagged, so its changes are not lost silently.
    QVERIFY(f.state.Program.ProductChanged);
    QCOMPARE(f.state.Doc.Project.Description, description);

    // Opening a readable project fills the pages and clears the change flags.
    f.prompter.clear();
    f.prompter.replyMessage(PromptAnswer::No);
    f.prompter.replyFile(QString::fromStdString(opened));
    // Reopening the original file succeeds, fills the product label of the project page and clears
    // the product flag.
    QVERIFY(f.window->commands().project.OpenProject(QString()));
    QVERIFY(!f.state.Program.ProductChanged);
    QCOMPARE(f.window->control<QLabel>(QStringLiteral("LblProd_4"))->text(),
             QString::fromStdString(f.state.Doc.Project.ProductName));
    QVERIFY(f.prompter.problems().isEmpty());
  }

  // Per edition: the caption, whether the auth-folder and component-database menu items are
  // visible, and which edition item is ticked. VELNAkel ticks the Mopkel item, and MOPkel hides
  // the database item.
  void everyEditionStarts_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("authPad");
    QTest::addColumn<bool>("compDbase");
    QTest::addColumn<QString>("ticked");
    QTest::newRow("Korkel") << "KORkel"
                            << "KORKEL 1.0" << false << true << "mnuKorkel";
    QTest::newRow("Kavkel") << "KAVkel"
                            << "KAVKEL 1.0" << false << true << "mnuKavkel";
    QTest::newRow("Mopkel") << "MOPkel"
                            << "MOPKEL 1.0" << true << false << "mnuMopkel";
    QTest::newRow("Velnakel") << "VELNAkel"
                              << "VELNAKEL 1.0" << true << true << "mnuMopkel";
    QTest::newRow("Kimrakel") << "KIMRAkel"
                              << "KIMRAKEL 1.0" << false << true << "mnuKimrakel";
  }
  void everyEditionStarts() {
    QFETCH(QString, edition);
    QFETCH(QString, caption);
    QFETCH(bool, authPad);
    QFETCH(bool, compDbase);
    QFETCH(QString, ticked);
    ProgramFixture f;
    // "/zqr" is passed so the maintainer's menu, and with it the edition items, are shown.
    QVERIFY(f.window->Form_Load(f.environment(edition.toStdString(), {"/zqr"})));
    QCOMPARE(f.window->windowTitle(), caption);
    // Every edition ends its start with a component database and a project file on disk.
    QVERIFY(QFileInfo::exists(QString::fromStdString(f.state.Paths.CompDbasePath)));
    QVERIFY(QFileInfo::exists(QString::fromStdString(f.state.Paths.ProjectFile)));
    QCOMPARE(f.window->action(QStringLiteral("mnuAuthPad"))->isVisible(), authPad);
    QCOMPARE(f.window->action(QStringLiteral("mnuCompdbase"))->isVisible(), compDbase);
    QVERIFY(f.window->menu(QStringLiteral("mnuSysZQR"))->menuAction()->isVisible());
    QVERIFY(f.window->action(ticked)->isChecked());
    // Each edition keeps its own settings file, named after the edition.
    QVERIFY(QFileInfo::exists(f.settingsFile(edition.toLatin1())));
    QVERIFY2(f.prompter.messages().empty(), qPrintable(FirstMessage(f.prompter)));
  }

  void settingsStayWithTheirEdition() {
    ProgramFixture f;
    QVERIFY(f.window->Form_Load(f.environment("KORkel", {"/zqr"})));
    const std::string korkelData = f.state.Paths.Datapath;
    // Edition item 2 is Mopkel, as the comment says. The switch happens inside the running
    // program, after the KORkel start.
    f.window->commands().settings.mnuEdition_Click(2); // Mopkel
    f.window->show();
    QVERIFY(f.window->close());
    // The settings of the start-up edition, with its values; none for the edition switched to.
    QVERIFY(!QFileInfo::exists(f.settingsFile("MOPkel")));
    QFile settings(f.settingsFile("KORkel"));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(settings.readAll());
    QVERIFY(written.contains(QStringLiteral("Datapath=") + QString::fromStdString(korkelData)));
    // The data folder of the switched-to edition is not written into KORkel's settings.
    QVERIFY(!written.contains(QStringLiteral("AuthDatapath")));
  }

  void missingComponentDatabaseAsksForAFolder() {
    ProgramFixture f;
    QVERIFY(f.window->Form_Load(f.environment()));
    // The database of the first start is removed, so the next start cannot find it.
    QVERIFY(QFile::remove(QString::fromStdString(f.state.Paths.CompDbasePath)));
    QFile settings(f.settingsFile());
    settings.open(QIODevice::ReadOnly);
    // The settings bytes are kept to show later that the failed start rewrote nothing.
    const QByteArray before = settings.readAll();
    settings.close();
    // The next start, on the same folders.
    f.make();
    // Cancel in the chooser, and No to choosing again: the program ends.
    f.prompter.replyFile(std::nullopt);
    f.prompter.replyMessage(PromptAnswer::No);
    QVERIFY(!f.window->Form_Load(f.environment()));
    QVERIFY(f.window->programEnded());
    const auto shown = f.prompter.messages();
    // The messages can be read from the state after the failed start, because the language file
    // was read before the database check. The first message is Message[15] followed by the missing
    // file's name.
    QCOMPARE(shown[0].text, QString::fromStdString(f.state.Program.Lang.Message[15] +
                                                   f.state.Paths.CompDbaseFile));
    QCOMPARE(shown[0].icon, PromptIcon::Critical);
    QCOMPARE(shown[1].text, QString::fromStdString(f.state.Program.Lang.Message[21]));
    QVERIFY(f.prompter.problems().isEmpty());
    settings.open(QIODevice::ReadOnly);
    // The ended start wrote no settings.
    QCOMPARE(settings.readAll(), before);
    // The splash only comes after the checks have passed.
    QCOMPARE(f.splashes, 0);
  }

  void secondInstanceIsRefusedBeforeAnythingIsWritten() {
    ProgramFixture f;
    const ProgramEnvironment env = f.environment();
    QDir().mkpath(f.configDir());
    // The running instance, whose settings say English.
    QFile settings(QDir(f.configDir()).filePath(QStringLiteral("KORkel.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // The settings say English, so an English refusal shows that the settings are read before the
    // lock is checked.
    settings.write("[Caldon settings]\r\nLanguage=2\r\n");
    settings.close();
    // Read back from disk, so later comparisons are against the exact bytes the file holds.
    const QByteArray before = [&] {
      settings.open(QIODevice::ReadOnly);
      return settings.readAll();
    }();
    settings.close();
    // The test itself holds the edition's lock in the configuration folder, as a running instance
    // would. tryLock(0) does not wait.
    QLockFile running(QDir(f.configDir()).filePath(QStringLiteral("KORkel.lock")));
    QVERIFY(running.tryLock(0));

    QVERIFY(!f.window->Form_Load(env));
    QVERIFY(f.window->programEnded());
    const auto shown = f.prompter.messages();
    QCOMPARE(int(shown.size()), 1);
    // Refused with Message[32] under Caption[8], both taken from the language the settings gave.
    QCOMPARE(shown[0].text, QString::fromStdString(f.state.Program.Lang.Message[32]));
    QCOMPARE(shown[0].title, QString::fromStdString(f.state.Program.Lang.Caption[8]));
    QCOMPARE(shown[0].icon, PromptIcon::Critical);
    QCOMPARE(f.state.Program.Language, 2);
    // Nothing of a first run or of the settings happened.
    QVERIFY(!QFileInfo::exists(QDir(f.documentsDir()).filePath(QStringLiteral("KORkel Data"))));
    settings.open(QIODevice::ReadOnly);
    QCOMPARE(settings.readAll(), before);
    QCOMPARE(f.splashes, 0);
    // Closing the window of the refused start writes nothing either.
    f.window->close();
    // The file is still open from the read above, so it is rewound and read again.
    settings.seek(0);
    QCOMPARE(settings.readAll(), before);
  }

  // HOME (here the configuration folder) naming another user's home, where that user's
  // program was killed and left its lock: the start says that the settings folder is another
  // user's, not that the program is running, and writes nothing.
  void aSettingsFolderOfAnotherUserIsToldAsSuch() {
    // chown to another owner needs root, so the test is skipped for other users.
    if (::geteuid() != 0) QSKIP("another user takes root to be");
    ProgramFixture f;
    QVERIFY(QDir().mkpath(f.configDir()));
    const QString lock = QDir(f.configDir()).filePath(QStringLiteral("KORkel.lock"));
    // The child takes the lock and ends with _exit. _exit runs no destructors, so QLockFile never
    // removes the lock file, and the file names a process that has died.
    const pid_t killed = ::fork();
    if (killed == 0) {
      QLockFile held(lock);
      held.tryLock(0);
      ::_exit(0); // ends without letting go of its lock
    }
    QVERIFY(killed > 0);
    int status = 0;
    ::waitpid(killed, &status, 0);
    QVERIFY(QFileInfo::exists(lock));
    const QByteArray config = QFile::encodeName(f.configDir());
    // The folder and the lock are handed to another user and group, so the folder is not the
    // tester's own.
    QCOMPARE(::chown(config.constData(), 65534, 65534), 0);
    QCOMPARE(::chown(QFile::encodeName(lock).constData(), 65534, 65534), 0);

    QVERIFY(!f.window->Form_Load(f.environment()));
    QVERIFY(f.window->programEnded());
    const auto shown = f.prompter.messages();
    QCOMPARE(int(shown.size()), 1);
    // Message[114], the folder, a newline, then Message[115]: the folder is named between the two
    // texts.
    QCOMPARE(shown[0].text, QString::fromStdString(f.state.Program.Lang.Message[114]) +
                                f.configDir() + QStringLiteral("\n") +
                                QString::fromStdString(f.state.Program.Lang.Message[115]));
    QCOMPARE(shown[0].icon, PromptIcon::Critical);
    // Only the stale lock remains in the folder. It is not taken over, and no settings are written
    // there.
    QCOMPARE(QDir(f.configDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("KORkel.lock")});
    QVERIFY(!QFileInfo::exists(QDir(f.documentsDir()).filePath(QStringLiteral("KORkel Data"))));
    QCOMPARE(f.splashes, 0);
  }

  void anotherEditionMayRunBeside() {
    ProgramFixture f;
    // A KAVkel start while KORkel's lock is held.
    const ProgramEnvironment env = f.environment("KAVkel");
    QDir().mkpath(f.configDir());
    QLockFile running(QDir(f.configDir()).filePath(QStringLiteral("KORkel.lock")));
    QVERIFY(running.tryLock(0));
    // The outcome of the start does not matter here. Only the refusal for a running instance must
    // be absent.
    f.window->Form_Load(env);
    for (const auto &m : f.prompter.messages())
      QVERIFY(m.text != QString::fromStdString(f.state.Program.Lang.Message[32]));
  }

  void missingLanguageFileEndsTheProgram() {
    ProgramFixture f;
    ProgramEnvironment env = f.environment();
    // An empty program folder holds no language file.
    env.programDir = f.folder("empty");
    QDir().mkpath(env.programDir);
    QVERIFY(!f.window->Form_Load(env));
    QVERIFY(f.window->programEnded());
    const auto shown = f.prompter.messages();
    QVERIFY(!shown.empty());
    // With no language file there are no texts yet, so the message is a fixed English one.
    QVERIFY(shown.back().text.startsWith(QStringLiteral("File with language strings not found: ")));
    QCOMPARE(shown.back().title, QStringLiteral("Critical Error"));
    // The start ends before any settings are written.
    QVERIFY(!QFileInfo::exists(QDir(f.configDir()).filePath(QStringLiteral("KORkel.ini"))));
  }

  void shortLanguageFileEndsTheStartUp() {
    ProgramFixture f;
    ProgramEnvironment env = f.environment();
    env.programDir = f.folder("program");
    // A Data/KORkel folder gives the first run something to copy, so the start gets as far as
    // checking the language tables.
    QDir().mkpath(env.programDir + QStringLiteral("/Data/KORkel")); // sample data to copy
    test::TableCounts counts;
    // 188 labels, fewer than the program needs. All other tables keep their default counts.
    counts.labels = 188;
    test::WriteLanguageFile(env.programDir, 2, counts);
    QVERIFY(!f.window->Form_Load(env));
    QVERIFY(f.window->programEnded());
    const auto shown = f.prompter.messages();
    // A fixed English text, because the short file cannot be used to speak the language.
    QCOMPARE(shown.back().text,
             QStringLiteral("Number of language strings in \"Languages.SET\" does not match "
                            "required number of strings !\nApplication will stop !!"));
    QCOMPARE(shown.back().title, QStringLiteral("Critical Error"));
  }

  void languageMenuPutsTheNewTextsOn() {
    LanguageFixture f;
    // The file menu takes Menu entry 1 of the current language.
    QCOMPARE(f.shown("mnuBestand"), QStringLiteral("NL Menu1"));
    f.window->commands().settings.mnuLang_Click(2);
    QCOMPARE(f.state.Program.Language, 2);
    QCOMPARE(f.shown("mnuBestand"), QStringLiteral("EN Menu1"));
    // Button 0 of the project page takes Button entry 6.
    QCOMPARE(f.shown("CmdProject_0"), QStringLiteral("EN Button6"));
    // The language items show the names from the [Languages] section, the same in every language.
    QCOMPARE(f.shown("mnuLang2"), QStringLiteral("Language 2"));
    QVERIFY(f.window->action(QStringLiteral("mnuLang2"))->isChecked());
    QVERIFY(!f.window->action(QStringLiteral("mnuLang1"))->isChecked());
    // The file lists two languages, so the item for a third is hidden while the first stays
    // visible.
    QVERIFY(f.window->action(QStringLiteral("mnuLang1"))->isVisible());
    QVERIFY(!f.window->action(QStringLiteral("mnuLang3"))->isVisible());
    // The help folder, the second-to-last part of the help path, moves to "en".
    QCOMPARE(QString::fromStdString(f.state.Paths.HelpFile).section(QLatin1Char('/'), -2, -2),
             QStringLiteral("en"));
    QVERIFY(f.prompter.messages().empty());
  }

  // Every text the window shows follows a switch at once: the overview's counts and results,
  // the project page's report, and the component chooser's list (Korkel has a database for
  // each language).
  void aLanguageSwitchReachesEveryShownText() {
    ProgramFixture f;
    QVERIFY(f.window->Form_Load(f.environment()));
    // With the results not final, the results label shows Label[93].
    f.state.Program.ResultsFinal = false;
    // Fills the overview labels from the state before they are read.
    f.window->pages().FillProjectForm();
    QLabel *counts = f.window->control<QLabel>(QStringLiteral("LblGlblProject_10"));
    QLabel *results = f.window->control<QLabel>(QStringLiteral("LblGlblProject_15"));
    QLabel *report = f.window->control<QLabel>(QStringLiteral("LblReport"));
    auto label = [&](int n) { return QString::fromStdString(f.state.Program.Lang.Label[n]); };
    auto firstDescription = [&] {
      // A new chooser on each call reads the database the state points at now, so a switch of
      // database is seen.
      ComponentChooser chooser(f.state, f.prompter, EditScope::Element, 1);
      // Cell (0, 2) is the description of the first component.
      return chooser.MSFlexGrid1->item(0, 2)->text();
    };
    struct Shown {
      QString counts, results, report, component;
      bool operator==(const Shown &) const = default;
    };
    auto shown = [&] {
      return Shown{counts->text(), results->text(), report->text(), firstDescription()};
    };
    auto expected = [&] {
      const ProductRec &p = f.state.Doc.Product;
      // The counts label reads "<elements> <Label66>\n<layers> <Label67>".
      return Shown{QStringLiteral("%1 %2\n%3 %4")
                       .arg(p.NrElements)
                       .arg(label(66))
                       .arg(p.NrLayers)
                       .arg(label(67)),
                   label(93), label(88), QString()};
    };
    const Shown dutch = shown();
    Shown want = expected();
    // From the Dutch database of Korkel.
    want.component = QStringLiteral("Water (drinkwater)");
    QVERIFY(dutch == want);

    f.window->commands().settings.mnuLang_Click(2);
    QCOMPARE(f.state.Program.Language, 2);
    want = expected();
    want.component = QStringLiteral("Water (drinking water)");
    const Shown english = shown();
    QCOMPARE(english.counts, want.counts);
    QCOMPARE(english.results, want.results);
    QCOMPARE(english.report, want.report);
    QCOMPARE(english.component, want.component);
    // Checks that the texts really changed, so the equality checks above cannot pass on unchanged
    // texts.
    QVERIFY(english.counts != dutch.counts && english.report != dutch.report);
    // English selects Korkel's "UK" database file, and its path changes with it.
    QCOMPARE(QString::fromStdString(f.state.Paths.CompDbaseFile),
             QStringLiteral("KORcompUK.sqlite"));
    QVERIFY(QString::fromStdString(f.state.Paths.CompDbasePath).endsWith("KORcompUK.sqlite"));

    f.window->commands().settings.mnuLang_Click(1);
    // Back in Dutch, every text is as at the start, the component list included.
    QVERIFY(shown() == dutch);
    QCOMPARE(QString::fromStdString(f.state.Paths.CompDbaseFile), QStringLiteral("KORcomp.sqlite"));
    QVERIFY2(f.prompter.messages().empty(), qPrintable(FirstMessage(f.prompter)));
  }

  // An edition with one database keeps it in every language.
  void aLanguageSwitchKeepsTheOnlyDatabase() {
    ProgramFixture f;
    QVERIFY(f.window->Form_Load(f.environment("MOPkel")));
    // MOPkel has one database, so a language switch must keep the same path.
    const std::string database = f.state.Paths.CompDbasePath;
    f.window->commands().settings.mnuLang_Click(2);
    QCOMPARE(f.state.Paths.CompDbasePath, database);
    QVERIFY2(f.prompter.messages().empty(), qPrintable(FirstMessage(f.prompter)));
  }

  // Qt's own standard buttons speak the program's language, from the start and after a switch.
  void standardButtonsFollowTheLanguage() {
    // A fresh box on each call reads Qt's translation as it stands at that moment.
    auto buttons = [] {
      QMessageBox box;
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      return QStringList{box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')),
                         box.button(QMessageBox::No)->text().remove(QLatin1Char('&'))};
    };
    LanguageFixture f;
    // LanguageFixture starts in language 1, so Qt's buttons are Dutch without any menu switch.
    QCOMPARE(buttons(), QStringList({"Ja", "Nee"}));
    f.window->commands().settings.mnuLang_Click(2);
    QCOMPARE(buttons(), QStringList({"Yes", "No"}));
    f.window->commands().settings.mnuLang_Click(1);
    QCOMPARE(buttons(), QStringList({"Ja", "Nee"}));
    // Any language past the second gets Qt's English texts.
    QCOMPARE(QtLanguageCode(3), QStringLiteral("en"));
  }

  // A language file that fails while the program runs leaves the texts as they were.
  void failingLanguageFileKeepsTheTexts_data() {
    // Three ways the file can fail: 0 means the file is missing, 1 means it lists no languages, 2
    // means it has too few labels.
    QTest::addColumn<int>("fault"); // 0 missing file, 1 no languages, 2 too few labels
    QTest::newRow("missing") << 0;
    QTest::newRow("no languages") << 1;
    QTest::newRow("too few labels") << 2;
  }
  void failingLanguageFileKeepsTheTexts() {
    QFETCH(int, fault);
    LanguageFixture f;
    // English first, so texts that were kept can be told apart from the Dutch that the failing
    // read is about to ask for.
    f.window->commands().settings.mnuLang_Click(2);
    const QString file = f.folder("program/languages.set");
    if (fault == 0) {
      QFile::remove(file);
    } else if (fault == 1) {
      // A file with zero languages: only the [Languages] section and the count keys are written.
      test::WriteLanguageFile(f.folder("program"), 0);
    } else {
      test::TableCounts counts;
      // 100 labels, while the texts in use reach at least Label[183].
      counts.labels = 100;
      test::WriteLanguageFile(f.folder("program"), 2, counts);
    }
    // The switch re-reads the language file, and the read fails.
    f.window->commands().settings.mnuLang_Click(1);
    // Unlike at start-up, a failing read while the program runs does not end it.
    QVERIFY(!f.window->programEnded());
    QCOMPARE(f.state.Program.Language, 2);
    QCOMPARE(f.shown("mnuBestand"), QStringLiteral("EN Menu1"));
    // Label[183] lies beyond the 100 labels of the short file, so it can only come from the
    // English texts that were kept.
    QCOMPARE(QString::fromStdString(f.state.Program.Lang.Label[183]),
             QStringLiteral("EN Label183"));
    QVERIFY(f.window->action(QStringLiteral("mnuLang2"))->isChecked());
    const auto shown = f.prompter.messages();
    // One message only, Message64 of the kept English texts followed by a newline and more text.
    // It is not the start-up text that ends the program.
    QCOMPARE(int(shown.size()), 1);
    QVERIFY(shown[0].text.startsWith(QStringLiteral("EN Message64\n")));
    QVERIFY(!shown[0].text.contains(QStringLiteral("Application will stop")));
    QCOMPARE(shown[0].title, QStringLiteral("EN Caption8"));
  }

  void jarEditionsRenameTwoStopQuantities() {
    LanguageFixture f("MOPkel");
    // For MOPkel, labels 75 and 76 are read from entries 141 and 169 of the file.
    QCOMPARE(QString::fromStdString(f.state.Program.Lang.Label[75]), QStringLiteral("NL Label141"));
    QCOMPARE(QString::fromStdString(f.state.Program.Lang.Label[76]), QStringLiteral("NL Label169"));
    LanguageFixture k("KORkel");
    // KORkel reads label 75 from its own entry.
    QCOMPARE(QString::fromStdString(k.state.Program.Lang.Label[75]), QStringLiteral("NL Label75"));
  }

  void maintainerSwitchesTheEdition() {
    LanguageFixture f;
    // Folders for both editions' data, so the switch has somewhere to point the database.
    f.state.Paths.Datapath = f.folder("data").toStdString() + "/";
    f.state.Paths.AuthDatapath = f.folder("auth").toStdString() + "/";
    f.state.Program.Language = 2;
    // Puts language 2 on, so that the database names and captions below are the English ones.
    f.window->commands().settings.mnuLang_Click(2);
    f.window->commands().settings.mnuEdition_Click(2); // Mopkel
    QCOMPARE(QString::fromStdString(f.state.Program.Edition), QStringLiteral("MOPkel"));
    // After a switch the caption is the bare edition name, not the "MOPKEL 1.0" of a start.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("MOPkel"));
    // Its own database, in its own folder, for the lookups as well.
    QCOMPARE(f.state.Paths.CompDbaseFile, ComponentDatabaseFileName("MOPkel", 2));
    // Mopkel's database lies in the auth folder, not in the data folder.
    QCOMPARE(f.state.Paths.CompDbasePath, f.state.Paths.AuthDatapath + f.state.Paths.CompDbaseFile);
    QVERIFY(f.window->action(QStringLiteral("mnuMopkel"))->isChecked());
    QVERIFY(!f.window->action(QStringLiteral("mnuKorkel"))->isChecked());
    // Its restrictions: without "/admin" no component database editing.
    QVERIFY(!f.window->action(QStringLiteral("mnuCompdbase"))->isVisible());
    // Toolbar button 13 is hidden together with the database menu item.
    QVERIFY(!f.window->action(QStringLiteral("Toolbar1_13"))->isVisible());
    QVERIFY(f.window->action(QStringLiteral("mnuAuthPad"))->isVisible());
    // Its texts: the jar captions of the product page.
    QCOMPARE(f.shown("CmdProduct_0"), QStringLiteral("EN Button45"));
    // Back to Korkel: the English database of the language, the lists of its edition.
    f.window->commands().settings.mnuEdition_Click(0);
    // Back on Korkel, the database of language 2 is chosen again, and Korkel's own label 75
    // replaces Mopkel's.
    QCOMPARE(f.state.Paths.CompDbaseFile, ComponentDatabaseFileName("KORkel", 2));
    QCOMPARE(QString::fromStdString(f.state.Program.Lang.Label[75]), QStringLiteral("EN Label75"));
    QVERIFY(f.window->action(QStringLiteral("mnuCompdbase"))->isVisible());
    QCOMPARE(f.shown("CmdProduct_0"), QStringLiteral("EN Button13"));
  }

  void dataFolderCommand() {
    LanguageFixture f;
    const std::string before = f.folder("data").toStdString() + "/";
    f.state.Paths.Datapath = before;
    // Cancel in the chooser: nothing changes.
    f.prompter.replyMessage(PromptAnswer::Yes);
    f.prompter.replyFolder(std::nullopt);
    f.window->commands().settings.mnuDatapad_Click();
    QCOMPARE(f.state.Paths.Datapath, before);
    const auto calls = f.prompter.calls();
    // The question is Message4 under Caption11, with Yes and No.
    QCOMPARE(calls[0].text, QStringLiteral("NL Message4"));
    QCOMPARE(calls[0].title, QStringLiteral("NL Caption11"));
    QCOMPARE(calls[0].buttons, PromptButtons::YesNo);
    QCOMPARE(calls[1].kind, test::ScriptedPrompter::Kind::Folder);
    QCOMPARE(calls[1].title, QStringLiteral("NL Caption6"));
    // The chooser opens on the current data folder.
    QCOMPARE(calls[1].file.folder, QString::fromStdString(before));

    // A new folder: the data folder's tree is copied into it, and the component lookups read the
    // copied database, the one the component dialogs open from now on.
    const QString product = f.folder("data/Product");
    QDir().mkpath(product);
    QFile database(product + QStringLiteral("/KORcomp.sqlite"));
    QVERIFY(database.open(QIODevice::WriteOnly));
    database.write("database");
    database.close();
    f.state.Paths.CompDbaseFile = "KORcomp.sqlite";
    f.state.Paths.CompDbasePath = database.fileName().toStdString();
    QDir().mkpath(f.folder("copy"));
    f.prompter.clear();
    f.prompter.replyMessage(PromptAnswer::Yes);
    // An empty folder outside the data folder is accepted.
    f.prompter.replyFolder(f.folder("copy"));
    f.window->commands().settings.mnuDatapad_Click();
    // The new data folder is stored with a trailing slash.
    QCOMPARE(QString::fromStdString(f.state.Paths.Datapath), f.folder("copy") + QLatin1Char('/'));
    const QString copied = f.folder("copy/Product") + QStringLiteral("/KORcomp.sqlite");
    QVERIFY(QFileInfo::exists(copied));
    // The lookups now read the copied database.
    QCOMPARE(QString::fromStdString(f.state.Paths.CompDbasePath), copied);
    QVERIFY(f.prompter.problems().isEmpty());
    // The data folder and database path are put back, so the next part starts from the old folder.
    f.state.Paths.Datapath = before;
    f.state.Paths.CompDbasePath = database.fileName().toStdString();

    // A folder inside the data folder that would be copied into it: refused, no copy; without
    // a database there the lookups keep the one they read.
    f.prompter.clear();
    // A folder inside the data folder: copying the tree into it would copy it into itself.
    QDir().mkpath(f.folder("data/inner"));
    f.prompter.replyMessage(PromptAnswer::Yes);
    f.prompter.replyFolder(f.folder("data/inner"));
    f.window->commands().settings.mnuDatapad_Click();
    // The data folder still moves to the chosen folder. Only the copy is refused.
    QCOMPARE(QString::fromStdString(f.state.Paths.Datapath),
             f.folder("data/inner") + QLatin1Char('/'));
    // The label may carry zero-width spaces inside the path, so they are removed before the
    // compare.
    QCOMPARE(f.window->control<QLabel>(QStringLiteral("LblDatapad"))->text().remove(QChar(0x200B)),
             f.folder("data/inner") + QLatin1Char('/'));
    const auto shown = f.prompter.messages();
    // Two messages: the question, then the refusal that starts with Message16.
    QCOMPARE(int(shown.size()), 2);
    QVERIFY(shown[1].text.startsWith(QStringLiteral("NL Message16")));
    QVERIFY(!QFileInfo::exists(f.folder("data/inner/inner")));
    // No database is found in the new folder, so the lookups keep reading the one they had.
    QCOMPARE(QString::fromStdString(f.state.Paths.CompDbasePath), database.fileName());
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void helpShowsTheTopicOfThePageInFront() {
    ProgramFixture f;
    // No Form_Load runs, so the build's program folder is set by hand to find the help pages.
    f.state.Paths.ProgramDir = test::BuildProgramDir().toStdString() + "/";
    f.state.Program.Language = 1;
    // Chooses the help folder from the current language.
    f.window->commands().help.Set_HelpItems();
    f.window->show();
    // The window must be active for setFocus to give the control focus.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto *tabs = f.window->control<QTabWidget>(QStringLiteral("SSTab1"));
    auto page = [&] { return QFileInfo(f.window->commands().help.helpWindow()->currentPage()); };

    f.window->control(QStringLiteral("TextProject_2"))->setFocus();
    QTRY_VERIFY(f.window->control(QStringLiteral("TextProject_2"))->hasFocus());
    f.window->commands().help.mnuOpenhelp_Click();
    // A control without a topic of its own gives the topic of its page, here 24 for the project
    // page.
    QCOMPARE(page().fileName(), QStringLiteral("topic-24.html"));
    QCOMPARE(page().dir().dirName(), QStringLiteral("nl"));

    // A control with a topic of its own: the process start time.
    tabs->setCurrentIndex(2);
    f.window->control(QStringLiteral("Textproces_1"))->setFocus();
    QTRY_VERIFY(f.window->control(QStringLiteral("Textproces_1"))->hasFocus());
    // F1 reaches the same help command as the menu item.
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    QTRY_COMPARE(page().fileName(), QStringLiteral("topic-51.html"));

    // Focus outside the pages: the page in front.
    tabs->setCurrentIndex(4);
    f.window->setFocus();
    // Toolbar button 15 opens help for the focus, and button 16 opens the contents.
    f.window->commands().Toolbar1_ButtonClick(15);
    QCOMPARE(page().fileName(), QStringLiteral("topic-28.html"));

    // English help for every other language; the contents page from the toolbar.
    f.state.Program.Language = 3;
    f.window->commands().help.Set_HelpItems();
    f.window->commands().Toolbar1_ButtonClick(16);
    QCOMPARE(page().fileName(), QStringLiteral("contents.html"));
    QCOMPARE(page().dir().dirName(), QStringLiteral("en"));
    // Closed so the help window does not outlive the test.
    f.window->commands().help.helpWindow()->close();
  }

  // At start-up the focus is on the page in front, so F1 opens the project page's topic.
  void helpAtStartUpShowsTheProjectPage() {
    ProgramFixture f;
    QVERIFY(f.window->Form_Load(f.environment()));
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    // Focus is on the project page's frame or inside it, which decides the topic that F1 shows.
    // The failure text names the focused widget.
    QVERIFY2(f.window->control(QStringLiteral("Tabframe_0"))->isAncestorOf(focus) ||
                 focus == f.window->control(QStringLiteral("Tabframe_0")),
             qPrintable(focus->objectName()));
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    QTRY_COMPARE(QFileInfo(f.window->commands().help.helpWindow()->currentPage()).fileName(),
                 QStringLiteral("topic-24.html"));
    f.window->commands().help.helpWindow()->close();
    // Opening help changes nothing in the project.
    QVERIFY(!f.state.Program.ProjectChanged);
  }

  void everyTopicHasAPageInBothLanguages() {
    // The topic numbers of the help, each of which must have a page in both languages.
    const int topics[] = {2,  10, 15, 18, 24, 25, 26, 27, 28, 30,
                          31, 37, 39, 43, 46, 51, 57, 68, 85};
    for (int language : {1, 2}) {
      const QString folder = HelpFolderFor(test::BuildProgramDir(), language);
      // Each language folder also holds a contents page.
      QVERIFY(QFileInfo::exists(HelpContentsFile(folder)));
      for (int topic : topics)
        QVERIFY2(QFileInfo::exists(HelpTopicFile(folder, topic)),
                 qPrintable(QString::number(topic)));
    }
  }

  void closingAsksAboutUnsavedWork() {
    LanguageFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // Only the report changed: no question.
    f.state.Program.ReportChanged = true;
    int stops = 0;
    // The run is reported as running, and each stop is counted instead of stopping a real run.
    f.window->run().setRunningCheck([] { return true; });
    f.window->run().setRunStopper([&] { ++stops; });
    // The changed process is what brings the question. The changed report alone would not.
    f.state.Program.ProcesChanged = true;
    // No means "do not close": close() returns false and the window stays.
    f.prompter.replyMessage(PromptAnswer::No);
    QVERIFY(!f.window->close());
    QVERIFY(f.window->isVisible());
    // The run is stopped once, before the question is asked.
    QCOMPARE(stops, 1); // the run is stopped before the question
    const auto asked = f.prompter.messages();
    QCOMPARE(int(asked.size()), 1);
    // Message40 under Caption15, with Yes and No.
    QCOMPARE(asked[0].text, QStringLiteral("NL Message40"));
    QCOMPARE(asked[0].title, QStringLiteral("NL Caption15"));
    QCOMPARE(asked[0].buttons, PromptButtons::YesNo);
    QVERIFY(f.state.Program.ProcesChanged);
    // Yes closes without saving, and the process flag was not cleared by the first close.
    f.prompter.replyMessage(PromptAnswer::Yes);
    QVERIFY(f.window->close());
    QVERIFY(f.prompter.problems().isEmpty());
  }

  // Remarks typed into their box without leaving it are unsaved work when the window is
  // closed: the question comes; No keeps the window and the text, which a save then writes;
  // Yes closes without saving anything.
  void remarksStillBeingTypedAreAskedAboutAtTheClose_data() {
    // True means the answer is Yes and the window closes. False means No and the window stays.
    QTest::addColumn<bool>("close");
    QTest::newRow("no, then save") << false;
    QTest::newRow("yes") << true;
  }
  void remarksStillBeingTypedAreAskedAboutAtTheClose() {
    QFETCH(bool, close);
    ProgramFixture f;
    QVERIFY(f.window->Form_Load(f.environment("MOPkel")));
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // The project file's bytes before typing, to show that the close writes nothing.
    const QString project = QString::fromStdString(f.state.Paths.ProjectFile);
    QFile file(project);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QVERIFY(!f.state.Program.ProjectChanged);
    auto *remarks = f.window->control<QLineEdit>(QStringLiteral("TextProject_3"));
    // A click gives the remarks box focus, and the typing goes at the end of the text that is
    // already there.
    QTest::mouseClick(remarks, Qt::LeftButton);
    QTRY_VERIFY(remarks->hasFocus());
    QTest::keyClick(remarks, Qt::Key_End);
    QTest::keyClicks(remarks, QStringLiteral(" a few words"));
    const std::string typed = f.state.Doc.Project.Remarks + " a few words";
    // Typed text reaches the state only when the box is left, so nothing is flagged yet.
    QVERIFY(!f.state.Program.ProjectChanged); // the box is not left

    f.prompter.replyMessage(close ? PromptAnswer::Yes : PromptAnswer::No);
    QCOMPARE(f.window->close(), close);
    QCOMPARE(int(f.prompter.messages().size()), 1);
    QCOMPARE(f.prompter.messages()[0].text,
             QString::fromStdString(f.state.Program.Lang.Message[40]));
    // The close took the typed text into the project and flagged it before asking, whatever the
    // answer.
    QVERIFY(f.state.Program.ProjectChanged);
    QCOMPARE(f.state.Doc.Project.Remarks, typed);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Neither answer saves: the file is unchanged.
    QCOMPARE(file.readAll(), before); // nothing is saved by the close
    file.close();
    if (close) return;

    // The save asks whether to replace the file, and Yes is given.
    f.prompter.replyMessage(PromptAnswer::Yes); // replace the project file
    f.window->commands().project.mnuOpslaan_Click();
    QVERIFY(!f.state.Program.ProjectChanged);
    AppState reread;
    // A fresh AppState reads the remark straight from the saved file. "leeg" is returned only if
    // the key is missing.
    QCOMPARE(ReadIniApi(reread, project.toStdString(), "Projectsettings", "Remarks", "leeg"),
             typed);
    QVERIFY(f.window->close()); // nothing unsaved: no question
    // Two messages in all, the close question and the save's replace question. The last close
    // asked nothing.
    QCOMPARE(int(f.prompter.messages().size()), 2);
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void closingDuringARunPausesItFirst() {
    LanguageFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // A run as the driver starts it: its state and the calculation chart's timer.
    f.state.Results.Run.TimerEnabled = true;
    f.state.Windows.Calc().SetCalcTimer(true, 0);
    f.state.Windows.Calc().EnableCalcSettings(false);
    auto *chart = f.window->control<MainChart>(QStringLiteral("TChart3"));
    QVERIFY(chart->timer().isEnabled());
    QVERIFY(f.window->run().running());
    // Changed calculation settings make the close ask, and No keeps the window.
    f.state.Program.CalcSettingsChanged = true;
    f.prompter.replyMessage(PromptAnswer::No);
    QVERIFY(!f.window->close());
    // Stopped before the question, kept as a paused run that can be resumed.
    QVERIFY(!f.state.Results.Run.TimerEnabled);
    QVERIFY(!chart->timer().isEnabled());
    QVERIFY(f.state.Program.CalcPaused);
    QVERIFY(f.window->control(QStringLiteral("frameInactive"))->isEnabled());
    // The calculate button shows Button40, the caption for a paused run.
    QCOMPARE(f.window->control<QPushButton>(QStringLiteral("CmdBerek_0"))->text(),
             QStringLiteral("NL Button40"));
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void closingWithOnlyTheReportChangedAsksNothing() {
    LanguageFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.state.Program.ReportChanged = true;
    // A changed report with final results is not unsaved work, so the close asks nothing.
    f.state.Program.ResultsFinal = true;
    QVERIFY(f.window->close());
    QVERIFY(f.prompter.messages().empty());
  }

  void windowInterfaceReachesTheWindow() {
    LanguageFixture f;
    WindowLinks &roles = f.state.Windows;
    // The window fills each of the roles in the state's window links when it is built.
    QVERIFY(roles.prompts && roles.frame && roles.product && roles.calc && roles.process &&
            roles.report);
    f.prompter.replyMessage(PromptAnswer::No);
    // Ask turns "\r\n" into "\n" and maps its icon and buttons onto the prompter's, and the answer
    // back again.
    QCOMPARE(roles.Prompt().Ask("Save?\r\nNow", "T", MsgIcon::Question, MsgButtons::YesNo),
             MsgAnswer::No);
    QCOMPARE(f.prompter.messages()[0].text, QStringLiteral("Save?\nNow"));
    QCOMPARE(f.prompter.messages()[0].icon, PromptIcon::Question);
    f.state.Program.ProductChanged = true;
    // SetStatus shows Label17 for a changed product.
    roles.Frame().SetStatus();
    QCOMPARE(f.window->control<QLabel>(QStringLiteral("ProductStatus"))->text(),
             QStringLiteral("NL Label17"));
    roles.Frame().HideLanguageMenuItem(1);
    QVERIFY(!f.window->action(QStringLiteral("mnuLang1"))->isVisible());
    // Ends the program at once: programEnded() turns true without a close.
    roles.Frame().EndProgramNow();
    QVERIFY(f.window->programEnded());
    // A window that goes away leaves the state without it.
    f.window.reset();
    QVERIFY(!roles.prompts && !roles.frame && !roles.product && !roles.calc && !roles.process &&
            !roles.report);
  }

  // The commands that open a product dialog from outside the product page reach their dialogs:
  // the database editor from the menu, the monitor points from the calculation page.
  void dialogsOpenedFromOutsideTheProductPage() {
    ProgramFixture f;
    QVERIFY(f.window->Form_Load(f.environment()));
    f.window->show();
    QString opened;
    // Runs inside the modal dialog's event loop. It records which dialog came up by its type and
    // rejects it, so the blocking call returns. With nothing modal it leaves opened empty, and the
    // compare after the call fails.
    auto closeModal = [&opened] {
      QWidget *modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (qobject_cast<ComponentDatabaseEditor *>(modal)) opened = QStringLiteral("database");
      if (qobject_cast<MonitorPointsDialog *>(modal)) opened = QStringLiteral("monitor");
      qobject_cast<QDialog *>(modal)->reject();
    };
    // Queued before the call, because the call blocks in the dialog's loop until the dialog is
    // rejected.
    QTimer::singleShot(0, closeModal);
    f.window->commands().settings.mnuCompdbase_Click();
    QCOMPARE(opened, QStringLiteral("database"));
    // Rejecting the database editor leaves the product unchanged.
    QVERIFY(!f.state.Program.ProductChanged);

    opened.clear();
    QTimer::singleShot(0, closeModal);
    // Calculation button 5 opens the monitor points dialog.
    f.window->pages().calc().CmdBerek_Click(5);
    QCOMPARE(opened, QStringLiteral("monitor"));
    QVERIFY(!f.state.Program.ProductChanged);
  }
};

// Creates the application and runs every private slot, each test after its _data rows.
QTEST_MAIN(ProgramTest)
#include "program_test.moc"
