// The geometry behind the product views: the drag guard of a corner handle, the recomputation
// after a drag, the ranges of the side view and the layer view, and the wire model of the
// three-dimensional views.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/chart_shapes.h"
#include "model/corner_edits.h"
#include "model/derived_data.h"
#include "model/layer_thickness.h"
#include "model/product_reset.h"
#include "model/product_scaling.h"
#include "model/view_ranges.h"
#include "model/wire_model.h"
#include "tests/product/product_fixture.h"

namespace caldon::testing {
namespace {

// ---- The drag guard ----------------------------------------------------------------------

NodeDragRec Node(Point2Rec at, std::vector<std::pair<Point2Rec, Point2Rec>> edges) {
  NodeDragRec n;
  n.X = at.X;
  n.Y = at.Y;
  for (const auto &[from, to] : edges) {
    n.EdgeFrom[static_cast<std::size_t>(n.EdgeCount)] = from;
    n.EdgeTo[static_cast<std::size_t>(n.EdgeCount)] = to;
    ++n.EdgeCount;
  }
  return n;
}

TEST(DragGuardTest, TheExactEdgeDecidesNotARoundedSlope) {
  struct Case {
    const char *what;
    NodeDragRec node;
    Point2Rec candidate;
    bool allowed;
  };
  // A slanted far edge from (0, 0) to (100, 60); the node lies above it at (50, 40).
  const auto slanted = Node({50, 40}, {{{0, 0}, {100, 60}}});
  const Case cases[] = {
      {"above the edge, left of the node", slanted, {20, 25}, true},
      {"just above the edge near its end", slanted, {90, 55}, true},
      {"below the edge: the element would turn inside out", slanted, {80, 45}, false},
      {"exactly on the edge: no area left", slanted, {50, 30}, false},
      {"a vertical edge, same side", Node({5, 0}, {{{10, 0}, {10, 20}}}), {9, 30}, true},
      {"a vertical edge, on it", Node({5, 0}, {{{10, 0}, {10, 20}}}), {10, 3}, false},
      {"a vertical edge, across", Node({5, 0}, {{{10, 0}, {10, 20}}}), {11, 3}, false},
      {"every edge counts",
       Node({50, 50}, {{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}}),
       {150, 50},
       false},
      {"a collapsed edge bounds nothing", Node({5, 5}, {{{3, 3}, {3, 3}}}), {1, 1}, true},
      {"a node on an edge's line may leave it",
       Node({50, 0}, {{{0, 0}, {100, 0}}}),
       {50, 10},
       true},
      {"far coordinates do not overflow",
       Node({-32000, 32000}, {{{-32768, -32768}, {32767, 32767}}}),
       {32000, 32700},
       true},
  };
  for (const Case &c : cases) EXPECT_EQ(NodeMoveAllowed(c.node, c.candidate), c.allowed) << c.what;
}

struct DragTest : ProductFixture {
  void SetUp() override {
    ProductFixture::SetUp();
    MakeLayers();
    BuildLayerShapes(s);
    port.Clear();
  }
};

TEST_F(DragTest, TheSharedNodeStaysInsideTheFourElementsAroundIt) {
  SelectLayerNodes(s, 0);
  const NodeDragRec &centre = s.Mesh.NodeDrag[2]; // (100, 100): four elements meet there
  ASSERT_EQ(centre.X, 100);
  ASSERT_EQ(centre.Y, 100);
  EXPECT_TRUE(NodeMoveAllowed(centre, {150, 60}));
  EXPECT_TRUE(NodeMoveAllowed(centre, {1, 199}));
  EXPECT_FALSE(NodeMoveAllowed(centre, {200, 100})) << "onto the neighbour's far side";
  EXPECT_FALSE(NodeMoveAllowed(centre, {210, 100})) << "across it";
  EXPECT_FALSE(NodeMoveAllowed(centre, {100, -5}));
  // The outer corner may move outward: nothing lies beyond it.
  EXPECT_TRUE(NodeMoveAllowed(s.Mesh.NodeDrag[0], {-50, -50}));
  EXPECT_FALSE(NodeMoveAllowed(s.Mesh.NodeDrag[0], {120, 50}));
}

TEST_F(DragTest, AfterADragVolumesConnectionsAndExtentsAreThoseOfAFreshComputation) {
  SelectLayerNodes(s, 0);
  // Coinciding corners follow once: each element of both layers has one corner on the node.
  NodeDragRec &outer = s.Mesh.NodeDrag[0]; // (0, 0), the product's corner
  outer.X = -50;
  outer.Y = -40;
  MoveLayerNode(s, 0);
  for (int e : {0, 4}) {
    int on = 0;
    for (const PointRec &p : s.Doc.Element[static_cast<std::size_t>(e)].Corner)
      if (p.X == -50 && p.Z == -40) ++on;
    EXPECT_EQ(on, 1) << "element " << e;
  }
  AppState fresh;
  fresh.Doc = s.Doc;
  CalcElementVolumes(fresh);
  CalcConnections(fresh);
  CalcProductExtents(fresh);
  EXPECT_EQ(s.Mesh.EleVolume, fresh.Mesh.EleVolume);
  EXPECT_EQ(s.Mesh.TotalMass, fresh.Mesh.TotalMass);
  EXPECT_EQ(s.Mesh.ConnectionCount, fresh.Mesh.ConnectionCount);
  EXPECT_EQ(s.Mesh.ConArea, fresh.Mesh.ConArea);
  EXPECT_EQ(s.Mesh.ConDistElement, fresh.Mesh.ConDistElement);
  EXPECT_EQ(s.Doc.Product.Xlen, 250) << "the extents follow the moved corner";
  EXPECT_EQ(s.Doc.Product.Zlen, 240);
  EXPECT_EQ(fresh.Doc.Product.Xlen, 250);
}

// ---- The colour map after an edit ----------------------------------------------------------

// The shapes of the colour map as last built.
std::vector<ShapeRec> MapShapes(const AppState &a) {
  return {a.Mesh.AnimationShape.begin(),
          a.Mesh.AnimationShape.begin() + a.Mesh.AnimationShapeCount};
}

// Every edit that moves corners marks the colour map built before it as outdated, in either view
// of the map; built anew, the map is the one a program that opened the edited product draws. An
// edit that is refused leaves the map as it is.
TEST_F(DragTest, EveryEditThatMovesCornersLeavesTheMapToBeBuiltAnew) {
  struct Case {
    const char *edit;
    std::function<bool(AppState &)> apply;
    bool inSection; // the corners it moves are seen in the cross-section of layer 1 as well
  };
  const Case cases[] = {
      {"scaling", [](AppState &a) { return ScaleProduct(a, 150, 100, 100); }, true},
      {"corner dialog",
       [](AppState &a) {
         ElementCorners corners = a.Doc.Element[0].Corner;
         for (PointRec &p : corners)
           if (p.X == 0) p.X = -30; // the element's left face, and its neighbours' with it
         return ApplyElementCorners(a, 0, corners);
       },
       true},
      // Layer 1 grows along y: its cross-section in x and z stays as it was.
      {"layer thickness",
       [](AppState &a) { return ChangeLayerThickness(a, 150) == LayerChange::Done; }, false},
      {"node drag",
       [](AppState &a) {
         SelectLayerNodes(a, 0);
         a.Mesh.NodeDrag[0].X = -50;
         a.Mesh.NodeDrag[0].Y = -40;
         return MoveLayerNode(a, 0).empty();
       },
       true},
  };
  for (const bool section : {false, true})
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.edit) + (section ? ", cross-section" : ", front view"));
      ClearProduct(s);
      MakeLayers();
      BuildLayerShapes(s);
      s.Mesh.CrossSectionView = section;
      BuildAnimationShapes(s); // the map as the calculation page built it
      const std::vector<ShapeRec> before = MapShapes(s);
      ASSERT_FALSE(s.Mesh.AnimationShapesOutdated);
      ASSERT_TRUE(c.apply(s));
      EXPECT_TRUE(s.Mesh.AnimationShapesOutdated);

