#pragma once
// The calculation page's timer as the driver and the engine calls switch it.

namespace caldon {

struct AppState;

// Interval of the calculation timer in milliseconds. Every tick is one engine advance and
// window events are handled between ticks, so a run is bound by the engine's work alone.
inline constexpr int kCalcTickIntervalMs = 0;

// Switches the calculation timer off and enables the settings frame; the run keeps its
// state. Called by every failure report, so no tick runs while a message box is open.
void StopCalculation(AppState &state);

} // namespace caldon
