// The status bar and the window's part of the project: its dates and its save-as.
#include <QLabel>

#include "calc/calculation_page_rules.h"
#include "ui/calc/calculation_page.h"
#include "ui/kit/typed_text.h"
#include "ui/main/main_window.h"

namespace caldon {

void MainWindow::SetStatus() {
  AppState &s = state_;
  auto label = [this](int n) { return TextOf(texts_, TextKind::Label, n); };
  setStatusPanel(1, label(s.Program.ProjectChanged ? 15 : 14), s.Program.ProjectChanged);
  setStatusPanel(2, label(s.Program.ProductChanged ? 17 : 16), s.Program.ProductChanged);
  setStatusPanel(3, label(s.Program.ProcesChanged ? 19 : 18), s.Program.ProcesChanged);
  setStatusPanel(4, label(s.Program.CalcSettingsChanged ? 21 : 20), s.Program.CalcSettingsChanged);
  ShowResultsState();
  SettleRunFlags(s);
  calc_->ShowRunState(s.Program.CalcPaused);
}

void MainWindow::ShowResultsState() {
  // The panel tells of a run under way, or what is loaded: a report file without the run's
  // results is no result.
  const int shown = ResultsPanelLabel(state_);
  setStatusPanel(5, TextOf(texts_, TextKind::Label, shown), shown == 93);
}

void MainWindow::ShowProjectDates() { pages_->ShowProjectDates(); }

void MainWindow::TakeTypedText() { caldon::TakeTypedText(*this); }

bool MainWindow::SaveProjectAs() { return commands_->project.SaveProjectAs(); }

} // namespace caldon
