#include "model/product_records.h"

#include <algorithm>

#include "model/app_state.h"
#include "model/helpers.h"

namespace caldon {

bool IsMonitorFlag(const FixedText<1> &flag) { return flag.str() != "N" && flag.str() != "n"; }

bool IsValidElementCount(int count) { return count >= 0 && count <= kMaxElements; }

bool IsValidNeighbour(int neighbour, int elementCount) {
  if (neighbour < 0) return neighbour >= -kMaxBoundaryType;
  return neighbour < UsableElementCount(elementCount);
}

int UsableElementCount(int elementCount) { return std::clamp(elementCount, 0, kMaxElements); }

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
  for (std::size_t i = 1; i < state.Doc.AscElement.size(); ++i) {
    const std::int16_t number = state.Doc.AscElement[i].Number;
    state.Doc.AscElement[i] = AsciiElementRec{};
    state.Doc.AscElement[i].Number = number;
  }
}

ComponentRec CleanComponentRow(const ComponentRec &row) {
  ComponentRec r = row;
  std::string descript = row.Descript.str();
  StripNulls(descript);
  r.Descript = ReplaceChars(descript, ",.");
  std::string name = row.ShortName.str();
  StripNulls(name);
  r.ShortName = ReplaceChars(name, ",.");
  return r;
}

} // namespace caldon
