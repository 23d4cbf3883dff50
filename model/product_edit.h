#pragma once
// The popup commands of the product page: the product edited at the scope of one element, the
// active layer or the whole product, through the product dialogs; and the rebuild of the
// product's component table from the elements after every component change.
#include <array>
#include <cstdint>
#include <optional>

#include "model/product_records.h"

namespace caldon {

struct AppState;

enum class EditScope : std::int16_t { None = 0, Element = 1, Layer = 2, Product = 3 };

// What the commands hand to the component chooser and the boundary type chooser and get back
// from them. The values stay from one command to the next: the product component commands
// start from the codes of the last component command.
struct EditValues {
  EditScope Scope = EditScope::None;
  std::int16_t OldComponentCode = 0;
  std::int16_t NewComponentCode = 0;
  // The begin temperature the component chooser accepted for NewComponentCode (typed, or the
  // component's own); none when the dialog gave none.
  std::optional<std::int16_t> NewTemperature;
  std::int16_t OldBorderCode = 0; // boundary type -1..-10
  std::int16_t NewBorderCode = 0;
};

// The product dialogs as the popup commands open them, each modal. A dialog that answers
// closed with OK; the defaults show nothing and answer Cancel.
class ProductDialogs {
public:
  virtual ~ProductDialogs() = default;
  // Component chooser: shows Scope and OldComponentCode; OK writes NewComponentCode and
  // NewTemperature.
  virtual bool ChooseComponent(EditValues &values) { return false; }
  // Boundary type chooser: shows Scope and OldBorderCode; OK writes NewBorderCode.
  virtual bool ChooseBoundary(EditValues &values) { return false; }
  // Faces of the element: the dialog changes the element itself.
  virtual bool EditElementFaces(int element) { return false; }
  // Corners of the element: the dialog moves them (and the coinciding corners of other
  // elements) itself.
  virtual bool EditElementCorners(int element) { return false; }
  // Property sheet of the element; its own commands mark the product changed.
  virtual void ShowElementProperties(int element) {}
  // Thickness of the active layer; a change marks the product changed.
  virtual void EditLayerThickness() {}
  // Scaling of the whole product; a change marks the product changed.
  virtual void RescaleProduct() {}
  // Filling data of the jar editions.
  virtual bool EditFillingData() { return false; }
};

// The entries of the five popup menus. Entries that share a command share its handling.
enum class PopupCommand {
  EleBorder, // boundaries of the element
  EleComp,   // component of the element (also the element's filling)
  EleDim,    // corners of the element (also the dimensions menu's element entry)
  EleParams, // property sheet of the element
  LayScale,  // thickness of the active layer
  LayBorder, // boundary type of the active layer
  LayComp,   // component of the active layer (also the layer's filling)
  ProdScale, // scaling of the product
  ProdBorder,
  ProdComp, // component of every element
  VulProd,  // filling of the product: in the jar editions the jar keeps its component
  VulLaag,
  VulEle,
  DimProd,
  DimLaag,
  DimEle
};

// Runs one popup command. `elementSelected`: the layer view shows the handles of a selected
// element (ActiveElementNr); the element commands that need one say so otherwise. Refused
// with a message while a calculation runs. True when the product was changed.
bool RunPopupCommand(AppState &state, ProductDialogs &dialogs, EditValues &values,
                     PopupCommand command, bool elementSelected);

// The product counts as changed: ProductChanged set, CalcPaused and ResultsFinal cleared.
void MarkProductChanged(AppState &state);
// True, after saying so, while a calculation runs: the product must not change then.
bool ProductLockedByRun(AppState &state);

// After the component chooser closed with OK on the component the element (or layer) already
// has: a begin temperature the chooser stored changed the component table from `tableBefore`;
// then the product counts as changed, so that the edit is saved or asked about. True when so.
bool MarkChooserTemperatureEdit(AppState &state,
                                const std::array<ComponentRec, kMaxComponents + 1> &tableBefore);

// Rebuilds the component table from the elements: the distinct codes in the order of their
// first element, each slot read from the component database (a code the database lacks keeps
// the product's former row for it, with a message). A code the table held keeps its begin
// temperature; only a code new to it takes the database's, or in a jar the one its filling
// values give it (SetBeginTemp, model/begin_temps).
void Wijzig_ComponentArray(AppState &state);

// After a component change of elements: the component table rebuilt from the elements, and the
// begin temperature the chooser accepted (when it gave one) stored as that of the chosen code,
// also when the chooser found no room for it in the table; masses and start temperatures follow.
void RebuildAfterComponentChange(AppState &state, int chosenCode,
                                 std::optional<std::int16_t> temperature);

// True when giving `code` to the elements of the scope (the element, the active layer or all
// elements; with `keepJar` elements of the jar's code excepted) leaves at most 20 distinct
// component codes.
bool ComponentCodeFits(const AppState &state, EditScope scope, int element, int code, bool keepJar);
// Gives `code` to the elements of the scope (with `keepJar`, elements of the jar's code keep
// theirs).
void SetComponentInScope(AppState &state, EditScope scope, int element, int code, bool keepJar);
// The boundary type of the last boundary face of the scope's elements (layer or product), in
// element order and face order 0..5; nothing when the scope has no boundary face.
std::optional<std::int16_t> LastBoundaryInScope(const AppState &state, EditScope scope);
// Every boundary face of the scope's elements gets `code`, whatever type it had.
void SetBoundaryInScope(AppState &state, EditScope scope, std::int16_t code);

} // namespace caldon
