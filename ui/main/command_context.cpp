#include "ui/main/command_context.h"

#include "calc/calc_driver.h"
#include "calc/run_timer.h"
#include "model/app_state.h"

namespace caldon {

CalculationRun::CalculationRun(AppState &state)
    : driver_(std::make_unique<CalcDriver>(state)),
      running_([&state] { return state.Results.Run.TimerEnabled; }), stopper_([&state] {
        StopCalculation(state);
        state.Program.CalcPaused = true;
        state.Windows.Frame().SetStatus();
      }) {}

CalculationRun::~CalculationRun() = default;

bool CommandContext::refusedDuringRun() const {
  if (!run.running()) return false;
  tell(text(TextKind::Message, 63), text(TextKind::Caption, 2), PromptIcon::Information);
  return true;
}

void CommandContext::showStatus() const { state.Windows.Frame().SetStatus(); }

bool CommandGroup::enabled(const QString &action, const CalculationRun &run) {
  for (const CommandEntry &entry : entries())
    if (entry.action == action) return !(entry.refusedDuringRun && run.running());
  return false;
}

} // namespace caldon
