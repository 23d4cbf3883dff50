#include "model/product_edit.h"

#include <algorithm>
#include <set>

#include "model/app_state.h"
#include "model/begin_temps.h"
#include "model/component_choice.h"
#include "model/component_db.h"
#include "model/core_texts.h"
#include "model/derived_data.h"
#include "model/document_sequence.h"
#include "model/edition.h"
#include "model/engine_limits.h"
#include "model/helpers.h"

namespace caldon {

namespace {

int ElementsInUse(const AppState &s) {
  return std::min<int>(UsableElementCount(s.Doc.ElementCount),
                       static_cast<int>(s.Doc.Element.size()));
}

bool IsElement(const AppState &s, int element) {
  return element >= 0 && element < ElementsInUse(s);
}

// Calls f for every element index of the scope.
template <class F> void ForScope(const AppState &s, EditScope scope, int element, F f) {
  if (scope == EditScope::Element) {
    if (IsElement(s, element)) f(element);
    return;
  }
  const int n = ElementsInUse(s);
  for (int i = 0; i < n; ++i) {
    if (scope == EditScope::Layer &&
        s.Doc.Element[static_cast<std::size_t>(i)].Layer != s.Doc.Product.ActiveLayerNr)
      continue;
    f(i);
  }
}

// The element slots with every boundary face in the scope of the boundary type.
std::vector<ElementRec> WithBoundaryInScope(const AppState &s, EditScope scope, std::int16_t code) {
  std::vector<ElementRec> elements = s.Doc.Element;
  ForScope(s, scope, s.Mesh.ActiveElementNr, [&](int i) {
    for (FaceRec &f : elements[static_cast<std::size_t>(i)].Face)
      if (f.Neighbour < 0) f.Neighbour = code;
  });
  return elements;
}

std::int16_t ComponentOf(const AppState &s, int element) {
  return IsElement(s, element) ? s.Doc.Element[static_cast<std::size_t>(element)].Component
                               : std::int16_t(0);
}

// The element commands act on the element selected in the layer view only.
bool SelectedOrSaid(AppState &s, bool selected) {
  if (selected) return true;
  s.Windows.Prompt().ShowMessage(s.Program.Lang.Message[37], s.Program.Lang.Caption[2],
                                 MsgIcon::Information);
  return false;
}

void Redraw(AppState &s) { s.Windows.Product().FillProdForm(); }

// Gives the scope the chosen component: refused with a message when the product would hold
// more components than its table; otherwise the table is rebuilt and the page redrawn.
bool ApplyComponent(AppState &s, EditScope scope, int element, const EditValues &v, bool keepJar) {
  const int code = v.NewComponentCode;
  if (code <= 0) return false; // 0 marks a free slot, never a component
  if (!ComponentCodeFits(s, scope, element, code, keepJar)) {
    s.Windows.Prompt().ShowMessage(
        Say(s,
            "Een product bestaat uit hoogstens 20 componenten: deze component past er niet "
            "meer bij. Het product blijft zoals het was.",
            "A product is made of at most 20 components: this component does not fit in. The "
            "product stays as it was."),
        s.Program.Lang.Caption[15], MsgIcon::Exclamation);
    return false;
  }
  SetComponentInScope(s, scope, element, code, keepJar);
  MarkProductChanged(s);
  RebuildAfterComponentChange(s, code, v.NewTemperature);
  Redraw(s);
  return true;
}

bool BoundaryCommand(AppState &s, ProductDialogs &dialogs, EditValues &v, EditScope scope) {
  const std::optional<std::int16_t> last = LastBoundaryInScope(s, scope);
  v.Scope = scope;
  if (!last) return false; // no boundary face: nothing to choose
  v.OldBorderCode = v.NewBorderCode = *last;
  if (!dialogs.ChooseBoundary(v) || v.NewBorderCode == v.OldBorderCode) return false;
  if (v.NewBorderCode >= 0 || v.NewBorderCode < -kMaxBoundaryType) return false;
  // Faces of other boundary types share no connection slot of the engine, and a jar needs a
  // face towards its headspace.
  if (const std::string refusal =
          EditedProductRefusal(s, WithBoundaryInScope(s, scope, v.NewBorderCode));
      !refusal.empty()) {
    s.Windows.Prompt().ShowMessage(refusal, s.Program.Lang.Caption[15], MsgIcon::Exclamation);
    return false;
  }
  SetBoundaryInScope(s, scope, v.NewBorderCode);
  MarkProductChanged(s);
  // The connections carry the boundary types to the engine.
  CalcConnections(s);
  Redraw(s);
  return true;
}

// The component chooser for the element or the active layer. OK with the scope's own component
// gives no element a new component, but the chooser may have stored a begin temperature typed
// for it: that is an edit of the product as well, and it is marked so that it is saved or asked
// about. True when the product changed.
bool ComponentCommand(AppState &s, ProductDialogs &dialogs, EditValues &v, EditScope scope,
                      int element, bool keepJar) {
  v.Scope = scope;
  v.OldComponentCode = v.NewComponentCode = ComponentOf(s, element);
  v.NewTemperature.reset();
  const auto tableBefore = s.Doc.Product.Component;
  if (!dialogs.ChooseComponent(v)) return false;
  if (v.NewComponentCode != v.OldComponentCode)
    return ApplyComponent(s, scope, element, v, keepJar);
  if (v.NewTemperature) SetComponentBeginTemp(s, v.NewComponentCode, *v.NewTemperature);
  if (!MarkChooserTemperatureEdit(s, tableBefore)) return false;
  Redraw(s);
  return true;
}

// A dialog that changes the product itself and reports it through ProductChanged.
template <class Show> bool SelfChangingDialog(AppState &s, Show show) {
  show();
  if (!s.Program.ProductChanged) return false;
  Redraw(s);
  return true;
}

} // namespace

void MarkProductChanged(AppState &s) {
  s.Program.ProductChanged = true;
  s.Program.CalcPaused = false;
  s.Program.ResultsFinal = false;
}

bool ProductLockedByRun(AppState &s) { return RefusedDuringRun(s); }

bool MarkChooserTemperatureEdit(AppState &s,
                                const std::array<ComponentRec, kMaxComponents + 1> &tableBefore) {
  if (s.Doc.Product.Component == tableBefore) return false;
  MarkProductChanged(s);
  return true;
}

bool RunPopupCommand(AppState &s, ProductDialogs &dialogs, EditValues &v, PopupCommand command,
                     bool elementSelected) {
  if (ProductLockedByRun(s)) return false;
  const int element = s.Mesh.ActiveElementNr;
  switch (command) {
    case PopupCommand::EleBorder:
      if (!SelectedOrSaid(s, elementSelected) || !dialogs.EditElementFaces(element)) return false;
      MarkProductChanged(s);
      CalcConnections(s);
      s.Windows.Frame().SetStatus();
      return true;
    case PopupCommand::EleComp:
    case PopupCommand::VulEle:
      if (!SelectedOrSaid(s, elementSelected)) return false;
      return ComponentCommand(s, dialogs, v, EditScope::Element, element, false);
    case PopupCommand::EleDim:
    case PopupCommand::DimEle:
      if (!SelectedOrSaid(s, elementSelected) || !dialogs.EditElementCorners(element)) return false;
      MarkProductChanged(s);
      s.Windows.Frame().SetStatus();
      Redraw(s);
      return true;
    case PopupCommand::EleParams: dialogs.ShowElementProperties(element); return false;
    case PopupCommand::LayScale:
    case PopupCommand::DimLaag: return SelfChangingDialog(s, [&] { dialogs.EditLayerThickness(); });
    case PopupCommand::ProdScale:
    case PopupCommand::DimProd: return SelfChangingDialog(s, [&] { dialogs.RescaleProduct(); });
    case PopupCommand::LayBorder: return BoundaryCommand(s, dialogs, v, EditScope::Layer);
    case PopupCommand::ProdBorder: return BoundaryCommand(s, dialogs, v, EditScope::Product);
    case PopupCommand::LayComp:
    case PopupCommand::VulLaag:
      // The jar keeps its component in every edition.
      return ComponentCommand(s, dialogs, v, EditScope::Layer, element, true);
    case PopupCommand::ProdComp:
    case PopupCommand::VulProd:
      // The codes stay those of the last component command.
      v.Scope = EditScope::Product;
      v.NewTemperature.reset();
      if (!dialogs.ChooseComponent(v)) return false;
      return ApplyComponent(s, EditScope::Product, element, v,
                            command == PopupCommand::VulProd &&
                                EditionOf(s.Program.Edition).hasJarProcess);
  }
  return false;
}

bool ComponentCodeFits(const AppState &s, EditScope scope, int element, int code, bool keepJar) {
  std::set<int> inScope;
  ForScope(s, scope, element, [&](int i) { inScope.insert(i); });
  std::set<int> codes;
  const int n = ElementsInUse(s);
  for (int i = 0; i < n; ++i) {
    int c = s.Doc.Element[static_cast<std::size_t>(i)].Component;
    if (inScope.count(i) && !(keepJar && c == kJarComponentCode)) c = code;
    if (c != 0) codes.insert(c);
  }
  return static_cast<int>(codes.size()) <= kMaxComponents;
}

void SetComponentInScope(AppState &s, EditScope scope, int element, int code, bool keepJar) {
  ForScope(s, scope, element, [&](int i) {
    std::int16_t &c = s.Doc.Element[static_cast<std::size_t>(i)].Component;
    if (keepJar && c == kJarComponentCode) return;
    c = static_cast<std::int16_t>(code);
  });
}

std::optional<std::int16_t> LastBoundaryInScope(const AppState &s, EditScope scope) {
  std::optional<std::int16_t> last;
  ForScope(s, scope, s.Mesh.ActiveElementNr, [&](int i) {
    for (const FaceRec &f : s.Doc.Element[static_cast<std::size_t>(i)].Face)
      if (f.Neighbour < 0) last = f.Neighbour;
  });
  return last;
}

void SetBoundaryInScope(AppState &s, EditScope scope, std::int16_t code) {
  s.Doc.Element = WithBoundaryInScope(s, scope, code);
}

void RebuildAfterComponentChange(AppState &s, int chosenCode,
                                 std::optional<std::int16_t> temperature) {
  Wijzig_ComponentArray(s);
  if (temperature) SetComponentBeginTemp(s, chosenCode, *temperature);
  // Mass and start temperatures follow the new components at once: a run started before the
  // next save uses them.
  CalcElementVolumes(s);
  CalcElementStartTemps(s);
}

void Wijzig_ComponentArray(AppState &s) {
  auto &table = s.Doc.Product.Component;
  const auto former = table;
  for (int slot = 1; slot <= kMaxComponents; ++slot)
    table[static_cast<std::size_t>(slot)] = ComponentRec{};
  int count = 0;
  const int n = ElementsInUse(s);
  for (int i = 0; i < n; ++i) {
    const std::int16_t code = s.Doc.Element[static_cast<std::size_t>(i)].Component;
    if (code == 0) continue;
    const bool known = std::any_of(table.begin() + 1, table.end(),
                                   [&](const ComponentRec &r) { return r.Code == code; });
    if (known || count == kMaxComponents) continue;
    table[static_cast<std::size_t>(++count)].Code = code;
  }
  s.Doc.NComponents = static_cast<std::int16_t>(count);
  ComponentLookup found = ComponentLookup::Found;
  for (int slot = 1; slot <= count; ++slot) {
    ComponentRec &row = table[static_cast<std::size_t>(slot)];
    ComponentPropsRec &cache = s.Doc.ComponentProps[static_cast<std::size_t>(slot)];
    const std::int16_t code = row.Code;
    const auto held = std::find_if(former.begin() + 1, former.end(),
                                   [&](const ComponentRec &r) { return r.Code == code; });
    // A database that cannot be read is told of once; only a code it lacks is named missing.
    if (found != ComponentLookup::Unreadable) found = LookUpComponent(s, code, slot);
    if (found == ComponentLookup::Found) {
      CopyComponentRow(cache, row);
    } else {
      if (found == ComponentLookup::Missing) ShowMissingComponent(s, code);
      // The product's former row of the code, when it had one, keeps its names and colour; the
      // cache slot holds no other component's properties.
      if (held != former.end()) row = *held;
      ForgetComponent(s, slot, row);
    }
    // A component the product held keeps its begin temperature: the user set it, or took the
    // database's when the component came in. Only a new one takes the database's (in a jar the
    // one the filling values give it).
    SetBeginTemp(s, slot, held != former.end() ? held->BeginTemp : cache.BEGINTEMP);
  }
}

} // namespace caldon
