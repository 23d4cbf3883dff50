#pragma once
// A small layered product for the product page's tests: two layers along y of 2 x 2 elements,
// the layers seen in the x-z plane, every face joined to its neighbour or given a boundary.
#include <cstdint>

#include "model/app_state.h"
#include "model/mesh.h"

namespace caldon::testing {

// One box element as the layered meshes number it: faces 0 z0, 1 x1, 2 z1, 3 x0, 4 y1, 5 y0;
// face 4 carries the layer view ("2"), face 0 the front view ("1") where z0 is 0.
inline void MakeLayerElement(ElementRec &e, int x0, int y0, int z0, int x1, int y1, int z1,
                             int layer, std::int16_t code) {
  auto p = [](int x, int y, int z) {
    return PointRec{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                    static_cast<std::int16_t>(z)};
  };
  e.Corner = {p(x0, y0, z0), p(x0, y1, z0), p(x1, y1, z0), p(x1, y0, z0),
              p(x0, y0, z1), p(x0, y1, z1), p(x1, y1, z1), p(x1, y0, z1)};
  for (auto &f : e.Face) {
    f.Neighbour = -1;
    f.ViewCode = "0";
  }
  e.Face[4].ViewCode = "2";
  if (z0 == 0) e.Face[0].ViewCode = "1";
  e.Layer = static_cast<std::int16_t>(layer);
  e.Component = code;
  e.MonTFlag = "N";
  e.MonXFlag = "N";
  ElementCentre(e);
}

// `layers` layers of nx * nz elements of `size` units (x and z) and `thickness` units (y);
// element index ix + nx * (iz + nz * (layer - 1)). Layer 1 is active; all elements carry `code`.
inline void BuildLayeredMesh(AppState &s, int nx = 2, int nz = 2, int layers = 2, int size = 100,
                             int thickness = 200, std::int16_t code = 10) {
  auto index = [&](int ix, int iz, int layer) { return ix + nx * (iz + nz * (layer - 1)); };
  for (int layer = 1; layer <= layers; ++layer)
    for (int iz = 0; iz < nz; ++iz)
      for (int ix = 0; ix < nx; ++ix) {
        ElementRec &e = s.Doc.Element[static_cast<std::size_t>(index(ix, iz, layer))];
        MakeLayerElement(e, ix * size, (layer - 1) * thickness, iz * size, (ix + 1) * size,
                         layer * thickness, (iz + 1) * size, layer, code);
        auto link = [&](int face, bool inside, int n) {
          e.Face[static_cast<std::size_t>(face)].Neighbour =
              inside ? static_cast<std::int16_t>(n) : std::int16_t(-1);
        };
        link(1, ix + 1 < nx, index(ix + 1, iz, layer));
        link(3, ix > 0, index(ix - 1, iz, layer));
        link(2, iz + 1 < nz, index(ix, iz + 1, layer));
        link(0, iz > 0, index(ix, iz - 1, layer));
        link(4, layer < layers, index(ix, iz, layer + 1));
        link(5, layer > 1, index(ix, iz, layer - 1));
      }
  const int count = nx * nz * layers;
  s.Doc.ElementCount = static_cast<std::int16_t>(count);
  ProductRec &p = s.Doc.Product;
  p.NrElements = static_cast<std::int16_t>(count);
  p.NrLayers = static_cast<std::int16_t>(layers);
  p.LayerOrient = "2";
  p.ActiveLayerNr = 1;
  p.Xlen = static_cast<std::int16_t>(nx * size);
  p.Ylen = static_cast<std::int16_t>(layers * thickness);
  p.Zlen = static_cast<std::int16_t>(nz * size);
  p.ProdName = "Lagen";
  p.ProdDescript = "Twee lagen van 2 x 2 elementen";
  s.Doc.NComponents = 1;
  p.Component[1].Code = code;
  p.Component[1].ShortName = "Rundvlees mager";
  p.Component[1].Descript = "Mager rundvlees";
  p.Component[1].Color = 4;
  p.Component[1].BeginTemp = 7;
  s.Doc.ComponentProps[1].Code = code;
  s.Doc.ComponentProps[1].SOORTGEW = 1000;
}

} // namespace caldon::testing
