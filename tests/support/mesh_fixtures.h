#pragma once
// Small meshes for tests: boxes with the program's corner numbering and grids of them.
#include <cstdint>

#include "model/app_state.h"

namespace caldon::testing {

// Corner numbering of a box element: corners 0..3 at z0 (0 at x0,y0; 1 at x1,y0; 2 at x1,y1;
// 3 at x0,y1), corners 4..7 the same at z1. Faces then lie at: 0 z0, 1 y1, 2 z1, 3 y0, 4 x1,
// 5 x0. The centre is set and every face gets the given neighbour (a boundary by default).
void MakeBox(ElementRec &e, int x0, int y0, int z0, int x1, int y1, int z1,
             std::int16_t neighbour = -1);

// A grid of nx * ny * nz cubes of `size` mesh units from the origin, numbered x fastest,
// then y, then z; internal faces join neighbours, outer faces get boundary type -1. Layers
// follow z (layer 1 at the bottom). Sets ElementCount and NrElements; all elements get the
// component code given.
void BuildGrid(AppState &state, int nx, int ny, int nz, int size, std::int16_t componentCode);

} // namespace caldon::testing
