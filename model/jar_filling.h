#pragma once
// The filling values of a jar (section [AfVul] of the product): filling, jar and headspace
// temperature, headspace pressure and volume; the check of each box of the filling dialog and
// OK, which also makes the filling and jar temperatures the begin temperatures of the
// product's components.
#include <array>
#include <string_view>

#include "model/input_check.h"

namespace caldon {

struct AppState;
struct Documents;

inline constexpr int kFillingBoxes = 5; // 0 filling, 1 jar, 2 headspace temperature,
                                        // 3 headspace pressure, 4 headspace volume

// The upper bound of a box and the range text its refusal shows after Message(47). The
// headspace pressure is in bar absolute, up to 10 bar: what a jar stands. The headspace volume
// must be above 0: the jar model counts the room the contents have to expand as this share of
// their volume, and a headspace of 0 leaves none even before they warm.
struct FillingBound {
  float upper;
  const char *rangeText;
  bool aboveZero = false; // 0 itself is refused
};
FillingBound FillingBoundOf(int box);

// The rule of a box: a number without minus sign with at most two decimals, from 0 (or above 0)
// up to the box's bound.
NumberRule FillingRuleOf(int box);
// An entry of a box as typed in the program's language (its decimal mark or the point), held to
// the box's rule.
TypedNumber ReadFillingEntry(int box, std::string_view text, int language);

using FillingValues = std::array<float, kFillingBoxes>;
FillingValues FillingValuesOf(const Documents &doc);

// OK: the five values are stored, every component takes the begin temperature they give it
// (FollowFillingValues, model/begin_temps) and the product counts as changed.
void ApplyFilling(AppState &state, const FillingValues &values);

} // namespace caldon
