// The output step against the stand-in engine: what lands in the result arrays, the colour
// map and its scale, the jar pressures, F value and phase summaries, and failing getters.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/calc_driver.h"
#include "model/chart_shapes.h"
#include "tests/calc/driver_fixtures.h"
#include "tests/calc/fake_driver_fixture.h"

namespace caldon::testing {
namespace {

class OutputTest : public FakeDriverTest {
protected:
  OutputTest() {
    MakeSolidProduct(state, 20, 2, 1, 1, 100);
    state.Mesh.CrossSectionView = false;
    BuildAnimationShapes(state);
    BuildMapValues(state);
    state.Doc.CalcSettings.OutputFrequency = 1;
  }
};

TEST_F(OutputTest, ResultsOfTheCoolingEditionsGoToTheirArrays) {
  SetPhase(state, 1, 5, 0, 0);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  ASSERT_EQ(state.Results.NrResults, 6);
  const StatRec &t = state.Results.ResTemp[3]; // 3 minutes: mean 17
  EXPECT_FLOAT_EQ(t.Max, 18);
  EXPECT_EQ(t.MaxEle, 3);
  EXPECT_FLOAT_EQ(t.Min, 16);
  EXPECT_EQ(t.MinEle, 5);
  EXPECT_FLOAT_EQ(t.Mean, 17);
  EXPECT_FLOAT_EQ(state.Results.ResWater[3].Mean, 2);
  EXPECT_EQ(state.Results.ResWater[3].MinEle, 4);
  EXPECT_FLOAT_EQ(state.Results.ResLiquid[3].Mean, 0.75f);
  EXPECT_FLOAT_EQ(state.Results.ResIce[3].Mean, 0.3f);
  const BalanceRec &m = state.Results.ResMass[3];
  EXPECT_FLOAT_EQ(m.Pct, 1.5f);
  EXPECT_FLOAT_EQ(m.Change, -2);
  EXPECT_FLOAT_EQ(m.Exchange, -2.1f);
  EXPECT_FLOAT_EQ(m.Extra, 0.1f);
  EXPECT_FLOAT_EQ(state.Results.ResEnergy[3].Change, -3);
  EXPECT_FLOAT_EQ(state.Results.ResEnergy[3].Exchange, 9.95f);
  EXPECT_FLOAT_EQ(state.Results.ResSurface[3].Alpha, 12);
  EXPECT_EQ(state.Results.ResSurface[0].Alpha, 0) << "the first output has no coefficient";
  EXPECT_FLOAT_EQ(state.Results.ResSurface[0].Tomg, state.Results.ResSurface[3].Tomg);
  EXPECT_FLOAT_EQ(state.Results.ResSurface[3].dTglas, 3);
  EXPECT_EQ(state.Results.ResSurface[3].EleNr, 0);
  EXPECT_FLOAT_EQ(state.Results.ResMonT[3].Val[1], 4);
  EXPECT_FLOAT_EQ(state.Results.ResMonT[3].Val[10], 13);
  EXPECT_FLOAT_EQ(state.Results.ResMonX[3].Val[2], 0.2f);
  EXPECT_EQ(state.Results.ResPressure[3].Pkop, 0) << "not a jar edition";
  EXPECT_EQ(state.Results.ResF0[3].Max, 0);
}

TEST_F(OutputTest, SoilAndJarEditionsRecordWhatTheirGraphsShow) {
  state.Program.Edition = "KIMRAkel";
  SetPhase(state, 1, 3, 0, 0);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  // Soil freezes as well: its liquid water and ice are recorded for the ice graph.
  EXPECT_FLOAT_EQ(state.Results.ResLiquid[2].Mean, 0.75f);
  EXPECT_FLOAT_EQ(state.Results.ResIce[2].Mean, 0.2f); // the engine's ice at 2 minutes
  EXPECT_FLOAT_EQ(state.Results.ResMass[2].Pct, 1.5f);

  state.Program.Edition = "MOPkel";
  FitForJar(state);
  state.Doc.Process.JarInfo.ZF0 = 10; // the z-value of the jar processes
  state.Doc.Process.nFasen = 0;
  SetJarPhase(state, 1, 3, 121.1f, 121.1f, 1, 1, "Stoom");
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_EQ(state.Results.ResMass[2].Pct, 0);
  EXPECT_EQ(state.Results.ResLiquid[2].Mean, 0);
  EXPECT_FLOAT_EQ(state.Results.ResMonX[2].Val[2], 4) << "F0 at the monitor points";
}

TEST_F(OutputTest, ColourMapValuesByQuantity) {
  SetPhase(state, 1, 2, 0, 0);
  struct Case {
    int animation;
    float element0, element1;
  };
  // Element 0 of the stand-in holds no water: its ice percentage has the explicit value 0.
  for (const Case c : {Case{1, 20, 21}, Case{2, 0, 75}, Case{3, 0, 100.0f / 3}}) {
    state.Doc.CalcSettings.Animation = static_cast<std::int16_t>(c.animation);
    ASSERT_TRUE(driver.Start());
    ASSERT_EQ(state.Results.MapValue.size(), 4u);
    EXPECT_FLOAT_EQ(state.Results.MapValue[0], c.element0) << c.animation;
    EXPECT_FLOAT_EQ(state.Results.MapValue[1], c.element1) << c.animation;
    EXPECT_EQ(state.Mesh.AnimationShape[1].Value,
              static_cast<std::int16_t>(std::lround(c.element1)));
    EXPECT_EQ(world.port.mapValues, state.Results.MapValue);
    driver.Stop();
  }
}

TEST_F(OutputTest, TheColourScaleFollowsTheCurrentOutputOrAllOutputs) {
  SetPhase(state, 1, 3, 0, 0);
  state.Doc.CalcSettings.Animation = 1;
  // Current output only: the anchors span exactly this output's element values.
  state.Results.TimeMinMax = false;
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver); // 3 minutes: elements at 17 and 18
  EXPECT_FLOAT_EQ(state.Results.MapValue[2], 18) << "upper anchor";
  EXPECT_FLOAT_EQ(state.Results.MapValue[3], 17) << "lower anchor";

