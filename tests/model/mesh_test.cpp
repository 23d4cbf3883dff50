#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/mesh.h"
#include "tests/support/mesh_fixtures.h"

namespace caldon {
namespace {

using testing::MakeBox;

PointRec P(int x, int y, int z) {
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(z)};
}

// Independent reference: triangle area from the cross product.
double CrossArea(const PointRec &a, const PointRec &b, const PointRec &c) {
  const double ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z;
  const double vx = c.X - a.X, vy = c.Y - a.Y, vz = c.Z - a.Z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  return std::sqrt(nx * nx + ny * ny + nz * nz) / 2.0;
}

TEST(MeshGeometry, FaceTable) {
  const int expected[6][4] = {{0, 3, 2, 1}, {2, 3, 7, 6}, {5, 4, 7, 6},
                              {0, 1, 5, 4}, {1, 2, 6, 5}, {0, 3, 7, 4}};
  for (int f = 0; f < 6; ++f)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(FaceCorners(f)[k], expected[f][k]);
}

TEST(MeshGeometry, UnitCube) {
  auto state = std::make_unique<AppState>();
  MakeBox(state->Doc.Element[0], 0, 0, 0, 100, 100, 100);
  state->Doc.ElementCount = 1;
  EXPECT_EQ(state->Doc.Element[0].Centre, P(50, 50, 50));
  EXPECT_NEAR(ElementVolume(state->Doc, 0), 1.0, 1e-12);
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    const FaceGeometryResult g = FaceGeometry(state->Doc, 0, f);
    EXPECT_NEAR(g.area, 1.0, 1e-12);
    EXPECT_NEAR(g.distElement, 0.5, 1e-12);
    EXPECT_EQ(g.distNeighbour, 0.0); // boundary
    EXPECT_TRUE(g.validNeighbour);
  }
}

TEST(MeshGeometry, CentreRoundsHalvesToEven) {
  struct Case {
    int high; // corners 0..3 at x = high, 4..7 at x = 0: sum = 4 * high
    int centre;
  } cases[] = {{1, 0}, {3, 2}, {5, 2}, {-1, 0}, {-3, -2}, {7, 4}};
  for (const auto &c : cases) {
    ElementRec e;
    for (int k = 0; k < 4; ++k) e.Corner[k].X = static_cast<std::int16_t>(c.high);
    ElementCentre(e);
    EXPECT_EQ(e.Centre.X, c.centre) << "sum " << 4 * c.high;
  }
}

// An element one unit (0.1 mm) thick has no whole point inside it: its centre, rounded half to
// even, lies on one of its faces. Its distances are measured from the exact mean of its corners,
// so that none of its faces lies at distance 0; its stored centre stays as the files hold it,
// and an element whose rounded centre lies inside keeps being measured from that centre.
TEST(MeshGeometry, AnElementOneUnitThickIsMeasuredFromTheMeanOfItsCorners) {
  auto state = std::make_unique<AppState>();
  auto &el = state->Doc.Element;
  MakeBox(el[0], 0, 0, 0, 100, 1, 100); // corner sum 4 on y: centre 0, on its face y = 0
  MakeBox(el[1], 0, 1, 0, 100, 2, 100); // sum 12: centre 2, on its face y = 2
  MakeBox(el[2], 0, 2, 0, 100, 5, 100); // sum 28: centre 4, inside
  el[0].Face[1].Neighbour = 1;
  el[1].Face[3].Neighbour = 0;
  el[1].Face[1].Neighbour = 2;
  el[2].Face[3].Neighbour = 1;
  state->Doc.ElementCount = 3;
  EXPECT_EQ(el[0].Centre, P(50, 0, 50));
  EXPECT_EQ(el[1].Centre, P(50, 2, 50));
  EXPECT_EQ(el[2].Centre, P(50, 4, 50));
  struct Case {
    int element, face;
    double distElement, distNeighbour; // cm
  } cases[] = {
      {0, 3, 0.005, 0},     // its face below, towards the air
      {0, 1, 0.005, 0.005}, // towards element 1, measured from that one's mean as well
      {0, 0, 0.5, 0},       // a face across the element
      {1, 3, 0.005, 0.005}, {1, 1, 0.005, 0.02}, // element 2 from its stored centre
      {2, 3, 0.02, 0.005},  {2, 1, 0.01, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.element) + " V" + std::to_string(c.face));
    const FaceGeometryResult g = FaceGeometry(state->Doc, c.element, c.face);
    EXPECT_NEAR(g.distElement, c.distElement, 1e-12);
    EXPECT_NEAR(g.distNeighbour, c.distNeighbour, 1e-12);
  }
  EXPECT_NEAR(ElementVolume(state->Doc, 0), 0.01, 1e-12); // 1 x 0.01 x 1 cm
  // The connections the engine is handed have no distance of 0.
  for (const MeshConnection &c : MeshConnections(el, 3)) {
    EXPECT_GT(c.distElement, 0.0f) << c.element << " V" << int(c.face);
    if (c.neighbour >= 0) {
      EXPECT_GT(c.distNeighbour, 0.0f) << c.element << " V" << int(c.face);
    }
  }
}

