// Chart shapes of the product views and the colour map, and corner dragging in the layer view.
#include "model/chart_shapes.h"

#include <gtest/gtest.h>

#include "model/app_state.h"
#include "model/derived_data.h"
#include "model/mesh.h"
#include "tests/support/mesh_fixtures.h"
#include "tests/support/recording_windows.h"

namespace caldon::testing {
namespace {

// A box whose corners lie as in meshes layered along y: faces 0 z0, 1 x1, 2 z1, 3 x0,
// 4 y1, 5 y0. Face 4 is the layer-view face for LayerOrient "2".
void MakeLayerBox(ElementRec &e, int x0, int y0, int z0, int x1, int y1, int z1, int layer) {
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
  e.Layer = static_cast<std::int16_t>(layer);
  e.Component = 10;
  ElementCentre(e);
}

// Two layers (along y) of 2 x 2 elements of 10 x 10 units in x and z; layer 1 faces layer 2
// across its face 4, which carries the layer view code.
class LayerMeshTest : public ::testing::Test {
protected:
  LayerMeshTest() {
    port.AttachTo(state);
    state.Doc.Product.LayerOrient = "2";
    state.Doc.Product.ActiveLayerNr = 1;
    int n = 0;
    for (int layer = 1; layer <= 2; ++layer)
      for (int iz = 0; iz < 2; ++iz)
        for (int ix = 0; ix < 2; ++ix) {
          ElementRec &e = state.Doc.Element[static_cast<std::size_t>(n)];
          MakeLayerBox(e, ix * 10, (layer - 1) * 20, iz * 10, ix * 10 + 10, layer * 20,
                       iz * 10 + 10, layer);
          e.Face[4].ViewCode = "2";
          e.Face[0].ViewCode = "1";
          if (layer == 1) e.Face[4].Neighbour = static_cast<std::int16_t>(n + 4);
          ++n;
        }
    state.Doc.ElementCount = static_cast<std::int16_t>(n);
    state.Doc.NComponents = 1;
    state.Doc.Product.Component[1].Code = 10;
    state.Doc.Product.Component[1].BeginTemp = 21.5f;
    state.Doc.ComponentProps[1].Code = 10;
    state.Doc.ComponentProps[1].SOORTGEW = 1000;
    CalcElementVolumes(state);
    CalcConnections(state);
    BuildLayerShapes(state);
  }
  AppState state;
  RecordingWindows port;
};

TEST_F(LayerMeshTest, LayerShapesTakeXAndZOfTheActiveLayer) {
  ASSERT_EQ(state.Mesh.LayerShapeCount, 4);
  const ShapeRec &s = state.Mesh.LayerShape[1];
  EXPECT_EQ(s.Text, " 1");
  EXPECT_EQ(s.Value, 10);
  // Face 4 corners 1, 2, 6, 5: (x0,z0), (x1,z0), (x1,z1), (x0,z1) of element 1.
  EXPECT_EQ(s.X, (std::array<std::int16_t, 4>{10, 20, 20, 10}));
  EXPECT_EQ(s.Y, (std::array<std::int16_t, 4>{0, 0, 10, 10}));
  EXPECT_EQ(state.Mesh.LayerShape[4].Text, "") << "cleared beyond the count";

  state.Doc.Product.ActiveLayerNr = 2;
  BuildLayerShapes(state);
  EXPECT_EQ(state.Mesh.LayerShapeCount, 4);
  EXPECT_EQ(state.Mesh.LayerShape[0].Text, " 4");
}

TEST_F(LayerMeshTest, FrontAndAnimationShapes) {
  BuildFrontShapes(state);
  EXPECT_EQ(state.Mesh.FrontShapeCount, 8);
  EXPECT_EQ(state.Mesh.FrontShape[7].Text, " 7");
  // Face 0 corners 0, 3, 2, 1 in x and y.
  EXPECT_EQ(state.Mesh.FrontShape[0].X, (std::array<std::int16_t, 4>{0, 10, 10, 0}));
  EXPECT_EQ(state.Mesh.FrontShape[0].Y, (std::array<std::int16_t, 4>{0, 0, 20, 20}));

  state.Mesh.CrossSectionView = false;
  BuildAnimationShapes(state);
  EXPECT_EQ(state.Mesh.AnimationShapeCount, 8);
  EXPECT_EQ(state.Mesh.AnimationShape[0].Value, 22) << "21.5 rounds to 22";
  state.Doc.Product.Component[1].BeginTemp = 22.5f;
  state.Mesh.CrossSectionView = true;
  BuildAnimationShapes(state);
  EXPECT_EQ(state.Mesh.AnimationShapeCount, 4);
  EXPECT_EQ(state.Mesh.AnimationShape[0].Value, 22) << "22.5 rounds to 22";
  EXPECT_EQ(state.Mesh.AnimationShape[0].X, state.Mesh.LayerShape[0].X);
  state.Doc.Product.Component[1].Code = 11;
  BuildAnimationShapes(state);
  EXPECT_EQ(state.Mesh.AnimationShape[0].Value, 0) << "no component with the element's code";
}

// The colour map's shapes are stale once the elements were derived anew, and in the
// cross-section view once another layer is the active one; a front view shows every layer.
TEST_F(LayerMeshTest, AnimationShapesAreStaleForAnotherActiveLayerInTheCrossSection) {
  struct Case {
    bool section;
    int layerAfter;
    bool derived;
    bool stale;
  };
  const Case cases[] = {
      {true, 1, false, false},  {true, 2, false, true}, {true, 1, true, true},
      {false, 2, false, false}, {false, 1, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.section) + " " + std::to_string(c.layerAfter) + " " +
                 std::to_string(c.derived));
    state.Doc.Product.ActiveLayerNr = 1;
    state.Mesh.CrossSectionView = c.section;
    BuildAnimationShapes(state);
    EXPECT_FALSE(AnimationShapesStale(state));
    state.Doc.Product.ActiveLayerNr = static_cast<std::int16_t>(c.layerAfter);
    if (c.derived) CalcElementVolumes(state);
    EXPECT_EQ(AnimationShapesStale(state), c.stale);
    BuildAnimationShapes(state);
    EXPECT_FALSE(AnimationShapesStale(state));
  }
}

TEST_F(LayerMeshTest, TheSharedNodeOfFourElementsCollectsEightCornersAndEightEdges) {
  SelectLayerNodes(state, 0);
  // Element 0's face 4 corners 1, 2, 6, 5: handle 2 sits on corner 6 at (10, 10).
  const NodeDragRec &h = state.Mesh.NodeDrag[2];
  EXPECT_EQ(h.X, 10);
  EXPECT_EQ(h.Y, 10);
  int corners = 0;
  for (const CornerRefRec &c : h.Corners)
    if (c.Element != -1) ++corners;
  EXPECT_EQ(corners, 8) << "own corner, three of the layer, four of the next layer";
  EXPECT_EQ(h.Corners[0].Element, 0);
  EXPECT_EQ(h.Corners[0].Corner, 6);
  EXPECT_EQ(h.EdgeCount, 8) << "two far edges of each of the four polygons around the node";
  // Handle 0 sits on the product's outer corner: one polygon, two far edges.
  EXPECT_EQ(state.Mesh.NodeDrag[0].EdgeCount, 2);
}

TEST_F(LayerMeshTest, CornersWithinOneUnitAreCollectedAndTwoUnitsAreNot) {
  state.Doc.Element[1].Corner[1].X = 11; // one unit off the shared node on x
  state.Doc.Element[1].Corner[1].Z = 1;  // ... and on z
  state.Doc.Element[1].Corner[1].Y = 19; // ... and on y
  state.Doc.Element[5].Corner[0].X = 12; // two units off, in the next layer
  SelectLayerNodes(state, 0);
  const NodeDragRec &h = state.Mesh.NodeDrag[1]; // corner 2 of element 0: (10, 20, 0)
  bool one = false, two = false, behind = false;
  for (const CornerRefRec &c : h.Corners) {
    one = one || (c.Element == 1 && c.Corner == 1);
    two = two || (c.Element == 5 && c.Corner == 0);
    behind = behind || (c.Element == 4 && c.Corner == 3);
  }
  EXPECT_TRUE(one);
  EXPECT_FALSE(two);
  EXPECT_TRUE(behind);
}

TEST(NodeEdgesTest, AnEdgeWithAnEndNearTheNodeIsNotStored) {
  AppState state;
  state.Mesh.LayerShapeCount = 1;
  state.Mesh.LayerShape[0].X = {0, 10, 10, 1};
  state.Mesh.LayerShape[0].Y = {0, 0, 10, 1};
  state.Mesh.NodeDrag[0].X = 0;
  state.Mesh.NodeDrag[0].Y = 0;
  CollectNodeEdges(state.Mesh, 0);
  // Corner 0: edges 1-2 and 2-3; 2-3 ends at (1, 1), within a unit of the node.
  ASSERT_EQ(state.Mesh.NodeDrag[0].EdgeCount, 1);
  EXPECT_EQ(state.Mesh.NodeDrag[0].EdgeFrom[0].X, 10);
  EXPECT_EQ(state.Mesh.NodeDrag[0].EdgeFrom[0].Y, 0);
  EXPECT_EQ(state.Mesh.NodeDrag[0].EdgeTo[0].Y, 10);
}

TEST(OppositeSidesTest, IntegerSlopeAndVerticalEdges) {
  struct Case {
    const char *what;
    Point2Rec p, q, r, s;
    bool result;
  };
  const Case cases[] = {
      {"slope 0.4 rounds to 0: both above y = 0", {5, 1}, {5, 3}, {0, 0}, {10, 4}, false},
      {"crossing y = 0", {5, 1}, {5, -1}, {0, 0}, {10, 4}, true},
      {"candidate on the line crosses", {5, 1}, {5, 0}, {0, 0}, {10, 4}, true},
      {"both below", {5, -1}, {6, -3}, {0, 0}, {10, 4}, false},
      {"slope 1.5 rounds to 2", {1, 3}, {2, 5}, {0, 0}, {2, 3}, false},
      {"slope 2.5 rounds to 2", {1, 1}, {1, 3}, {0, 0}, {2, 5}, true},
      {"vertical: both left", {5, 0}, {9, 9}, {10, 0}, {10, 20}, false},
      {"vertical: both right", {12, 0}, {11, 9}, {10, 0}, {10, 20}, false},
      {"vertical: on the line is refused", {5, 0}, {10, 3}, {10, 0}, {10, 20}, true},
      {"vertical: on the line from the right", {12, 0}, {10, 3}, {10, 0}, {10, 20}, true},
      {"vertical: present position on the line counts as right",
       {10, 0},
       {11, 3},
       {10, 0},
       {10, 20},
       false},
      {"large coordinates do not overflow",
       {-32000, 32000},
       {0, 32000},
       {-32768, -32768},
       {32767, 32767},
       false},
      {"large coordinates, crossing",
       {-32000, 32000},
       {32000, 31000},
       {-32768, -32768},
       {32767, 32767},
       true},
  };
  for (const Case &c : cases) EXPECT_EQ(OnOppositeSides(c.p, c.q, c.r, c.s), c.result) << c.what;
}

TEST_F(LayerMeshTest, MovingTheSharedNodeMovesEveryCornerOnItAndRefreshesTheModel) {
  SelectLayerNodes(state, 0);
  const float volumeBefore = state.Mesh.EleVolume[0];
  const float shrinking = state.Mesh.EleVolume[3];
  state.Program.ResultsFinal = true;
  state.Program.CalcPaused = true;
  NodeDragRec &h = state.Mesh.NodeDrag[2];
  h.X = 12;
  h.Y = 13;
  MoveLayerNode(state, 2);
  // Every corner on the node, in both layers, moved in x and z; y kept.
  for (int e : {0, 1, 2, 3}) {
    int on = 0;
    for (const PointRec &p : state.Doc.Element[static_cast<std::size_t>(e)].Corner)
      if (p.X == 12 && p.Z == 13 && p.Y == 20) ++on;
    EXPECT_EQ(on, 1) << "element " << e;
  }
  for (int e : {4, 5, 6, 7}) {
    int on = 0;
    for (const PointRec &p : state.Doc.Element[static_cast<std::size_t>(e)].Corner)
      if (p.X == 12 && p.Z == 13 && p.Y == 20) ++on;
    EXPECT_EQ(on, 1) << "element " << e;
  }
  EXPECT_GT(state.Mesh.EleVolume[0], volumeBefore) << "volumes follow the mesh";
  EXPECT_LT(state.Mesh.EleVolume[3], shrinking);
  EXPECT_TRUE(state.Program.ProductChanged);
  EXPECT_FALSE(state.Program.ResultsFinal);
  EXPECT_FALSE(state.Program.CalcPaused);
  EXPECT_EQ(port.Methods(),
            (std::vector<std::string>{"SetStatus", "AddShape1", "AddShape2", "AddPoints2"}));
  // The handles sit on the moved face again.
  EXPECT_EQ(state.Mesh.NodeDrag[2].X, 12);
  EXPECT_EQ(state.Mesh.NodeDrag[2].Y, 13);
  EXPECT_EQ(state.Mesh.LayerShape[0].X[2], 12);
}

} // namespace
} // namespace caldon::testing