  // All outputs: the scale never narrows during the run.
  BuildMapValues(state);
  state.Results.TimeMinMax = true;
  ASSERT_TRUE(driver.Start());
  float upper = state.Results.MapValue[2];
  while (driver.Running()) {
    driver.Tick();
    EXPECT_GE(state.Results.MapValue[2], upper);
    upper = state.Results.MapValue[2];
  }
  EXPECT_FLOAT_EQ(state.Results.MapValue[2], 21);
  EXPECT_FLOAT_EQ(state.Results.MapValue[3], 17);
  EXPECT_FLOAT_EQ(state.Results.ColorMin, 17);
  EXPECT_FLOAT_EQ(state.Results.ColorMax, 21);
}

TEST_F(OutputTest, AnEmptyMapStillRecords) {
  state.Mesh.AnimationShapeCount = 0;
  state.Results.MapValue.clear();
  SetPhase(state, 1, 2, 0, 0);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_EQ(state.Results.NrResults, 3);
  EXPECT_EQ(state.Results.MapValue.size(), 2u);
}

class JarOutputTest : public OutputTest {
protected:
  JarOutputTest() {
    state.Program.Edition = "MOPkel";
    FitForJar(state);
    state.Doc.Pkop = 0.8f;
    JarInfoRec &info = state.Doc.Process.JarInfo;
    info.TempF0 = 121.1f;
    info.ZF0 = 10;
    info.WOstoom = 5000;
  }
};

TEST_F(JarOutputTest, PressuresAtTheFirstAndLaterOutputs) {
  SetJarPhase(state, 1, 3, 121.1f, 121.1f, 2.5f, 2.5f, "Stoom");
  ASSERT_TRUE(driver.Start());
  const PressureRec &p0 = state.Results.ResPressure[0];
  EXPECT_FLOAT_EQ(p0.Pkop, 0.8f) << "the filling pressure";
  EXPECT_FLOAT_EQ(p0.Ptoren, 2.5f) << "the surroundings at the start";
  EXPECT_FLOAT_EQ(p0.dP, 1.7f);
  EXPECT_FLOAT_EQ(p0.PreValue[2], 0.2f);
  EXPECT_FLOAT_EQ(p0.PreValue[5], -5);
  EXPECT_FLOAT_EQ(p0.PreValue9, 99);
  RunToEnd(driver);
  const PressureRec &p2 = state.Results.ResPressure[2];
  EXPECT_FLOAT_EQ(p2.Pkop, 1.52f);
  EXPECT_FLOAT_EQ(p2.Ptoren, 1);
  EXPECT_FLOAT_EQ(p2.dP, 1 - 1.52f);
}

TEST_F(JarOutputTest, TheProcessFValueSumsTheLethalityOverWholeMinutes) {
  SetJarPhase(state, 1, 4, 121.1f, 121.1f, 1, 1, "Stoom");
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  for (int k = 0; k <= 4; ++k)
    EXPECT_FLOAT_EQ(state.Results.ResF0[static_cast<std::size_t>(k)].Mean, static_cast<float>(k))
        << k;
  EXPECT_FLOAT_EQ(state.Results.ResF0[4].Max, 5);
  EXPECT_EQ(state.Results.ResF0[4].MaxEle, 8);
  EXPECT_FLOAT_EQ(state.Results.ResF0[4].Min, 4);
  EXPECT_EQ(state.Results.ResF0[4].MinEle, 9);

  // A z-value of 0 has no F0: the run is refused before the engine is called, in words.
  state.Doc.Process.JarInfo.ZF0 = 0;
  fake.Reset();
  world.port.messages.clear();
  EXPECT_FALSE(driver.Start());
  EXPECT_TRUE(fake.Names().empty());
  ASSERT_EQ(world.port.messages.size(), 1u);
  EXPECT_EQ(world.port.messages[0].text, state.Program.Lang.Message[95] + "\r\n" +
                                             "The z-value of the F0 calculation is 0; it must be "
                                             "above 0.");
}

TEST_F(JarOutputTest, HeadspacePressureOnTheMapLagsOneOutput) {
  state.Doc.CalcSettings.Animation = 3;
  SetJarPhase(state, 1, 3, 121.1f, 121.1f, 1, 1, "Stoom");
  const auto before = state.Results.MapValue;
  ASSERT_TRUE(driver.Start());
  EXPECT_EQ(state.Results.MapValue[0], before[0]) << "output 0 keeps the map";
  driver.Tick();
  EXPECT_FLOAT_EQ(state.Results.MapValue[0], state.Results.ResPressure[0].Pkop);
  driver.Tick();
  EXPECT_FLOAT_EQ(state.Results.MapValue[1], state.Results.ResPressure[1].Pkop);

  driver.Stop();
  state.Doc.CalcSettings.Animation = 4;
  ASSERT_TRUE(driver.Start());
  EXPECT_EQ(state.Results.MapValue[0], 0);
  EXPECT_EQ(state.Results.MapValue[1], 0);
}

TEST_F(JarOutputTest, PhaseSummariesAndAPhaseWithoutOutput) {
  state.Doc.CalcSettings.OutputFrequency = 10;
  SetJarPhase(state, 1, 10, 100, 100, 1, 1, "Stoom");
  SetJarPhase(state, 2, 2, 100, 110, 1, 1.2f, "Stoom"); // its ticks make no output
  SetJarPhase(state, 3, 10, 40, 40, 1, 1, "Water");
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  ASSERT_EQ(state.Results.ResFase.size(), 4u);
  const FaseSummaryRec &first = state.Results.ResFase[1];
  EXPECT_EQ(first.Naam, FitToWidth("Jarfase 1", 21));
  EXPECT_FLOAT_EQ(first.Tmax, 21) << "output 0: mean 20, max 21";
  EXPECT_FLOAT_EQ(first.Tmin, 9) << "10 minutes: min 9";
  EXPECT_FLOAT_EQ(first.F0min, 0);
  EXPECT_EQ(first.EleNr, 9);
  EXPECT_FLOAT_EQ(first.dTglas, 10);
  EXPECT_FLOAT_EQ(first.PcapMax, 0.2f) << "output 0: filling 0.8 against 1 bar";
  EXPECT_FLOAT_EQ(first.PcapMin, 1 - 1.6f) << "10 minutes: 1 bar against 1.6";
  EXPECT_FLOAT_EQ(first.Energie, 10);
  const FaseSummaryRec &skipped = state.Results.ResFase[2];
  EXPECT_EQ(skipped.Naam, "");
  EXPECT_EQ(skipped.Tmin, 0);
  EXPECT_EQ(skipped.PcapMin, 0);
  EXPECT_EQ(state.Results.ResFase[3].Naam, FitToWidth("Jarfase 3", 21));
}

TEST(FailingGetterTest, TheOutputEndsAndItsRowIsWrittenAgain) {
  FakeEngine fake;
  World world("KORkel");
  AppState &state = world.state;
  MakeSolidProduct(state, 20, 2, 1, 1, 100);
  SetPhase(state, 1, 10, 0, 0);
  CalcDriver driver(state, "libcaldonfakenoqaw.so");
  EXPECT_FALSE(driver.Start()) << "output 0 could not be recorded";
  EXPECT_FALSE(driver.Running());
  ASSERT_EQ(world.port.messages.size(), 1u);
  EXPECT_EQ(
      world.port.messages[0].text.rfind(state.Program.Lang.Message[19] + "DLLcall:  in GET_QAW", 0),
      0u);
  EXPECT_EQ(state.Results.NrResults, 0);
  EXPECT_FALSE(driver.RecordOutput(0));
  EXPECT_EQ(state.Results.NrResults, 0);
  EXPECT_FLOAT_EQ(state.Results.ResMass[0].Pct, 1.5f)
      << "arrays before the failing call are written";
}

TEST_F(OutputTest, ResetAnimationRangeByQuantity) {
  SetPhase(state, 1, 5, 2, -8);
  SetPhase(state, 2, 5, -8, 30);
  state.Doc.Product.Component[1].BeginTemp = 20;
  state.Doc.CalcSettings.Animation = 1;
  driver.ResetAnimationRange();
  EXPECT_FLOAT_EQ(state.Results.ColorMin, -8);
  EXPECT_FLOAT_EQ(state.Results.ColorMax, 30);
  EXPECT_FLOAT_EQ(state.Results.MapValue[3], -8);
  EXPECT_FLOAT_EQ(state.Results.MapValue[2], 30);

  state.Results.MapValue = {5, 7, 0, 0};
  state.Doc.CalcSettings.Animation = 2;
  driver.ResetAnimationRange();
  EXPECT_FLOAT_EQ(state.Results.ColorMin, 5);
  EXPECT_FLOAT_EQ(state.Results.ColorMax, 7);

  state.Doc.CalcSettings.Animation = 4;
  driver.ResetAnimationRange();
  EXPECT_EQ(state.Results.ColorMin, 0);
  EXPECT_EQ(state.Results.ColorMax, 0);
  EXPECT_EQ(world.port.mapValues, state.Results.MapValue);
}

} // namespace
} // namespace caldon::testing