TEST(MeshGeometry, WedgeWithACollapsedFace) {
  auto state = std::make_unique<AppState>();
  ElementRec &e = state->Doc.Element[0];
  MakeBox(e, 0, 0, 0, 100, 100, 100);
  e.Corner[7] = e.Corner[4]; // the top face (face 2) collapses to the edge 4-5
  e.Corner[6] = e.Corner[5];
  ElementCentre(e);
  state->Doc.ElementCount = 1;
  EXPECT_EQ(e.Centre, P(50, 25, 50));
  EXPECT_EQ(FaceGeometry(state->Doc, 0, 2).area, 0.0);
  EXPECT_NEAR(ElementVolume(state->Doc, 0), 0.5, 1e-9);
  // The slanted face y + z = 100 is the old face 1.
  EXPECT_NEAR(FaceGeometry(state->Doc, 0, 1).area, std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(FaceGeometry(state->Doc, 0, 1).distElement, 25.0 / std::sqrt(2.0) / 100.0, 1e-9);
}

TEST(MeshGeometry, WarpedFaceTakesTheMeanOfBothSplitsAndBothPlanes) {
  const PointRec a = P(0, 0, 0), b = P(100, 0, 0), c = P(100, 100, 0), d = P(0, 100, 50);
  const double expectedArea =
      (CrossArea(a, b, c) + CrossArea(c, b, d) + CrossArea(b, d, a) + CrossArea(d, a, c)) / 2.0;
  EXPECT_NEAR(QuadArea(ToVec3(a), ToVec3(b), ToVec3(c), ToVec3(d)), expectedArea, 1e-6);
  EXPECT_GT(std::fabs(CrossArea(a, b, c) + CrossArea(a, c, d) -
                      (CrossArea(b, c, d) + CrossArea(b, d, a))),
            1.0); // the two splits really differ

  const PointRec apex = P(50, 50, 100);
  const double h1 = 100.0; // plane a-b-c is z = 0
  const double h2 = std::fabs(-50 * 50 + 100 * 100) / std::sqrt(50.0 * 50 + 100 * 100); // a-b-d
  EXPECT_NEAR(PointPlaneDistance(apex, a, b, d), h2, 1e-9);
  EXPECT_NEAR(PyramidHeight(apex, a, b, c, d), (h1 + h2) / 2.0, 1e-9);
  // With the apex in plane a-b-c only the other plane counts.
  const PointRec inPlane = P(50, 50, 0);
  EXPECT_NEAR(PyramidHeight(inPlane, a, b, c, d), PointPlaneDistance(inPlane, a, b, d), 1e-12);
}

TEST(MeshGeometry, PointPlaneDistanceWithCoincidingPoints) {
  const PointRec p = P(0, 0, 0);
  struct Case {
    const char *name;
    PointRec u, v, w;
    double expected;
  } cases[] = {
      {"all three coincide: distance to u", P(3, 4, 0), P(3, 4, 0), P(3, 4, 0), 5.0},
      {"u = v: midpoint of u and w", P(2, 0, 0), P(2, 0, 0), P(4, 0, 0), 3.0},
      {"u = w: midpoint of u and v", P(2, 0, 0), P(6, 0, 0), P(2, 0, 0), 4.0},
      {"v = w: midpoint of u and v", P(1, 0, 0), P(0, 3, 0), P(0, 3, 0), std::sqrt(0.25 + 2.25)},
      {"three distinct points on a line", P(1, 1, 1), P(2, 2, 2), P(5, 5, 5), 0.0},
      {"plane z = 7", P(0, 0, 7), P(1, 0, 7), P(0, 1, 7), 7.0},
      {"never negative", P(0, 0, -7), P(0, 1, -7), P(1, 0, -7), 7.0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(PointPlaneDistance(p, c.u, c.v, c.w), c.expected, 1e-12);
  }
}

TEST(MeshGeometry, ExtremeCoordinatesDoNotOverflow) {
  auto state = std::make_unique<AppState>();
  MakeBox(state->Doc.Element[0], -32768, -32768, -32768, 32767, 32767, 32767);
  state->Doc.ElementCount = 1;
  EXPECT_EQ(state->Doc.Element[0].Centre, P(0, 0, 0)); // -4 / 8 rounds to 0
  const double side = 65535.0;
  EXPECT_NEAR(ElementVolume(state->Doc, 0), side * side * side / 1e6,
              1e-6 * side * side * side / 1e6);
  EXPECT_NEAR(FaceGeometry(state->Doc, 0, 0).area, side * side / 1e4, 1e-6 * side * side / 1e4);
  // A midpoint whose coordinate sum exceeds the 16-bit range.
  const PointRec u = P(32767, 32767, 32767), w = P(32767, 32767, 32765);
  EXPECT_NEAR(PointPlaneDistance(P(0, 0, 0), u, u, w),
              std::sqrt(2.0 * 32767.0 * 32767.0 + 32766.0 * 32766.0), 1e-6);
  // Large edge vectors in the exact normal.
  EXPECT_NEAR(PointPlaneDistance(P(32767, 32767, 32767), P(-32768, -32768, -32768),
                                 P(32767, -32768, -32768), P(-32768, 32767, -32768)),
              65535.0, 1e-9);
}

// The mesh check names the first fault it finds; with a number offset of 1 it names elements and
// face neighbours as a file that counts elements from 1 and boundaries from 0 down does.
TEST(MeshCheck, NamesTheFirstFaultWithTheElementNumbersOfItsFile) {
  auto state = std::make_unique<AppState>();
  state->Program.Language = 1;
  // Two joined cubes of component 10 in layer 1 of 2.
  std::vector<ElementRec> good(2);
  for (int i = 0; i < 2; ++i) {
    MakeBox(good[static_cast<std::size_t>(i)], i * 100, 0, 0, i * 100 + 100, 100, 100);
    good[static_cast<std::size_t>(i)].Layer = 1;
    good[static_cast<std::size_t>(i)].Component = 10;
  }
  good[0].Face[4].Neighbour = 1;
  good[1].Face[5].Neighbour = 0;
  std::array<ComponentRec, kMaxComponents + 1> table{};
  table[1].Code = 10;
  ASSERT_EQ(MeshFault(*state, good, 2, 2, table), "");

  struct Case {
    const char *name;
    void (*damage)(ElementRec &second);
    int offset;
    const char *message;
  };
  const Case cases[] = {
      {"layer 0", [](ElementRec &e) { e.Layer = 0; }, 0,
       "Element 1 ligt in laag 0, maar het product heeft 2 lagen."},
      {"layer 0 in file numbers", [](ElementRec &e) { e.Layer = 0; }, 1,
       "Element 2 ligt in laag 0, maar het product heeft 2 lagen."},
      {"negative layer", [](ElementRec &e) { e.Layer = -3; }, 0,
       "Element 1 ligt in laag -3, maar het product heeft 2 lagen."},
      {"layer beyond the product", [](ElementRec &e) { e.Layer = 3; }, 0,
       "Element 1 ligt in laag 3, maar het product heeft 2 lagen."},
      {"no volume", [](ElementRec &e) { e.Corner.fill(P(100, 0, 0)); }, 1,
       "Element 2 heeft geen volume."},
      {"component the table lacks", [](ElementRec &e) { e.Component = 11; }, 1,
       "Element 2 heeft componentcode 11, die niet in de componententabel van het product staat."},
      {"neighbour beyond the elements", [](ElementRec &e) { e.Face[0].Neighbour = 2; }, 0,
       "Element 1, zijvlak 0: buur 2 is geen element van het product en geen rand -1 tot -10."},
      {"neighbour beyond the elements in file numbers",
       [](ElementRec &e) { e.Face[0].Neighbour = 2; }, 1,
       "Element 2, zijvlak 0: buur 3 is geen element van het product en geen rand 0 tot -9."},
      {"boundary -11 in file numbers", [](ElementRec &e) { e.Face[3].Neighbour = -11; }, 1,
       "Element 2, zijvlak 3: buur -10 is geen element van het product en geen rand 0 tot -9."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ElementRec> elements = good;
    c.damage(elements[1]);
    EXPECT_EQ(MeshFault(*state, elements, 2, 2, table, c.offset), c.message);
  }
  // The English words name the same element.
  state->Program.Language = 2;
  std::vector<ElementRec> elements = good;
  elements[1].Layer = 0;
  EXPECT_EQ(MeshFault(*state, elements, 2, 2, table, 1),
            "Element 2 lies in layer 0, but the product has 2 layers.");
}

} // namespace
} // namespace caldon
