// Each edit of the product dialogs reaches a run of the real engine: the shipped default
// project is run as it is and again after one edit made through the core function the dialog
// calls, and the results move the way the edit says.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/calc_driver.h"
#include "model/boundary_edits.h"
#include "model/chart_shapes.h"
#include "model/component_choice.h"
#include "model/component_db.h"
#include "model/component_db_edits.h"
#include "model/corner_edits.h"
#include "model/derived_data.h"
#include "model/element_sheet.h"
#include "model/jar_filling.h"
#include "model/layer_thickness.h"
#include "model/mesh.h"
#include "model/monitor_points.h"
#include "model/product_scaling.h"
#include "tests/calc/driver_fixtures.h"
#include "tests/product_dialogs/dialog_fixture.h"

namespace caldon::testing {
namespace {

struct Outcome {
  StatRec first, middle, last; // outputs 0, 5 (well into the cooling) and the last
  MonValuesRec monLast;
  float totalMass = 0;
};

// Runs the project of the world to its end.
Outcome RunToTheEnd(World &world) {
  AppState &state = world.state;
  state.Mesh.CrossSectionView = false;
  BuildAnimationShapes(state);
  BuildMapValues(state);
  CalcDriver driver(state);
  Outcome o;
  o.totalMass = state.Mesh.TotalMass;
  EXPECT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_TRUE(world.port.messages.empty())
      << (world.port.messages.empty() ? "" : world.port.messages[0].text);
  EXPECT_GT(state.Results.NrResults, 2);
  const auto last = static_cast<std::size_t>(std::max(state.Results.NrResults - 1, 0));
  o.first = state.Results.ResTemp[0];
  o.middle = state.Results.ResTemp[std::min<std::size_t>(5, last)];

  o.last = state.Results.ResTemp[last];
  o.monLast = state.Results.ResMonT[last];
  return o;
}

// True when every corner of every face towards another element is a corner of that element:
// no gap and no overlap between neighbours.
bool MeshClosed(const AppState &s) {
  for (int e = 0; e < s.Doc.ElementCount; ++e) {
    const ElementRec &el = s.Doc.Element[static_cast<std::size_t>(e)];
    for (int f = 0; f < 6; ++f) {
      const int n = el.Face[static_cast<std::size_t>(f)].Neighbour;
      if (n < 0) continue;
      const ElementRec &other = s.Doc.Element[static_cast<std::size_t>(n)];
      for (int c : FaceCorners(f)) {
        bool shared = false;
        for (const PointRec &p : other.Corner)
          shared = shared || p == el.Corner[static_cast<std::size_t>(c)];
        if (!shared) return false;
      }
    }
  }
  return true;
}

struct EditedRunTest : ::testing::Test {
  std::unique_ptr<World> world;
  Outcome baseline;
  void Open(const char *edition) {
    world = std::make_unique<World>(edition, 1);
    std::string why;
    ASSERT_TRUE(OpenDefaultProject(*world, why)) << why;
  }
  void SetUp() override {
    Open("KORkel");
    baseline = RunToTheEnd(*world);
    Open("KORkel"); // the same project again, for the edit
  }
  AppState &S() { return world->state; }
  ElementRec &El(int i) { return S().Doc.Element[static_cast<std::size_t>(i)]; }
};

TEST_F(EditedRunTest, TheProductCoolsTowardTheStore) {
  // The baseline the edits are measured against: a cooling run.
  EXPECT_LT(baseline.middle.Mean, baseline.first.Mean - 10);
  EXPECT_LT(baseline.last.Mean, baseline.middle.Mean - 5);
}

TEST_F(EditedRunTest, AnotherComponentForAnElement) {
  // Element 0 of lean beef (code 10) becomes water (code 1).
  ASSERT_EQ(El(0).Component, 10);
  ASSERT_EQ(ChangeElementComponent(S(), 0, 10, 1), SheetComponentChange::Changed);
  const Outcome o = RunToTheEnd(*world);
  EXPECT_NE(o.totalMass, baseline.totalMass);
  EXPECT_NE(o.last.Mean, baseline.last.Mean);
}

TEST_F(EditedRunTest, InsulatedBoundariesCoolMoreSlowly) {
  // Every face towards the air (type -1) becomes an insulated one (type -8).
  int changed = 0;
  for (int i = 0; i < S().Doc.ElementCount; ++i) {
    FaceNeighbours faces = FaceNeighboursOf(El(i));
    bool any = false;
    for (int f = 0; f < 6; ++f)
      if (faces[static_cast<std::size_t>(f)] == -1) any = SetFaceBoundary(faces, f, -8) || any;
    if (any && CommitFaceNeighbours(S(), i, faces)) ++changed;
  }
  ASSERT_GT(changed, 0);
  const Outcome o = RunToTheEnd(*world);
  EXPECT_GT(o.middle.Mean, baseline.middle.Mean + 0.5);
}

TEST_F(EditedRunTest, AMovedCornerChangesTheVolumesTheEngineGets) {
  // The top corner of element 47 at the outer corner of the product moves up by 5 mm; the
  // product gains mass.
  ElementCorners corners = El(47).Corner;
  int top = 0;
  for (int c = 0; c < 8; ++c)
    if (corners[static_cast<std::size_t>(c)].Y > corners[static_cast<std::size_t>(top)].Y) top = c;
  corners[static_cast<std::size_t>(top)].Y =
      static_cast<std::int16_t>(corners[static_cast<std::size_t>(top)].Y + 50);
  ASSERT_TRUE(ApplyElementCorners(S(), 47, corners));
  EXPECT_TRUE(MeshClosed(S())) << "the neighbours' corners followed";
  const Outcome o = RunToTheEnd(*world);
  EXPECT_GT(o.totalMass, baseline.totalMass);
  EXPECT_NE(o.last.Mean, baseline.last.Mean);
}

TEST_F(EditedRunTest, AThickerLayerCoolsMoreSlowlyAndTheMeshStaysClosed) {
  // The shipped product numbers its corners upside down; the layer still grows upwards and the
  // layers above move with it.
  S().Doc.Product.ActiveLayerNr = 1;
  ASSERT_TRUE(MeshClosed(S()));
  const std::int16_t height = S().Doc.Product.Ylen;
  const int connections = S().Mesh.ConnectionCount;
  ASSERT_EQ(ChangeLayerThickness(S(), 200), LayerChange::Done);
  EXPECT_EQ(S().Doc.Product.Ylen, height + MeasureActiveLayer(S()).thickness / 2);
  EXPECT_TRUE(MeshClosed(S()));
  EXPECT_EQ(S().Mesh.ConnectionCount, connections);
  for (int k = 0; k < S().Mesh.ConnectionCount; ++k)
    EXPECT_GT(S().Mesh.ConArea[static_cast<std::size_t>(k)], 0.01f) << k;
  const Outcome o = RunToTheEnd(*world);
  EXPECT_GT(o.totalMass, baseline.totalMass * 1.2f);
  EXPECT_GT(o.middle.Mean, baseline.middle.Mean + 0.5);
}

TEST_F(EditedRunTest, AScaledProductIsHeavierAndCoolsMoreSlowly) {
  ASSERT_TRUE(ScaleProduct(S(), 200, 200, 200));
  const Outcome o = RunToTheEnd(*world);
  EXPECT_NEAR(o.totalMass, baseline.totalMass * 8, baseline.totalMass * 0.01);
  EXPECT_GT(o.middle.Mean, baseline.middle.Mean + 2);
}

TEST_F(EditedRunTest, AMonitorPointFollowsItsElement) {
  // The first temperature point moves to the element that ends coldest.
  const MonitorOpening opening = MonitorOpeningOf(S().Doc);
  MonitorRows rows = MonitorRowsOf(S().Doc, false);
  rows[1].elementT = baseline.last.MinEle;
  rows[1].nameT = PickName(true, baseline.last.MinEle);
  ApplyMonitorPoints(S(), opening, rows, false);
  const Outcome o = RunToTheEnd(*world);
  EXPECT_FLOAT_EQ(o.monLast.Val[1], o.last.Min);
  EXPECT_NE(o.monLast.Val[1], baseline.monLast.Val[1]);
}

TEST_F(EditedRunTest, ABeginTemperatureTypedInTheChooserStartsTheRun) {
  ComponentTable table;
  ASSERT_TRUE(ReadComponentTable(EditionDatabasePath(S()), table));
  const ComponentTable::Row *beef = nullptr;
  for (const auto &r : table.rows)
    if (r.values[0].integer == 10) beef = &r;
  ASSERT_NE(beef, nullptr);
  ASSERT_EQ(AcceptChosenComponent(S(), *ChosenComponentOf(*beef), 30), ComponentAccept::Existing);
  const Outcome o = RunToTheEnd(*world);
  EXPECT_NEAR(o.first.Mean, 30, 0.01);
}

TEST_F(EditedRunTest, ADatabaseEditReachesTheNextRun) {
  DatabaseCopy copy(S());
  const double conductivity = ComponentNumber(copy.path, 10, "WRMGELDRST");
  ComponentTable table;
  ASSERT_TRUE(ReadComponentTable(copy.path, table));
  ComponentEditSession session(table);
  for (std::size_t r = 0; r < table.rows.size(); ++r)
    if (table.rows[r].values[0].integer == 10) {
      DbValue v;
      v.kind = DbValue::Kind::Real;
      v.real = conductivity * 20;
      session.Set(r, 8, v); // WRMGELDRST
    }
  // The editor as the main window shows it: OK writes the edits.
  world->port.onShowComponentEditor = [&] {
    EXPECT_TRUE(CommitComponentEdits(S(), copy.path, session));
  };
  EditComponentDatabase(S());
  EXPECT_FLOAT_EQ(S().Doc.ComponentProps[1].WRMGELDRST, static_cast<float>(conductivity * 20));
  world->port.Clear();
  const Outcome o = RunToTheEnd(*world);
  // Heat reaches the surface faster: the core cools sooner.
  EXPECT_LT(o.middle.Max, baseline.middle.Max - 0.5);
}

TEST_F(EditedRunTest, TheFillingTemperaturesStartAJarRun) {
  Open("MOPkel");
  FillingValues v = FillingValuesOf(S().Doc);
  v[0] = 42; // filling
  v[1] = 42; // jar
  ApplyFilling(S(), v);
  const Outcome o = RunToTheEnd(*world);
  EXPECT_NEAR(o.first.Mean, 42, 0.01);
  EXPECT_NEAR(o.first.Min, 42, 0.01);
}

} // namespace
} // namespace caldon::testing
