// Whole runs with the real engine, one small project of each edition built from records:
// results move the way the physics says and the balances close.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "calc/calc_driver.h"
#include "model/chart_shapes.h"
#include "model/component_db.h"
#include "model/derived_data.h"
#include "model/jar_process.h"
#include "model/mesh.h"
#include "model/phase_split.h"
#include "model/product_import.h"
#include "tests/calc/driver_fixtures.h"
#include "tests/support/mesh_fixtures.h"
#include "tests/support/temp_dir.h"

namespace caldon::testing {
namespace {

// Checks every recorded row for numbers and returns the last row.
std::size_t CheckRows(const AppState &s) {
  EXPECT_GT(s.Results.NrResults, 1);
  for (std::int32_t k = 0; k < s.Results.NrResults; ++k) {
    const auto r = static_cast<std::size_t>(k);
    EXPECT_TRUE(std::isfinite(s.Results.ResTemp[r].Mean) &&
                std::isfinite(s.Results.ResTemp[r].Min) && std::isfinite(s.Results.ResTemp[r].Max))
        << k;
    EXPECT_LE(s.Results.ResTemp[r].Min, s.Results.ResTemp[r].Mean + 1e-3f) << k;
    EXPECT_GE(s.Results.ResTemp[r].Max, s.Results.ResTemp[r].Mean - 1e-3f) << k;
    EXPECT_TRUE(std::isfinite(s.Results.ResEnergy[r].Pct)) << k;
  }
  return static_cast<std::size_t>(s.Results.NrResults - 1);
}

void RunProject(World &world) {
  AppState &state = world.state;
  state.Mesh.CrossSectionView = false;
  BuildAnimationShapes(state);
  BuildMapValues(state);
  CalcDriver driver(state);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_FALSE(driver.Running());
  EXPECT_TRUE(world.port.messages.empty())
      << (world.port.messages.empty() ? "" : world.port.messages[0].text);
  EXPECT_EQ(world.port.Count("MakeReport"), 1);
  EXPECT_EQ(state.Results.ResTime[static_cast<std::size_t>(state.Results.NrResults - 1)] * 60,
            state.Results.Run.TotalTime);
}

TEST(EndToEndTest, CoolingMovesTheMeatTowardTheAirAndTheBalancesClose) {
  World world("KORkel");
  AppState &state = world.state;
  ASSERT_TRUE(MakeProduct(state, 10, 20, 4, 4, 2, 100)); // lean beef 4 x 4 x 2 cm
  state.Doc.MonT[1] = 3;                                 // a corner, open on three faces
  state.Doc.MonT[2] = 5;                                 // open on its bottom face only
  SetPhase(state, 1, 120, 0, 0);
  state.Doc.Process.Fases[0].Snelheid = 2;
  state.Doc.Process.Fases[0].Vocht = 85;
  state.Doc.CalcSettings.OutputFrequency = 10;
  RunProject(world);
  const std::size_t last = CheckRows(state);
  EXPECT_EQ(last, 12u);
  for (std::size_t k = 1; k <= last; ++k)
    EXPECT_LT(state.Results.ResTemp[k].Mean, state.Results.ResTemp[k - 1].Mean) << k;
  EXPECT_NEAR(state.Results.ResTemp[0].Mean, 20, 0.01);
  EXPECT_LT(state.Results.ResTemp[last].Mean, 5);
  EXPECT_GT(state.Results.ResTemp[last].Min, -1.5f)
      << "evaporation cools the surface to the wet bulb";
  EXPECT_LT(state.Results.ResMonT[last].Val[1], state.Results.ResMonT[last].Val[2])
      << "the corner cools first";
  EXPECT_GT(state.Results.ResMass[last].Change, 0) << "the meat loses water";
  EXPECT_LT(std::fabs(state.Results.ResEnergy[last].Pct), 3);
  EXPECT_LT(std::fabs(state.Results.ResMass[last].Pct), 3);
  EXPECT_GT(state.Results.ResSurface[last].Alpha, 1);
}

// A product of one element has no internal connection; with the automatic step its
// boundary faces limit the sub-step. A 1 cm cube of lean beef in air of 80 % settles near the
// wet bulb of the air, whatever the output interval, and its heat balance closes.
TEST(EndToEndTest, OneCubeWithTheAutomaticStepSettlesAtTheWetBulb) {
  struct Case {
    float air;     // degrees
    float wetBulb; // of that air at 80 %
    std::int16_t outputMinutes;
  };
  for (const Case c : {Case{0, -1.13f, 20}, Case{10, 8.29f, 20}, Case{0, -1.13f, 10}}) {
    SCOPED_TRACE(::testing::Message() << c.air << " degrees, output every " << c.outputMinutes);
    World world("KORkel");
    AppState &state = world.state;
    ASSERT_TRUE(MakeProduct(state, 10, 20, 1, 1, 1, 100)); // lean beef 1 x 1 x 1 cm
    SetPhase(state, 1, 120, c.air, c.air);
    state.Doc.CalcSettings.Stepsize = 0;
    state.Doc.CalcSettings.OutputFrequency = c.outputMinutes;
    RunProject(world);
    const std::size_t last = CheckRows(state);
    for (std::size_t k = 0; k <= last; ++k)
      EXPECT_GT(state.Results.ResTemp[k].Min, c.wetBulb - 0.5f) << k;
    EXPECT_NEAR(state.Results.ResTemp[last].Mean, c.wetBulb, 0.5f);
    EXPECT_LT(std::fabs(state.Results.ResEnergy[last].Pct), 3);
  }
}

// What a run recorded of one output row.
struct RowValues {
  float min, mean, max, deviation;
  float waterDeviation, surface;
};

std::vector<RowValues> Rows(const AppState &s) {
  std::vector<RowValues> rows;
  for (std::int32_t k = 0; k < s.Results.NrResults; ++k) {
    const auto r = static_cast<std::size_t>(k);
    rows.push_back({s.Results.ResTemp[r].Min, s.Results.ResTemp[r].Mean, s.Results.ResTemp[r].Max,
                    s.Results.ResEnergy[r].Pct, s.Results.ResMass[r].Pct,
                    s.Results.ResSurface[r].Tsurf});
  }
  return rows;
}

// The rows of one run made twice, each in a world of its own (of the edition, in the language)
// that `make` sets up: with the automatic step ([0]) and with a fixed step of `fixed` s ([1]).
// After a fatal failure the rows made so far.
struct AutomaticAndFixed {
  std::vector<RowValues> automatic, fixed;
};
AutomaticAndFixed RunAutomaticAndFixed(const std::string &edition, int language, float fixed,
                                       const std::function<void(World &)> &make) {
  AutomaticAndFixed runs;
  for (const float stepsize : {0.0f, fixed}) {
    World world(edition, language);
    make(world);
    if (::testing::Test::HasFatalFailure()) break;
    world.state.Doc.CalcSettings.Stepsize = stepsize;
    RunProject(world);
    if (::testing::Test::HasFatalFailure()) break;
    (stepsize == 0 ? runs.automatic : runs.fixed) = Rows(world.state);
  }
  return runs;
}

// The balances of the automatic step against those of a fixed short step, row by row: the
// heat and water the books say were exchanged against what the product released and lost
// deviate by the same percentage within 'points'.
void ExpectBalancesFollowTheFixedStep(const std::vector<RowValues> &automatic,
                                      const std::vector<RowValues> &fixed, float points) {
  ASSERT_EQ(automatic.size(), fixed.size());
  for (std::size_t k = 0; k < automatic.size(); ++k) {
    EXPECT_NEAR(automatic[k].deviation, fixed[k].deviation, points) << "heat, row " << k;
    EXPECT_NEAR(automatic[k].waterDeviation, fixed[k].waterDeviation, points) << "water, row " << k;
  }
}

// The automatic step against a fixed step of 0.1 s, row by row: the temperatures within
// 'tolerance' (K), none outside the range of the start and the surroundings, the heat balance
// within 5 %, and where 'points' is given the balances as the fixed step's within that many
// points.
void ExpectFollowsTheFixedStep(const std::vector<RowValues> &automatic,
                               const std::vector<RowValues> &fixed, float lowest, float highest,
                               float tolerance = 0.5f, float points = 0) {
  ASSERT_EQ(automatic.size(), fixed.size());
  for (std::size_t k = 0; k < automatic.size(); ++k) {
    const RowValues &a = automatic[k], &f = fixed[k];
    EXPECT_NEAR(a.min, f.min, tolerance) << "row " << k;
    EXPECT_NEAR(a.mean, f.mean, tolerance) << "row " << k;
    EXPECT_NEAR(a.max, f.max, tolerance) << "row " << k;
    EXPECT_GE(a.min, lowest - 1e-3f) << "row " << k;
    EXPECT_LE(a.max, highest + 1e-3f) << "row " << k;
    EXPECT_LE(std::fabs(a.deviation), 5.0f) << "row " << k;
  }
  if (points > 0) ExpectBalancesFollowTheFixedStep(automatic, fixed, points);
}

// A box of nx x ny x 1 cubes of one mesh unit stretched to elements of sx x sy x sz mesh
// units (0.1 mm): a sheet one element thick.
void StretchToSheet(AppState &state, int nx, int ny, int sx, int sy, int sz) {
  for (int i = 0; i < nx * ny; ++i) {
    ElementRec &e = state.Doc.Element[static_cast<std::size_t>(i)];
    for (PointRec &c : e.Corner) {
      c.X = static_cast<std::int16_t>(c.X * sx);
      c.Y = static_cast<std::int16_t>(c.Y * sy);
      c.Z = static_cast<std::int16_t>(c.Z * sz);
    }
    ElementCentre(e);
  }
  CalcElementVolumes(state);
  CalcConnections(state);
  CalcProductExtents(state);
}

// A sheet one element thick of a dry solid (density 1000, heat 3500, conductivity 0.5) at 30
// degrees.
void MakeSheet(AppState &state, int nx, int ny, int sx, int sy, int sz) {
  MakeSolidProduct(state, 30, nx, ny, 1, 1, 1000, 3500, 0.5f);
  StretchToSheet(state, nx, ny, sx, sy, sz);
}

struct SheetCase {
  const char *what;
  int nx, ny, sx, sy, sz;
  float alpha; // W/(m2 K); 0: air of 1 m/s
};

void PrintTo(const SheetCase &c, std::ostream *os) { *os << c.what; }

std::vector<RowValues> RunSheet(const SheetCase &c, float stepsize) {
  World world("KORkel");
  AppState &state = world.state;
  MakeSheet(state, c.nx, c.ny, c.sx, c.sy, c.sz);
  SetPhase(state, 1, 60, 10, 10);
  if (c.alpha > 0) {
    state.Doc.Process.Fases[0].Medium = 1;
    state.Doc.Process.Fases[0].WO_coef = c.alpha;
  }
  state.Doc.CalcSettings.Stepsize = stepsize;
  state.Doc.CalcSettings.OutputFrequency = 5;
  RunProject(world);
  return Rows(state);
}

// A sheet one element thick exchanges through its large faces far more than its elements
// conduct through their thin edges; the automatic step still follows a fixed step of 0.1 s.
class ThinSheetTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(ThinSheetTest, AutomaticStepFollowsAFixedStep) {
  const SheetCase c = GetParam();
  const std::vector<RowValues> automatic = RunSheet(c, 0);
  if (HasFatalFailure()) return;
  const std::vector<RowValues> fixed = RunSheet(c, 0.1f);
  if (HasFatalFailure()) return;
  ExpectFollowsTheFixedStep(automatic, fixed, 10, 30, 0.5f, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, ThinSheetTest,
    ::testing::Values(
        SheetCase{"2 x 1 of 20 x 20 x 2 mm in air", 2, 1, 200, 200, 20, 0},
        SheetCase{"10 x 10 of 20 x 20 x 2 mm in air", 10, 10, 200, 200, 20, 0},
        SheetCase{"10 x 10 of 20 x 20 x 5 mm in air", 10, 10, 200, 200, 50, 0},
        SheetCase{"10 x 10 of 10 x 10 x 5 mm in air", 10, 10, 100, 100, 50, 0},
        SheetCase{"10 x 10 of 20 x 20 x 5 mm at 25 W/m2K", 10, 10, 200, 200, 50, 25},
        SheetCase{"10 x 10 of 20 x 20 x 5 mm at 100 W/m2K", 10, 10, 200, 200, 50, 100},
        SheetCase{"2 x 1 of 20 x 20 x 2 mm at 800 W/m2K", 2, 1, 200, 200, 20, 800},
        SheetCase{"10 x 10 of 10 x 10 x 5 mm at 800 W/m2K", 10, 10, 100, 100, 50, 800}));

// A product of one element of a good conductor (aluminium, 1 cm): its boundary faces limit the
// automatic step as internal connections would, so that it follows a fixed step of 0.1 s as
// closely as a product of many elements, and its heat balance closes.
TEST(EndToEndTest, OneCubeOfAGoodConductorFollowsAFixedStep) {
  const AutomaticAndFixed runs = RunAutomaticAndFixed("KORkel", 2, 0.1f, [](World &world) {
    MakeSolidProduct(world.state, 30, 1, 1, 1, 100);
    SetPhase(world.state, 1, 20, 10, 10);
    world.state.Doc.CalcSettings.OutputFrequency = 1;
  });
  if (HasFatalFailure()) return;
  ASSERT_EQ(runs.automatic.size(), runs.fixed.size());
  for (std::size_t k = 0; k < runs.automatic.size(); ++k) {
    EXPECT_NEAR(runs.automatic[k].mean, runs.fixed[k].mean, 0.02f) << "row " << k;
    EXPECT_LT(std::fabs(runs.automatic[k].deviation), 1.0f) << "row " << k;
  }
}

// A wet sheet of lean beef one element thick, 10 x 10 elements of 20 x 20 mm, cooled or frozen
// in air of 50 %. Its surface evaporates: the automatic step still follows a fixed step of
// 0.1 s, within 0.3 K in every row, and no element leaves the range between its start and the
// air's frost bulb (the wet bulb of a surface that gives off the heat of sublimation, the
// lowest a surface holding water or ice reaches in that air).
struct WetSheetCase {
  const char *what;
  int thickness; // mesh units (0.1 mm)
  float begin, air, velocity;
  bool radiation;
  float frostBulb;
};

void PrintTo(const WetSheetCase &c, std::ostream *os) { *os << c.what; }

std::vector<RowValues> RunWetSheet(const WetSheetCase &c, float stepsize) {
  World world("KORkel");
  AppState &state = world.state;
  if (!MakeProduct(state, 10, c.begin, 10, 10, 1, 1)) { // lean beef
    ADD_FAILURE() << "no lean beef in the database";
    return {};
  }
  StretchToSheet(state, 10, 10, 200, 200, c.thickness);
  SetPhase(state, 1, 60, c.air, c.air);
  FaseRec &phase = state.Doc.Process.Fases[0];
  phase.Vocht = 50;
  phase.Snelheid = c.velocity;
  phase.Zicht = c.radiation ? 1.0f : 0.0f;
  state.Doc.CalcSettings.Stepsize = stepsize;
  state.Doc.CalcSettings.OutputFrequency = 1;
  RunProject(world);
  return Rows(state);
}

class WetSheetTest : public ::testing::TestWithParam<WetSheetCase> {};

TEST_P(WetSheetTest, AutomaticStepFollowsAFixedStep) {
  const WetSheetCase c = GetParam();
  const std::vector<RowValues> automatic = RunWetSheet(c, 0);
  if (HasFatalFailure()) return;
  const std::vector<RowValues> fixed = RunWetSheet(c, 0.1f);
  if (HasFatalFailure()) return;
  ExpectFollowsTheFixedStep(automatic, fixed, c.frostBulb, c.begin, 0.3f, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, WetSheetTest,
    ::testing::Values(
        WetSheetCase{"5 mm from 35 degrees in 0 degrees", 50, 35, 0, 1, false, -2.97f},
        WetSheetCase{"5 mm from 80 degrees in 0 degrees", 50, 80, 0, 1, false, -2.97f},
        WetSheetCase{"5 mm from 95 degrees in 0 degrees", 50, 95, 0, 1, false, -2.97f},
        WetSheetCase{"5 mm from 35 degrees frozen in -30 degrees", 50, 35, -30, 1, false, -30.31f},
        WetSheetCase{"5 mm from 95 degrees in 10 degrees at 5 m/s with radiation", 50, 95, 10, 5,
                     true, 5.25f},
        WetSheetCase{"2 mm from 80 degrees in -10 degrees with radiation", 20, 80, -10, 1, true,
                     -11.64f},
        WetSheetCase{"2 mm from 95 degrees frozen in -30 degrees", 20, 95, -30, 1, false, -30.31f},
        WetSheetCase{"1 mm from 60 degrees in 0 degrees", 10, 60, 0, 1, false, -2.97f}));

// A lone wet cube of lean beef (1 cm, at 20 degrees in air of 0 degrees and 80 %): the
// evaporation at its faces, as much as their convection and radiation together, limits the
// automatic step as well; the cube follows a fixed step of 0.1 s within 0.1 K.
TEST(EndToEndTest, OneWetCubeFollowsAFixedStep) {
  const AutomaticAndFixed runs = RunAutomaticAndFixed("KORkel", 2, 0.1f, [](World &world) {
    ASSERT_TRUE(MakeProduct(world.state, 10, 20, 1, 1, 1, 100)); // lean beef 1 x 1 x 1 cm
    SetPhase(world.state, 1, 30, 0, 0);
    world.state.Doc.CalcSettings.OutputFrequency = 1;
  });
  if (HasFatalFailure()) return;
  ASSERT_EQ(runs.automatic.size(), runs.fixed.size());
  for (std::size_t k = 0; k < runs.automatic.size(); ++k)
    EXPECT_NEAR(runs.automatic[k].mean, runs.fixed[k].mean, 0.1f) << "row " << k;
}

// As a user meets it: two lean-beef elements of 20 x 20 mm imported from a base file into the
// shipped Default project, quick cooling at -2 degrees and then the 2 degree cold store.
struct ImportedSheetCase {
  const char *what;
  int thickness;       // mesh units (0.1 mm)
  float begin;         // degrees; 0 keeps the database's begin temperature
  std::int16_t output; // minutes; 0 keeps the project's
  float highest;       // the start
  float tolerance;     // K
};

void PrintTo(const ImportedSheetCase &c, std::ostream *os) { *os << c.what; }

// The ASCII base file of two elements of 20 x 20 mm side by side, 'thickness' mesh units thick.
std::string TwoElementBaseFile(int thickness) {
  const std::string t = std::to_string(thickness);
  const std::string half = std::to_string(thickness / 2);
  return "Plak\nTwee elementen\n"
         "1001 100 100 " +
         half + " 0 0 0 0 200 0 200 200 0 200 0 0 0 0 " + t + " 0 200 " + t + " 200 200 " + t +
         " 200 0 " + t +
         " 0 2 0 0 0 0 0 0 0 0 0 2 10\n"
         "1002 300 100 " +
         half + " 200 0 0 200 200 0 400 200 0 400 0 0 200 0 " + t + " 200 200 " + t + " 400 200 " +
         t + " 400 0 " + t + " 0 0 0 1 0 0 0 0 0 0 0 2 10\n";
}

class ImportedSheetTest : public ::testing::TestWithParam<ImportedSheetCase> {};

TEST_P(ImportedSheetTest, FollowsAFixedStepInTheDefaultProject) {
  const ImportedSheetCase c = GetParam();
  const TempDir folder;
  const std::string base = folder.Write("Plak.asc", TwoElementBaseFile(c.thickness));
  const AutomaticAndFixed runs = RunAutomaticAndFixed("KORkel", 1, 0.1f, [&](World &world) {
    AppState &state = world.state;
    std::string why;
    ASSERT_TRUE(OpenDefaultProject(world, why)) << why;
    ASSERT_TRUE(OpenProductFile(state, base));
    if (c.begin != 0) {
      for (int k = 1; k <= state.Doc.NComponents; ++k) {
        state.Doc.Product.Component[static_cast<std::size_t>(k)].BeginTemp = c.begin;
        state.Doc.ComponentProps[static_cast<std::size_t>(k)].BEGINTEMP = c.begin;
      }
      CalcElementStartTemps(state);
    }
    if (c.output != 0) state.Doc.CalcSettings.OutputFrequency = c.output;
  });
  if (HasFatalFailure()) return;
  // Evaporation takes the surface below the air: only the start bounds the range here.
  ExpectFollowsTheFixedStep(runs.automatic, runs.fixed, -std::numeric_limits<float>::infinity(),
                            c.highest, c.tolerance, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, ImportedSheetTest,
    ::testing::Values(ImportedSheetCase{"2 mm at the database's 7 degrees", 20, 0, 0, 7, 0.5f},
                      ImportedSheetCase{"5 mm from 80 degrees, output every minute", 50, 80, 1, 80,
                                        0.3f}));

// Kavkel's crust from the oven into a blast freezer: a sheet one element thick of elements of
// 20 x 20 mm (or one such element), from 90 degrees into air of -30 degrees and 80 % at 3 m/s
// with radiation, ten minutes. Its hot hygroscopic surface at times needs saturation, and the
// film that forms there dries up again within a sub-step; the balances still say what the crust
// lost, water and heat, in every row, with the automatic step and with a fixed step of 0.1 s.
// The sides of an element lie far colder than its top: no part of the crust gains water.
struct CrustCase {
  const char *what;
  int side;      // elements along each side
  int thickness; // mesh units (0.1 mm)
};

void PrintTo(const CrustCase &c, std::ostream *os) { *os << c.what; }

class CrustSheetTest : public ::testing::TestWithParam<CrustCase> {};

TEST_P(CrustSheetTest, BalancesCloseInEveryRow) {
  const CrustCase c = GetParam();
  for (const float stepsize : {0.0f, 0.1f}) {
    SCOPED_TRACE(stepsize == 0 ? "automatic step" : "fixed step of 0.1 s");
    World world("KAVkel");
    AppState &state = world.state;
    ASSERT_TRUE(MakeProduct(state, 15, 90, c.side, c.side, 1, 1)); // crust
    StretchToSheet(state, c.side, c.side, 200, 200, c.thickness);
    SetPhase(state, 1, 10, -30, -30);
    state.Doc.Process.Fases[0].Snelheid = 3;
    state.Doc.CalcSettings.Stepsize = stepsize;
    state.Doc.CalcSettings.OutputFrequency = 1;
    RunProject(world);
    if (HasFatalFailure()) return;
    const std::size_t last = CheckRows(state);
    EXPECT_EQ(last, 10u);
    EXPECT_GT(state.Results.ResMass[last].Change, 0) << "the crust loses water";
    for (std::size_t k = 0; k <= last; ++k) {
      EXPECT_LE(std::fabs(state.Results.ResMass[k].Pct), 1.0f) << "water, row " << k;
      EXPECT_LE(std::fabs(state.Results.ResEnergy[k].Pct), 3.0f) << "heat, row " << k;
      EXPECT_LE(state.Results.ResWater[k].Max, state.Results.ResWater[0].Max)
          << "no part of the crust takes water from the freezer's air, row " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Crust, CrustSheetTest,
                         ::testing::Values(CrustCase{"10 x 10 of 2 mm", 10, 20},
                                           CrustCase{"10 x 10 of 3 mm", 10, 30},
                                           CrustCase{"10 x 10 of 5 mm", 10, 50},
                                           CrustCase{"one element of 3 mm", 1, 30}));

TEST(EndToEndTest, FreezingBreadMakesIce) {
  World world("KAVkel");
  AppState &state = world.state;
  ASSERT_TRUE(MakeProduct(state, 13, 20, 4, 4, 2, 100)); // white crumb
  SetPhase(state, 1, 20, 20, -30);
  SetPhase(state, 2, 160, -30, -30);
  state.Doc.Process.Fases[1].Snelheid = 4;
  state.Doc.CalcSettings.OutputFrequency = 10;
  RunProject(world);
  const std::size_t last = CheckRows(state);
  EXPECT_FLOAT_EQ(state.Results.ResIce[0].Max, 0);
  EXPECT_GT(state.Results.ResIce[last].Mean, 0.1f) << "ice in kg per kg dry matter";
  EXPECT_LT(state.Results.ResTemp[last].Max, state.Doc.ComponentProps[1].INITVRPUNT);
  EXPECT_LT(state.Results.ResLiquid[last].Mean, state.Results.ResLiquid[0].Mean);
  EXPECT_LT(std::fabs(state.Results.ResEnergy[last].Pct), 5);
  EXPECT_LT(std::fabs(state.Results.ResMass[last].Pct), 5);
}

class JarEndToEndTest : public ::testing::TestWithParam<const char *> {};

TEST_P(JarEndToEndTest, SterilisingAJarGrowsItsF0) {
  World world(GetParam());
  AppState &state = world.state;
  ASSERT_TRUE(MakeJar(state));
  SetJarPhase(state, 1, 10, 60, 121, 1, 2.1f, "Stoom");
  SetJarPhase(state, 2, 40, 121, 121, 2.1f, 2.1f, "Stoom");
  SetJarPhase(state, 3, 20, 20, 20, 2.1f, 1, "Water");
  state.Doc.CalcSettings.OutputFrequency = 5;
  state.Doc.CalcSettings.Stepsize = 1;
  RunProject(world);
  const std::size_t last = CheckRows(state);
  for (std::size_t k = 1; k <= last; ++k) {
    EXPECT_GE(state.Results.ResF0[k].Min, state.Results.ResF0[k - 1].Min) << k;
    EXPECT_GE(state.Results.ResF0[k].Mean, state.Results.ResF0[k - 1].Mean) << k;
    EXPECT_TRUE(std::isfinite(state.Results.ResPressure[k].Pkop)) << k;
  }
  EXPECT_GT(state.Results.ResF0[last].Min, 1) << "minutes at 121.1 degrees";
  EXPECT_GE(state.Results.ResF0[last].Max, state.Results.ResF0[last].Min);
  EXPECT_GT(state.Results.ResF0[last].Mean, 30) << "the process F value of the surroundings";
  EXPECT_GT(state.Results.ResMonX[last].Val[1], 1) << "F0 at the monitor point";
  EXPECT_LT(state.Results.ResTemp[last].Mean, 60) << "cooled in the last phase";
  ASSERT_EQ(state.Results.ResFase.size(), 4u);
  EXPECT_GT(state.Results.ResFase[2].Tmax, 110);
  EXPECT_GT(state.Results.ResFase[3].Energie, 0);
  EXPECT_LT(std::fabs(state.Results.ResEnergy[last].Pct), 5);
}

INSTANTIATE_TEST_SUITE_P(Editions, JarEndToEndTest, ::testing::Values("MOPkel", "VELNAkel"));

// The books of a step that keeps lengthening: a jar of 3 x 3 x 4 elements (glass around its
// contents) heated in steam of 50 000 W/(m2 K) and cooled in water, a block of 3 x 3 x 3
// peat cubes of 10 cm through the shipped summer's day with the step the calculation page
// calls precise (a fifth of the automatic step), one such cube with the automatic step (one
// sub-step of half an hour per output row, across the day's jumps of the air temperature),
// and wet sand drying in warm air. What the books say was exchanged deviates from what the
// product released by the same percentage as with a short fixed step, within a point, in
// every row. The peat's reference is a fixed step of 1 s, whose balances lie within 0.002
// points of a fixed step of 0.1 s there. The block with the automatic step is not among
// them: at a jump of the air its internal connections, updated over two half-hour sub-steps
// from levels of their own, do not pass on between two cubes the same heat each way, so its
// heat content lies up to about 4 % of the exchange off what crossed its faces, which the
// books hold, above and below by turns from one sub-step to the next.
struct BalanceCase {
  const char *what;
  const char *edition;
  bool (*make)(World &world);
  float step, reference; // s; 0 the automatic step, below 0 a share of it
};

void PrintTo(const BalanceCase &c, std::ostream *os) { *os << c.what; }

bool SteamedJar(World &world, int size) {
  AppState &state = world.state;
  if (!MakeJar(state, 3, 4, size)) return false;
  state.Doc.Process.JarInfo.WOstoom = 50000;
  SetJarPhase(state, 1, 10, 60, 121, 1, 2.1f, "Stoom");
  SetJarPhase(state, 2, 40, 121, 121, 2.1f, 2.1f, "Stoom");
  SetJarPhase(state, 3, 20, 20, 20, 2.1f, 1, "Water");
  state.Doc.CalcSettings.OutputFrequency = 5;
  return true;
}

// Peat of n x n x n cubes of 10 cm through the shipped summer's day.
bool PeatOnASummersDay(World &world, int n) {
  std::string why;
  if (!OpenDefaultProject(world, why)) {
    ADD_FAILURE() << why;
    return false;
  }
  return MakeProduct(world.state, 14, 10, n, n, n, 1000); // peat
}

bool PeatBlockOnASummersDay(World &world) { return PeatOnASummersDay(world, 3); }

// A block of 3 x 3 x 3 cubes of 5 cm of wet sand from 20 degrees drying for six hours in
// still air of 35 degrees and 30 % relative humidity.
bool WetSandDrying(World &world) {
  AppState &state = world.state;
  if (!MakeProduct(state, 11, 20, 3, 3, 3, 500)) return false; // wet sand
  SetPhase(state, 1, 6 * 60, 35, 35);
  SoilFaseRec &s = state.Doc.Process.SoilFases[0];
  s.Vocht = 30;
  s.Straling = 0;
  s.Grondwater = 0;
  s.K_waarde = 0;
  state.Doc.CalcSettings.OutputFrequency = 30;
  return true;
}

std::vector<RowValues> RunBalanceCase(const BalanceCase &c, float stepsize) {
  World world(c.edition);
  if (!c.make(world)) {
    ADD_FAILURE() << "the product could not be made";
    return {};
  }
  world.state.Doc.CalcSettings.Stepsize = stepsize;
  RunProject(world);
  return Rows(world.state);
}

class LengtheningStepTest : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(LengtheningStepTest, BooksFollowAShortFixedStep) {
  const BalanceCase c = GetParam();
  const std::vector<RowValues> stepped = RunBalanceCase(c, c.step);
  if (HasFatalFailure()) return;
  const std::vector<RowValues> fixed = RunBalanceCase(c, c.reference);
  if (HasFatalFailure()) return;
  ExpectBalancesFollowTheFixedStep(stepped, fixed, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Balances, LengtheningStepTest,
    ::testing::Values(BalanceCase{"jar of 20 mm elements", "MOPkel",
                                  [](World &w) { return SteamedJar(w, 200); }, 0, 0.1f},
                      BalanceCase{"jar of 50 mm elements", "MOPkel",
                                  [](World &w) { return SteamedJar(w, 500); }, 0, 0.1f},
                      BalanceCase{"peat block, precise", "KIMRAkel", PeatBlockOnASummersDay, -0.2f,
                                  1},
                      BalanceCase{"one peat cube, automatic", "KIMRAkel",
                                  [](World &w) { return PeatOnASummersDay(w, 1); }, 0, 1},
                      BalanceCase{"wet sand drying", "KIMRAkel", WetSandDrying, 0, 0.1f}));

// The report's surface temperature, as a user met it: a slice of 5 x 5 cubes of 2 cm of lean
// pork from 70 degrees in the shipped cooling process. With the automatic step it follows a
// fixed step of 1 s as closely as the elements do (within 0.14 K); the surface of one
// sub-step back would lie up to 0.7 K above it.
TEST(EndToEndTest, TheReportsSurfaceTemperatureFollowsAShortStep) {
  const AutomaticAndFixed runs = RunAutomaticAndFixed("KORkel", 1, 1.0f, [](World &world) {
    std::string why;
    ASSERT_TRUE(OpenDefaultProject(world, why)) << why;
    ASSERT_TRUE(MakeProduct(world.state, 13, 70, 5, 5, 1, 200)); // lean pork
  });
  if (HasFatalFailure()) return;
  ASSERT_EQ(runs.automatic.size(), runs.fixed.size());
  for (std::size_t k = 0; k < runs.automatic.size(); ++k)
    EXPECT_NEAR(runs.automatic[k].surface, runs.fixed[k].surface, 0.15f) << "row " << k;
}

TEST(EndToEndTest, SoilWarmsTowardTheAir) {
  World world("KIMRAkel");
  AppState &state = world.state;
  ASSERT_TRUE(MakeProduct(state, 10, 8, 1, 1, 10, 500)); // moist sand, 5 cm cells
  SetPhase(state, 1, 24 * 60, 20, 20);
  SoilFaseRec &s = state.Doc.Process.SoilFases[0];
  s.Straling = 0;
  s.Grondwater = 0;
  s.K_waarde = 100;
  state.Doc.CalcSettings.OutputFrequency = 60;
  RunProject(world);
  const std::size_t last = CheckRows(state);
  EXPECT_EQ(last, 24u);
  EXPECT_GT(state.Results.ResTemp[last].Mean, 8.5f);
  EXPECT_LT(state.Results.ResTemp[last].Max, 20);
  EXPECT_LT(std::fabs(state.Results.ResEnergy[last].Pct), 3);
}

// Soil under a day of frost: the surface freezes, and the run records the ice the ice graph
// shows, never more than the soil's water.
TEST(EndToEndTest, SoilUnderFrostRecordsItsIce) {
  World world("KIMRAkel");
  AppState &state = world.state;
  ASSERT_TRUE(MakeProduct(state, 10, 2, 1, 1, 10, 500)); // moist sand at 2 degrees, 5 cm cells
  SetPhase(state, 1, 24 * 60, -15, -15);
  SoilFaseRec &s = state.Doc.Process.SoilFases[0];
  s.Straling = 0;
  s.Grondwater = 0;
  s.K_waarde = 100;
  state.Doc.CalcSettings.OutputFrequency = 60;
  RunProject(world);
  const std::size_t last = CheckRows(state);
  const RunResults &r = state.Results;
  EXPECT_FLOAT_EQ(r.ResIce[0].Max, 0);
  EXPECT_GT(r.ResIce[last].Max, 0.01f) << "ice in the frozen surface";
  EXPECT_GT(r.ResIce[last].Mean, 0);
  EXPECT_LE(r.ResIce[last].Max, r.ResWater[last].Max);
  EXPECT_LT(r.ResLiquid[last].Min, r.ResLiquid[0].Min) << "the ice is water that froze";
}

// Every component of the shipped soil database in a block of 3 x 3 x 3 cubes of 1 cm, whose
// inner element exchanges water through six connections, in air of its own temperature: the
// run ends at every step, the automatic one and fixed ones down to 0.01 s, and no step moves
// the result.
TEST(EndToEndTest, EveryShippedSoilComponentRunsABlockAtEveryStep) {
  World shipped("KIMRAkel");
  ComponentTable table;
  std::string error;
  ASSERT_TRUE(ReadComponentTable(shipped.state.Paths.CompDbasePath, table, &error)) << error;
  ASSERT_FALSE(table.rows.empty());
  const float steps[] = {0, 1, 0.1f, 0.01f};
  for (const ComponentTable::Row &row : table.rows) {
    const auto code = static_cast<std::int16_t>(CellNumber(row, 0).value_or(0));
    std::vector<float> means;
    for (float step : steps) {
      World world("KIMRAkel");
      AppState &state = world.state;
      ASSERT_TRUE(MakeProduct(state, code, 10, 3, 3, 3, 100)) << code;
      SetPhase(state, 1, 10, 10, 10);
      state.Doc.CalcSettings.OutputFrequency = 5;
      state.Doc.CalcSettings.Stepsize = step;
      SCOPED_TRACE("component " + std::to_string(code) + ", step " + std::to_string(step));
      RunProject(world);
      if (HasFailure()) return;
      const std::size_t last = CheckRows(state);
      EXPECT_GE(state.Results.ResWater[last].Min, 0);
      means.push_back(state.Results.ResTemp[last].Mean);
    }
    for (std::size_t i = 0; i + 1 < means.size(); ++i)
      EXPECT_NEAR(means[i], means.back(), 0.01) << code << ", step " << steps[i];
  }
}

// The shipped default project of each edition, opened from the program's own data tree and
// run to its end.
class DefaultProjectTest : public ::testing::TestWithParam<const char *> {};

TEST_P(DefaultProjectTest, RunsToTheEndWithSensibleResults) {
  World world(GetParam(), 1);
  AppState &state = world.state;
  std::string why;
  ASSERT_TRUE(OpenDefaultProject(world, why)) << why;
  RunProject(world);
  if (HasFatalFailure()) return;
  const std::size_t last = CheckRows(state);
  const std::string &e = state.Program.Edition;
  const bool jar = e == "MOPkel" || e == "VELNAkel";
  if (e == "KORkel") {
    // Toward the cold store's 2 degrees.
    EXPECT_LT(std::fabs(state.Results.ResTemp[last].Mean - 2),
              std::fabs(state.Results.ResTemp[0].Mean - 2));
    EXPECT_LT(state.Results.ResTemp[last].Max, state.Results.ResTemp[0].Max);
  }
  if (e == "KAVkel") {
    EXPECT_FLOAT_EQ(state.Results.ResIce[0].Max, 0);
    EXPECT_GT(state.Results.ResIce[last].Max, 0) << "ice in a freezing run";
    EXPECT_LT(state.Results.ResTemp[last].Mean, -5);
  }
  if (jar) {
    EXPECT_GT(state.Results.ResF0[last].Min, state.Results.ResF0[0].Min) << "F0 grows in a jar run";
    for (std::size_t k = 1; k <= last; ++k)
      EXPECT_GE(state.Results.ResF0[k].Min, state.Results.ResF0[k - 1].Min) << k;
    EXPECT_GT(state.Results.ResF0[last].Mean, 10) << "the process F value";
  }
  if (e == "KIMRAkel") {
    EXPECT_GT(state.Results.ResTemp[last].Max, state.Results.ResTemp[0].Min);
  }
  EXPECT_LT(std::fabs(state.Results.ResEnergy[last].Pct), 5) << "heat balance";
  if (!jar) {
    EXPECT_LT(std::fabs(state.Results.ResMass[last].Pct), 5) << "water balance";
  }
}

// The heat balance of every row. In the jar editions the net heat passes near zero at 53
// minutes (about 0.1 kJ of the 6 kJ taken in and given off), where a few joules show.
TEST_P(DefaultProjectTest, HeatBalanceHoldsInEveryRow) {
  World world(GetParam(), 1);
  std::string why;
  ASSERT_TRUE(OpenDefaultProject(world, why)) << why;
  RunProject(world);
  if (HasFatalFailure()) return;
  const std::vector<RowValues> rows = Rows(world.state);
  ASSERT_GT(rows.size(), 1u);
  for (std::size_t k = 0; k < rows.size(); ++k)
    EXPECT_LT(std::fabs(rows[k].deviation), 3.5f) << "row " << k;
}

// The balances of every row with the automatic step, against a fixed step of 0.1 s: what the
// books say was exchanged deviates from what the product released and lost by the same
// percentage within half a point.
TEST_P(DefaultProjectTest, BalancesFollowAFixedStepInEveryRow) {
  const AutomaticAndFixed runs = RunAutomaticAndFixed(GetParam(), 1, 0.1f, [](World &world) {
    std::string why;
    ASSERT_TRUE(OpenDefaultProject(world, why)) << why;
  });
  if (HasFatalFailure()) return;
  ExpectBalancesFollowTheFixedStep(runs.automatic, runs.fixed, 0.5f);
}

// The way a Mopkel user begins a measured process: the open-process dialog's logger way, the
// shipped logger file, the proposed split (its begin line left on the first scan, or dragged to
// about five minutes and released), and the profile run with the real engine.
struct LoggerRun {
  float productEnd = 0;    // mean product temperature at the end
  float f0Min = 0;         // F0 of the coldest point at the end
  std::vector<int> phases; // the phase of every logged scan; 0 for one trimmed away
};
LoggerRun RunShippedLogger(float beginLine) {
  World world("MOPkel", 1);
  AppState &state = world.state;
  std::string why;
  EXPECT_TRUE(OpenDefaultProject(world, why)) << why;
  world.port.onShowOpenMopProc = [] {
    JarProcessChoice c;
    c.ProcesType = 3;
    c.ScanFrom = 1;
    c.ScanTo = 5000;
    return std::optional<JarProcessChoice>(c);
  };
  world.port.fileAnswers.push_back(state.Paths.Datapath + "Proces/Tarvo meting pot 370 ml.txt");
  world.port.onShowTrackGraph = [&state, beginLine] {
    ProcessState &pr = state.Doc.Process;
    if (CheckTrackProfile(pr.TrackScans, pr.nTrackScans) != SplitProblem::None) return false;
    std::vector<float> times;
    for (int line : SetTrackFases(pr.TrackScans, pr.nTrackScans))
      times.push_back(pr.TrackScans[static_cast<std::size_t>(line)].TimeMin);
    if (beginLine > 0) times[0] = SnapTrackLine(pr.TrackScans, pr.nTrackScans, beginLine);
    GetTrackFases(pr.TrackScans, pr.nTrackScans, times);
    return true;
  };
  EXPECT_TRUE(OpenJarProcess(state));
  EXPECT_TRUE(world.port.messages.empty());
  const ProcessState &pr = state.Doc.Process;
  EXPECT_EQ(pr.JarInfo.ProcesType, 3);
  // The file's 180 scans: the last is the spare entry, the profile is the 179 before it.
  const int dropped = beginLine > 0 ? 5 : 0;
  EXPECT_EQ(pr.nTrackScans, 179 - dropped);
  const auto scan = [&](int i) { return pr.TrackScans[static_cast<std::size_t>(i - dropped)]; };
  EXPECT_EQ(scan(178).FaseNr, 14);
  EXPECT_EQ(scan(178).Medium, "Lucht");
  EXPECT_EQ(scan(60).FaseName, "Sterilisatiesectie");
  EXPECT_EQ(scan(178).TimeMin, 178 - dropped) << "times keep rising after midnight";
  std::vector<int> phases(179, 0);
  for (int i = dropped; i < 179; ++i) phases[static_cast<std::size_t>(i)] = scan(i).FaseNr;
  state.Doc.CalcSettings.OutputFrequency = 1;
  RunProject(world);
  const std::size_t last = CheckRows(state);
  EXPECT_GT(state.Results.ResF0[last].Min, 1) << "the coldest point is sterilised";
  for (std::size_t k = 1; k <= last; ++k)
    EXPECT_GE(state.Results.ResF0[k].Min, state.Results.ResF0[k - 1].Min) << k;
  EXPECT_GT(state.Results.ResF0[last].Mean, 10);
  return {state.Results.ResTemp[last].Mean, state.Results.ResF0[last].Min, phases};
}

TEST(EndToEndTest, AShippedLoggerFileSplitIntoPhasesSterilisesTheJar) {
  const LoggerRun proposed = RunShippedLogger(0);
  // The begin line dragged to 5.3 minutes rests on scan 5: the five scans of warming in air
  // before it go, every later scan keeps its phase, and the jar ends as cool and as sterile.
  const LoggerRun dragged = RunShippedLogger(5.3f);
  std::printf("product end %.2f / %.2f degC, F0 min %.3f / %.3f min\n", proposed.productEnd,
              dragged.productEnd, proposed.f0Min, dragged.f0Min);
  for (std::size_t i = 5; i < 179; ++i)
    ASSERT_EQ(dragged.phases[i], proposed.phases[i]) << "scan " << i;
  EXPECT_NEAR(dragged.productEnd, proposed.productEnd, 2);
  EXPECT_NEAR(dragged.f0Min, proposed.f0Min, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Editions, DefaultProjectTest,
                         ::testing::Values("KORkel", "KAVkel", "MOPkel", "VELNAkel", "KIMRAkel"));

} // namespace
} // namespace caldon::testing
