/*
 * Empties the product held in the program state. ClearProduct resets the header, layers and
 * components, runs ClearElements and zeroes the counts and shape totals. ClearElements wipes the
 * element table, the three shape lists and the corner handles in place, without resizing them.
 */
#include "model/product_reset.h"

#include <cstdint>

#include "model/app_state.h"

namespace caldon {

void ClearProduct(AppState &state) {
  ProductRec &p = state.Doc.Product;
  p.ProdName = "";
  p.ProdDescript = "";
  p.BaseGeometrie = "";
  p.LayerOrient = "";
  p.ActiveLayerNr = 0;
  p.Xlen = p.Ylen = p.Zlen = 0;
  p.NrLayers = 0;
  p.NrElements = 0;
  p.Reserved = 0;
  for (int i = 1; i <= kMaxLayers; ++i) p.Layer[i] = LayerRec{};
  for (int i = 1; i <= kMaxComponents; ++i) p.Component[i] = ComponentRec{};
  ClearElements(state);
  state.Doc.NComponents = 0;
  state.Doc.ElementCount = 0;
  state.Mesh.FrontShapeCount = 0;
  state.Mesh.LayerShapeCount = 0;
  state.Mesh.AnimationShapeCount = 0;
  // -1 stores a factor of 1, so the emptied product starts as modelled rather than with a fixed
  // weight.
  state.Doc.ScaleFactor = -1;
  state.Doc.FillingAsked = false; // a product read anew is asked for its filling data again
}

void ClearElements(AppState &state) {
  for (auto &e : state.Doc.Element) e = ElementRec{};
  for (auto *list : {&state.Mesh.FrontShape, &state.Mesh.LayerShape, &state.Mesh.AnimationShape})
    for (auto &s : *list) s = ShapeRec{};
  for (auto &h : state.Mesh.NodeDrag) {
    for (auto &c : h.Corners) c = CornerRefRec{};
    h.X = 0;
    h.Y = 0;
  }
  // Slot 0 is skipped, and each import slot keeps its Number while every other field of it returns
  // to its default.
  for (std::size_t i = 1; i < state.Doc.AscElement.size(); ++i) {
    const std::int16_t number = state.Doc.AscElement[i].Number;
    state.Doc.AscElement[i] = AsciiElementRec{};
    state.Doc.AscElement[i].Number = number;
  }
}

} // namespace caldon
