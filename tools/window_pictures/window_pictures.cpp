// Runs an edition's window on its default project and saves pictures of it: the calculation
// page before, during, paused and after a run, and the graphs page with every graph kind of the
// edition and with two charts. Message boxes are answered with their first button and printed.
// The desktop's folders should point at a temporary folder (HOME, XDG_CONFIG_HOME,
// XDG_DOCUMENTS_DIR), since a first start copies the data tree there.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTextStream>

#include <cstdio>

#include "calc/calc_driver.h"
#include "model/app_state.h"
#include "model/result_graphs.h"
#include "ui/calc/calculation_page.h"
#include "ui/graphs/graphs_page.h"
#include "ui/kit/page_tabs.h"
#include "ui/kit/prompter.h"
#include "ui/main/application.h"
#include "ui/main/links.h"
#include "ui/main/main_window.h"
#include "ui/main/program_places.h"

#include "answering_prompter.h"

namespace {

using namespace caldon;

using tools::AnsweringPrompter;
using tools::NoLinks;

void Wait(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  SetUpApplication(app);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: window_pictures <edition> <folder> [language]\n");
    return 2;
  }
  const std::string edition = args[1].toStdString();
  const QDir out(args[2]);
  QDir().mkpath(out.path());
  const int language = args.size() > 3 ? args[3].toInt() : 0;

  AppState state;
  AnsweringPrompter prompter;
  NoLinks links;
  MainWindow window(state, prompter, links);
  window.setSplashShower([](const SplashContent &) {});
  ProgramEnvironment env = DesktopEnvironment(edition, {args[0]});
  env.screen = QSize(1600, 1000);
  if (!window.Form_Load(env)) return 1;
  window.show();
  if (language > 0) window.commands().settings.mnuLang_Click(language);
  Wait(300);

  const QString name = args[1].toLower();
  auto saveNow = [&](const QString &what) {
    const QString path = out.filePath(name + QLatin1Char('-') + what + QStringLiteral(".png"));
    window.grab().save(path);
    std::fprintf(stderr, "%s\n", qPrintable(path));
  };
  auto save = [&](const QString &what) {
    Wait(150);
    saveNow(what);
  };

  QTabWidget *tabs = window.control<QTabWidget>(QStringLiteral("SSTab1"));
  tabs->setCurrentIndex(TabIndex(PageTab::Calculation));
  save(QStringLiteral("calc-1-before"));

  // The run taken to its middle tick by tick, so that the page is caught while it runs; then
  // paused, resumed from the page and run to its end.
  CalculationPage &calc = window.pages().calc();
  const RunState &run = state.Results.Run;
  CalcDriver &driver = window.run().driver();
  if (!driver.Start()) return 1;
  while (driver.Running() && run.CalcTime < run.TotalTime / 2) driver.Tick();
  calc.DrawPending();
  saveNow(QStringLiteral("calc-2-running"));
  calc.CmdBerek_Click(4);
  save(QStringLiteral("calc-3-paused"));
  calc.CmdBerek_Click(0);
  while (run.TimerEnabled) QApplication::processEvents(QEventLoop::AllEvents, 5);
  tabs->setCurrentIndex(TabIndex(PageTab::Calculation));
  save(QStringLiteral("calc-4-end"));

  tabs->setCurrentIndex(TabIndex(PageTab::Graphs));
  GraphsPage &graphs = window.pages().graphs();
  for (int kind : GraphKinds(edition)) {
    graphs.CmbGraph[0]->setCurrentIndex(GraphKindPosition(edition, kind));
    graphs.CmbGraph_Click(0);
    save(QStringLiteral("graph-%1").arg(kind));
  }
  graphs.ChkGraph[1]->setChecked(true);
  graphs.ChkGraph_Click(1);
  graphs.ChkGraph[2]->setChecked(true);
  graphs.ChkGraph_Click(2);
  save(QStringLiteral("graphs-two"));
  return 0;
}
