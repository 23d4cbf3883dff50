#include "model/jar_filling.h"

#include <algorithm>
#include <string>

#include "model/app_state.h"
#include "model/derived_data.h"
#include "model/helpers.h"
#include "model/product_edit.h"

namespace caldon {

FillingBound FillingBoundOf(int box) {
  static constexpr FillingBound kBounds[kFillingBoxes] = {
      {100.0f, " 0- 100 dgC"},   {100.0f, " 0 - 100 dgC  "}, {100.0f, " 0 - 100 dgC  "},
      {10.0f, " 0 - 10 bara  "}, {50.0f, " 0 - 50 vol%  "},
  };
  return kBounds[std::clamp(box, 0, kFillingBoxes - 1)];
}

TypedNumber ReadFillingEntry(int box, std::string_view text, int language) {
  const NumberRule rule{false, 2, 0, FillingBoundOf(box).upper};
  return ReadTypedNumber(text, rule, language);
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
  const int n = std::clamp<int>(d.NComponents, 0, kMaxComponents);
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float t = d.ComponentProps[k].Code == kJarComponentCode ? d.PotTemp : d.VulTemp;
    d.ComponentProps[k].BEGINTEMP = t;
    d.Product.Component[k].BeginTemp = t;
  }
  CalcElementStartTemps(state);
  MarkProductChanged(state);
}

} // namespace caldon
