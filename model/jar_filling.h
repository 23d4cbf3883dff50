#pragma once
// The filling values of a jar (section [AfVul] of the product): filling, jar and headspace
// temperature, headspace pressure and volume; the check of each box of the filling dialog and
// OK, which also makes the filling and jar temperatures the begin temperatures of the
// product's components.
#include <array>
#include <string_view>

#include "model/input_check.h"
#include "model/product_records.h"

namespace caldon {

struct AppState;
struct Documents;

inline constexpr int kFillingBoxes = 5; // 0 filling, 1 jar, 2 headspace temperature,
                                        // 3 headspace pressure, 4 headspace volume

// The upper bound of a box and the range text its refusal shows after Message(47). The
// headspace pressure is in bar absolute, up to 10 bar: what a jar stands.
struct FillingBound {
  float upper;
  const char *rangeText;
};
FillingBound FillingBoundOf(int box);

// The rule of a box: a number without minus sign with at most two decimals, from 0 up to the
// box's bound.
NumberRule FillingRuleOf(int box);
// An entry of a box as typed in the program's language (its decimal mark or the point), held to
// the box's rule.
TypedNumber ReadFillingEntry(int box, std::string_view text, int language);

using FillingValues = std::array<float, kFillingBoxes>;
FillingValues FillingValuesOf(const Documents &doc);

// OK: the five values are stored, every component takes the begin temperature they give it
// (FollowFillingValues) and the product counts as changed.
void ApplyFilling(AppState &state, const FillingValues &values);

// In the editions with a jar process the filling values set the begin temperature of every
// component of the product: the jar temperature for the jar, the filling temperature for the
// contents. No other begin temperature is taken there: the component chooser shows the chosen
// component's and stores it, and the database's BEGINTEMP gives none.
bool FillingSetsBeginTemps(const AppState &state);
// The begin temperature the filling values give the component with that code.
float FillingBeginTemp(const Documents &doc, int code);
// Every component slot 1..NComponents takes the begin temperature of the filling values, in the
// table and in its cache row (the cache row's code decides: it is the database row of the slot's
// component); the elements' start temperatures follow and the colour map is marked outdated.
void FollowFillingValues(AppState &state);
// Says in one message (Message(116), then a line per component with its begin temperature
// before and now) which components' begin temperatures differ from `before`, the component
// table as it stood; nothing when none does. For a read that replaced what a file held.
void SayReplacedBeginTemps(AppState &state,
                           const std::array<ComponentRec, kMaxComponents + 1> &before);

} // namespace caldon
