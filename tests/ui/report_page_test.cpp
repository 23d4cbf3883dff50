// The report page: rebuild, open, save, save as and print with the scripted prompter, the
// report of a whole run shown in the page, saved, opened and saved again.
#include <QtTest>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "calc/calc_driver.h"
#include "model/paths.h"
#include "report/rtf_reader.h"
#include "report/rtf_writer.h"
#include "tests/ui/program_fixture.h"
#include "ui/calc/calculation_page.h"
#include "ui/graphs/graphs_page.h"
#include "ui/kit/page_tabs.h"
#include "ui/main/main_pages.h"
#include "ui/main/overview_panel.h"
#include "ui/main/project_page.h"
#include "ui/process/process_page.h"
#include "ui/report/report_page.h"

using namespace caldon;
using caldon::test::ProgramFixture;

namespace {

QByteArray FileBytes(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

ReportDocument ReadReport(const QString &path) {
  ReportDocument doc;
  const QByteArray bytes = FileBytes(path);
  if (ReadRtf(std::string_view(bytes.constData(), std::size_t(bytes.size())), doc) !=
      RtfReadError::None)
    doc.Clear();
  return doc;
}

std::vector<ReportPicture> PicturesOf(const ReportDocument &doc) {
  std::vector<ReportPicture> pictures;
  for (const ReportBlock &b : doc.Blocks())
    if (b.kind == ReportBlock::Kind::Picture) pictures.push_back(b.picture);
  return pictures;
}

// The pages of a PDF file, counted by their page objects.
int PdfPages(const QString &path) {
  const QByteArray pdf = FileBytes(path);
  if (!pdf.startsWith("%PDF")) return 0;
  return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page>>") + pdf.count("/Type /Page ") +
             pdf.count("/Type/Page\n") + pdf.count("/Type/Page/") + pdf.count("/Type/Page>>"));
}

int ShownImages(const QTextDocument &text) {
  int n = 0;
  for (QTextBlock b = text.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) n += it.fragment().length();
  // Tables hold no pictures in a report; blocks inside them are visited above all the same.
  return n;
}

// The first program start of an edition in a fresh folder, with the shipped texts and data;
// the window is shown, so that the report holds its input section.
struct Fixture : ProgramFixture {
  bool start(const std::string &edition = "KORkel") {
    if (!window->Form_Load(environment(edition))) return false;
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
  }
  ReportPage &page() { return window->pages().report(); }
  // The report as the user sees it: the text box filled as it is when shown.
  QTextEdit &edit() { return page().shownReport(); }
  QTabWidget &tabs() { return *window->control<QTabWidget>(QStringLiteral("SSTab1")); }
  QString reportFile(const QString &name) const {
    return QString::fromStdString(ReportPathFor(state.Paths.Datapath, name.toStdString()));
  }
  const LanguageTables &texts() const { return state.Program.Lang; }
  QString message(int n) const { return QString::fromStdString(texts().Message[n]); }
  // Types a text at the start of the shown report, as the user does.
  void type(const QString &text) {
    QTextCursor c(edit().document());
    c.movePosition(QTextCursor::Start);
    c.insertText(text);
  }
  QString firstMessage() const {
    const auto shown = prompter.messages();
    return shown.empty() ? QString() : shown.front().text;
  }
  bool clean() const { return prompter.problems().isEmpty(); }
  QString problems() const { return prompter.problems().join(QStringLiteral("; ")); }
  // Runs the project's calculation to its end, as the calculation page does; the driver stays
  // for the rest of the test.
  bool runToEnd() {
    driver = std::make_unique<CalcDriver>(state);
    if (!driver->Start()) return false;
    for (int ticks = 0; driver->Running() && ticks < 1'000'000; ++ticks) driver->Tick();
    return !driver->Running();
  }
  std::unique_ptr<CalcDriver> driver;
};

} // namespace

