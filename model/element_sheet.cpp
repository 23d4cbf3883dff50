/*
 * Backs the element property sheet's Cancel and its component choice. SaveElementSheet snapshots
 * the element's component and face neighbours, the product's component table, cache rows,
 * component count and three change flags; UndoElementSheet writes that snapshot back and then
 * recomputes volumes, connections and start temperatures from it. KeepFlagsForUndo refreshes only
 * the flags of a snapshot already taken. ChangeElementComponent checks the new code against the
 * component limit before it writes anything.
 */
#include "model/element_sheet.h"

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/derived_data.h"
#include "model/product_edit.h"

namespace caldon {

// Every slot from 1 to kMaxComponents is scanned without stopping, so for a code held twice the
// higher slot wins; slot 0 is never looked at.
int ComponentSlotOfCode(const ProductRec &product, int code) {
  int slot = 0;
  for (int s = 1; s <= kMaxComponents; ++s)
    if (product.Component[static_cast<std::size_t>(s)].Code == code) slot = s;
  return slot;
}

ElementSheetUndo SaveElementSheet(const AppState &state, int element) {
  ElementSheetUndo u;
  u.element = element;
  // An out-of-range element still yields a snapshot of the table, cache and flags, with the
  // default component and faces, but UndoElementSheet then restores none of it.
  if (element >= 0 && element < kMaxElements) {
    const ElementRec &e = state.Doc.Element[static_cast<std::size_t>(element)];
    u.component = e.Component;
    u.faces = FaceNeighboursOf(e);
  }
  u.table = state.Doc.Product.Component;
  u.cache = state.Doc.ComponentProps;
  u.nComponents = state.Doc.NComponents;
  KeepFlagsForUndo(u, state);
  return u;
}

void KeepFlagsForUndo(ElementSheetUndo &undo, const AppState &state) {
  undo.productChanged = state.Program.ProductChanged;
  undo.calcPaused = state.Program.CalcPaused;
  undo.resultsFinal = state.Program.ResultsFinal;
}

void UndoElementSheet(AppState &state, const ElementSheetUndo &u) {
  if (u.element < 0 || u.element >= kMaxElements) return;
  ElementRec &e = state.Doc.Element[static_cast<std::size_t>(u.element)];
  e.Component = u.component;
  for (std::size_t f = 0; f < u.faces.size(); ++f) e.Face[f].Neighbour = u.faces[f];
  state.Doc.Product.Component = u.table;
  state.Doc.ComponentProps = u.cache;
  state.Doc.NComponents = u.nComponents;
  state.Program.ProductChanged = u.productChanged;
  state.Program.CalcPaused = u.calcPaused;
  state.Program.ResultsFinal = u.resultsFinal;
  // The derived element data is rebuilt from the restored component and faces, so masses and start
  // temperatures match the table put back.
  CalcElementVolumes(state);
  CalcConnections(state);
  CalcElementStartTemps(state);
}

SheetComponentChange ChangeElementComponent(AppState &state, int element, int loadedCode,
                                            int newCode, std::optional<std::int16_t> temperature) {
  // The range check uses the usable element count, so a slot beyond the elements in use is left
  // alone even when below kMaxElements.
  if (newCode == loadedCode || newCode <= 0 || element < 0 ||
      element >= UsableElementCount(state.Doc.ElementCount))
    return SheetComponentChange::Unchanged;
  // The fit check comes before the element is written, so a refused code leaves the element, table
  // and flags untouched.
  if (!ComponentCodeFits(state, EditScope::Element, element, newCode, false))
    return SheetComponentChange::TooManyComponents;
  state.Doc.Element[static_cast<std::size_t>(element)].Component =
      static_cast<std::int16_t>(newCode);
  MarkProductChanged(state);
  RebuildAfterComponentChange(state, newCode, temperature);
  return SheetComponentChange::Changed;
}

std::string TooManyComponentsText(const AppState &state) {
  return Say(state,
             "Een product bestaat uit hoogstens 20 componenten: deze component past er niet meer "
             "bij. Het product blijft zoals het was.",
             "A product is made of at most 20 components: this component does not fit in. The "
             "product stays as it was.");
}

} // namespace caldon
