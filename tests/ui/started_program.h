#pragma once
// A main window started in an edition on its shipped default project, in a temporary home, with
// a scripted prompter, for tests that run calculations from the window.
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "calc/calc_driver.h"
#include "model/app_state.h"
#include "tests/ui/program_fixture.h"
#include "ui/calc/calculation_page.h"
#include "ui/main/main_window.h"

namespace caldon::test {

// A scripted prompter that also notes whether the calculation timer ran while a box was open.
class WatchingPrompter : public ScriptedPrompter {
public:
  const AppState *state = nullptr;
  int boxesWhileRunning = 0;
  PromptAnswer message(QWidget *parent, const QString &text, const QString &title, PromptIcon icon,
                       PromptButtons buttons) override {
    if (state && state->Results.Run.TimerEnabled) ++boxesWhileRunning;
    return ScriptedPrompter::message(parent, text, title, icon, buttons);
  }
};

// A window started in an edition on its shipped default project, in a temporary home.
struct Program {
  QTemporaryDir root;
  AppState state;
  WatchingPrompter prompter;
  RecordingLinkOpener links;
  std::unique_ptr<MainWindow> window;
  bool started = false;

  explicit Program(const std::string &edition = "KORkel") {
    qputenv("XDG_CONFIG_HOME", QDir(root.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR",
            QDir(root.path()).filePath(QStringLiteral("documents")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", QDir(root.path()).filePath(QStringLiteral("state")).toLocal8Bit());
    prompter.state = &state;
    window = std::make_unique<MainWindow>(state, prompter, links);
    window->setSplashShower([](const SplashContent &) {});
    ProgramEnvironment env;
    env.edition = edition;
    env.programDir = BuildProgramDir();
    env.screen = QSize(1600, 1000);
    started = window->Form_Load(env);
    window->show();
    window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(3);
  }

  CalculationPage &page() { return window->pages().calc(); }
  bool running() const { return state.Results.Run.TimerEnabled; }
  QString text(TextKind kind, int n) const { return TextOf(LookupOf(state.Program.Lang), kind, n); }

  // Longer phases, so that a run lasts long enough to act on it while it goes.
  void lengthenRun(float factor) {
    for (FaseRec &f : state.Doc.Process.Fases) f.Time *= factor;
    for (SoilFaseRec &f : state.Doc.Process.SoilFases) f.Time *= factor;
    for (JarFaseRec &f : state.Doc.Process.JarFases) f.Time *= factor;
  }
  bool waitFor(const std::function<bool()> &condition, int ms = 60000) {
    return QTest::qWaitFor(condition, ms);
  }
  bool runToEnd() {
    return waitFor([this] { return !running(); });
  }

  // The same project run by the driver alone.
  std::unique_ptr<AppState> headless() const {
    auto alone = std::make_unique<AppState>(state);
    alone->Windows.DetachAll();
    CalcDriver driver(*alone);
    if (!driver.Start()) return nullptr;
    while (driver.Running()) driver.Tick();
    return alone;
  }
};

} // namespace caldon::test