class ReportPageTest : public QObject {
  Q_OBJECT
private slots:
  void rebuildShowsTheInputAndKeepsThePageInFront() {
    Fixture f;
    QVERIFY(f.start());
    f.tabs().setCurrentIndex(2);
    f.page().CmdResult[0]->click();
    QCOMPARE(f.tabs().currentIndex(), 2);
    const QString text = f.edit().toPlainText();
    QVERIFY(text.startsWith(QLatin1Char('\n'))); // the report's first line is empty
    // Without results the product's overview is pictured, the map is not; no placeholder shows.
    QVERIFY(!text.contains(QStringLiteral("[Wiregraph]")));
    QVERIFY(!text.contains(QStringLiteral("[Anigraph]")));
    QCOMPARE(PicturesOf(f.page().builder().Document()).size(), std::size_t(1));
    QCOMPARE(ShownImages(*f.edit().document()), 1);
    QVERIFY(text.contains(QString::fromStdString(f.state.Doc.Project.Name)));
    QVERIFY(!f.state.Program.ReportChanged && !f.state.Program.ResultsFinal);
    QCOMPARE(f.window->control<QLabel>(QStringLiteral("LblReport"))->text(),
             QStringLiteral("Default.rtf"));
    QVERIFY(f.prompter.messages().empty());
    QVERIFY2(f.clean(), qPrintable(f.problems()));
  }

  // The soil edition in English: after a run another process is opened, which drops the
  // results, and the report is rebuilt: the input with the product's overview, without the map
  // the run left (the report tells of the new process), and no placeholder shows.
  void aRebuildAfterAnotherProcessShowsNoPlaceholder() {
    Fixture f;
    QVERIFY(f.start("KIMRAkel"));
    f.window->commands().settings.mnuLang_Click(2);
    f.tabs().setCurrentIndex(3);
    QVERIFY(f.runToEnd());
    QVERIFY(f.state.Program.ResultsFinal);
    f.prompter.replyFile(QDir(QString::fromStdString(f.state.Paths.Datapath))
                             .filePath(QStringLiteral("Proces/default.prx")));
    QVERIFY(f.window->pages().process().OpenProces(false));
    QVERIFY(!f.state.Program.ResultsFinal);
    f.page().CmdResult[0]->click();
    f.tabs().setCurrentIndex(TabIndex(PageTab::Report));
    const QString text = f.edit().toPlainText();
    for (const char *placeholder : {"[Wiregraph]", "[Anigraph]", "[Tgraph]", "[MonXgraph]"})
      QVERIFY2(!text.contains(QLatin1String(placeholder)), placeholder);
    QCOMPARE(PicturesOf(f.page().builder().Document()).size(), std::size_t(1));
    QCOMPARE(ShownImages(*f.edit().document()), 1);
    QVERIFY2(f.clean(), qPrintable(f.problems()));
  }

  // "Save it first?" is asked only about a report the user typed in since it was last built
  // or saved; showing, building and saving a report are no edits.
  void onlyTheUsersEditsAreAskedAbout() {
    Fixture f;
    QVERIFY(f.start());
    f.page().NewReport();
    f.page().NewReport();
    QVERIFY(f.prompter.messages().empty());
    QVERIFY(!f.state.Program.ReportChanged);

    f.type(QStringLiteral("a note"));
    QVERIFY(f.state.Program.ReportChanged);
    f.prompter.replyMessage(PromptAnswer::No);
    f.page().NewReport();
    QCOMPARE(f.prompter.messages().size(), std::size_t(1));
    QCOMPARE(f.prompter.messages()[0].text, f.message(49));
    QCOMPARE(f.prompter.messages()[0].buttons, PromptButtons::YesNo);
    QVERIFY(!f.edit().toPlainText().contains(QStringLiteral("a note")));
    QVERIFY(!f.state.Program.ReportChanged);

    f.type(QStringLiteral("another note"));
    f.page().CmdResult[2]->click(); // saved
    QVERIFY(!f.state.Program.ReportChanged);
    f.page().NewReport();
    QCOMPARE(f.prompter.messages().size(), std::size_t(1));
    QVERIFY2(f.clean(), qPrintable(f.problems()));
  }

