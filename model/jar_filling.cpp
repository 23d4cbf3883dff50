/*
 * Bounds, rules and storage of the five filling-dialog boxes. FillingBoundOf feeds FillingRuleOf,
 * which ReadFillingEntry checks entries by, and ApplyFilling stores the accepted values.
 */
#include "model/jar_filling.h"

#include <algorithm>

#include "model/app_state.h"
#include "model/begin_temps.h"
#include "model/product_edit.h"

namespace caldon {

FillingBound FillingBoundOf(int box) {
  static constexpr FillingBound kBounds[kFillingBoxes] = {
      {100.0f, " 0- 100 dgC"},   {100.0f, " 0 - 100 dgC  "},        {100.0f, " 0 - 100 dgC  "},
      {10.0f, " 0 - 10 bara  "}, {50.0f, " > 0 - 50 vol%  ", true},
  };
  // A box number outside 0 to 4 takes the nearest box's bound: -1 reads as box 0, and 7 as box 4.
  return kBounds[std::clamp(box, 0, kFillingBoxes - 1)];
}

NumberRule FillingRuleOf(int box) {
  const FillingBound bound = FillingBoundOf(box);
  return NumberRule{false, 2, 0, bound.upper, bound.aboveZero};
}

TypedNumber ReadFillingEntry(int box, std::string_view text, int language) {
  return ReadTypedNumber(text, FillingRuleOf(box), language);
}

FillingValues FillingValuesOf(const Documents &doc) {
  return {doc.VulTemp, doc.PotTemp, doc.Tkop, doc.Pkop, doc.Vkop};
}

void ApplyFilling(AppState &state, const FillingValues &v) {
  Documents &d = state.Doc;
  d.VulTemp = v[0];
  d.PotTemp = v[1];
  d.Tkop = v[2];
  d.Pkop = v[3];
  d.Vkop = v[4];
  // The begin temperatures follow the values just stored, so the stores must come first.
  FollowFillingValues(state);
  MarkProductChanged(state);
}

} // namespace caldon
