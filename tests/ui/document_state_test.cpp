// The status bar, the project page and the project commands with their questions.
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "lang/language_file.h"
#include "tests/ui/program_fixture.h"

using namespace caldon;
using caldon::test::ProgramFixture;

namespace {

// A window on a fresh program state with numbered texts ("NL Label14") in language 1.
struct Fixture : ProgramFixture {
  // Writes a language file under the test root and reads language 1 from it, so labels read like
  // "NL Label14"; language 2 gives the "EN" texts. ProgramDir ends in a slash.
  Fixture() {
    test::WriteLanguageFile(root.path());
    state.Paths.ProgramDir = root.path().toStdString() + "/";
    state.Program.Language = 1;
    ReadLanguageFile(state);
    window->setTexts(LookupOf(state.Program.Lang));
  }
  QString panel(const char *name) { return window->control<QLabel>(QLatin1String(name))->text(); }
  // An unset property gives an invalid QVariant, whose toBool() is false, so a panel that never
  // got attention reads false.
  bool attention(const char *name) {
    return window->control<QLabel>(QLatin1String(name))->property("attention").toBool();
  }
  // A run as the driver keeps it: the calculation timer is on.
  void setRunning(bool running) { state.Results.Run.TimerEnabled = running; }
};

} // namespace

class DocumentStateTest : public QObject {
  Q_OBJECT
private slots:
  // Switching the language redraws every panel in the new texts and keeps the product panel's
  // changed text and attention.
  void statusPanelsTakeTheNewLanguage() {
    Fixture f;
    f.state.Program.ProductChanged = true;
    f.window->SetStatus();
    QCOMPARE(f.panel("ProductStatus"), QStringLiteral("NL Label17"));
    f.window->commands().settings.mnuLang_Click(2);
    QCOMPARE(f.state.Program.Language, 2);
    QCOMPARE(f.panel("ProjectStatus"), QStringLiteral("EN Label14"));
    QCOMPARE(f.panel("ProductStatus"), QStringLiteral("EN Label17"));
    QVERIFY(f.attention("ProductStatus"));
  }

  void statusPanelsFollowTheFlags_data() {
    // Saved and changed texts are consecutive numbers per panel: project 14 and 15, product 16 and
    // 17, process 18 and 19, settings 20 and 21.
    QTest::addColumn<int>("flag"); // 0 none, 1..4 the change flags
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("changedText");
    QTest::addColumn<QString>("savedText");
    QTest::newRow("project") << 1 << "ProjectStatus"
                             << "NL Label15"
                             << "NL Label14";
    QTest::newRow("product") << 2 << "ProductStatus"
                             << "NL Label17"
                             << "NL Label16";
    QTest::newRow("process") << 3 << "ProcesStatus"
                             << "NL Label19"
                             << "NL Label18";
    QTest::newRow("settings") << 4 << "BerekStatus"
                              << "NL Label21"
                              << "NL Label20";
  }
  void statusPanelsFollowTheFlags() {
    QFETCH(int, flag);
    QFETCH(QString, panel);
    QFETCH(QString, changedText);
    QFETCH(QString, savedText);
    Fixture f;
    // The order matches the flag column, so flag 2 sets ProductChanged through flags[1].
    bool *flags[] = {&f.state.Program.ProjectChanged, &f.state.Program.ProductChanged,
                     &f.state.Program.ProcesChanged, &f.state.Program.CalcSettingsChanged};
    // With every flag clear, the panel shows its saved text without attention.
    f.window->SetStatus();
    QCOMPARE(f.panel(panel.toLatin1()), savedText);
    QVERIFY(!f.attention(panel.toLatin1()));
    *flags[flag - 1] = true;
    f.window->SetStatus();
    QCOMPARE(f.panel(panel.toLatin1()), changedText);
    QVERIFY(f.attention(panel.toLatin1()));
    // The other panels stay as they were.
    const char *panels[] = {"ProjectStatus", "ProductStatus", "ProcesStatus", "BerekStatus"};
    // Only the panel of the raised flag gets attention; the other three must not.
    for (int i = 0; i < 4; ++i)
      if (i != flag - 1) QVERIFY(!f.attention(panels[i]));
  }