  // A report built while its page is hidden goes into the text box when the page is shown; an
  // unedited report the page let go of comes back at the place the user left, an edited one
  // is kept as it was typed.
  void aHiddenReportIsShownWhenThePageIs() {
    Fixture f;
    QVERIFY(f.start());
    f.tabs().setCurrentIndex(2);
    f.page().NewReport();
    QVERIFY(f.page().rtfReport->toPlainText().isEmpty()); // not filled while hidden
    f.tabs().setCurrentIndex(TabIndex(PageTab::Report));
    const QString shown = f.page().rtfReport->toPlainText();
    QVERIFY(shown.contains(QString::fromStdString(f.state.Doc.Project.Name)));
    QCOMPARE(f.page().rtfReport->textCursor().position(), 0);

    QTextCursor place(f.page().rtfReport->document());
    place.setPosition(int(shown.size() / 2));
    f.page().rtfReport->setTextCursor(place);
    QScrollBar *bar = f.page().rtfReport->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();
    f.tabs().setCurrentIndex(2);
    f.tabs().setCurrentIndex(TabIndex(PageTab::Report));
    QCOMPARE(f.page().rtfReport->toPlainText(), shown);
    QCOMPARE(f.page().rtfReport->textCursor().position(), int(shown.size() / 2));
    QCOMPARE(bar->value(), scrolled);

    f.type(QStringLiteral("kept "));
    f.tabs().setCurrentIndex(2);
    f.tabs().setCurrentIndex(TabIndex(PageTab::Report));
    QVERIFY(f.page().rtfReport->toPlainText().startsWith(QStringLiteral("kept ")));
    QVERIFY(f.state.Program.ReportChanged);
    QVERIFY2(f.clean(), qPrintable(f.problems()));
  }

