/*
 * Sizes the run's twelve result arrays and resets the calculation settings. ForEachResultArray
 * visits every array in one fixed order, so rebuilding and growing treat all of them alike.
 * ResizeResults sizes from NrOutputs, and DropRunResults and ResetCalcSettings call it alongside
 * clearing the run flags or resetting the settings record and step controls.
 */
#include "calc/calc_settings.h"

#include <algorithm>

#include "model/app_state.h"
#include "model/calc_settings_file.h"

namespace caldon {

namespace {

template <typename F> void ForEachResultArray(RunResults &r, F &&f) {
  f(r.ResTime);
  f(r.ResTemp);
  f(r.ResWater);
  f(r.ResLiquid);
  f(r.ResIce);
  f(r.ResF0);
  f(r.ResPressure);
  f(r.ResMass);
  f(r.ResEnergy);
  f(r.ResSurface);
  f(r.ResMonT);
  f(r.ResMonX);
}

// A negative upper counts as 0, so there is always at least one row: -3 gives 1 row, 5 gives 6.
std::size_t RowCount(std::int32_t upper) {
  return static_cast<std::size_t>(std::max<std::int32_t>(upper, 0)) + 1;
}

} // namespace

void ResizeResultArrays(RunResults &results, std::int32_t upper) {
  const std::size_t rows = RowCount(upper);
  ForEachResultArray(results, [rows](auto &array) {
    using Row = typename std::decay_t<decltype(array)>::value_type;
    array.assign(rows, Row{});
  });
}

void GrowResultArrays(RunResults &results, std::int32_t upper) {
  const std::size_t rows = RowCount(upper);
  ForEachResultArray(results, [rows](auto &array) {
    if (array.size() < rows) array.resize(rows);
  });
}

void ResizeResults(RunResults &results) {
  ResizeResultArrays(results, std::max<std::int32_t>(results.NrOutputs, 0) + 1);
  results.NrResults = 0;
}

void DropRunResults(AppState &state) {
  ResizeResults(state.Results);
  state.Results.Run.Resumable = false;
  state.Program.CalcPaused = false;
}

void ResetCalcSettings(AppState &state) {
  ResetCalcSettingsRecord(state.Doc);
  state.Windows.Calc().ResetStepControls();
  ResizeResults(state.Results);
}

} // namespace caldon
