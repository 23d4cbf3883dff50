#include "calc/calc_settings.h"

#include <algorithm>

#include "model/app_state.h"
#include "model/calc_settings_file.h"

namespace caldon {

namespace {

template <typename F> void ForEachResultArray(AppState &s, F &&f) {
  f(s.Results.ResTime);
  f(s.Results.ResTemp);
  f(s.Results.ResWater);
  f(s.Results.ResLiquid);
  f(s.Results.ResIce);
  f(s.Results.ResF0);
  f(s.Results.ResPressure);
  f(s.Results.ResMass);
  f(s.Results.ResEnergy);
  f(s.Results.ResSurface);
  f(s.Results.ResMonT);
  f(s.Results.ResMonX);
}

std::size_t RowCount(std::int32_t upper) {
  return static_cast<std::size_t>(std::max<std::int32_t>(upper, 0)) + 1;
}

} // namespace

void ResizeResultArrays(AppState &state, std::int32_t upper) {
  const std::size_t rows = RowCount(upper);
  ForEachResultArray(state, [rows](auto &array) {
    using Row = typename std::decay_t<decltype(array)>::value_type;
    array.assign(rows, Row{});
  });
}

void GrowResultArrays(AppState &state, std::int32_t upper) {
  const std::size_t rows = RowCount(upper);
  ForEachResultArray(state, [rows](auto &array) {
    if (array.size() < rows) array.resize(rows);
  });
}

void ResizeResults(AppState &state) {
  ResizeResultArrays(state, std::max<std::int32_t>(state.Results.NrOutputs, 0) + 1);
}

void ResetCalcSettings(AppState &state) {
  ResetCalcSettingsRecord(state);
  state.Window().ResetStepControls();
  ResizeResults(state);
}

} // namespace caldon