  void resultsPanelAndCalculateButton() {
    Fixture f;
    auto *calculate = f.window->control<QPushButton>(QStringLiteral("CmdBerek_0"));
    auto *progress = f.window->control<QProgressBar>(QStringLiteral("ProgrCalc"));
    // Nothing final: attention on the results panel, calculate, progress back at 0.
    progress->setValue(40);
    f.window->SetStatus();
    QCOMPARE(f.panel("Resultaten"), QStringLiteral("NL Label93"));
    QVERIFY(f.attention("Resultaten"));
    QCOMPARE(calculate->text(), QStringLiteral("NL Button23"));
    QCOMPARE(progress->value(), 0);
    // A paused run: resume, and the progress bar keeps its value.
    progress->setValue(40);
    // A pause turns the button into resume (Button40) and leaves the progress at 40.
    f.state.Program.CalcPaused = true;
    f.window->SetStatus();
    QCOMPARE(calculate->text(), QStringLiteral("NL Button40"));
    QCOMPARE(progress->value(), 40);
    // Final results clear the pause; the panel tells of them only while the run's results are
    // loaded (a report loaded from its file holds none).
    f.state.Program.ResultsFinal = true;
    // Final results with NrResults 0 still show Label93, but they already clear the pause.
    f.state.Results.NrResults = 0;
    f.window->SetStatus();
    QCOMPARE(f.panel("Resultaten"), QStringLiteral("NL Label93"));
    QVERIFY(!f.state.Program.CalcPaused);
    f.state.Program.CalcPaused = true;
    // With three results loaded, the panel shows Label94 without attention; the pause is cleared
    // again, and the button is back to calculate.
    f.state.Results.NrResults = 3;
    f.window->SetStatus();
    QCOMPARE(f.panel("Resultaten"), QStringLiteral("NL Label94"));
    QVERIFY(!f.attention("Resultaten"));
    QVERIFY(!f.state.Program.CalcPaused);
    QCOMPARE(calculate->text(), QStringLiteral("NL Button23"));
  }

  // The window is shown and waited on until active, because focus-out events that store a box
  // reach only an active window.
  void leavingAProjectBoxStoresItCleaned() {
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.state.Program.ResultsFinal = true;
    f.state.Program.CalcPaused = true;
    auto *description = f.window->control<QPlainTextEdit>(QStringLiteral("TextProject_1"));
    auto *editor = f.window->control<QLineEdit>(QStringLiteral("TextProject_2"));
    auto *remarks = f.window->control<QLineEdit>(QStringLiteral("TextProject_3"));
    // The expected values show each quote and line break becoming one space, and the ends trimmed:
    // "  Chilling \"fast\"\nline two \n" gives "Chilling  fast  line two". The remarks box keeps
    // its quotes.
    description->setPlainText(QStringLiteral("  Chilling \"fast\"\nline two \n"));
    editor->setText(QStringLiteral(" J. \"Jan\" Smit "));
    remarks->setText(QStringLiteral("keep \"quotes\""));
    // The user clicks into each box in turn: leaving one stores it.
    QTest::mouseClick(description->viewport(), Qt::LeftButton);
    QTRY_VERIFY(description->hasFocus());
    QTest::mouseClick(editor, Qt::LeftButton);
    // QTRY because the focus-out from the description is handled through the event loop after the
    // click on the editor.
    QTRY_COMPARE(QString::fromStdString(f.state.Doc.Project.Description),
                 QStringLiteral("Chilling  fast  line two"));
    QCOMPARE(description->toPlainText(), QStringLiteral("Chilling  fast  line two"));
    // Storing a box also marks the project changed, clears the final results and the pause, and
    // stamps a date that LblDatum shows.
    QVERIFY(f.state.Program.ProjectChanged);
    QVERIFY(!f.state.Program.ResultsFinal && !f.state.Program.CalcPaused);
    QVERIFY(!f.state.Doc.Project.Date.empty());
    QCOMPARE(f.window->control<QLabel>(QStringLiteral("LblDatum"))->text(),
             QString::fromStdString(f.state.Doc.Project.Date));
    QCOMPARE(f.panel("ProjectStatus"), QStringLiteral("NL Label15"));
    QTest::mouseClick(remarks, Qt::LeftButton);
    QTRY_COMPARE(QString::fromStdString(f.state.Doc.Project.Editor),
                 QStringLiteral("J.  Jan  Smit"));
    QCOMPARE(editor->text(), QStringLiteral("J.  Jan  Smit"));
    // Clicking back into the description leaves the remarks box, which stores it.
    QTest::mouseClick(description->viewport(), Qt::LeftButton);
    QTRY_COMPARE(QString::fromStdString(f.state.Doc.Project.Remarks),
                 QStringLiteral("keep \"quotes\""));
  }

