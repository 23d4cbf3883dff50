// The geometry the product dialogs change: corners of an element with the corners that
// coincide with them, the thickness of a layer with the layers beyond it, and the scaling of
// the whole product.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/chart_shapes.h"
#include "model/corner_edits.h"
#include "model/derived_data.h"
#include "model/layer_thickness.h"
#include "model/mesh.h"
#include "model/product_file.h"
#include "model/product_records.h"
#include "model/product_reset.h"
#include "model/product_scaling.h"
#include "tests/product_dialogs/dialog_fixture.h"
#include "tests/support/temp_dir.h"

namespace caldon::testing {
namespace {

PointRec P(int x, int y, int z) {
  return PointRec{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                  static_cast<std::int16_t>(z)};
}

ElementRec &El(AppState &s, int i) { return s.Doc.Element[static_cast<std::size_t>(i)]; }

// ---- Typed corner coordinates ----------------------------------------------------------------

TEST(CornerEntryTest, TakesWholeNumbersWithASignWithinTheSixteenBitRange) {
  struct Case {
    const char *text;
    CornerEntry expected;
    int value;
  };
  const Case cases[] = {
      {"520", CornerEntry::Accepted, 520},       {"-12", CornerEntry::Accepted, -12},
      {"0", CornerEntry::Accepted, 0},           {"32767", CornerEntry::Accepted, 32767},
      {"-32768", CornerEntry::Accepted, -32768}, {"32768", CornerEntry::OutOfRange, 0},
      {"-32769", CornerEntry::OutOfRange, 0},    {"99999999999", CornerEntry::OutOfRange, 0},
      {"12.5", CornerEntry::NotAWholeNumber, 0}, {"12.", CornerEntry::NotAWholeNumber, 0},
      {"1,5", CornerEntry::NotAWholeNumber, 0},  {"-", CornerEntry::NotAWholeNumber, 0},
      {"", CornerEntry::NotAWholeNumber, 0},     {"+5", CornerEntry::NotAWholeNumber, 0},
      {"5-", CornerEntry::NotAWholeNumber, 0},   {" 5", CornerEntry::NotAWholeNumber, 0},
      {"abc", CornerEntry::NotAWholeNumber, 0},
  };
  for (const Case &c : cases) {
    std::int16_t v = 0;
    EXPECT_EQ(CheckCornerEntry(c.text, v), c.expected) << c.text;
    if (c.expected == CornerEntry::Accepted) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// ---- Corners and the corners that coincide with them -----------------------------------------

struct CornerTest : ::testing::Test {
  DialogWorld world;
  AppState &s = world.state;
  void SetUp() override {
    LayeredMesh m;
    m.layers = 2;
    m.across = 2;
    BuildLayeredMesh(s, m); // elements 0 1 (layer 1, y 0..100), 2 3 (layer 2, y 100..200)
    CalcElementVolumes(s);
    CalcConnections(s);
  }
  // Every corner of every element in use at the place.
  int CornersAt(const PointRec &p) {
    int n = 0;
    for (int i = 0; i < s.Doc.ElementCount; ++i)
      for (const PointRec &c : El(s, i).Corner) n += c == p;
    return n;
  }
};

TEST_F(CornerTest, AChangedCornerTakesTheCornersOfTheNeighboursThatSharedItsPlace) {
  // Corner 2 of element 0 (bottom right front) lies at (100, 0, 0), shared with element 1.
  ASSERT_EQ(El(s, 0).Corner[2], P(100, 0, 0));
  ASSERT_EQ(CornersAt(P(100, 0, 0)), 2);
  const float volume1 = s.Mesh.EleVolume[1];
  ElementCorners typed = El(s, 0).Corner;
  typed[2] = P(120, 0, 0);
  ASSERT_TRUE(ApplyElementCorners(s, 0, typed));
  EXPECT_EQ(CornersAt(P(100, 0, 0)), 0);
  EXPECT_EQ(CornersAt(P(120, 0, 0)), 2);
  EXPECT_EQ(El(s, 1).Corner[1], P(120, 0, 0));
  // The centres, volumes and connections follow.
  ElementRec expected = El(s, 1);
  ElementCentre(expected);
  EXPECT_EQ(El(s, 1).Centre, expected.Centre);
  EXPECT_LT(s.Mesh.EleVolume[1], volume1);
  EXPECT_GT(s.Mesh.EleVolume[0], volume1);
  // The change flags are the command's.
  EXPECT_FALSE(s.Program.ProductChanged);
}

TEST_F(CornerTest, OnlyCornersWithinOneUnitOnEveryAxisFollow) {
  // Element 1 corner 1 put 1 unit off on each axis follows; element 3's corner 2 units off on
  // one axis does not.
  El(s, 1).Corner[1] = P(101, 1, -1);
  El(s, 3).Corner[1] = P(100, 2, 0); // within 1 on x and z, 2 on y
  ElementCorners typed = El(s, 0).Corner;
  typed[2] = P(150, -10, 5);
  ApplyElementCorners(s, 0, typed);
  EXPECT_EQ(El(s, 1).Corner[1], P(150, -10, 5));
  EXPECT_EQ(El(s, 3).Corner[1], P(100, 2, 0));
}

TEST_F(CornerTest, AMovedCornerDragsNothingAlongAndMovesOnlyOnce) {
  // Corner 2 moves onto the place of corner 3's old neighbours and corner 3 moves on: with the
  // coincidence judged on the mesh as it was, nothing is moved twice or by the wrong corner.
  const PointRec c2 = El(s, 0).Corner[2]; // (100, 0, 0)
  const PointRec c3 = El(s, 0).Corner[3]; // (100, 100, 0)
  ElementCorners typed = El(s, 0).Corner;
  typed[2] = c3;             // onto the old place of corner 3
  typed[3] = P(100, 150, 0); // and corner 3 further up
  ApplyElementCorners(s, 0, typed);
  // Element 1's corner 1 shared corner 2: it follows corner 2 to (100, 100, 0) and stays there,
  // although that is the old place of corner 3.
  EXPECT_EQ(El(s, 1).Corner[1], c3);
  // The corners that shared corner 3 (element 1's corner 0, element 2's corner 2, element 3's
  // corner 1) go to corner 3's new place.
  EXPECT_EQ(El(s, 1).Corner[0], P(100, 150, 0));
  EXPECT_EQ(El(s, 2).Corner[2], P(100, 150, 0));
  EXPECT_EQ(El(s, 3).Corner[1], P(100, 150, 0));
  EXPECT_EQ(CornersAt(c2), 0);
}

TEST_F(CornerTest, NegativeCoordinatesAreKeptAndTheUnusedSlotsNeverMove) {
  El(s, 0).Corner[1] = P(-50, -20, 0);
  // An unused slot beyond the count holding a corner at the same place.
  El(s, 10).Corner[0] = P(-50, -20, 0);
  ElementCorners typed = El(s, 0).Corner;
  typed[1] = P(-60, -25, -5);
  ApplyElementCorners(s, 0, typed);
  EXPECT_EQ(El(s, 0).Corner[1], P(-60, -25, -5));
  EXPECT_EQ(El(s, 10).Corner[0], P(-50, -20, 0));
}

TEST_F(CornerTest, OkWithoutAChangeMovesNothingButComputesTheDerivedDataAgain) {
  const auto before = s.Doc.Element;
  s.Mesh.ConnectionCount = 0; // stale
  ApplyElementCorners(s, 1, El(s, 1).Corner);
  EXPECT_EQ(s.Doc.Element, before);
  EXPECT_GT(s.Mesh.ConnectionCount, 0);
}

// The product's length, width and height are those of its corners after the dialog, as after a
// corner drag: the side view, the colour map and the report measure the product by them.
TEST_F(CornerTest, TheProductsExtentsFollowACornerMovedBeyondItsEdge) {
  CalcProductExtents(s);
  const ProductRec before = s.Doc.Product;
  ElementCorners typed = El(s, 0).Corner;
  typed[2] = P(120, 0, 0); // inside the product: the extents stay
  ASSERT_TRUE(ApplyElementCorners(s, 0, typed));
  EXPECT_EQ(s.Doc.Product.Xlen, before.Xlen);
  typed = El(s, 0).Corner;
  std::size_t left = 0;
  for (std::size_t c = 0; c < typed.size(); ++c)
    if (typed[c].X < typed[left].X) left = c;
  ASSERT_EQ(typed[left].X, 0);
  typed[left].X = -30; // beyond the product's left face
  ASSERT_TRUE(ApplyElementCorners(s, 0, typed));
  EXPECT_EQ(s.Doc.Product.Xlen, before.Xlen + 30);
  EXPECT_EQ(s.Doc.Product.Ylen, before.Ylen);
  EXPECT_EQ(s.Doc.Product.Zlen, before.Zlen);
}

TEST_F(CornerTest, AnElementNotInUseIsRefused) {
  const auto before = s.Doc.Element;
  EXPECT_FALSE(ApplyElementCorners(s, s.Doc.ElementCount, El(s, 0).Corner));
  EXPECT_EQ(s.Doc.Element, before);
}

// ---- Layer thickness ---------------------------------------------------------------------------

TEST(LayerThicknessDeltaTest, RoundsHalfToEvenInDoublePrecision) {
  const std::tuple<int, int, int> cases[] = {
      {100, 150, 50}, {100, 50, -50}, {33, 150, 16},  {35, 150, 18},
      {25, 110, 3},   {100, 100, 0},  {100, 10, -90}, {100, 500, 400},
  };
  for (const auto &[t, pct, d] : cases)
    EXPECT_EQ(LayerThicknessDelta(t, pct), d) << t << " " << pct;
}

// Extent of layer l along the stacking axis: the smallest and largest corner coordinate.
std::pair<int, int> LayerSpan(const AppState &s, int layer, bool alongY) {
  int lo = 1 << 20, hi = -(1 << 20);
  for (int i = 0; i < s.Doc.ElementCount; ++i) {
    const ElementRec &e = s.Doc.Element[static_cast<std::size_t>(i)];
    if (e.Layer != layer) continue;
    for (const PointRec &p : e.Corner) {
      lo = std::min<int>(lo, alongY ? p.Y : p.X);
      hi = std::max<int>(hi, alongY ? p.Y : p.X);
    }
  }
  return {lo, hi};
}

struct LayerCase {
  const char *name;
  LayeredMesh mesh;
  int active;
  int percent;
  // Expected spans of layers 1..3 afterwards.
  std::pair<int, int> spans[3];
};

class LayerThicknessTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerThicknessTest, TheLayerGrowsOnOneSideAndTheLayersBeyondMoveWithIt) {
  const LayerCase &c = GetParam();
  DialogWorld world;
  AppState &s = world.state;
  BuildLayeredMesh(s, c.mesh);
  s.Doc.Product.ActiveLayerNr = static_cast<std::int16_t>(c.active);
  ASSERT_EQ(CheckLayerThicknessChange(s, c.percent), LayerChange::Done);
  ASSERT_EQ(ChangeLayerThickness(s, c.percent), LayerChange::Done);
  for (int l = 1; l <= 3; ++l)
    EXPECT_EQ(LayerSpan(s, l, c.mesh.alongY), c.spans[l - 1]) << c.name << " layer " << l;
  // The mesh stays closed: the centres follow and the extents are those of the corners.
  for (int i = 0; i < s.Doc.ElementCount; ++i) {
    ElementRec e = El(s, i);
    ElementCentre(e);
    EXPECT_EQ(e.Centre, El(s, i).Centre) << c.name << " element " << i;
  }
  EXPECT_EQ(c.mesh.alongY ? s.Doc.Product.Ylen : s.Doc.Product.Xlen,
            c.spans[0].second > c.spans[2].second ? c.spans[0].second - c.spans[2].first
                                                  : c.spans[2].second - c.spans[0].first)
      << c.name;
  EXPECT_TRUE(s.Program.ProductChanged);
  EXPECT_EQ(s.Mesh.ConnectionCount, 6 * s.Doc.ElementCount) << c.name;
}

LayeredMesh Mesh(bool alongY, bool pictureOrder, bool numberedUp) {
  LayeredMesh m;
  m.alongY = alongY;
  m.pictureOrder = pictureOrder;
  m.numberedUp = numberedUp;
  return m;
}

INSTANTIATE_TEST_SUITE_P(
    Layers, LayerThicknessTest,
    ::testing::Values(
        // Layers 0..100, 100..200, 200..300, numbered upwards: layer 1 at 150 % grows its top
        // face by 50 and layers 2 and 3 move up by 50.
        LayerCase{"up", Mesh(true, true, true), 1, 150, {{0, 150}, {150, 250}, {250, 350}}},
        LayerCase{"up shrink", Mesh(true, true, true), 1, 50, {{0, 50}, {50, 150}, {150, 250}}},
        LayerCase{"middle", Mesh(true, true, true), 2, 150, {{0, 100}, {100, 250}, {250, 350}}},
        // Numbered downwards (layer 1 on top): layer 2 grows its top face, layer 1 above moves
        // with it, layer 3 below stays.
        LayerCase{"down", Mesh(true, true, false), 2, 150, {{250, 350}, {100, 250}, {0, 100}}},
        // Corners numbered upside down: the face at the larger y still grows.
        LayerCase{
            "upside down", Mesh(true, false, true), 1, 150, {{0, 150}, {150, 250}, {250, 350}}},
        LayerCase{"upside down, down",
                  Mesh(true, false, false),
                  2,
                  150,
                  {{250, 350}, {100, 250}, {0, 100}}},
        // Layers along x: the right face grows.
        LayerCase{"along x", Mesh(false, true, true), 1, 150, {{0, 150}, {150, 250}, {250, 350}}},
        LayerCase{
            "along x, down", Mesh(false, true, false), 2, 50, {{150, 250}, {100, 150}, {0, 100}}},
        // The highest-numbered layer has no layer above it in number: numbered upwards nothing
        // lies beyond its top face; numbered downwards it is the bottom layer and the two
        // layers above it move.
        LayerCase{"top", Mesh(true, true, true), 3, 150, {{0, 100}, {100, 200}, {200, 350}}},
        LayerCase{"top shrink", Mesh(true, false, true), 3, 50, {{0, 100}, {100, 200}, {200, 250}}},
        LayerCase{"top, down", Mesh(true, true, false), 3, 150, {{250, 350}, {150, 250}, {0, 150}}},
        LayerCase{
            "top along x", Mesh(false, true, true), 3, 150, {{0, 100}, {100, 200}, {200, 350}}},
        LayerCase{"top along x, down",
                  Mesh(false, false, false),
                  3,
                  200,
                  {{300, 400}, {200, 300}, {0, 200}}}),
    [](const auto &param) {
      std::string n = param.param.name;
      for (char &ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(LayerThicknessTest, TheLayerOfAOneLayerProductGrows) {
  for (const bool alongY : {true, false}) {
    DialogWorld world;
    AppState &s = world.state;
    LayeredMesh mesh = Mesh(alongY, true, true);
    mesh.layers = 1;
    BuildLayeredMesh(s, mesh);
    ASSERT_EQ(ChangeLayerThickness(s, 150), LayerChange::Done) << alongY;
    EXPECT_EQ(LayerSpan(s, 1, alongY), std::make_pair(0, 150)) << alongY;
    EXPECT_EQ(alongY ? s.Doc.Product.Ylen : s.Doc.Product.Xlen, 150) << alongY;
    EXPECT_EQ(MeasureActiveLayer(s).thickness, 150) << alongY;
    EXPECT_TRUE(s.Program.ProductChanged);
    ASSERT_EQ(ChangeLayerThickness(s, 50), LayerChange::Done);
    EXPECT_EQ(LayerSpan(s, 1, alongY), std::make_pair(0, 75)) << alongY;
  }
}

struct LayerRefusalTest : ::testing::Test {
  DialogWorld world;
  AppState &s = world.state;
  void SetUp() override { BuildLayeredMesh(s, LayeredMesh{}); }
  void ExpectRefused(int percent, LayerChange why) {
    const auto before = s.Doc.Element;
    const ProductRec product = s.Doc.Product;
    EXPECT_EQ(CheckLayerThicknessChange(s, percent), why);
    EXPECT_EQ(ChangeLayerThickness(s, percent), why);
    EXPECT_EQ(s.Doc.Element, before);
    EXPECT_EQ(s.Doc.Product, product);
    EXPECT_FALSE(s.Program.ProductChanged);
    EXPECT_FALSE(LayerChangeRefusalText(s, why).empty());
  }
};

TEST_F(LayerRefusalTest, AnEmptyLayerIsRefused) {
  s.Doc.Product.ActiveLayerNr = 7;
  ExpectRefused(150, LayerChange::EmptyLayer);
}

TEST_F(LayerRefusalTest, AChangeBeyondTheSixteenBitRangeIsRefused) {
  for (int i = 0; i < s.Doc.ElementCount; ++i)
    for (PointRec &p : El(s, i).Corner) p.Y = static_cast<std::int16_t>(p.Y + 32300);
  // Layer 3 reaches 32600; 500 % of layer 1 moves it by 400.
  ExpectRefused(500, LayerChange::OutOfRange);
}

TEST_F(LayerRefusalTest, AThicknessOfZeroOrLessIsRefused) {
  // A layer 1 unit thick: 10 % gives a change of -1, leaving nothing.
  for (int i = 0; i < s.Doc.ElementCount; ++i)
    for (PointRec &p : El(s, i).Corner)
      if (p.Y == 100) p.Y = 1;
  ExpectRefused(10, LayerChange::NotPositive);
}

TEST_F(LayerRefusalTest, OneHundredPerCentChangesNothing) {
  EXPECT_EQ(ChangeLayerThickness(s, 100), LayerChange::Unchanged);
  EXPECT_FALSE(s.Program.ProductChanged);
}

TEST_F(LayerRefusalTest, TheThicknessIsMeasuredOnTheLastElementOfTheLayer) {
  El(s, 1).Corner[0].Y = 130; // the last element of layer 1 leans
  const LayerMeasure m = MeasureActiveLayer(s);
  EXPECT_EQ(m.lastElement, 1);
  EXPECT_EQ(m.nextLayerElement, 3);
  EXPECT_EQ(m.thickness, 130);
}

// ---- Scaling ---------------------------------------------------------------------------------

TEST(ScaledCoordinateTest, HalvesGoToTheEvenNeighbour) {
  const std::tuple<long, int, long> cases[] = {
      {5, 50, 2},      {15, 50, 8},         {-5, 50, -2},         {-15, 50, -8},
      {500, 104, 520}, {32767, 100, 32767}, {32767, 500, 163835}, {3, 10, 0},
  };
  for (const auto &[v, pct, r] : cases) EXPECT_EQ(ScaledCoordinate(v, pct), r) << v << " " << pct;
}

TEST(ProductScalingTest, ScalesCornersCentresAndExtentsAboutTheOrigin) {
  DialogWorld world;
  AppState &s = world.state;
  LayeredMesh m;
  m.origin = -100;
  BuildLayeredMesh(s, m);
  El(s, 0).Centre = P(5, 15, -5); // the centre is scaled, not recomputed
  s.Doc.Product.Xlen = 15;
  ASSERT_TRUE(ScaleProduct(s, 50, 200, 100));
  EXPECT_EQ(El(s, 0).Centre, P(2, 30, -5));
  EXPECT_EQ(El(s, 0).Corner[0], P(0, 0, 0));    // (0, 0) top at y 0 before
  EXPECT_EQ(El(s, 0).Corner[1], P(0, -200, 0)); // bottom at -100
  EXPECT_EQ(El(s, 1).Corner[2], P(100, -200, 0));
  EXPECT_EQ(s.Doc.Product.Xlen, 8);
  EXPECT_EQ(s.Doc.Product.Ylen, 600);
  EXPECT_TRUE(s.Program.ProductChanged);
  EXPECT_EQ(world.port.Count("SetStatus"), 1);
  EXPECT_EQ(s.Mesh.EleVolume.size(), static_cast<std::size_t>(s.Doc.ElementCount));
}

TEST(ProductScalingTest, AScalingBeyondTheSixteenBitRangeChangesNothing) {
  DialogWorld world;
  AppState &s = world.state;
  LayeredMesh m;
  m.thickness = 3000; // the top at 9000: 400 % gives 36000
  BuildLayeredMesh(s, m);
  const auto before = s.Doc.Element;
  const ProductRec product = s.Doc.Product;
  EXPECT_FALSE(ScalingFits(s, 100, 400, 100));
  EXPECT_FALSE(ScaleProduct(s, 100, 400, 100));
  EXPECT_EQ(s.Doc.Element, before);
  EXPECT_EQ(s.Doc.Product, product);
  EXPECT_FALSE(s.Program.ProductChanged);
  EXPECT_TRUE(ScaleProduct(s, 100, 300, 100)); // 27000 fits
}

// ---- Every edit that moves corners leaves a product that opens again ------------------------

TEST(MeshEditTest, EveryCornerEditIsRefusedOrItsProductOpensAgainAfterASave) {
  // An edit gives its refusal ("" when it was made).
  using Edit = std::function<std::string(AppState &)>;
  const auto corners = [](int element, std::function<void(ElementCorners &)> change) -> Edit {
    return [=](AppState &s) {
      ElementCorners typed = El(s, element).Corner;
      change(typed);
      const std::string refusal = CornerEditRefusal(s, element, typed);
      EXPECT_EQ(ApplyElementCorners(s, element, typed), refusal.empty());
      return refusal;
    };
  };
  const auto scale = [](int sx, int sy, int sz) -> Edit {
    return [=](AppState &s) {
      const std::string refusal = ScalingRefusal(s, sx, sy, sz);
      EXPECT_EQ(ScaleProduct(s, sx, sy, sz), refusal.empty());
      return refusal;
    };
  };
  const auto layer = [](int percent) -> Edit {
    return [=](AppState &s) {
      std::string fault;
      const LayerChange check = CheckLayerThicknessChange(s, percent, &fault);
      EXPECT_EQ(ChangeLayerThickness(s, percent), check);
      return LayerChangeRefusalText(s, check, fault);
    };
  };
  const auto drag = [](int x, int y) -> Edit {
    return [=](AppState &s) {
      BuildLayerShapes(s);
      SelectLayerNodes(s, 0);
      s.Mesh.NodeDrag[0].X = static_cast<std::int16_t>(x);
      s.Mesh.NodeDrag[0].Y = static_cast<std::int16_t>(y);
      return MoveLayerNode(s, 0);
    };
  };
  LayeredMesh twoCubes;
  twoCubes.layers = 1;
  LayeredMesh thin; // layers of 0.4 mm: at 10 % each rounds to nothing
  thin.thickness = 4;
  struct Case {
    const char *what;
    LayeredMesh mesh;
    Edit edit;
    std::string fault; // the reader's refusal the edit is refused with; "" when it is made
  };
  const Case cases[] = {
      {"the back corners of a cube typed onto its front", twoCubes,
       corners(1,
               [](ElementCorners &c) {
                 for (int k = 4; k < 8; ++k) c[k].Z = 0;
               }),
       "Element 1 heeft geen volume."},
      {"all corners of a cube typed onto one point", twoCubes,
       corners(0, [](ElementCorners &c) { c.fill(P(50, 50, 50)); }),
       "Element 0 heeft geen volume."},
      {"a corner moved outward", twoCubes,
       corners(0, [](ElementCorners &c) { c[0] = P(-20, 120, -10); }), ""},
      {"a scaling that rounds thin layers to nothing", thin, scale(10, 10, 10),
       "Element 0 heeft geen volume."},
      {"a scaling to half", LayeredMesh{}, scale(50, 50, 50), ""},
      {"a scaling of one axis only", thin, scale(100, 50, 100), ""},
      {"a layer made thicker", LayeredMesh{}, layer(150), ""},
      {"a layer made thinner", LayeredMesh{}, layer(20), ""},
      {"a node of the layer view dragged outward", LayeredMesh{}, drag(-20, -10), ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    DialogWorld world;
    AppState &s = world.state;
    TempDir journals;
    s.Paths.JournalDir = journals.path();
    BuildLayeredMesh(s, c.mesh);
    CalcElementVolumes(s);
    CalcConnections(s);
    const std::vector<ElementRec> before = s.Doc.Element;
    const ProductRec product = s.Doc.Product;
    const std::string refusal = c.edit(s);
    if (!c.fault.empty()) {
      EXPECT_NE(refusal.find(c.fault), std::string::npos) << refusal;
      EXPECT_EQ(s.Doc.Element, before);
      EXPECT_EQ(s.Doc.Product, product);
      EXPECT_FALSE(s.Program.ProductChanged);
      continue;
    }
    EXPECT_EQ(refusal, "");
    EXPECT_NE(s.Doc.Element, before) << "the edit moved corners";
    TempDir dir;
    const std::string file = dir.File("bewerkt.pdx");
    ASSERT_TRUE(WriteProductFile(s, file));
    const std::vector<ElementRec> saved = s.Doc.Element;
    ClearProduct(s);
    world.port.Clear();
    ASSERT_TRUE(ReadProductFile(s, file));
    EXPECT_EQ(s.Doc.Element, saved);
  }
}

TEST(MeshEditTest, ShippedProductsScaledToTenPercentTwiceRefuseTheSecondScaling) {
  // Whole 0.1 mm coordinates: at 1 % of their size thin elements round to nothing.
  for (const auto &[edition, file] :
       {std::pair{"KAVkel", "Brood.pdx"}, std::pair{"MOPkel", "Pot 370 ml.pdx"}}) {
    SCOPED_TRACE(file);
    DialogWorld world(edition);
    AppState &s = world.state;
    ASSERT_TRUE(ReadProductFile(s, s.Paths.Datapath + "Product/" + file));
    ASSERT_TRUE(ScaleProduct(s, 10, 10, 10));
    const std::vector<ElementRec> once = s.Doc.Element;
    s.Program.ProductChanged = false;
    const std::string refusal = ScalingRefusal(s, 10, 10, 10);
    EXPECT_NE(refusal.find("heeft geen volume."), std::string::npos) << refusal;
    EXPECT_FALSE(ScaleProduct(s, 10, 10, 10));
    EXPECT_EQ(s.Doc.Element, once);
    EXPECT_FALSE(s.Program.ProductChanged);
  }
}

TEST(ScaleFactorTest, TheStoredNumberReadAsAFactorOrAWeight) {
  EXPECT_FLOAT_EQ(CalcScale::OfPercent(100).Stored(), -1.0f);
  EXPECT_FLOAT_EQ(CalcScale::OfPercent(250).Stored(), -2.5f);
  EXPECT_EQ(CalcScale(-0.29f).Percent(), 29);
  struct Case {
    float stored;
    bool factor, asModelled;
    int percent; // for a factor
    std::optional<float> ofMass250, ofNoMass;
    bool fits;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {-1.0f, true, true, 100, 1.0f, 1.0f, true},       // the product as modelled
      {-2.5f, true, false, 250, 2.5f, 2.5f, true},      // 250 %
      {-0.1f, true, false, 10, 0.1f, 0.1f, true},       // the slider's least
      {-0.09f, true, false, 9, 0.09f, 0.09f, false},    // below the slider
      {-5.01f, true, false, 501, 5.01f, 5.01f, false},  // beyond it
      {0.0f, false, true, 0, 0.0f, std::nullopt, true}, // no weight given
      {500.0f, false, false, 0, 2.0f, std::nullopt, true},
      {1e6f, false, false, 0, 4000.0f, std::nullopt, true},
      {1.5e6f, false, false, 0, 6000.0f, std::nullopt, false},
      {inf, false, false, 0, inf, std::nullopt, false},
      // Factors whose percentage lies beyond the int range: held to its end, and refused.
      {-3e7f, true, false, std::numeric_limits<int>::max(), 3e7f, 3e7f, false},
      {-1e30f, true, false, std::numeric_limits<int>::max(), 1e30f, 1e30f, false},
      {-inf, true, false, std::numeric_limits<int>::max(), inf, inf, false},
  };
  for (const Case &c : cases) {
    const CalcScale scale(c.stored);
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(scale.IsFactor(), c.factor);
    EXPECT_EQ(scale.IsAsModelled(), c.asModelled);
    if (c.factor) {
      EXPECT_EQ(scale.Percent(), c.percent);
    }
    EXPECT_EQ(scale.FactorFor(250.0f), c.ofMass250);
    EXPECT_EQ(scale.FactorFor(0.0f), c.ofNoMass);
    EXPECT_EQ(scale.Fits(), c.fits);
  }
}

TEST(ScaleFactorTest, TheTextsOfTheDialog) {
  EXPECT_EQ(MassText(0), ".0");
  EXPECT_EQ(MassText(0.04f), ".0");
  EXPECT_EQ(MassText(123.45f), "123.5");
  EXPECT_EQ(MassText(98765.43f), "98765.4");
  constexpr int kDutch = 1, kEnglish = 2;
  for (int language : {kDutch, kEnglish}) {
    ASSERT_TRUE(TypedWeight("250.25", language));
    EXPECT_FLOAT_EQ(*TypedWeight("250.25", language), 250.25f);
    for (const char *bad : {"250.255", "-5", "", "2.5.1", "abc", "1000000.01"})
      EXPECT_FALSE(TypedWeight(bad, language)) << bad;
  }
  // The Dutch decimal mark, only in Dutch.
  ASSERT_TRUE(TypedWeight("250,25", kDutch));
  EXPECT_FLOAT_EQ(*TypedWeight("250,25", kDutch), 250.25f);
  EXPECT_FALSE(TypedWeight("1,5", kEnglish));
  EXPECT_FALSE(TypedWeight("250,255", kDutch));
}

} // namespace
} // namespace caldon::testing
