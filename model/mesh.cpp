/*
 * Derives the geometry of hexahedral elements from their integer corners: face areas as the mean
 * of a quad's two triangulations, distances from a centre to a face through exact integer plane
 * arithmetic, volumes as six pyramids from the stored centre, and rounded centres.
 * FaceGeometryFrom is the one place where a face's area and both distances are put together.
 * FaceGeometry calls it for a single face, and MeshConnections calls it for every face after
 * computing each element's distance centre once. MeshFault checks a whole mesh and names the first
 * fault in the state's language, and EditedMeshFault runs it on edited element slots.
 */
#include "model/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/helpers.h"

namespace caldon {

Vec3 ToVec3(const PointRec &p) { return {double(p.X), double(p.Y), double(p.Z)}; }

// `face` must lie in 0..5, because the table is indexed without a check. Each row lists the corner
// slots of one face going round its outline, so consecutive entries share an edge, which QuadArea
// relies on.
const std::array<int, 4> &FaceCorners(int face) {
  static constexpr std::array<std::array<int, 4>, 6> kFaces = {{
      {0, 3, 2, 1},
      {2, 3, 7, 6},
      {5, 4, 7, 6},
      {0, 1, 5, 4},
      {1, 2, 6, 5},
      {0, 3, 7, 4},
  }};
  return kFaces[static_cast<std::size_t>(face)];
}

double PointDistance(const Vec3 &a, const Vec3 &b) {
  return std::sqrt(Square(a.x - b.x) + Square(a.y - b.y) + Square(a.z - b.z));
}

double PointDistance(const PointRec &a, const PointRec &b) {
  return PointDistance(ToVec3(a), ToVec3(b));
}

// Heron's formula from the three side lengths. For a flat or nearly flat triangle, rounding can
// make the product slightly negative, and fabs keeps sqrt from returning NaN there. Example: sides
// 3, 4 and 5 give s = 6 and sqrt(6·3·2·1) = 6.
double TriangleArea(const Vec3 &p, const Vec3 &q, const Vec3 &r) {
  const double a = PointDistance(p, q);
  const double b = PointDistance(q, r);
  const double c = PointDistance(r, p);
  const double s = (a + b + c) / 2.0;
  return std::sqrt(std::fabs(s * (s - a) * (s - b) * (s - c)));
}

// With p, q, r, s taken round the outline, p-q-r plus s-p-r split the quad along diagonal p-r, and
// r-q-s plus q-s-p split it along q-s. Halving the four areas gives the mean of the two splits,
// which for a warped quad lies between them. A square of side 10 gives (50+50+50+50)/2 = 100.
double QuadArea(const Vec3 &p, const Vec3 &q, const Vec3 &r, const Vec3 &s) {
  return (TriangleArea(p, q, r) + TriangleArea(r, q, s) + TriangleArea(q, s, p) +
          TriangleArea(s, p, r)) /
         2.0;
}

namespace {
// Exact coordinate equality, used to detect collapsed corners before a plane is formed.
bool Same(const PointRec &a, const PointRec &b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

// Converting to double before adding keeps the half unit of an odd sum: (1, 0, 0) and (2, 0, 0)
// give x = 1.5.
Vec3 Midpoint(const PointRec &a, const PointRec &b) {
  return {(double(a.X) + b.X) / 2.0, (double(a.Y) + b.Y) / 2.0, (double(a.Z) + b.Z) / 2.0};
}

// A point given as `scale` times its coordinates, whole numbers: a corner or a stored centre
// (scale 1), or the sum of an element's eight corners (scale 8), whose eighth is the element's
// exact centre.
struct ScaledPoint {
  // Stored multiplied by scale, so an eightfold corner sum needs no division and stays exact.
  std::int64_t x = 0, y = 0, z = 0;
  std::int64_t scale = 1;
  // Divides only here, when a real point is needed: a sum of 13 with scale 8 gives 1.625.
  Vec3 Real() const {
    const double s = double(scale);
    return {double(x) / s, double(y) / s, double(z) / s};
  }
};

ScaledPoint Scaled(const PointRec &p) { return {p.X, p.Y, p.Z, 1}; }

// Collapsed planes fall back to point distances. When all three points are equal it uses the
// distance to that point; when two are equal it uses the distance to the midpoint of the two
// distinct ones. Otherwise n = (v - u) × (w - u) and the result is |n · (p - u)| / |n|. Example: u
// = (0,0,0), v = (10,0,0) and w = (0,10,0) give n = (0,0,100), so p = (3,4,5) gives 500 / 100 = 5.
double PlaneDistance(const ScaledPoint &p, const PointRec &u, const PointRec &v,
                     const PointRec &w) {
  if (Same(u, v) && Same(u, w)) return PointDistance(p.Real(), ToVec3(u));
  if (Same(u, v)) return PointDistance(p.Real(), Midpoint(u, w));
  if (Same(u, w)) return PointDistance(p.Real(), Midpoint(u, v));
  if (Same(v, w)) return PointDistance(p.Real(), Midpoint(u, v));
  // Exact integer arithmetic: edge vectors fit 17 bits, the normal 35 bits, the products 52
  // (55 for an eightfold point).
  const std::int64_t ax = std::int64_t(v.X) - u.X, ay = std::int64_t(v.Y) - u.Y,
                     az = std::int64_t(v.Z) - u.Z;
  const std::int64_t bx = std::int64_t(w.X) - u.X, by = std::int64_t(w.Y) - u.Y,
                     bz = std::int64_t(w.Z) - u.Z;
  const std::int64_t nx = ay * bz - az * by;
  const std::int64_t ny = az * bx - ax * bz;
  const std::int64_t nz = ax * by - ay * bx;
  // Three distinct points on one line span no plane, so 0 is returned.
  if (nx == 0 && ny == 0 && nz == 0) return 0.0;
  // Every term is scaled by p.scale, so p.x - p.scale·u.X stays an integer even for an eightfold
  // point, and dp equals scale times the unscaled dot product.
  const std::int64_t dp =
      nx * (p.x - p.scale * u.X) + ny * (p.y - p.scale * u.Y) + nz * (p.z - p.scale * u.Z);
  const double norm =
      std::sqrt(double(nx) * double(nx) + double(ny) * double(ny) + double(nz) * double(nz));
  // Dividing by scale removes the factor carried in dp. Because dp is an exact integer, the result
  // is exactly 0 only when p lies on the plane, which DistanceCentre tests for.
  return std::fabs(double(dp)) / (p.scale == 1 ? norm : double(p.scale) * norm);
}

// A warped base has no single plane, so the apex is measured to the planes a-b-c and a-b-d. When
// both heights are positive it returns their mean; a 0 from one plane yields the other value.
// Examples: 4 and 6 give 5, 0 and 3 give 3, and 0 and 0 give 0.
double Height(const ScaledPoint &apex, const PointRec &a, const PointRec &b, const PointRec &c,
              const PointRec &d) {
  const double h1 = PlaneDistance(apex, a, b, c);
  const double h2 = PlaneDistance(apex, a, b, d);
  if (h1 > 0 && h2 > 0) return (h1 + h2) / 2.0;
  return h1 > 0 ? h1 : h2;
}

// A face's area in cm2 that gives a connection: above 1e-8.
constexpr double kLeastConnectionArea = 1e-8;

// A mesh unit is 0.1 mm, so 100 units make 1 cm and 10 000 square units make 1 cm2.
double FaceArea(const ElementRec &e, int face) {
  const auto &k = FaceCorners(face);
  return QuadArea(ToVec3(e.Corner[k[0]]), ToVec3(e.Corner[k[1]]), ToVec3(e.Corner[k[2]]),
                  ToVec3(e.Corner[k[3]])) /
         10'000.0;
}

// The point an element's distances to faces are measured from: its stored centre, unless that
// lies on one of its own faces that give a connection (an element one unit, 0.1 mm, thick has
// no whole point inside it, and the rounded mean of its corners lies on a face); then the exact
// mean of its eight corners.
ScaledPoint DistanceCentre(const ElementRec &e) {
  // The scan stops at the first face that both gives a connection and holds the stored centre
  // exactly. Faces at or below the connection area are not tested.
  bool onFace = false;
  for (int f = 0; f < 6 && !onFace; ++f) {
    const auto &k = FaceCorners(f);
    onFace = FaceArea(e, f) > kLeastConnectionArea &&
             Height(Scaled(e.Centre), e.Corner[k[0]], e.Corner[k[1]], e.Corner[k[2]],
                    e.Corner[k[3]]) == 0.0;
  }
  if (!onFace) return Scaled(e.Centre);
  // Scale 8 keeps the sum of the corners as the exact mean, and int64 holds the sum of eight
  // 16-bit values without overflow.
  ScaledPoint sum{0, 0, 0, 8};
  for (const PointRec &c : e.Corner) {
    sum.x += c.X;
    sum.y += c.Y;
    sum.z += c.Z;
  }
  return sum;
}
} // namespace

double PointPlaneDistance(const PointRec &p, const PointRec &u, const PointRec &v,
                          const PointRec &w) {
  return PlaneDistance(Scaled(p), u, v, w);
}

double PyramidHeight(const PointRec &apex, const PointRec &a, const PointRec &b, const PointRec &c,
                     const PointRec &d) {
  return Height(Scaled(apex), a, b, c, d);
}

double PyramidVolume(const PointRec &apex, const PointRec &a, const PointRec &b, const PointRec &c,
                     const PointRec &d) {
  return QuadArea(ToVec3(a), ToVec3(b), ToVec3(c), ToVec3(d)) * PyramidHeight(apex, a, b, c, d) /
         3.0;
}

// Each row of kBases is one face's corners in order round its outline. Each pyramid adds base area
// × height / 3, and since heights are never negative the six terms are simply added.
double HexahedronVolume(const PointRec &centre, const std::array<PointRec, 8> &c) {
  static constexpr int kBases[6][4] = {
      {0, 1, 2, 3}, {0, 1, 5, 4}, {4, 5, 6, 7}, {7, 6, 2, 3}, {0, 3, 7, 4}, {1, 2, 6, 5},
  };
  double volume = 0.0;
  for (const auto &b : kBases) volume += PyramidVolume(centre, c[b[0]], c[b[1]], c[b[2]], c[b[3]]);
  return volume;
}

double ElementVolume(const ElementRec &element) {
  // At 100 units per cm there are 1 000 000 cubic units per cm3. The apex is the stored, rounded
  // centre, not the exact mean that DistanceCentre may use.
  return HexahedronVolume(element.Centre, element.Corner) / 1'000'000.0;
}

double ElementVolume(const Documents &doc, int element) {
  return ElementVolume(doc.Element[static_cast<std::size_t>(element)]);
}

// n is capped by both the usable count and the slots present, and max keeps a negative n from
// sizing the vector. The volumes are narrowed to float.
std::vector<float> ElementVolumes(const std::vector<ElementRec> &elements, int count) {
  const int n = std::min(UsableElementCount(count), static_cast<int>(elements.size()));
  std::vector<float> volumes(static_cast<std::size_t>(std::max(n, 0)));
  for (std::size_t i = 0; i < volumes.size(); ++i)
    volumes[i] = static_cast<float>(ElementVolume(elements[i]));
  return volumes;
}

// The sums are kept in long so the eight corner values cannot overflow before the division.
// Rounding is half-even per axis: an x sum of 12 gives 1.5 and rounds to 2, and a sum of 20 gives
// 2.5 and also rounds to 2.
void ElementCentre(ElementRec &element) {
  long sx = 0, sy = 0, sz = 0;
  for (const auto &c : element.Corner) {
    sx += c.X;
    sy += c.Y;
    sz += c.Z;
  }
  // The mean of eight 16-bit values always fits 16 bits.
  element.Centre.X = static_cast<std::int16_t>(RoundHalfEven(double(sx) / 8.0));
  element.Centre.Y = static_cast<std::int16_t>(RoundHalfEven(double(sy) / 8.0));
  element.Centre.Z = static_cast<std::int16_t>(RoundHalfEven(double(sz) / 8.0));
}

void ElementCentre(Documents &doc, int element) {
  ElementCentre(doc.Element[static_cast<std::size_t>(element)]);
}

namespace {
// The area and both distances come from the same face corners, and distances in mesh units are
// divided by 100 to give cm. The neighbour's distance is measured to this element's face corners,
// not to the neighbour's own face. When given, neighbourCentre must be the DistanceCentre of the
// neighbour; when null, it is computed here.
FaceGeometryResult FaceGeometryFrom(const std::vector<ElementRec> &elements, int count, int element,
                                    int face, const ScaledPoint &centre,
                                    const ScaledPoint *neighbourCentre) {
  const ElementRec &e = elements[static_cast<std::size_t>(element)];
  const auto &k = FaceCorners(face);
  const PointRec &a = e.Corner[k[0]], &b = e.Corner[k[1]], &c = e.Corner[k[2]], &d = e.Corner[k[3]];
  FaceGeometryResult r;
  r.area = FaceArea(e, face);
  r.distElement = Height(centre, a, b, c, d) / 100.0;
  const int nb = e.Face[face].Neighbour;
  // The size check keeps an index accepted by IsValidNeighbour from reaching past the slots. A
  // negative boundary always passes this check.
  r.validNeighbour = IsValidNeighbour(nb, count) && nb < static_cast<int>(elements.size());
  // A boundary (negative neighbour) has no centre, so distNeighbour stays 0.
  if (nb >= 0 && r.validNeighbour) {
    const ScaledPoint own =
        neighbourCentre ? *neighbourCentre : DistanceCentre(elements[static_cast<std::size_t>(nb)]);
    r.distNeighbour = Height(own, a, b, c, d) / 100.0;
  }
  return r;
}
} // namespace

FaceGeometryResult FaceGeometry(const std::vector<ElementRec> &elements, int count, int element,
                                int face) {
  // The element's distance centre is recomputed on every call; MeshConnections avoids this by
  // computing all centres first.
  return FaceGeometryFrom(elements, count, element, face,
                          DistanceCentre(elements[static_cast<std::size_t>(element)]), nullptr);
}

FaceGeometryResult FaceGeometry(const Documents &doc, int element, int face) {
  return FaceGeometry(doc.Element, doc.ElementCount, element, face);
}

std::vector<MeshConnection> MeshConnections(const std::vector<ElementRec> &elements, int count,
                                            int *invalid) {
  // Each distance centre is computed once up front and then reused for the element's own faces and
  // as a neighbour.
  const int n = std::min(UsableElementCount(count), static_cast<int>(elements.size()));
  std::vector<ScaledPoint> centres;
  centres.reserve(static_cast<std::size_t>(n));
  for (int e = 0; e < n; ++e)
    centres.push_back(DistanceCentre(elements[static_cast<std::size_t>(e)]));
  std::vector<MeshConnection> connections;
  int refused = 0;
  for (int e = 0; e < n; ++e) {
    const ElementRec &el = elements[static_cast<std::size_t>(e)];
    for (int f = 0; f < 6; ++f) {
      const int nb = el.Face[static_cast<std::size_t>(f)].Neighbour;
      // A neighbour outside 0..n-1 gets no precomputed centre, so FaceGeometryFrom either treats
      // it as a boundary or computes its centre itself.
      const ScaledPoint *other =
          nb >= 0 && nb < n ? &centres[static_cast<std::size_t>(nb)] : nullptr;
      const FaceGeometryResult g =
          FaceGeometryFrom(elements, count, e, f, centres[static_cast<std::size_t>(e)], other);
      // Faces with an unacceptable neighbour are counted but give no connection. Faces at or below
      // the connection area are dropped without being counted.
      if (!g.validNeighbour) {
        ++refused;
        continue;
      }
      // Indices are narrowed to int16 and the face to int8, the widths used by MeshConnection.
      if (g.area > kLeastConnectionArea)
        connections.push_back({static_cast<std::int16_t>(e), static_cast<std::int16_t>(nb),
                               static_cast<std::int8_t>(f), static_cast<float>(g.area),
                               static_cast<float>(g.distElement),
                               static_cast<float>(g.distNeighbour)});
    }
  }
  if (invalid) *invalid = refused;
  return connections;
}

// The table is checked first, so a negative code is reported before any element. Then each element
// is checked in slot order for layer, component, volume and faces. The first failing check returns
// its message, and an empty string means none failed.
std::string MeshFault(const AppState &state, const std::vector<ElementRec> &elements, int count,
                      int layers, const std::array<ComponentRec, kMaxComponents + 1> &table,
                      int numberOffset) {
  const auto n = [](long v) { return std::to_string(v); };
  for (int j = 1; j <= kMaxComponents; ++j) {
    const std::int16_t code = table[static_cast<std::size_t>(j)].Code;
    if (code < 0)
      return Say(state, "Component " + n(j) + " heeft code " + n(code) + ".",
                 "Component " + n(j) + " has code " + n(code) + ".");
  }
  // A linear scan of rows 1..kMaxComponents. Code 0 is rejected before this is asked, so a free
  // row never matches.
  auto known = [&](std::int16_t code) {
    for (int j = 1; j <= kMaxComponents; ++j)
      if (table[static_cast<std::size_t>(j)].Code == code) return true;
    return false;
  };
  // Bounded by the slots present, so a count larger than the vector checks only the existing
  // slots.
  const int usable = std::min<int>(count, static_cast<int>(elements.size()));
  for (int i = 0; i < usable; ++i) {
    const ElementRec &e = elements[static_cast<std::size_t>(i)];
    const std::string element = "Element " + n(i + numberOffset);
    if (e.Layer < 1 || e.Layer > layers)
      return Say(state,
                 element + " ligt in laag " + n(e.Layer) + ", maar het product heeft " + n(layers) +
                     " lagen.",
                 element + " lies in layer " + n(e.Layer) + ", but the product has " + n(layers) +
                     " layers.");
    if (e.Component < 0)
      return Say(state, element + " heeft componentcode " + n(e.Component) + ".",
                 element + " has component code " + n(e.Component) + ".");
    if (e.Component == 0 || !known(e.Component))
      return Say(state,
                 element + " heeft componentcode " + n(e.Component) +
                     ", die niet in de componententabel van het product staat.",
                 element + " has component code " + n(e.Component) +
                     ", which is not in the product's component table.");
    // Written as a negation so that a NaN volume also fails.
    if (!(ElementVolume(e) > 0))
      return Say(state, element + " heeft geen volume.", element + " has no volume.");
    for (int f = 0; f < 6; ++f) {
      const int nb = e.Face[static_cast<std::size_t>(f)].Neighbour;
      if (!IsValidNeighbour(nb, count)) {
        const std::string shown = n(nb + numberOffset);
        // The boundary range is shown in the same numbering as the elements: with offset 1,
        // boundary -1 is shown as 0.
        const std::string boundaries =
            n(-1 + numberOffset) + " tot " + n(-kMaxBoundaryType + numberOffset);
        const std::string boundariesEn =
            n(-1 + numberOffset) + " to " + n(-kMaxBoundaryType + numberOffset);
        return Say(state,
                   element + ", zijvlak " + n(f) + ": buur " + shown +
                       " is geen element van het product en geen rand " + boundaries + ".",
                   element + ", face " + n(f) + ": neighbour " + shown +
                       " is neither an element of the product nor a boundary " + boundariesEn +
                       ".");
      }
    }
  }
  return std::string();
}

std::string EditedMeshFault(const AppState &state, const std::vector<ElementRec> &elements) {
  // The table as the file holds it: the rows in use, the others free.
  const int rows = std::clamp<int>(state.Doc.NComponents, 0, kMaxComponents);
  std::array<ComponentRec, kMaxComponents + 1> table{};
  for (int j = 1; j <= rows; ++j)
    table[static_cast<std::size_t>(j)].Code =
        state.Doc.Product.Component[static_cast<std::size_t>(j)].Code;
  // numberOffset keeps its default of 0, the program's own slot numbering.
  return MeshFault(state, elements, UsableElementCount(state.Doc.Product.NrElements),
                   state.Doc.Product.NrLayers, table);
}

std::string MeshEditRefusalText(const AppState &state, const std::string &fault) {
  return Say(state,
             "Na deze wijziging zou het product niet meer te openen zijn: " + fault +
                 " Er is niets veranderd.",
             "After this change the product could not be opened again: " + fault +
                 " Nothing has been changed.");
}

} // namespace caldon
