#include "tests/support/mesh_fixtures.h"

#include "model/mesh.h"

namespace caldon::testing {

void MakeBox(ElementRec &e, int x0, int y0, int z0, int x1, int y1, int z1,
             std::int16_t neighbour) {
  auto p = [](int x, int y, int z) {
    return PointRec{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                    static_cast<std::int16_t>(z)};
  };
  e.Corner = {p(x0, y0, z0), p(x1, y0, z0), p(x1, y1, z0), p(x0, y1, z0),
              p(x0, y0, z1), p(x1, y0, z1), p(x1, y1, z1), p(x0, y1, z1)};
  for (auto &f : e.Face) f.Neighbour = neighbour;
  ElementCentre(e);
}

void BuildGrid(AppState &state, int nx, int ny, int nz, int size, std::int16_t componentCode) {
  auto index = [&](int i, int j, int k) { return i + nx * (j + ny * k); };
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        ElementRec &e = state.Doc.Element[static_cast<std::size_t>(index(i, j, k))];
        MakeBox(e, i * size, j * size, k * size, (i + 1) * size, (j + 1) * size, (k + 1) * size);
        e.Layer = static_cast<std::int16_t>(k + 1);
        e.Component = componentCode;
        auto link = [&](int face, bool inside, int ni, int nj, int nk) {
          e.Face[static_cast<std::size_t>(face)].Neighbour =
              inside ? static_cast<std::int16_t>(index(ni, nj, nk)) : std::int16_t(-1);
        };
        link(0, k > 0, i, j, k - 1);
        link(2, k + 1 < nz, i, j, k + 1);
        link(3, j > 0, i, j - 1, k);
        link(1, j + 1 < ny, i, j + 1, k);
        link(5, i > 0, i - 1, j, k);
        link(4, i + 1 < nx, i + 1, j, k);
      }
  state.Doc.ElementCount = static_cast<std::int16_t>(nx * ny * nz);
  state.Doc.Product.NrElements = state.Doc.ElementCount;
  state.Doc.Product.NrLayers = static_cast<std::int16_t>(nz);
}

} // namespace caldon::testing
