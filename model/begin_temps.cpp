/*
 * Applies the jar rule to component begin temperatures and keeps both copies of each one equal:
 * the row in the component table and the cache row. Every setter goes through WriteBeginTemp,
 * which asks RuledBeginTemp for the value to hold, writes both rows and notes any replaced value.
 * The public setters then recalculate the elements' start temperatures once, and
 * SayReplacedBeginTemps turns the collected notes into one message.
 */
#include "model/begin_temps.h"

#include <algorithm>

#include "model/app_state.h"
#include "model/derived_data.h"
#include "model/edition.h"
#include "model/helpers.h"

namespace caldon {

bool FillingSetsBeginTemps(const AppState &state) {
  return EditionOf(state.Program.Edition).hasJarProcess;
}

float FillingBeginTemp(const Documents &doc, int code) {
  // Only the jar's code takes the jar temperature PotTemp; every other code, 0 included, takes
  // VulTemp.
  return code == kJarComponentCode ? doc.PotTemp : doc.VulTemp;
}

float RuledBeginTemp(const AppState &state, int code, float given) {
  return FillingSetsBeginTemps(state) ? FillingBeginTemp(state.Doc, code) : given;
}

namespace {

// Both rows of the slot; true when the rule replaced what came in.
bool WriteBeginTemp(AppState &state, int slot, float given, ReplacedBeginTemps *replaced) {
  if (slot < 1 || slot > kMaxComponents) return false;
  const auto k = static_cast<std::size_t>(slot);
  ComponentRec &row = state.Doc.Product.Component[k];
  const float held = RuledBeginTemp(state, row.Code, given);
  row.BeginTemp = held;
  state.Doc.ComponentProps[k].BEGINTEMP = held;
  // Outside the jar rule held is given itself, so nothing is noted. Under the rule, a filling
  // value exactly equal to the given one also counts as not replaced.
  if (held == given) return false;
  if (replaced) replaced->push_back({row.ShortName.Trimmed(), row.Code, given, held});
  return true;
}

} // namespace

void SetBeginTemp(AppState &state, int slot, float given, ReplacedBeginTemps *replaced) {
  WriteBeginTemp(state, slot, given, replaced);
  // The colour map shows the begin temperatures until a run shows its own.
  CalcElementStartTemps(state);
}

bool SetComponentBeginTemp(AppState &state, int code, float given) {
  bool held = false;
  // All slots 1..kMaxComponents are searched, not only 1..NComponents, and each slot that holds
  // the code is written.
  for (int s = 1; s <= kMaxComponents; ++s) {
    if (code == 0 || state.Doc.Product.Component[static_cast<std::size_t>(s)].Code != code)
      continue;
    held = true;
    WriteBeginTemp(state, s, given, nullptr);
  }
  if (held) CalcElementStartTemps(state);
  return held;
}

void FollowFillingValues(AppState &state, ReplacedBeginTemps *replaced) {
  // The clamp keeps an NComponents below 0 or above kMaxComponents inside the table. Each slot's
  // own BeginTemp is passed back as given, so outside the rule only the cache row is brought in
  // line.
  const int n = std::clamp<int>(state.Doc.NComponents, 0, kMaxComponents);
  for (int s = 1; s <= n; ++s)
    WriteBeginTemp(state, s, state.Doc.Product.Component[static_cast<std::size_t>(s)].BeginTemp,
                   replaced);
  CalcElementStartTemps(state);
}

void SayReplacedBeginTemps(AppState &state, const ReplacedBeginTemps &replaced) {
  if (replaced.empty()) return;
  std::string lines;
  for (const ReplacedBeginTemp &r : replaced)
    lines += "\r\n" + r.name + " (" + std::to_string(r.code) + "): " + SingleToText(r.given) +
             " -> " + SingleToText(r.held) + " dgC";
  state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[116] + lines,
                                     state.Program.Lang.Caption[2], MsgIcon::Information);
}

} // namespace caldon
