#pragma once
// Calculation settings: the defaults of a new project and the sizing of the result arrays
// that goes with them. Reading and writing the settings files live with the other files.
#include <cstdint>

namespace caldon {

struct AppState;
struct RunResults;

// Sets the calculation settings to their defaults (step from the engine's stability limit,
// one minute between outputs, no stop criterion, temperature on the map with labels), clears
// both monitor lists (their names stay), puts the page's step controls on the preset and
// re-sizes the result arrays as ResizeResults does. The calculation driver installs it as
// the program state's settings reset, which a new project runs.
void ResetCalcSettings(AppState &state);

// Re-creates the twelve result arrays with rows 0..NrOutputs + 1, every entry zero; no output
// is recorded any more (NrResults 0). NrOutputs keeps its value; ResFase is not touched.
void ResizeResults(RunResults &results);

// The results of the run in memory are let go (another project was opened): the result
// arrays emptied, the run no longer paused or resumable.
void DropRunResults(AppState &state);

// Re-creates the twelve result arrays with rows 0..upper, every entry zero.
void ResizeResultArrays(RunResults &results, std::int32_t upper);
// Grows the twelve result arrays to rows 0..upper keeping their rows (never shrinks them).
void GrowResultArrays(RunResults &results, std::int32_t upper);

} // namespace caldon
