#pragma once
// The element property sheet's part: the component of the element changed from the sheet, and
// Cancel, which puts back what the sheet itself changed since it last loaded.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/boundary_edits.h"
#include "model/component_props.h"
#include "model/product_records.h"

namespace caldon {

struct AppState;

// The product component slot 1..20 of a code (the last that holds it); 0 when none does.
int ComponentSlotOfCode(const ProductRec &product, int code);

// What the sheet saves at every load, for Cancel: the element's component and faces, the
// product's component table with its cache rows, and the change flags.
struct ElementSheetUndo {
  int element = -1;
  std::int16_t component = 0;
  FaceNeighbours faces{};
  std::array<ComponentRec, kMaxComponents + 1> table{};
  std::array<ComponentPropsRec, kMaxComponents + 1> cache{};
  std::int16_t nComponents = 0;
  bool productChanged = false;
  bool calcPaused = false;
  bool resultsFinal = false;
};
ElementSheetUndo SaveElementSheet(const AppState &state, int element);
// Something the sheet does not undo was stored (the monitor points dialog's OK): the flags as
// they are now count as those to go back to.
void KeepFlagsForUndo(ElementSheetUndo &undo, const AppState &state);
// Cancel: the element's component and faces, the component table, its cache and the change
// flags as saved; the element masses and start temperatures follow.
void UndoElementSheet(AppState &state, const ElementSheetUndo &undo);

enum class SheetComponentChange {
  Unchanged,        // the chosen code is the one of the last load
  Changed,          // the element has the new component; the table was rebuilt
  TooManyComponents // the product would have more than 20 components: nothing changed
};
// The component chosen from the sheet: when it differs from `loadedCode` the element takes it,
// the component table is rebuilt from the elements (the chosen component with the begin
// temperature the chooser accepted, `temperature`, when it gave one), masses and start
// temperatures follow and the product counts as changed.
SheetComponentChange ChangeElementComponent(AppState &state, int element, int loadedCode,
                                            int newCode,
                                            std::optional<std::int16_t> temperature = {});
// The refusal of a 21st component, in the language of the state.
std::string TooManyComponentsText(const AppState &state);

} // namespace caldon