      AppState opened; // a program that opens the edited product
      opened.Doc = s.Doc;
      opened.Mesh.CrossSectionView = section;
      BuildAnimationShapes(opened);
      BuildAnimationShapes(s); // the calculation page builds its map anew
      EXPECT_FALSE(s.Mesh.AnimationShapesOutdated);
      const std::vector<ShapeRec> after = MapShapes(s);
      EXPECT_EQ(after, MapShapes(opened));
      if (!section || c.inSection) {
        EXPECT_NE(after, before) << "the edit moved corners it shows";
      }
    }
  // A scaling beyond the coordinates' range is refused: nothing moved, the map stays.
  BuildAnimationShapes(s);
  EXPECT_FALSE(ScaleProduct(s, 30000, 100, 100));
  EXPECT_FALSE(s.Mesh.AnimationShapesOutdated);
}

// ---- View ranges -------------------------------------------------------------------------

TEST(ViewRangesTest, TheWholeProductAtOneScaleOnBothAxes) {
  struct Case {
    const char *what;
    ViewBox content;
    double w, h;
  };
  const Case cases[] = {
      {"wide content in a tall chart", {0, 600, 0, 300}, 300, 500},
      {"tall content in a wide chart", {0, 100, 0, 950}, 600, 300},
      {"square", {0, 400, 0, 400}, 400, 400},
      {"negative corners after a drag", {-50, 200, -40, 200}, 320, 240},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const ViewBox r = EqualScaleRanges(c.content, c.w, c.h, 0.025);
    EXPECT_NEAR((r.xmax - r.xmin) / c.w, (r.ymax - r.ymin) / c.h, 1e-9) << "equal scale";
    EXPECT_LT(r.xmin, c.content.xmin);
    EXPECT_GT(r.xmax, c.content.xmax);
    EXPECT_LT(r.ymin, c.content.ymin);
    EXPECT_GT(r.ymax, c.content.ymax);
  }
}

