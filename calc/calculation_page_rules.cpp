/*
 * Widget-free rules of the calculation page: each function reads AppState or plain values and
 * returns what a control should show or which run flags to set. Step presets map to stored
 * Stepsize values, and StepChoiceOf maps back. CalculateActionFor and the Mark and Settle
 * functions read and write CalcPaused, ResultsFinal and CalcSettingsChanged. The map functions
 * derive headers, start values and axis ranges from the edition and the product.
 */
#include "calc/calculation_page_rules.h"

#include <algorithm>
#include <cmath>

#include "model/app_state.h"
#include "model/edition.h"
#include "model/helpers.h"

namespace caldon {

std::optional<float> PresetStepsize(std::string_view edition, int preset) {
  switch (preset) {
    case 1: return -5.0f;
    case 2: return EditionOf(edition).secondStepPreset;
    case 3: return -0.2f;
    default: return std::nullopt;
  }
}

int PresetNameLabel(int preset) {
  return preset >= 1 && preset <= kStepPresetCount ? 89 + preset : 0;
}

StepChoice StepChoiceOf(float stepsize) {
  // Exact matches on the three preset values; anything else is a fixed step, rounded half to even
  // (2.5 gives 2, 3.5 gives 4), with non-finite values giving 0 and the clamp keeping the cast
  // within int.
  if (stepsize == -5.0f) return {1, 1};
  if (stepsize == 0.0f) return {2, 1};
  if (stepsize == -0.2f) return {3, 1};
  StepChoice fixed;
  const double seconds = RoundHalfEven(stepsize);
  fixed.fixedSeconds =
      std::isfinite(seconds) ? static_cast<int>(std::clamp(seconds, -2.0e9, 2.0e9)) : 0;
  return fixed;
}

std::string StepsizeFillText(float stepsize) {
  std::string number = SingleToText(stepsize);
  // No zero before the point: "0.5" is written ".5", "-0.2" "-.2".
  const std::size_t digit = number.starts_with('-') ? 1 : 0;
  // The size check leaves a lone "0" as it is, while "-0.2" loses the zero after the sign and
  // becomes "-.2".
  if (number.size() > digit + 1 && number[digit] == '0' && number[digit + 1] == '.')
    number.erase(digit, 1);
  return number + " sec.";
}

std::string StepsizeEditText(float stepsize) { return SingleToText(stepsize) + " sec."; }

CalculateAction CalculateActionFor(const AppState &state) {
  const RunState &run = state.Results.Run;
  const ProgramState &p = state.Program;
  // The timer is checked first: an active run that was resumed after a pause does nothing, any
  // other active run asks before a restart, and only a stopped run can resume or start.
  if (run.TimerEnabled)
    return p.CalcPaused ? CalculateAction::Nothing : CalculateAction::AskThenStart;
  if (p.CalcPaused && run.Resumable) return CalculateAction::Resume;
  // An unfinished, resumable run with recorded outputs is the only stopped state that asks first;
  // final results, or none, start at once.
  if (run.Resumable && state.Results.NrResults > 0 && !p.ResultsFinal)
    return CalculateAction::AskThenStart;
  return CalculateAction::Start;
}

void MarkSettingsEdited(ProgramState &program, bool clearsResults) {
  program.CalcSettingsChanged = true;
  program.CalcPaused = false;
  if (clearsResults) program.ResultsFinal = false;
}

void MarkSettingsReplaced(AppState &state) {
  ProgramState &p = state.Program;
  p.ProjectChanged = true;
  p.CalcPaused = false;
  p.CalcSettingsChanged = false;
  p.ResultsFinal = false;
  state.Windows.Report().NewReport();
}

void MarkSettingsSaved(AppState &state, bool wereChanged) {
  if (wereChanged) state.Windows.Report().NewReport();
  state.Program.CalcSettingsChanged = false;
}

void MarkViewEdited(ProgramState &program) { program.CalcSettingsChanged = true; }

void SettleRunFlags(AppState &state) {
  ProgramState &p = state.Program;
  // CalcPaused is cleared only when the results are final, and it is kept for a run paused at its
  // stop criterion.
  if (p.ResultsFinal && !(p.CalcPaused && state.Results.Run.PausedAtCriterion))
    p.CalcPaused = false;
}

bool ResultsLoaded(const AppState &state) { return state.Results.NrResults > 0; }

int ResultsPanelLabel(const AppState &state) {
  if (state.Results.Run.TimerEnabled) return 190;
  return state.Program.ResultsFinal && ResultsLoaded(state) ? 94 : 93;
}

int MapQuantityCount(std::string_view edition) { return EditionOf(edition).hasF0Results ? 2 : 3; }

std::string MapHeaderLine(const LanguageTables &texts, std::string_view edition, int animation) {
  if (animation < 1 || animation > MapQuantityCount(edition)) return {};
  // With F0 results the second quantity is F0; otherwise 2 and 3 take the water and ice headers, 3
  // by way of the default.
  if (EditionOf(edition).hasF0Results)
    return animation == 1 ? texts.Label[74] + " [°C]" : texts.Label[77] + " [-]";
  switch (animation) {
    case 1: return texts.Label[74] + " [°C]";
    case 2: return texts.Label[75] + " [%]";
    default: return texts.Label[76] + " [%]";
  }
}

namespace {

// The water content in per cent of the component with this code: the last slot of the
// product's component table that holds the code counts; 0 when none does.
float WaterPercent(const Documents &doc, std::int16_t code) {
  float value = 0;
  // Later slots overwrite earlier ones, so a code listed twice takes the value of its last slot.
  for (int slot = 1; slot <= kMaxComponents; ++slot) {
    const ComponentPropsRec &c = doc.ComponentProps[static_cast<std::size_t>(slot)];
    if (c.Code == code) value = c.WATERGEH * 100.0f;
  }
  return value;
}

} // namespace

std::vector<float> QuantityStartValues(const AppState &state, int animation) {
  // The count is clamped to the shapes actually held, so a larger AnimationShapeCount cannot index
  // past the vector.
  const int count = std::clamp<int>(state.Mesh.AnimationShapeCount, 0,
                                    static_cast<int>(state.Mesh.AnimationShape.size()));
  std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
  const bool jar = EditionOf(state.Program.Edition).hasF0Results;
  // Quantities outside 1..count fall back to temperature; ice and F0 keep 0 for every shape.
  const bool temperature =
      animation == 1 || animation < 1 || animation > MapQuantityCount(state.Program.Edition);
  const bool water = !jar && animation == 2;
  for (int i = 0; i < count; ++i) {
    const ShapeRec &shape = state.Mesh.AnimationShape[static_cast<std::size_t>(i)];
    float &v = values[static_cast<std::size_t>(i)];
    if (temperature) {
      v = shape.Value;
    } else if (water) {
      // The element number is the rounded leading number of the shape's text; a number outside the
      // element list leaves 0.
      const std::int16_t element = RoundToInt16(LeadingNumber(shape.Text));
      if (element >= 0 && static_cast<std::size_t>(element) < state.Doc.Element.size())
        v = WaterPercent(state.Doc, state.Doc.Element[static_cast<std::size_t>(element)].Component);
    }
  }
  return values;
}

MapAxes MapAxisRanges(const ProductRec &product, bool crossSection) {
  const double largest = std::max({product.Xlen, product.Ylen, product.Zlen, std::int16_t{0}});
  MapAxes axes;
  axes.bottomMax = largest;
  axes.leftMax = largest;
  if (!crossSection) return axes;
  // The plane of the layers: x across and z up, or z across and y up. The axis along z is
  // scaled by the product's proportions, but never beyond its largest extent: a product much
  // longer in z than across the layers would otherwise shrink to a sliver of the map.
  if (product.LayerOrient.str() == "2") {
    // Example: Ylen 100, Zlen 20 and largest 100 give leftMax 20 * 100 / 100 = 20; with Zlen 400
    // the largest is 400, and 400 * 400 / 100 = 1600 is capped at 400.
    if (product.Ylen > 0) axes.leftMax = std::min(product.Zlen * largest / product.Ylen, largest);
  } else {
    if (product.Xlen > 0) axes.bottomMax = std::min(product.Zlen * largest / product.Xlen, largest);
  }
  return axes;
}

RangeFit FitToRange(long value, int lowest, int highest) {
  if (value < lowest) return {lowest, true};
  if (value > highest) return {highest, true};
  return {static_cast<int>(value), false};
}

SliderFit FitSlider(long value, int lowest, int designedMaximum, int longest) {
  // A value above the designed maximum but within longest widens the slider to it and is not
  // counted as changed: designed 100, longest 500 and value 300 give {300, 300, false}; value 600
  // gives {100, 100, true}.
  if (value > designedMaximum && value <= longest)
    return {static_cast<int>(value), static_cast<int>(value), false};
  const RangeFit fit = FitToRange(value, lowest, designedMaximum);
  return {fit.value, designedMaximum, fit.changed};
}

std::string RangeLiteral(int lowest, int highest) {
  return " " + std::to_string(lowest) + " - " + std::to_string(highest) + " ";
}

} // namespace caldon
