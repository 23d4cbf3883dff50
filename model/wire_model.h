#pragma once
// The wire model of the product for the three-dimensional views: the faces to outline, the
// common length of the three axes, and how a mesh corner becomes a point of the chart's 3-D
// canvas.
#include <array>
#include <cstdint>
#include <vector>

#include "model/product_records.h"

namespace caldon {

struct AppState;

// Length of each of the three axes in mesh units (0.1 mm): the largest extent of the product,
// so that the longest side fills its axis and the others are scaled alike; 4000 for a product
// without elements or without extent.
int WireAxisLength(const AppState &state);

// The four corners of one face in drawing order.
using WireFace = std::array<PointRec, 4>;

// The faces to outline, in element order and face order: every boundary face, and with
// `allFaces` also every face between two elements, once, from the element of the lower index.
std::vector<WireFace> WireFaces(const AppState &state, bool allFaces);

// Where the values 0 and m of the three axes lie on the chart (pixels; the depth axis in
// pixels of depth), and the mesh units per pixel that follow from them.
struct WireScale {
  double x0 = 0, y0 = 0, z0 = 0;
  double sx = 15, sy = 15, sz = 15; // 15 where the two ends of an axis coincide

  // From the pixels of 0 and m on each axis, each rounded to a whole pixel first.
  static WireScale FromAxes(int m, double x0, double xm, double y0, double ym, double z0,
                            double zm);
};

struct CanvasPoint {
  int x = 0, y = 0, z = 0;
  bool operator==(const CanvasPoint &) const = default;
};

// A mesh corner on the canvas: each coordinate divided by its scale and moved to the axis
// origin, rounded to a whole pixel (halves to even).
CanvasPoint ToCanvas(const PointRec &corner, const WireScale &scale);

} // namespace caldon
