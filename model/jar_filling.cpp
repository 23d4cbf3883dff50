#include "model/jar_filling.h"

#include <algorithm>
#include <string>

#include "model/app_state.h"
#include "model/derived_data.h"
#include "model/edition.h"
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

NumberRule FillingRuleOf(int box) { return NumberRule{false, 2, 0, FillingBoundOf(box).upper}; }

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
  FollowFillingValues(state);
  MarkProductChanged(state);
}

bool FillingSetsBeginTemps(const AppState &state) {
  return EditionOf(state.Program.Edition).hasJarProcess;
}

float FillingBeginTemp(const Documents &doc, int code) {
  return code == kJarComponentCode ? doc.PotTemp : doc.VulTemp;
}

void FollowFillingValues(AppState &state) {
  Documents &d = state.Doc;
  const int n = std::clamp<int>(d.NComponents, 0, kMaxComponents);
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float t = FillingBeginTemp(d, d.ComponentProps[k].Code);
    d.ComponentProps[k].BEGINTEMP = t;
    d.Product.Component[k].BeginTemp = t;
  }
  CalcElementStartTemps(state);
}

void SayReplacedBeginTemps(AppState &state,
                           const std::array<ComponentRec, kMaxComponents + 1> &before) {
  std::string lines;
  const auto &now = state.Doc.Product.Component;
  for (std::size_t k = 1; k < now.size(); ++k) {
    if (now[k].Code == 0 || now[k].Code != before[k].Code) continue;
    if (now[k].BeginTemp == before[k].BeginTemp) continue;
    lines += "\r\n" + now[k].ShortName.Trimmed() + " (" + std::to_string(now[k].Code) +
             "): " + SingleToText(before[k].BeginTemp) + " -> " + SingleToText(now[k].BeginTemp) +
             " dgC";
  }
  if (lines.empty()) return;
  state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[116] + lines,
                                     state.Program.Lang.Caption[2], MsgIcon::Information);
}

} // namespace caldon