  // The user tabs into a box and out again without typing: the box was left, the project is
  // marked changed.
  void tabbingThroughWithoutTypingMarksTheProjectChanged() {
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.state.Program.ResultsFinal = true;
    auto *editor = f.window->control<QLineEdit>(QStringLiteral("TextProject_2"));
    auto *remarks = f.window->control<QLineEdit>(QStringLiteral("TextProject_3"));
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    // Tabbing out of the editor, and then out of the remarks, counts as leaving the boxes even
    // though nothing was typed.
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_VERIFY(remarks->hasFocus());
    QTest::keyClick(remarks, Qt::Key_Tab);
    QTRY_VERIFY(f.state.Program.ProjectChanged);
    QVERIFY(!f.state.Program.ResultsFinal);
  }

  // Clicking from tab to tab moves the focus into the project boxes and out again on its own:
  // the user left no box, and the project stays unchanged.
  void clickingFromTabToTabChangesNothing() {
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.state.Program.ResultsFinal = true;
    auto *tabs = f.window->control<QTabWidget>(QStringLiteral("SSTab1"));
    QTabBar *bar = tabs->tabBar();
    // Start in a project box, as after the user's last edit was stored.
    f.window->control(QStringLiteral("TextProject_1"))->setFocus();
    // Visits each other page and comes back to the project page each time, so the focus enters and
    // leaves the project boxes repeatedly.
    for (int page : {1, 0, 2, 0, 3, 0}) {
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
      QTRY_COMPARE(tabs->currentIndex(), page);
    }
    // Gives any deferred focus handling time to run before checking that nothing was stored or
    // dated.
    QTest::qWait(50);
    QVERIFY(!f.state.Program.ProjectChanged);
    QVERIFY(f.state.Program.ResultsFinal);
    QVERIFY(f.state.Doc.Project.Date.empty());
  }

  void reportTablesBoxesGoTogether() {
    Fixture f;
    auto *project = f.window->control<QCheckBox>(QStringLiteral("ChkTabelReport_0"));
    auto *report = f.window->control<QCheckBox>(QStringLiteral("ChkTabelReport_1"));
    f.window->SetStatus();
    // Either checkbox drives the other and ReportTables. The project stays unchanged, and its
    // panel keeps the saved text (Label14).
    report->click();
    QVERIFY(project->isChecked() && report->isChecked());
    QVERIFY(f.state.Doc.Project.ReportTables);
    project->click();
    QVERIFY(!project->isChecked() && !report->isChecked());
    QVERIFY(!f.state.Doc.Project.ReportTables);
    QVERIFY(!f.state.Program.ProjectChanged);
    QCOMPARE(f.panel("ProjectStatus"), QStringLiteral("NL Label14"));
  }

  void overviewRowsGrowToHoldALongDescription() {
    Fixture f;
    auto label = [&](int n) {
      return f.window->control<QLabel>(QStringLiteral("LblGlblProject_%1").arg(n));
    };
    f.state.Doc.Product.ProdDescript = "Blok";
    // The short description sets the baseline geometry of the description row, of the rows below
    // it (labels 9 and 7) and of the row above it (label 4).
    f.window->pages().FillProjectForm();
    const QRect shortDescription = label(8)->geometry();
    const QRect shortGeometry = label(9)->geometry();
    const QRect shortDate = label(7)->geometry();
    const QRect projectName = label(4)->geometry();

    f.state.Doc.Product.ProdDescript =
        "Plak mager rundvlees 12 x 8 x 3 cm op een schaal (kwart, symmetrisch)";
    f.window->pages().FillProjectForm();
    const QRect grown = label(8)->geometry();
    // The whole description has room, and what lies below it moved down, in order.
    QVERIFY(grown.height() >= label(8)->heightForWidth(grown.width()));
    QVERIFY(grown.height() > shortDescription.height());
    QVERIFY(label(9)->geometry().top() >= grown.bottom());
    // Label 7 moves down as well, so it lies below the description despite its lower number.
    QVERIFY(label(7)->geometry().top() > shortDate.top());
    QCOMPARE(label(4)->geometry(), projectName); // rows above it stay

    // A short text again puts every row back in its place.
    f.state.Doc.Product.ProdDescript = "Blok";
    f.window->pages().FillProjectForm();
    // Every row returns to exactly its earlier geometry, not just a similar one.
    QCOMPARE(label(8)->geometry(), shortDescription);
    QCOMPARE(label(9)->geometry(), shortGeometry);
    QCOMPARE(label(7)->geometry(), shortDate);
  }

