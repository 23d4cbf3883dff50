/*
 * Turns the mesh in the state into what the 3-D wire views draw: one axis length shared by all
 * three axes, the faces to outline, and the pixel for each face corner. WireScale is built from
 * the rounded pixels of 0 and m on each axis; ToCanvas maps a face corner through it.
 */
#include "model/wire_model.h"

#include <algorithm>

#include "model/app_state.h"
#include "model/helpers.h"
#include "model/mesh.h"

namespace caldon {

namespace {

constexpr int kEmptyAxisLength = 4000;
constexpr double kCoincidentScale = 15;

int RoundPixel(double v) { return static_cast<int>(RoundHalfEven(v)); }

double Scale(int m, int from, int to) {
  // Mesh units per pixel: m 4000 over pixels 100..500 gives 10. Equal ends would divide by zero,
  // so they get 15.
  return to == from ? kCoincidentScale : static_cast<double>(m) / (to - from);
}

} // namespace

int WireAxisLength(const AppState &s) {
  if (s.Doc.Product.NrElements == 0) return kEmptyAxisLength;
  const int m =
      std::max({static_cast<int>(s.Doc.Product.Xlen), static_cast<int>(s.Doc.Product.Ylen),
                static_cast<int>(s.Doc.Product.Zlen)});
  return m > 0 ? m : kEmptyAxisLength;
}

std::vector<WireFace> WireFaces(const AppState &s, bool allFaces) {
  std::vector<WireFace> faces;
  const int n =
      std::min<int>(UsableElementCount(s.Doc.ElementCount), static_cast<int>(s.Doc.Element.size()));
  for (int i = 0; i < n; ++i) {
    const ElementRec &e = s.Doc.Element[static_cast<std::size_t>(i)];
    for (int f = 0; f < 6; ++f) {
      const int nb = e.Face[static_cast<std::size_t>(f)].Neighbour;
      // A negative neighbour marks a boundary face; with allFaces an inner face is taken only from
      // its lower-index element, so each shared face appears once.
      if (!(nb < 0 || (allFaces && nb > i))) continue;
      const auto &k = FaceCorners(f);
      faces.push_back(
          {e.Corner[static_cast<std::size_t>(k[0])], e.Corner[static_cast<std::size_t>(k[1])],
           e.Corner[static_cast<std::size_t>(k[2])], e.Corner[static_cast<std::size_t>(k[3])]});
    }
  }
  return faces;
}

WireScale WireScale::FromAxes(int m, double x0, double xm, double y0, double ym, double z0,
                              double zm) {
  const int px0 = RoundPixel(x0), pxm = RoundPixel(xm);
  const int py0 = RoundPixel(y0), pym = RoundPixel(ym);
  const int pz0 = RoundPixel(z0), pzm = RoundPixel(zm);
  WireScale s;
  s.x0 = px0;
  s.y0 = py0;
  s.z0 = pz0;
  s.sx = Scale(m, px0, pxm);
  s.sy = Scale(m, py0, pym);
  s.sz = Scale(m, pz0, pzm);
  return s;
}

CanvasPoint ToCanvas(const PointRec &c, const WireScale &s) {
  return {RoundPixel(c.X / s.sx + s.x0), RoundPixel(c.Y / s.sy + s.y0),
          RoundPixel(c.Z / s.sz + s.z0)};
}

} // namespace caldon
