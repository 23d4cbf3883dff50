#pragma once
// The calculation page's rules, without widgets: the step presets and their texts, what the
// calculate command does in each run state, the flags a settings edit sets, the quantities of
// the colour map with their header lines and starting values, the axis ranges of the map and
// stored values that lie outside a control's range.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc_driver.h"

namespace caldon {

struct AppState;
struct LanguageTables;
struct ProductRec;
struct ProgramState;

// ---- Time step -----------------------------------------------------------------------------
// The accuracy presets of the step controls, 1..3.
inline constexpr int kStepPresetCount = 3;
// The Stepsize a preset stores: -5, 0 (a fixed step of 1 s in the jar editions) and -0.2;
// nothing for a value outside 1..3.
std::optional<float> PresetStepsize(std::string_view edition, int preset);
// The Label entry that names a preset (90..92); 0 for a value outside 1..3.
int PresetNameLabel(int preset);
// How the step controls show a stored Stepsize: one of the presets, or the fixed step in whole
// seconds (halves to the even neighbour).
struct StepChoice {
  int preset = 0;       // 1..3, or 0 for the fixed step
  int fixedSeconds = 1; // the fixed-step slider; 1 beside a preset
};
StepChoice StepChoiceOf(float stepsize);
// The step beside the controls after the page was filled: the number without a zero before the
// point ("-5 sec.", "0 sec.", "-.2 sec.").
std::string StepsizeFillText(float stepsize);
// The step beside the controls after a step control was used: the number as the files write it
// ("-0.2 sec.").
std::string StepsizeEditText(float stepsize);

// ---- Run commands and flags -------------------------------------------------------------
// What the calculate command does now.
enum class CalculateAction {
  Start,        // a new run from time 0
  Resume,       // the paused run goes on
  AskThenStart, // a new run would throw away the results of an unfinished run: ask first
  Nothing,      // a resumed run is already going on
};
CalculateAction CalculateActionFor(const AppState &state);
// A setting of the page was edited: CalcSettingsChanged set, CalcPaused cleared, and
// ResultsFinal cleared when `clearsResults`.
void MarkSettingsEdited(ProgramState &program, bool clearsResults);
// Settings put in place of the current ones (a settings file opened): the project names
// another settings file and counts as changed, the settings count as unchanged, a paused run
// and final results no longer belong to them, and the report is built anew.
void MarkSettingsReplaced(AppState &state);
// Settings saved: the report is built anew when they had changed (`wereChanged`: as they stood
// before the save, which may have saved the whole project first), and they count as unchanged.
void MarkSettingsSaved(AppState &state, bool wereChanged);
// A view option of the page was changed (the quantity on the map, its values, the
// cross-section): the settings are marked changed; the results and a paused run stay.
void MarkViewEdited(ProgramState &program);
// The run flags as the status bar leaves them: final results end a paused run, except a run
// paused at its met stop criterion, which the calculate command takes on to its end.
void SettleRunFlags(AppState &state);
// The result arrays hold a recorded run (what the graphs can show).
bool ResultsLoaded(const AppState &state);
// What the results panel of the status bar tells, as its Label entry: a run under way (190)
// whatever an earlier run left; a finished run's results in the result arrays (94); no final
// results (93).
int ResultsPanelLabel(const AppState &state);

// ---- Colour map --------------------------------------------------------------------------
// The number of quantities on the map: temperature, water and ice; in the jar editions
// temperature and F0.
int MapQuantityCount(std::string_view edition);
// The header of the map for a quantity 1..count: its name and unit; empty outside the list.
std::string MapHeaderLine(const LanguageTables &texts, std::string_view edition, int animation);
// The values the element polygons take when a quantity is chosen, in AnimationShape order:
// the rounded begin temperatures of the shapes, the water content of each element's component
// in per cent (0 for a component that is not in the product's table), or 0.
std::vector<float> QuantityStartValues(const AppState &state, int animation);
// The ranges of the map's axes, in mesh units (0.1 mm). The front view shows the product on
// square axes up to its largest extent; the cross-section scales its z axis by the product's
// proportions, up to that extent.
struct MapAxes {
  double bottomMin = 0, bottomMax = 0;
  double leftMin = 0, leftMax = 0;
};
MapAxes MapAxisRanges(const ProductRec &product, bool crossSection);

// ---- Stored values beside the controls -------------------------------------------------
// A stored value brought into the range of its control.
struct RangeFit {
  int value = 0;
  bool changed = false; // the stored value was outside the range
};
RangeFit FitToRange(long value, int lowest, int highest);
// A slider for a stored value: its range as designed, widened up to a value that a run can take
// (at most `longest`), so that the slider shows what is stored; any other value is brought into
// the designed range.
struct SliderFit {
  int value = 0;
  int maximum = 0;
  bool changed = false; // the stored value could not be shown and was brought into range
};
SliderFit FitSlider(long value, int lowest, int designedMaximum, int longest);
// The range as the messages show it: " 1 - 10 ".
std::string RangeLiteral(int lowest, int highest);

} // namespace caldon