  void projectPageShowsTheRecord() {
    Fixture f;
    f.state.Doc.Project.Name = "Cooling.kel";
    f.state.Doc.Project.ReportName = "Cooling.rtf";
    f.state.Doc.Project.ProductName = "Ham.pdx";
    f.state.Doc.Project.ReportTables = true;
    f.state.Doc.Product.NrElements = 12;
    f.state.Doc.Product.NrLayers = 3;
    f.state.Paths.Datapath = "/data/KORkel Data/";
    f.window->pages().FillProjectForm();
    auto text = [&](const char *name) {
      return f.window->control<QLabel>(QLatin1String(name))->text();
    };
    QCOMPARE(text("LblNaam"), QStringLiteral("Cooling.kel"));
    QCOMPARE(text("LblGlblProject_5"), QStringLiteral("Ham.pdx"));
    // The folder may break into lines after its separators.
    QCOMPARE(text("LblDatapad").remove(QChar(0x200B)), QStringLiteral("/data/KORkel Data/"));
    // Element and layer counts each come before their label text, one per line.
    QCOMPARE(text("LblGlblProject_10"), QStringLiteral("12 NL Label66\n3 NL Label67"));
    // Without final results the report is named by the texts, without a date.
    QCOMPARE(text("LblReport"), QStringLiteral("NL Label88"));
    QCOMPARE(text("LblGlblProject_15"), QStringLiteral("NL Label93"));
    QVERIFY(text("LblFiledate_1").isEmpty());
    // This field shows the literal text Nonexisting, not a numbered text.
    QCOMPARE(text("LblFiledate_0"), QStringLiteral("Nonexisting"));
    QVERIFY(f.window->control<QCheckBox>(QStringLiteral("ChkTabelReport_1"))->isChecked());
    f.state.Program.ResultsFinal = true;
    // With final results, the report's own name appears, and its date field shows Nonexisting like
    // the project file's.
    f.window->pages().FillProjectForm();
    QCOMPARE(text("LblReport"), QStringLiteral("Cooling.rtf"));
    QCOMPARE(text("LblFiledate_1"), QStringLiteral("Nonexisting"));
    // Filling the form never marks the project changed.
    QVERIFY(!f.state.Program.ProjectChanged);
  }

  void projectPageButtonsShowThePages() {
    Fixture f;
    auto *tabs = f.window->control<QTabWidget>(QStringLiteral("SSTab1"));
    const std::pair<int, int> buttons[] = {{5, 1}, {6, 2}, {7, 3}};
    for (const auto &[button, page] : buttons) {
      // These are the real buttons on the window; clicking them selects the matching tab of
      // SSTab1.
      f.window->control<QPushButton>(QStringLiteral("CmdProject_%1").arg(button))->click();
      QCOMPARE(tabs->currentIndex(), page);
    }
  }

  // New and Open ask whenever any part of the project has unsaved changes.
  void unsavedWorkIsAskedAbout_data() {
    QTest::addColumn<int>("flag");
    QTest::newRow("project") << 1;
    QTest::newRow("product") << 2;
    QTest::newRow("process") << 3;
    QTest::newRow("settings") << 4;
  }
  void unsavedWorkIsAskedAbout() {
    QFETCH(int, flag);
    // Each flag is checked for both New and Open, each time with a fresh fixture, so neither the
    // flags nor the prompter's script carry over.
    for (bool open : {false, true}) {
      Fixture f;
      bool *flags[] = {&f.state.Program.ProjectChanged, &f.state.Program.ProductChanged,
                       &f.state.Program.ProcesChanged, &f.state.Program.CalcSettingsChanged};
      *flags[flag - 1] = true;
      f.state.Doc.Project.Name = "Ham.kel";
      // Yes, then Cancel in the save dialog: the work stays and the command stops.
      f.prompter.replyMessage(PromptAnswer::Yes);
      f.prompter.replyFile(std::nullopt);
      // Both commands return false when they stop, leaving the name and the raised flag as they
      // were.
      QVERIFY(!(open ? f.window->commands().project.OpenProject(QString())
                     : f.window->commands().project.NewProject()));
      QCOMPARE(QString::fromStdString(f.state.Doc.Project.Name), QStringLiteral("Ham.kel"));
      QVERIFY(*flags[flag - 1]);
      QVERIFY2(f.prompter.problems().isEmpty(), qPrintable(f.prompter.problems().join(", ")));
      const auto asked = f.prompter.messages();
      QCOMPARE(int(asked.size()), 1);
      // Open's question names the current project; New's does not. Their titles differ as well:
      // Button7 for Open and Button6 for New.
      QCOMPARE(asked[0].text,
               open ? QStringLiteral("NL Message29 Ham.kel") : QStringLiteral("NL Message29"));
      QCOMPARE(asked[0].title, open ? QStringLiteral("NL Button7") : QStringLiteral("NL Button6"));
      QCOMPARE(asked[0].icon, PromptIcon::Warning);
      QCOMPARE(asked[0].buttons, PromptButtons::YesNo);
    }
  }

