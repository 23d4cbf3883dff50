#include "model/product_edit.h"

#include <algorithm>
#include <set>

#include "model/app_state.h"
#include "model/component_db.h"
#include "model/helpers.h"

namespace caldon {

namespace {

int ElementsInUse(const AppState &s) { return UsableElementCount(s.Doc.ElementCount); }

bool InScope(const AppState &s, EditScope scope, int element, int i) {
  switch (scope) {
    case EditScope::Element: return i == element;
    case EditScope::Layer:
      return s.Doc.Element[static_cast<std::size_t>(i)].Layer == s.Doc.Product.ActiveLayerNr;
    case EditScope::Product: return true;
    case EditScope::None: return false;
  }
  return false;
}

} // namespace

void MarkProductChanged(AppState &state) {
  state.Program.ProductChanged = true;
  state.Program.CalcPaused = false;
  state.Program.ResultsFinal = false;
}

void Wijzig_ComponentArray(AppState &state) {
  Documents &d = state.Doc;
  const auto former = d.Product.Component;
  const auto formerProps = d.ComponentProps;
  const int formerCount = std::clamp<int>(d.NComponents, 0, kMaxComponents);

  d.NComponents = 0;
  for (int s = 1; s <= kMaxComponents; ++s) d.Product.Component[static_cast<std::size_t>(s)] = {};
  const int n = ElementsInUse(state);
  for (int i = 0; i < n; ++i) {
    const std::int16_t code = d.Element[static_cast<std::size_t>(i)].Component;
    bool known = false;
    for (int s = 1; s <= kMaxComponents; ++s)
      known = known || d.Product.Component[static_cast<std::size_t>(s)].Code == code;
    // The table holds 20 components; the commands refuse a 21st before it reaches an element.
    if (known || d.NComponents >= kMaxComponents) continue;
    ++d.NComponents;
    d.Product.Component[static_cast<std::size_t>(d.NComponents)].Code = code;
  }

  for (int s = 1; s <= d.NComponents; ++s) {
    ComponentRec &slot = d.Product.Component[static_cast<std::size_t>(s)];
    const std::int16_t code = slot.Code;
    if (!GetComponent(state, code, s)) {
      state.Windows.Prompt().ShowMessage(
          state.Program.Lang.Message[15] + state.Paths.CompDbaseFile + "\r\n" +
              state.Program.Lang.Message[30] + SignedDecimalText(code) + " " +
              state.Program.Lang.Message[31],
          state.Program.Lang.Caption[8], MsgIcon::Critical);
      // The product's former row of the code, when it had one; else the code alone.
      ComponentPropsRec props;
      props.Code = code;
      ComponentRec row;
      row.Code = code;
      for (int f = 1; f <= formerCount; ++f)
        if (former[static_cast<std::size_t>(f)].Code == code) {
          row = former[static_cast<std::size_t>(f)];
          if (formerProps[static_cast<std::size_t>(f)].Code == code)
            props = formerProps[static_cast<std::size_t>(f)];
        }
      slot = row;
      d.ComponentProps[static_cast<std::size_t>(s)] = props;
      continue;
    }
    const ComponentPropsRec &c = d.ComponentProps[static_cast<std::size_t>(s)];
    slot.Code = c.Code;
    slot.ShortName = c.SHORTNAME;
    slot.Descript = c.Descript;
    std::int16_t color = 0;
    slot.Color = ToInt16(c.COLOR, color) ? color : 0;
    slot.Patroon = c.PATROON;
    slot.BeginTemp = c.BEGINTEMP;
  }
}

bool ComponentCodeFits(const AppState &state, EditScope scope, int element, int code,
                       bool keepJar) {
  std::set<int> codes;
  const int n = ElementsInUse(state);
  for (int i = 0; i < n; ++i) {
    int c = state.Doc.Element[static_cast<std::size_t>(i)].Component;
    if (InScope(state, scope, element, i) && !(keepJar && c == kJarComponentCode)) c = code;
    if (c != 0) codes.insert(c);
  }
  return static_cast<int>(codes.size()) <= kMaxComponents;
}

} // namespace caldon
