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
    state.CrossSectionView = false;
    BuildAnimationShapes(state);
    BuildMapValues(state);
    state.CalcSettings.OutputFrequency = 1;
  }
};

TEST_F(OutputTest, ResultsOfTheCoolingEditionsGoToTheirArrays) {
  SetPhase(state, 1, 5, 0, 0);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  ASSERT_EQ(state.NrResults, 6);
  const StatRec &t = state.ResTemp[3]; // 3 minutes: mean 17
  EXPECT_FLOAT_EQ(t.Max, 18);
  EXPECT_EQ(t.MaxEle, 3);
  EXPECT_FLOAT_EQ(t.Min, 16);
  EXPECT_EQ(t.MinEle, 5);
  EXPECT_FLOAT_EQ(t.Mean, 17);
  EXPECT_FLOAT_EQ(state.ResWater[3].Mean, 2);
  EXPECT_EQ(state.ResWater[3].MinEle, 4);
  EXPECT_FLOAT_EQ(state.ResLiquid[3].Mean, 0.75f);
  EXPECT_FLOAT_EQ(state.ResIce[3].Mean, 0.3f);
  const BalanceRec &m = state.ResMass[3];
  EXPECT_FLOAT_EQ(m.Pct, 1.5f);
  EXPECT_FLOAT_EQ(m.Change, -2);
  EXPECT_FLOAT_EQ(m.Exchange, -2.1f);
  EXPECT_FLOAT_EQ(m.Extra, 0.1f);
  EXPECT_FLOAT_EQ(state.ResEnergy[3].Change, -3);
  EXPECT_FLOAT_EQ(state.ResEnergy[3].Exchange, 9.95f);
  EXPECT_FLOAT_EQ(state.ResSurface[3].Alpha, 12);
  EXPECT_FLOAT_EQ(state.ResSurface[3].dTglas, 3);
  EXPECT_EQ(state.ResSurface[3].EleNr, 0);
  EXPECT_FLOAT_EQ(state.ResMonT[3].Val[1], 4);
  EXPECT_FLOAT_EQ(state.ResMonT[3].Val[10], 13);
  EXPECT_FLOAT_EQ(state.ResMonX[3].Val[2], 0.2f);
  EXPECT_EQ(state.ResPressure[3].Pkop, 0) << "not a jar edition";
  EXPECT_EQ(state.ResF0[3].Max, 0);
}

TEST_F(OutputTest, SoilAndJarEditionsLeaveTheirForeignArraysAlone) {
  state.Edition = "KIMRAkel";
  SetPhase(state, 1, 3, 0, 0);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_EQ(state.ResLiquid[2].Mean, 0);
  EXPECT_EQ(state.ResIce[2].Mean, 0);
  EXPECT_FLOAT_EQ(state.ResMass[2].Pct, 1.5f);

  state.Edition = "MOPkel";
  state.Process.nFasen = 0;
  SetJarPhase(state, 1, 3, 121.1f, 121.1f, 1, 1, "Stoom");
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_EQ(state.ResMass[2].Pct, 0);
  EXPECT_EQ(state.ResLiquid[2].Mean, 0);
  EXPECT_FLOAT_EQ(state.ResMonX[2].Val[2], 4) << "F0 at the monitor points";
}

TEST_F(OutputTest, ColourMapValuesByQuantity) {
  SetPhase(state, 1, 2, 0, 0);
  struct Case {
    int animation;
    float element0, element1;
  };
  // Element 0 of the stand-in holds no water: its ice percentage has the explicit value 0.
  for (const Case c : {Case{1, 20, 21}, Case{2, 0, 75}, Case{3, 0, 100.0f / 3}}) {
    state.CalcSettings.Animation = static_cast<std::int16_t>(c.animation);
    ASSERT_TRUE(driver.Start());
    ASSERT_EQ(state.MapValue.size(), 4u);
    EXPECT_FLOAT_EQ(state.MapValue[0], c.element0) << c.animation;
    EXPECT_FLOAT_EQ(state.MapValue[1], c.element1) << c.animation;
    EXPECT_EQ(state.AnimationShape[1].Value, static_cast<std::int16_t>(std::lround(c.element1)));
    EXPECT_EQ(world.port.mapValues, state.MapValue);
    driver.Stop();
  }
}