  // A long report is laid out at the width left beside its scroll bar; a report that fits in
  // the box shows no scroll bar and takes the whole width.
  void theScrollBarComesWithALongReportOnly() {
    Fixture f;
    QVERIFY(f.start());
    f.tabs().setCurrentIndex(TabIndex(PageTab::Report));
    QTextEdit &box = *f.page().rtfReport;
    f.page().NewReport(); // the input section: longer than the box
    QVERIFY(box.verticalScrollBar()->isVisible());
    QCOMPARE(qRound(box.document()->pageSize().width()), box.viewport()->width());

    ReportDocument shortOne;
    shortOne.AddReportLine("one line");
    const QString file = f.reportFile(QStringLiteral("short.rtf"));
    {
      std::ofstream out(file.toStdString(), std::ios::binary);
      out << WriteRtf(shortOne);
    }
    QVERIFY(f.page().LoadReport(file.toStdString()));
    QVERIFY(box.toPlainText().contains(QStringLiteral("one line")));
    QVERIFY(!box.verticalScrollBar()->isVisible());
    QCOMPARE(box.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(qRound(box.document()->pageSize().width()), box.viewport()->width());
    QVERIFY2(f.clean(), qPrintable(f.problems()));
  }

  void saveWritesWhatIsShownAndAsksBeforeReplacing() {
    Fixture f;
    QVERIFY(f.start());
    f.page().NewReport();
    f.type(QStringLiteral("my first note"));
    const QString file = f.reportFile(QStringLiteral("Default.rtf"));
    QVERIFY(!QFile::exists(file));
    f.page().CmdResult[2]->click();
    QVERIFY(f.prompter.messages().empty());
    QCOMPARE(QString::fromStdString(ReportDocument(ReadReport(file)).Lines()[0]),
             QStringLiteral("my first note"));
    const QByteArray project = FileBytes(QString::fromStdString(f.state.Paths.ProjectFile));
    QVERIFY(project.contains("ReportName=Default.rtf"));

    // The file exists now: No keeps it as it was, Yes replaces it.
    const QByteArray first = FileBytes(file);
    f.type(QStringLiteral("second "));
    f.prompter.replyMessage(PromptAnswer::No);
    f.page().CmdResult[2]->click();
    QCOMPARE(f.prompter.messages().size(), std::size_t(1));
    QCOMPARE(f.prompter.messages()[0].text,
             f.message(1) + file + QStringLiteral("\n") + f.message(3));
    QCOMPARE(FileBytes(file), first);
    f.prompter.replyMessage(PromptAnswer::Yes);
    f.page().CmdResult[2]->click();
    QCOMPARE(QString::fromStdString(ReadReport(file).Lines()[0]),
             QStringLiteral("second my first note"));
    QVERIFY(!f.state.Program.ReportChanged); // saved: no unsaved edits
    QVERIFY2(f.clean(), qPrintable(f.problems()));
  }

  void saveAsKeepsOnlyTheNameInTheReportFolder() {
    Fixture f;
    QVERIFY(f.start());
    f.page().NewReport();
    f.state.Program.ReportChanged = true;
    // Cancel: nothing is written and nothing changes.
    f.prompter.replyFile(std::nullopt);
    f.page().CmdResult[3]->click();
    QCOMPARE(f.state.Doc.Project.ReportName, std::string("Default.rtf"));
    QVERIFY(!QFile::exists(f.reportFile(QStringLiteral("Default.rtf"))));

    f.prompter.replyFile(f.folder("elsewhere/Other.rtf"));
    f.prompter.replyMessage(PromptAnswer::Ok);
    f.page().CmdResult[3]->click();
    // The dialog, then the note that tells where the report went.
    const auto &calls = f.prompter.calls();
    QVERIFY(calls.size() >= 2);
    const auto &request = calls[calls.size() - 2].file;
    QCOMPARE(calls[calls.size() - 2].kind, test::ScriptedPrompter::Kind::SaveFile);
    QCOMPARE(calls.back().kind, test::ScriptedPrompter::Kind::Message);
    QVERIFY2(calls.back().text.endsWith(f.reportFile(QStringLiteral("Other.rtf"))),
             qPrintable(calls.back().text));
    QCOMPARE(request.fileName, QStringLiteral("Default.rtf"));
    QCOMPARE(QDir(request.folder).dirName(), QStringLiteral("Report"));
    QVERIFY(QFile::exists(f.reportFile(QStringLiteral("Other.rtf"))));
    QVERIFY(!QFile::exists(f.folder("elsewhere/Other.rtf")));
    QCOMPARE(f.state.Doc.Project.ReportName, std::string("Other.rtf"));
    QCOMPARE(f.window->control<QLabel>(QStringLiteral("LblReport"))->text(),
             QStringLiteral("Other.rtf"));
    QCOMPARE(f.window->pages().overview().LblGlblProject[15]->text(), QStringLiteral("Other.rtf"));
    // The project page dates the file just written, as it stands on the disk.
    QCOMPARE(f.window->control<QLabel>(QStringLiteral("LblFiledate_1"))->text(),
             QString::fromStdString(
                 FileDateText(f.reportFile(QStringLiteral("Other.rtf")).toStdString())));
    QVERIFY(f.window->control<QLabel>(QStringLiteral("LblFiledate_1"))->text() !=
            QStringLiteral("Nonexisting"));
    QVERIFY(FileBytes(QString::fromStdString(f.state.Paths.ProjectFile))
                .contains("ReportName=Other.rtf"));
    QVERIFY(!f.state.Program.ReportChanged); // saved: no unsaved edits
    QVERIFY2(f.clean(), qPrintable(f.problems()));
  }

  // A report file in the report folder that is a link to a file outside the data folder: the
  // save is refused with its message before the question whether to replace the file, and
  // the outside file is left as it was.
  void aSaveThroughALinkOutIsRefusedBeforeAnyQuestion() {
    Fixture f;
    QVERIFY(f.start());
    f.page().NewReport();
    const QString outside = f.folder("outside.rtf");
    QFile file(outside);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("outside");
    file.close();
    const QString link = f.reportFile(QStringLiteral("Default.rtf"));
    QVERIFY(QFile::link(outside, link));
    const QByteArray project = FileBytes(QString::fromStdString(f.state.Paths.ProjectFile));
    f.prompter.replyMessage(PromptAnswer::Yes); // would replace the file, were it asked
    f.page().CmdResult[2]->click();
    const auto shown = f.prompter.messages();
    QCOMPARE(int(shown.size()), 1);
    QVERIFY2(shown[0].text.startsWith(f.message(27) + link), qPrintable(shown[0].text));
    QCOMPARE(shown[0].buttons, PromptButtons::Ok);
    QCOMPARE(FileBytes(outside), QByteArray("outside"));
    QCOMPARE(FileBytes(QString::fromStdString(f.state.Paths.ProjectFile)), project);
    f.prompter.clear();
  }

  // After a run the user saves the report under a name of its own, then the project under a
  // new name: the project's save writes its own report again without asking about it.
  void aProjectSaveAsAsksNothingAboutItsOwnReport() {
    Fixture f;
    QVERIFY(f.start());
    f.tabs().setCurrentIndex(3);
    QVERIFY(f.runToEnd());
    QVERIFY(f.state.Program.ResultsFinal);
    QVERIFY2(f.prompter.messages().empty(), qPrintable(f.firstMessage()));

    const QString own = f.reportFile(QStringLiteral("Walk.rtf"));
    f.prompter.replyFile(own);
    f.page().CmdResult[3]->click();
    QVERIFY(QFile::exists(own));
    f.type(QStringLiteral("Seen. "));
    const QString project =
        QDir(QString::fromStdString(f.state.Paths.Datapath)).filePath(QStringLiteral("Walk.kel"));
    f.prompter.replyFile(project);
    f.window->commands().project.mnuOpslaanAls_Click();
    QVERIFY(QFile::exists(project));
    QVERIFY2(f.prompter.messages().empty(), qPrintable(f.firstMessage()));
    QCOMPARE(ReadReport(own).Lines()[0], std::string("Seen. "));
    QVERIFY(FileBytes(project).contains("ReportName=Walk.rtf"));
    QVERIFY2(f.clean(), qPrintable(f.problems()));
  }

  // After a run the report is saved under a name of its own; the project is then saved as
  // another file elsewhere, its remarks edited and saved again, and it is opened anew. The
  // project saved as another file names its own report throughout, and the first project keeps
  // its report: no save of either project writes the other's report.
  void aProjectSavedAsAnotherFileNamesItsOwnReport() {
    Fixture f;
    QVERIFY(f.start("VELNAkel"));
    f.tabs().setCurrentIndex(3);
    QVERIFY(f.runToEnd());
    QVERIFY(f.state.Program.ResultsFinal);
    const QString first = QString::fromStdString(f.state.Paths.ProjectFile);
    const QString firstReport = f.reportFile(QStringLiteral("VelRep.rtf"));
    f.prompter.replyFile(firstReport);
    f.page().CmdResult[3]->click();
    QVERIFY(FileBytes(first).contains("ReportName=VelRep.rtf"));
    const QByteArray firstReportBytes = FileBytes(firstReport);
    QVERIFY(!firstReportBytes.isEmpty());

    // Saved as another file: its report is named after it and written with it.
    QVERIFY(QDir().mkpath(f.folder("stick")));
    const QString stick = f.folder("stick/VelStick.kel");
    const QString stickReport = f.reportFile(QStringLiteral("VelStick.rtf"));
    f.prompter.replyFile(stick);
    f.window->commands().project.mnuOpslaanAls_Click();
    QVERIFY(FileBytes(stick).contains("ReportName=VelStick.rtf"));
    QCOMPARE(f.state.Doc.Project.ReportName, std::string("VelStick.rtf"));
    QVERIFY(QFile::exists(stickReport));
    QCOMPARE(FileBytes(firstReport), firstReportBytes);
    QVERIFY(FileBytes(first).contains("ReportName=VelRep.rtf"));
    QVERIFY2(f.prompter.messages().empty(), qPrintable(f.firstMessage()));

    // The remarks edited: the results are no longer final and the save builds the report anew,
    // named after the project in the window and in the file alike.
    auto remarks = [&f](const char *text) {
      f.window->control<QLineEdit>(QStringLiteral("TextProject_3"))->setText(QLatin1String(text));
      f.window->pages().project().TextProject_Validate(3);
    };
    remarks("checked");
    f.prompter.replyMessage(PromptAnswer::Yes); // the project file exists: replace it
    f.window->commands().project.mnuOpslaan_Click();
    QVERIFY(!f.state.Program.ProjectChanged);
    QCOMPARE(f.state.Doc.Project.ReportName, std::string("VelStick.rtf"));
    QVERIFY(FileBytes(stick).contains("ReportName=VelStick.rtf"));
    QCOMPARE(FileBytes(firstReport), firstReportBytes);

    // An edited report kept as a copy on the way is the user's copy, not the project's report.
    f.tabs().setCurrentIndex(TabIndex(PageTab::Report));
    f.type(QStringLiteral("Kept apart. "));
    f.tabs().setCurrentIndex(0);
    QVERIFY(f.state.Program.ReportChanged);
    remarks("checked again");
    const QString copy = f.reportFile(QStringLiteral("Copy.rtf"));
    f.prompter.replyMessage(PromptAnswer::Yes); // replace the project file
    f.prompter.replyMessage(PromptAnswer::Yes); // keep the edited report
    f.prompter.replyFile(copy);
    f.window->commands().project.mnuOpslaan_Click();
    QCOMPARE(f.prompter.messages().back().text, f.message(49));
    QCOMPARE(ReadReport(copy).Lines()[0], std::string("Kept apart. "));
    QCOMPARE(f.state.Doc.Project.ReportName, std::string("VelStick.rtf"));
    QVERIFY(FileBytes(stick).contains("ReportName=VelStick.rtf"));
    QVERIFY(FileBytes(first).contains("ReportName=VelRep.rtf"));

    // Opened again: the project shows its own report, and saving it leaves the other's alone.
    f.prompter.replyFile(stick);
    f.window->commands().project.mnuOpenen_Click();
    QCOMPARE(f.state.Doc.Project.ReportName, std::string("VelStick.rtf"));
    QCOMPARE(QString::fromStdString(f.state.Paths.ReportFile), stickReport);
    QVERIFY(f.state.Program.ResultsFinal);
    QVERIFY(f.page().SaveReport());
    QCOMPARE(FileBytes(firstReport), firstReportBytes);
    QVERIFY(FileBytes(stick).contains("ReportName=VelStick.rtf"));
    QVERIFY2(f.clean(), qPrintable(f.problems()));
  }

  void openShowsTheFileOfTheReportFolder() {
    Fixture f;
    QVERIFY(f.start());
    f.page().NewReport();
    f.type(QStringLiteral("kept in Other"));
    f.prompter.replyFile(f.reportFile(QStringLiteral("Other.rtf")));
    QVERIFY(f.page().SaveAsReport());
    f.page().NewReport(); // the shown report is the input section again
    f.state.Doc.Project.ReportName = "Default.rtf";
    f.state.Program.ReportChanged = true;
    f.state.Program.ResultsFinal = true;
    const QString before = f.edit().toPlainText();

    // A changed report: Cancel at the question ends the command before the file dialog.
    f.prompter.replyMessage(PromptAnswer::Cancel);
    f.page().CmdResult[1]->click();
    QCOMPARE(f.prompter.messages().back().text, f.message(29) + QStringLiteral("Default.rtf"));
    QCOMPARE(f.edit().toPlainText(), before);
    QVERIFY(f.state.Program.ReportChanged);

    // A file that is no report leaves everything as it was, and is named.
    QFile bad(f.reportFile(QStringLiteral("Bad.rtf")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a report");
    bad.close();
    f.prompter.replyMessage(PromptAnswer::No);
    f.prompter.replyFile(f.reportFile(QStringLiteral("Bad.rtf")));
    const std::size_t messages = f.prompter.messages().size();
    QVERIFY(!f.page().OpenReport());
    QCOMPARE(f.prompter.messages().size(), messages + 2); // the question, then the file
    QCOMPARE(f.prompter.messages().back().text,
             f.message(48) + f.reportFile(QStringLiteral("Bad.rtf")));
    QCOMPARE(f.edit().toPlainText(), before);
    QVERIFY(f.state.Program.ReportChanged && f.state.Program.ResultsFinal);

    // The name chosen in any folder opens the file of that name in the report folder.
    f.prompter.replyMessage(PromptAnswer::No);
    f.prompter.replyFile(f.folder("elsewhere/Other.rtf"));
    f.page().CmdResult[1]->click();
    QCOMPARE(f.prompter.messages().back().text,
             f.message(78) + f.reportFile(QStringLiteral("Other.rtf")));
    QVERIFY(f.edit().toPlainText().startsWith(QStringLiteral("kept in Other")));
    QVERIFY(!f.state.Program.ReportChanged && !f.state.Program.ResultsFinal);
    QCOMPARE(f.state.Doc.Project.ReportName, std::string("Default.rtf"));
    QVERIFY2(f.clean(), qPrintable(f.problems()));
  }

  void theReportOfARunIsShownSavedOpenedAndPrinted() {
    Fixture f;
    QVERIFY(f.start());
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's own clipboard"));
    f.state.Doc.Project.ReportTables = true;
    f.tabs().setCurrentIndex(3);

    QVERIFY(f.runToEnd());
    QLocale::setDefault(QLocale::c());
    QVERIFY2(f.prompter.messages().empty(), qPrintable(f.firstMessage()));

    // The finished report is shown in front, with every picture and no picture's place left.
    QCOMPARE(f.tabs().currentIndex(), TabIndex(PageTab::Report));
    QVERIFY(f.state.Program.ResultsFinal && !f.state.Program.ReportChanged);
    const ReportDocument &built = f.page().builder().Document();
    const std::size_t pictures = PicturesOf(built).size();
    QCOMPARE(pictures, ReportPictures("KORkel").size());
    QCOMPARE(ShownImages(*f.edit().document()), int(pictures));
    const QString text = f.edit().toPlainText();
    for (const char *placeholder : {"[Wiregraph]", "[Anigraph]", "[Tgraph]", "[MonXgraph]"})
      QVERIFY2(!text.contains(QLatin1String(placeholder)), placeholder);
    QVERIFY(text.contains(QString::fromStdString(f.state.Doc.Project.Name)));
    // The numbers of the result tables take the user's decimal mark.
    bool commaNumber = false;
    for (const ReportBlock &b : built.Blocks())
      if (b.kind == ReportBlock::Kind::Table)
        for (const auto &row : b.table.rows)
          for (const std::string &cell : row)
            commaNumber = commaNumber || QRegularExpression(QStringLiteral("^ *-?\\d+,\\d+$"))
                                             .match(QString::fromStdString(cell))
                                             .hasMatch();
    QVERIFY(commaNumber);
    // The clipboard stays the user's; the charts end with the button-face background.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own clipboard"));
    const QColor buttonFace = f.window->palette().color(QPalette::Button);
    QCOMPARE(f.window->pages().calc().TChart3->panel().color(), buttonFace);
    QCOMPARE(f.window->pages().overview().TChart4->panel().color(), buttonFace);

    // Saved, opened and saved again: the pictures go back byte for byte, edits and all.
    const QString file = f.reportFile(QStringLiteral("Default.rtf"));
    QVERIFY(!QFile::exists(file));
    QVERIFY(f.page().SaveReport());
    const ReportDocument saved = ReadReport(file);
    QCOMPARE(saved, built);
    // Saved, the report holds no unsaved edits: opening asks nothing first.
    const std::size_t asked = f.prompter.messages().size();
    f.prompter.replyFile(file);
    QVERIFY(f.page().OpenReport());
    QCOMPARE(f.prompter.messages().size(), asked);
    QCOMPARE(ShownImages(*f.edit().document()), int(pictures));
    f.type(QStringLiteral("Checked by the user. "));
    f.prompter.replyFile(f.reportFile(QStringLiteral("Again.rtf")));
    QVERIFY(f.page().SaveAsReport());
    const ReportDocument again = ReadReport(f.reportFile(QStringLiteral("Again.rtf")));
    QCOMPARE(again.Lines()[0], std::string("Checked by the user. "));
    const std::vector<ReportPicture> savedPictures = PicturesOf(saved);
    QCOMPARE(PicturesOf(again).size(), savedPictures.size());
    for (std::size_t i = 0; i < savedPictures.size(); ++i)
      QVERIFY2(PicturesOf(again)[i] == savedPictures[i], qPrintable(QString::number(i)));

    // Printed to PDF: the whole report, then one selected line on one page.
    const QString whole = f.folder("whole.pdf");
    f.prompter.replyPrinter(PrintChoice{false}, whole);
    f.page().CmdResult[4]->click();
    QVERIFY(!f.prompter.calls().back().print.selectionAvailable);
    const int pages = PdfPages(whole);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    QTextCursor line(f.edit().document());
    line.movePosition(QTextCursor::Start);
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    f.edit().setTextCursor(line);
    const QString part = f.folder("part.pdf");
    f.prompter.replyPrinter(PrintChoice{true}, part);
    f.window->commands().report.mnuPrintReport_Click();
    QVERIFY(f.prompter.calls().back().print.selectionAvailable);
    QCOMPARE(PdfPages(part), 1);
    QVERIFY(FileBytes(part).size() < FileBytes(whole).size());
    // Cancel prints nothing.
    const QString none = f.folder("none.pdf");
    f.prompter.replyPrinter(std::nullopt, none);
    QVERIFY(!f.page().PrintReport());
    QVERIFY(!QFile::exists(none));
    QVERIFY2(f.clean(), qPrintable(f.problems()));
  }

  // Every print command of the report: when the printer dialog leaves no printer that can be
  // used (a computer without printers), the user is told so and nothing is printed.
  void printWithoutAPrinterSaysSo() {
    Fixture f;
    QVERIFY(f.start());
    f.page().CmdResult[0]->click();
    const std::vector<std::pair<const char *, std::function<void()>>> commands = {
        {"the report page's button", [&] { f.page().CmdResult[4]->click(); }},
        {"the print menu", [&] { f.window->commands().report.mnuPrintReport_Click(); }},
        {"the toolbar", [&] { f.window->commands().Toolbar1_ButtonClick(5); }},
    };
    for (const auto &[name, print] : commands) {
      f.prompter.clear();
      f.prompter.replyPrinter(PrintChoice{false});
      print();
      const auto shown = f.prompter.messages();
      QVERIFY2(shown.size() == 1, name);
      QCOMPARE(shown[0].text, f.message(79));
      QCOMPARE(shown[0].title, QString::fromStdString(f.texts().Button[34]));
      QCOMPARE(shown[0].icon, PromptIcon::Warning);
      QVERIFY2(f.clean(), qPrintable(f.problems()));
    }
    f.prompter.replyPrinter(PrintChoice{false});
    QVERIFY(!f.page().PrintReport());
  }

  void picturesFollowTheBackgroundBox() {
    Fixture f;
    QVERIFY(f.start());
    MainChart *overview = f.window->pages().overview().TChart4;
    const QColor own(200, 220, 240);
    const QColor window = overview->palette().color(QPalette::Base);
    const QColor buttonFace = overview->palette().color(QPalette::Button);
    auto corner = [&] {
      const std::vector<std::uint8_t> png = f.page().ChartPicture(4, 120, 90);
      QImage image;
      image.loadFromData(png.data(), int(png.size()), "PNG");
      return image.size() == QSize(120, 90) ? image.pixelColor(1, 1) : QColor();
    };
    // Ticked: the chart's own colours, untouched.
    f.page().ChkBlankBack->setChecked(true);
    overview->panel().setColor(own);
    QCOMPARE(corner(), own);
    QCOMPARE(overview->panel().color(), own);
    // Not ticked: the window background in the picture, the button face on the chart after it.
    f.page().ChkBlankBack->setChecked(false);
    QCOMPARE(corner(), window);
    QCOMPARE(overview->panel().color(), buttonFace);
    // The frame that marks the active chart stays on the chart and out of the picture.
    overview->panel().setFrameVisible(true);
    QCOMPARE(corner(), window);
    QVERIFY(overview->panel().frameVisible());
    QCOMPARE(f.page().ChartSize(4), std::make_pair(overview->width(), overview->height()));
  }
};

QTEST_MAIN(ReportPageTest)
#include "report_page_test.moc"
