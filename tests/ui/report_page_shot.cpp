// A picture of the main window with the report of a whole run in front, for looking at the
// report page as a user sees it: the default project of an edition, started in a fresh
// temporary folder, run to its end, the window grabbed to a PNG file; beside it the report saved
// as rich text (.rtf) and printed to PDF (.pdf).
//
//   ui_report_page_shot KORkel 2 /tmp/report-en.png [0.4]
//
// Arguments: the edition, the language (1 Dutch, 2 English), the PNG file, and where to scroll
// the report to (0 top .. 1 end). Numbers take the decimal mark of the language's country.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextStream>

#include "calc/calc_driver.h"
#include "tests/ui/program_fixture.h"
#include "ui/report/report_page.h"

using namespace caldon;

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QTextStream err(stderr);
  if (argc < 4) {
    err << "usage: " << argv[0] << " <edition> <language 1|2> <out.png> [scroll 0..1]\n";
    return 2;
  }
  const std::string edition = argv[1];
  const int language = QString::fromLocal8Bit(argv[2]).toInt();
  const QString out = QString::fromLocal8Bit(argv[3]);
  const double scroll = argc > 4 ? QString::fromLocal8Bit(argv[4]).toDouble() : 0.0;
  QLocale::setDefault(language == 1 ? QLocale(QLocale::Dutch, QLocale::Netherlands)
                                    : QLocale(QLocale::English, QLocale::UnitedKingdom));

  test::ProgramFixture f;
  if (!f.window->Form_Load(f.environment(edition))) {
    err << "the program did not start\n";
    return 1;
  }
  if (language != 1) f.window->commands().settings.mnuLang_Click(language);
  f.window->show();
  app.processEvents();

  CalcDriver driver(f.state);
  if (!driver.Start()) {
    err << "the run did not start\n";
    return 1;
  }
  while (driver.Running()) driver.Tick();
  for (const auto &call : f.prompter.messages()) err << "message: " << call.text << "\n";

  QTextEdit *report = &f.window->pages().report().shownReport();
  QScrollBar *bar = report->verticalScrollBar();
  for (int i = 0; i < 5; ++i) app.processEvents();
  report->document()->documentLayout()->documentSize(); // the whole report laid out
  bar->setValue(int(scroll * bar->maximum()));
  app.processEvents();
  if (!f.window->grab().save(out)) {
    err << "cannot write " << out << "\n";
    return 1;
  }

  // The report beside the picture: saved as rich text, and printed to PDF.
  const QString base = out.endsWith(QStringLiteral(".png")) ? out.chopped(4) : out;
  ReportPage &page = f.window->pages().report();
  f.prompter.replyFile(QStringLiteral("Shot.rtf"));
  page.SaveAsReport();
  const QString saved = QString::fromStdString(f.state.Paths.ReportFile);
  QFile::remove(base + QStringLiteral(".rtf"));
  if (!QFile::copy(saved, base + QStringLiteral(".rtf"))) err << "cannot copy " << saved << "\n";
  f.prompter.replyPrinter(PrintChoice{false}, base + QStringLiteral(".pdf"));
  page.PrintReport();
  return 0;
}