TEST_F(OutputTest, TheColourScaleFollowsTheCurrentOutputOrAllOutputs) {
  SetPhase(state, 1, 3, 0, 0);
  state.CalcSettings.Animation = 1;
  // Current output only: the anchors span exactly this output's element values.
  state.TimeMinMax = false;
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver); // 3 minutes: elements at 17 and 18
  EXPECT_FLOAT_EQ(state.MapValue[2], 18) << "upper anchor";
  EXPECT_FLOAT_EQ(state.MapValue[3], 17) << "lower anchor";

  // All outputs: the scale never narrows during the run.
  BuildMapValues(state);
  state.TimeMinMax = true;
  ASSERT_TRUE(driver.Start());
  float upper = state.MapValue[2];
  while (driver.Running()) {
    driver.Tick();
    EXPECT_GE(state.MapValue[2], upper);
    upper = state.MapValue[2];
  }
  EXPECT_FLOAT_EQ(state.MapValue[2], 21);
  EXPECT_FLOAT_EQ(state.MapValue[3], 17);
  EXPECT_FLOAT_EQ(state.ColorMin, 17);
  EXPECT_FLOAT_EQ(state.ColorMax, 21);
}

TEST_F(OutputTest, AnEmptyMapStillRecords) {
  state.AnimationShapeCount = 0;
  state.MapValue.clear();
  SetPhase(state, 1, 2, 0, 0);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_EQ(state.NrResults, 3);
  EXPECT_EQ(state.MapValue.size(), 2u);
}

class JarOutputTest : public OutputTest {
protected:
  JarOutputTest() {
    state.Edition = "MOPkel";
    state.Pkop = 0.8f;
    JarInfoRec &info = state.Process.JarInfo;
    info.TempF0 = 121.1f;
    info.ZF0 = 10;
    info.WOstoom = 5000;
  }
};

TEST_F(JarOutputTest, PressuresAtTheFirstAndLaterOutputs) {
  SetJarPhase(state, 1, 3, 121.1f, 121.1f, 2.5f, 2.5f, "Stoom");
  ASSERT_TRUE(driver.Start());
  const PressureRec &p0 = state.ResPressure[0];
  EXPECT_FLOAT_EQ(p0.Pkop, 0.8f) << "the filling pressure";
  EXPECT_FLOAT_EQ(p0.Ptoren, 2.5f) << "the surroundings at the start";
  EXPECT_FLOAT_EQ(p0.dP, 1.7f);
  EXPECT_FLOAT_EQ(p0.PreValue[2], 0.2f);
  EXPECT_FLOAT_EQ(p0.PreValue[5], -5);
  EXPECT_FLOAT_EQ(p0.PreValue9, 99);
  RunToEnd(driver);
  const PressureRec &p2 = state.ResPressure[2];
  EXPECT_FLOAT_EQ(p2.Pkop, 1.52f);
  EXPECT_FLOAT_EQ(p2.Ptoren, 1);
  EXPECT_FLOAT_EQ(p2.dP, 1 - 1.52f);
}

TEST_F(JarOutputTest, TheProcessFValueSumsTheLethalityOverWholeMinutes) {
  SetJarPhase(state, 1, 4, 121.1f, 121.1f, 1, 1, "Stoom");
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  for (int k = 0; k <= 4; ++k)
    EXPECT_FLOAT_EQ(state.ResF0[static_cast<std::size_t>(k)].Mean, static_cast<float>(k)) << k;
  EXPECT_FLOAT_EQ(state.ResF0[4].Max, 5);
  EXPECT_EQ(state.ResF0[4].MaxEle, 8);
  EXPECT_FLOAT_EQ(state.ResF0[4].Min, 4);
  EXPECT_EQ(state.ResF0[4].MinEle, 9);

  // A z-value of 0 is taken as 0.0001, so the surroundings at the reference still count 1.
  state.Process.JarInfo.ZF0 = 0;
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_FLOAT_EQ(state.ResF0[4].Mean, 4);
}

