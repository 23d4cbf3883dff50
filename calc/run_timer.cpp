/*
 * Halts a run: it clears the run's timer flag, switches the page timer off and re-enables the
 * settings frame.
 */
#include "calc/run_timer.h"

#include "model/app_state.h"

namespace caldon {

void StopCalculation(AppState &state) {
  state.Results.Run.TimerEnabled = false;
  state.Windows.Calc().SetCalcTimer(false, kCalcTickIntervalMs);
  state.Windows.Calc().EnableCalcSettings(true);
}

} // namespace caldon