  // No drops the changes. The name and file path are cleared and the product flag falls, but the
  // new project itself starts marked changed (Label15).
  void answeringNoDropsTheChanges() {
    Fixture f;
    f.state.Program.ProductChanged = true;
    f.state.Doc.Project.Name = "Ham.kel";
    f.state.Paths.ProjectFile = "/somewhere/Ham.kel";
    f.prompter.replyMessage(PromptAnswer::No);
    QVERIFY(f.window->commands().project.NewProject());
    QVERIFY(f.state.Doc.Project.Name.empty());
    QVERIFY(f.state.Paths.ProjectFile.empty());
    QVERIFY(f.state.Program.ProjectChanged);
    QVERIFY(!f.state.Program.ProductChanged);
    QCOMPARE(f.panel("ProjectStatus"), QStringLiteral("NL Label15"));
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void nothingChangedAsksNothing() {
    for (bool open : {false, true}) {
      Fixture f;
      // The report's change flag alone never causes the question.
      f.state.Program.ReportChanged = true; // the report is not asked about
      if (open) {
        // With nothing unsaved, Open goes straight to the file dialog; Cancel there makes it
        // return false.
        f.prompter.replyFile(std::nullopt); // Cancel in the open dialog
        QVERIFY(!f.window->commands().project.OpenProject(QString()));
      } else {
        QVERIFY(f.window->commands().project.NewProject());
      }
      QVERIFY(f.prompter.messages().empty());
      QVERIFY(f.prompter.problems().isEmpty());
    }
  }

  void openDialogAndCancel() {
    Fixture f;
    f.state.Paths.Datapath = "/data/KORkel Data/";
    f.state.Doc.Project.Name = "Ham.kel";
    f.prompter.replyFile(std::nullopt);
    QVERIFY(!f.window->commands().project.OpenProject(QString()));
    const auto &call = f.prompter.calls().front();
    QCOMPARE(call.kind, test::ScriptedPrompter::Kind::OpenFile);
    QCOMPARE(call.title, QStringLiteral("NL Button7"));
    QCOMPARE(call.file.folder, QStringLiteral("/data/KORkel Data/"));
    // The filter is a description and a pattern, separated by a pipe.
    QCOMPARE(call.file.filter, QStringLiteral("Caldon project (*.kel)|*.kel"));
    QCOMPARE(QString::fromStdString(f.state.Doc.Project.Name), QStringLiteral("Ham.kel"));
  }

  void saveOfANewProjectGoesThroughSaveAs() {
    Fixture f;
    f.state.Paths.Datapath = f.folder("data").toStdString() + "/";
    // The data folder gets its four subfolders before the save.
    for (const char *part : {"data/Product", "data/Proces", "data/Calc", "data/Report"})
      QDir().mkpath(f.folder(part));
    f.state.Doc.Project.ProcesName = "ham.prx";
    f.state.Doc.Project.SettingsName = "ham.cax";
    f.state.Paths.ProcesFile = f.folder("data/Proces/ham.prx").toStdString();
    f.state.Paths.SettingsFile = f.folder("data/Calc/ham.cax").toStdString();
    f.state.Program.ProjectChanged = true;
    f.state.Program.ResultsFinal = true;
    // A name typed without extension gets the project extension.
    f.prompter.replyFile(f.folder("data/Test"));
    // ProjectFile is empty, so Save opens the save-as dialog with no file name and with overwrite
    // confirmation.
    f.window->commands().project.mnuOpslaan_Click();
    const auto &call = f.prompter.calls().front();
    QCOMPARE(call.kind, test::ScriptedPrompter::Kind::SaveFile);
    QCOMPARE(call.title, QStringLiteral("NL Button8"));
    QVERIFY(call.file.fileName.isEmpty());
    // The same name for project files as the open dialog gives.
    QCOMPARE(call.file.filter, QStringLiteral("Caldon project (*.kel)|*.kel"));
    QVERIFY(call.file.confirmOverwrite);
    QCOMPARE(QString::fromStdString(f.state.Doc.Project.Name), QStringLiteral("Test.kel"));
    QCOMPARE(QString::fromStdString(f.state.Paths.ProjectFile), f.folder("data/Test.kel"));
    QVERIFY(!f.state.Program.ProjectChanged);
    QVERIFY(QFileInfo::exists(f.folder("data/Test.kel")));
    // The results panel shows Label93, the text shown when no results are loaded.
    QCOMPARE(f.panel("Resultaten"), QStringLiteral("NL Label93"));
    QCOMPARE(f.panel("ProjectStatus"), QStringLiteral("NL Label14"));
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void saveOverAnExistingFileAsksFirst() {
    Fixture f;
    const QString path = f.folder("Ham.kel");
    // Opening for writing creates the file empty, so the save meets an existing file.
    QFile(path).open(QIODevice::WriteOnly);
    f.state.Paths.ProjectFile = path.toStdString();
    f.state.Program.ProjectChanged = true;
    f.prompter.replyMessage(PromptAnswer::No);
    f.window->commands().project.mnuOpslaan_Click();
    const auto asked = f.prompter.messages();
    QCOMPARE(int(asked.size()), 1);
    // The question joins Message1, the path and, on a new line, Message3. No stops the save, so
    // the project stays changed.
    QCOMPARE(asked[0].text, QStringLiteral("NL Message1%1\nNL Message3").arg(path));
    QCOMPARE(asked[0].title, QStringLiteral("NL Button8"));
    QVERIFY(f.state.Program.ProjectChanged);
  }

  void aFailedSaveLeavesTheProjectChanged() {
    Fixture f;
    f.state.Paths.Datapath = f.folder("data").toStdString() + "/";
    f.state.Doc.Project.ProcesName = "ham.prx";
    f.state.Doc.Project.SettingsName = "ham.cax";
    f.state.Paths.ProjectFile = f.folder("missing/folder/Ham.kel").toStdString();
    f.state.Program.ProjectChanged = true;
    // The status is drawn first, so the panel already shows the changed text before the failed
    // save.
    f.window->SetStatus();
    // The target folder does not exist: the only message is Message27 with Ok alone, and the
    // project stays changed.
    f.window->commands().project.mnuOpslaan_Click();
    // Said why before any question: the file's folder does not exist.
    const auto shown = f.prompter.messages();
    QCOMPARE(int(shown.size()), 1);
    QVERIFY(shown[0].text.startsWith(QStringLiteral("NL Message27")));
    QCOMPARE(shown[0].buttons, PromptButtons::Ok);
    QVERIFY(f.state.Program.ProjectChanged);
    QCOMPARE(f.panel("ProjectStatus"), QStringLiteral("NL Label15"));
  }

  void projectCommandsWaitForARunningCalculation() {
    Fixture f;
    // Only the timer flag is set; the commands treat that as a running calculation.
    f.setRunning(true);
    f.state.Program.ProjectChanged = true;
    f.state.Doc.Project.Name = "Ham.kel";
    QVERIFY(!f.window->commands().project.NewProject());
    QVERIFY(!f.window->commands().project.OpenProject(QString()));
    f.window->commands().project.mnuOpslaan_Click();
    f.window->commands().project.mnuOpslaanAls_Click();
    f.window->commands().project.CmdProject_Click(4);
    f.window->commands().settings.mnuEdition_Click(2);
    const auto shown = f.prompter.messages();
    // Each of the six commands refuses with Message63 and Ok. The project name and the default
    // edition stay untouched.
    QCOMPARE(int(shown.size()), 6);
    for (const auto &m : shown) {
      QCOMPARE(m.text, QStringLiteral("NL Message63"));
      QCOMPARE(m.buttons, PromptButtons::Ok);
    }
    QCOMPARE(QString::fromStdString(f.state.Doc.Project.Name), QStringLiteral("Ham.kel"));
    QCOMPARE(QString::fromStdString(f.state.Program.Edition), QStringLiteral("KORkel"));
    QVERIFY(f.prompter.problems().isEmpty());
  }
};

QTEST_MAIN(DocumentStateTest)
#include "document_state_test.moc"