TEST_F(JarOutputTest, HeadspacePressureOnTheMapLagsOneOutput) {
  state.CalcSettings.Animation = 3;
  SetJarPhase(state, 1, 3, 121.1f, 121.1f, 1, 1, "Stoom");
  const auto before = state.MapValue;
  ASSERT_TRUE(driver.Start());
  EXPECT_EQ(state.MapValue[0], before[0]) << "output 0 keeps the map";
  driver.Tick();
  EXPECT_FLOAT_EQ(state.MapValue[0], state.ResPressure[0].Pkop);
  driver.Tick();
  EXPECT_FLOAT_EQ(state.MapValue[1], state.ResPressure[1].Pkop);

  driver.Stop();
  state.CalcSettings.Animation = 4;
  ASSERT_TRUE(driver.Start());
  EXPECT_EQ(state.MapValue[0], 0);
  EXPECT_EQ(state.MapValue[1], 0);
}

TEST_F(JarOutputTest, PhaseSummariesAndAPhaseWithoutOutput) {
  state.CalcSettings.OutputFrequency = 10;
  SetJarPhase(state, 1, 10, 100, 100, 1, 1, "Stoom");
  SetJarPhase(state, 2, 2, 100, 110, 1, 1.2f, "Stoom"); // its ticks make no output
  SetJarPhase(state, 3, 10, 40, 40, 1, 1, "Water");
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  ASSERT_EQ(state.ResFase.size(), 4u);
  const FaseSummaryRec &first = state.ResFase[1];
  EXPECT_EQ(first.Naam, FitToWidth("Jarfase 1", 21));
  EXPECT_FLOAT_EQ(first.Tmax, 21) << "output 0: mean 20, max 21";
  EXPECT_FLOAT_EQ(first.Tmin, 9) << "10 minutes: min 9";
  EXPECT_FLOAT_EQ(first.F0min, 0);
  EXPECT_EQ(first.EleNr, 9);
  EXPECT_FLOAT_EQ(first.dTglas, 10);
  EXPECT_FLOAT_EQ(first.PcapMax, 0.2f) << "output 0: filling 0.8 against 1 bar";
  EXPECT_FLOAT_EQ(first.PcapMin, 1 - 1.6f) << "10 minutes: 1 bar against 1.6";
  EXPECT_FLOAT_EQ(first.Energie, 10);
  const FaseSummaryRec &skipped = state.ResFase[2];
  EXPECT_EQ(skipped.Naam, "");
  EXPECT_EQ(skipped.Tmin, 0);
  EXPECT_EQ(skipped.PcapMin, 0);
  EXPECT_EQ(state.ResFase[3].Naam, FitToWidth("Jarfase 3", 21));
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
  EXPECT_EQ(world.port.messages[0].text.rfind(state.Lang.Message[19] + "DLLcall:  in GET_QAW", 0),
            0u);
  EXPECT_EQ(state.NrResults, 0);
  EXPECT_FALSE(driver.RecordOutput(0));
  EXPECT_EQ(state.NrResults, 0);
  EXPECT_FLOAT_EQ(state.ResMass[0].Pct, 1.5f) << "arrays before the failing call are written";
}

TEST_F(OutputTest, ResetAnimationRangeByQuantity) {
  SetPhase(state, 1, 5, 2, -8);
  SetPhase(state, 2, 5, -8, 30);
  state.Product.Component[1].BeginTemp = 20;
  state.CalcSettings.Animation = 1;
  driver.ResetAnimationRange();
  EXPECT_FLOAT_EQ(state.ColorMin, -8);
  EXPECT_FLOAT_EQ(state.ColorMax, 30);
  EXPECT_FLOAT_EQ(state.MapValue[3], -8);
  EXPECT_FLOAT_EQ(state.MapValue[2], 30);

  state.MapValue = {5, 7, 0, 0};
  state.CalcSettings.Animation = 2;
  driver.ResetAnimationRange();
  EXPECT_FLOAT_EQ(state.ColorMin, 5);
  EXPECT_FLOAT_EQ(state.ColorMax, 7);

  state.CalcSettings.Animation = 4;
  driver.ResetAnimationRange();
  EXPECT_EQ(state.ColorMin, 0);
  EXPECT_EQ(state.ColorMax, 0);
  EXPECT_EQ(world.port.mapValues, state.MapValue);
}

} // namespace
} // namespace caldon::testing