TEST(ViewRangesTest, NoRangeIsEmpty) {
  const ViewBox none = EqualScaleRanges({0, 0, 0, 0}, 300, 300, 0.025);
  EXPECT_GT(none.xmax - none.xmin, 4000);
  const ViewBox flat = EqualScaleRanges({0, 500, 0, 0}, 300, 300, 0.025);
  EXPECT_GT(flat.ymax - flat.ymin, 500) << "a flat layer takes its width as height";
  const ViewBox thin = EqualScaleRanges({100, 100, 0, 800}, 300, 300, 0.025);
  EXPECT_GT(thin.xmax - thin.xmin, 800);
  const ViewBox tiny = EqualScaleRanges({0, 10, 0, 10}, 0, 0, 0);
  EXPECT_GT(tiny.xmax, tiny.xmin) << "a chart without size";
}

TEST_F(DragTest, TheLayerViewSpansEveryLayerInItsPlane) {
  // Layer 2 is wider than layer 1: the view does not clip it, and keeps its scale per layer.
  s.Doc.Element[7].Corner[6].X = 300;
  EXPECT_EQ(LayerViewBox(s), (ViewBox{0, 300, 0, 200}));
  EXPECT_EQ(FrontViewBox(s), (ViewBox{0, 300, 0, 400}));
  s.Doc.Product.LayerOrient = "3";
  EXPECT_EQ(LayerViewBox(s), (ViewBox{0, 200, 0, 400})) << "z across, y up";
}

// ---- Wire model --------------------------------------------------------------------------

TEST_F(DragTest, WireModelDrawsTheBoundaryAndOnRequestEachInnerFaceOnce) {
  // Eight elements, 2 x 2 x 2: 24 outer faces; 12 faces between elements.
  EXPECT_EQ(WireFaces(s, false).size(), 24u);
  EXPECT_EQ(WireFaces(s, true).size(), 36u);
  // Every boundary type counts as boundary.
  s.Doc.Element[0].Face[0].Neighbour = -10;
  EXPECT_EQ(WireFaces(s, false).size(), 24u);
  // Two elements side by side: ten boundary faces and the shared face once.
  ClearProduct(s);
  BuildLayeredMesh(s, 2, 1, 1);
  EXPECT_EQ(WireFaces(s, false).size(), 10u);
  const auto all = WireFaces(s, true);
  ASSERT_EQ(all.size(), 11u);
  // The shared face comes from element 0 (face 1, at x = 100).
  EXPECT_EQ(all[1][0].X, 100);
}

TEST(WireModelTest, AxisLengthAndCanvasPoints) {
  AppState s;
  EXPECT_EQ(WireAxisLength(s), 4000) << "no product";
  s.Doc.Product.NrElements = 4;
  s.Doc.Product.Xlen = 600;
  s.Doc.Product.Ylen = 950;
  s.Doc.Product.Zlen = 300;
  EXPECT_EQ(WireAxisLength(s), 950);
  s.Doc.Product.Xlen = s.Doc.Product.Ylen = s.Doc.Product.Zlen = 0;
  EXPECT_EQ(WireAxisLength(s), 4000) << "a product without extent";

  // Axis pixels: x from 10 to 110, y from 200 up to 100, depth from 0 to 50; m = 1000.
  const WireScale sc = WireScale::FromAxes(1000, 10, 110, 200, 100, 0, 50);
  EXPECT_DOUBLE_EQ(sc.sx, 10);
  EXPECT_DOUBLE_EQ(sc.sy, -10);
  EXPECT_DOUBLE_EQ(sc.sz, 20);
  EXPECT_EQ(ToCanvas({500, 500, 500}, sc), (CanvasPoint{60, 150, 25}));
  // Halves go to the even neighbour: 25 / 10 = 2.5 gives 2, 35 / 10 = 3.5 gives 4.
  EXPECT_EQ(ToCanvas({25, 0, 0}, WireScale::FromAxes(1000, 0, 100, 0, 100, 0, 100)).x, 2);
  EXPECT_EQ(ToCanvas({35, 0, 0}, WireScale::FromAxes(1000, 0, 100, 0, 100, 0, 100)).x, 4);
  // An axis whose two ends coincide uses 15 units per pixel.
  const WireScale flat = WireScale::FromAxes(1000, 10, 10.4, 0, 100, 0, 100);
  EXPECT_DOUBLE_EQ(flat.sx, 15);
}

} // namespace
} // namespace caldon::testing
