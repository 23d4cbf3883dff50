// Each edition's shipped default project run twice over: from the calculation page of an
// offscreen main window (the calculate command, the map's timer, the map, title and progress
// drawn as the run goes), and headless through the calculation driver alone, taking turns.
// Prints for each the median wall time and the median processor time of the whole program (all
// its threads), their ratios (the window's run should take at most 1.05 times the headless one;
// on a loaded machine the processor times are the steadier figures), the frames the map drew
// in a window's run and the processor time from the end of the run until the window is idle
// again and back on the calculation page (the report and the graphs; aim: under 50 ms for the
// default projects). The same again with
// every phase ten times as long, for runs during which the map is redrawn.
//
//   bin/calc_page_bench [runs [edition...]]
//
// On a busy machine the figures are steadier with the program kept on one core
// (taskset -c 3 bin/calc_page_bench).
//
// The desktop's folders are pointed at a temporary folder, so the first start of each edition
// copies its data tree there.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "calc/calc_driver.h"
#include "model/app_state.h"
#include "ui/calc/calculation_page.h"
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

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double Milliseconds(const QElapsedTimer &t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// Processor time of the whole program so far, milliseconds.
double ProcessorMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Figures {
  double window = 0, headless = 0;       // wall time, medians
  double windowCpu = 0, headlessCpu = 0; // processor time, medians
  double endCpu = 0;                     // processor time of the report and graphs, median
  int outputs = 0, frames = 0;
};

// `stretch` lengthens every phase of the process that many times.
bool Measure(const char *edition, int runs, float stretch, Figures &out) {
  AppState state;
  AnsweringPrompter prompter;
  NoLinks links;
  MainWindow window(state, prompter, links);
  window.setSplashShower([](const SplashContent &) {});
  ProgramEnvironment env = DesktopEnvironment(edition, QApplication::arguments().mid(0, 1));
  env.screen = QSize(1600, 1000);
  if (!window.Form_Load(env)) return false;
  for (FaseRec &f : state.Doc.Process.Fases) f.Time *= stretch;
  for (SoilFaseRec &f : state.Doc.Process.SoilFases) f.Time *= stretch;
  for (JarFaseRec &f : state.Doc.Process.JarFases) f.Time *= stretch;
  window.show();
  QTabWidget *tabs = window.control<QTabWidget>(QStringLiteral("SSTab1"));
  tabs->setCurrentIndex(TabIndex(PageTab::Calculation));
  QApplication::processEvents(); // the page painted once, as a user sees it before a run
  CalculationPage &page = window.pages().calc();

  // A run lasts from the calculate command until its timer stops; the report and the graphs
  // that follow its end are not part of it.
  QElapsedTimer clock;
  double stopped = 0, stoppedCpu = 0, startCpu = 0;
  bool ended = false;
  QObject::connect(&page, &CalculationPage::runActiveChanged, &page, [&](bool active) {
    if (active || ended) return; // the first stop of the timer ends the run
    ended = true;
    stopped = Milliseconds(clock);
    stoppedCpu = ProcessorMilliseconds() - startCpu;
  });

  // The driver alone, on a copy of the opened project.
  AppState alone = state;
  alone.Windows.DetachAll();
  CalcDriver driver(alone);

  std::vector<double> windowMs, headlessMs, windowCpu, headlessCpu, endCpu;
  int frames = 0;
  // Window and headless runs take turns, so that both see the same machine. Run 0 of each
  // warms up (the engine library is loaded).
  for (int r = 0; r <= runs; ++r) {
    const int framesBefore = page.framesDrawn();
    ended = false;
    startCpu = ProcessorMilliseconds();
    clock.start();
    page.CmdBerek_Click(0);
    while (state.Results.Run.TimerEnabled) QApplication::processEvents();
    out.outputs = state.Results.NrResults;
    QApplication::processEvents(); // the last frame is painted after the run
    // The run shows the report page; the calculate command is on the calculation page, so the
    // user goes back there before the next run.
    tabs->setCurrentIndex(TabIndex(PageTab::Calculation));
    QApplication::processEvents();
    if (r > 0) {
      windowMs.push_back(stopped);
      windowCpu.push_back(stoppedCpu);
      // From the end of the run until the window is idle again, back on the calculation page:
      // the report built and shown, the graphs, and the report page left.
      endCpu.push_back(ProcessorMilliseconds() - startCpu - stoppedCpu);
      frames += page.framesDrawn() - framesBefore;
    }

    const double cpu = ProcessorMilliseconds();
    QElapsedTimer t;
    t.start();
    if (!driver.Start()) return false;
    while (driver.Running()) driver.Tick();
    if (r > 0) {
      headlessMs.push_back(Milliseconds(t));
      headlessCpu.push_back(ProcessorMilliseconds() - cpu);
    }
    if (alone.Results.NrResults != out.outputs) {
      std::fprintf(stderr, "%s: %d outputs headless, %d in the window\n", edition,
                   alone.Results.NrResults, out.outputs);
      return false;
    }
  }
  out.window = Median(windowMs);
  out.headless = Median(headlessMs);
  out.windowCpu = Median(windowCpu);
  out.headlessCpu = Median(headlessCpu);
  out.endCpu = Median(endCpu);
  out.frames = runs > 0 ? frames / runs : 0;
  return true;
}

} // namespace

int main(int argc, char **argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toLocal8Bit());
  qputenv("XDG_DOCUMENTS_DIR",
          QDir(home.path()).filePath(QStringLiteral("documents")).toLocal8Bit());
  QApplication app(argc, argv);
  SetUpApplication(app);
  std::printf("Targets: window/headless at most 1.05 (wall and processor time); end cpu under "
              "50 ms for the default projects.\n");
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
  std::vector<std::string> editions;
  for (int i = 2; i < argc; ++i) editions.emplace_back(argv[i]);
  if (editions.empty()) editions = {"KORkel", "KAVkel", "MOPkel", "VELNAkel", "KIMRAkel"};

  bool ok = true;
  // The default projects as shipped, and with phases ten times as long: runs in which the map
  // is redrawn while they go.
  for (const float stretch : {1.0f, 10.0f}) {
    std::printf("%s\n", stretch == 1.0f ? "Default projects"
                                        : "Default projects, phases ten times as long");
    std::printf("%-10s %7s %11s %11s %6s %11s %11s %6s %6s %11s\n", "edition", "outputs",
                "window ms", "headless ms", "w/h", "window cpu", "headl. cpu", "w/h cpu", "frames",
                "end cpu ms");
    for (const std::string &name : editions) {
      const char *edition = name.c_str();
      Figures f;
      if (!Measure(edition, stretch == 1.0f ? runs : std::max(1, runs / 5), stretch, f)) {
        std::printf("%-10s could not be run\n", edition);
        ok = false;
        continue;
      }
      std::printf("%-10s %7d %11.3f %11.3f %6.3f %11.3f %11.3f %7.3f %6d %11.1f\n", edition,
                  f.outputs, f.window, f.headless, f.headless > 0 ? f.window / f.headless : 0.0,
                  f.windowCpu, f.headlessCpu, f.headlessCpu > 0 ? f.windowCpu / f.headlessCpu : 0.0,
                  f.frames, f.endCpu);
      std::fflush(stdout);
    }
  }
  return ok ? 0 : 1;
}
