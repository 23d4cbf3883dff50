#include "calc/calc_settings.h"

#include <gtest/gtest.h>

#include "calc/calc_driver.h"
#include "model/app_state.h"
#include "model/project_file.h"
#include "tests/support/recording_window_port.h"

namespace caldon {
namespace {

TEST(CalcSettingsTest, ResetGivesTheDefaultsAndEmptyResultArrays) {
  AppState state;
  testing::RecordingWindowPort port;
  state.Port = &port;
  CalcSettingsRec &c = state.CalcSettings;
  c = {3.5f, 12, true, {0, 2, 3, 2}, 7.5f, 3, false};
  state.MonT[1] = 5;
  state.MonX[10] = 7;
  state.MonTn[1] = "kern";
  state.NrOutputs = 6;
  state.ResTemp.assign(3, StatRec{1, 2, 3, 4, 5});
  state.ResPressure.assign(1, PressureRec{});
  state.ResPressure[0].dP = 9;
  state.ResFase.assign(4, FaseSummaryRec{});

  ResetCalcSettings(state);

  EXPECT_EQ(c.Stepsize, 0.0f);
  EXPECT_EQ(c.OutputFrequency, 1);
  EXPECT_FALSE(c.StopCriteria);
  EXPECT_EQ(c.Criter[1], 1);
  EXPECT_EQ(c.Criter[2], 1);
  EXPECT_EQ(c.Criter[3], 1);
  EXPECT_EQ(c.CritVal, 0.0f);
  EXPECT_EQ(c.Animation, 1);
  EXPECT_TRUE(c.Labels);
  for (int i = 1; i <= kMonitorPoints; ++i) {
    EXPECT_EQ(state.MonT[i], 0);
    EXPECT_EQ(state.MonX[i], 0);
  }
  EXPECT_EQ(state.MonTn[1], "kern");
  EXPECT_EQ(port.Count("ResetStepControls"), 1);

  // Every array, pressures included, runs 0..NrOutputs + 1 and holds zeros; phases untouched.
  EXPECT_EQ(state.NrOutputs, 6);
  ASSERT_EQ(state.ResTemp.size(), 8u);
  EXPECT_EQ(state.ResTemp[0].Max, 0.0f);
  ASSERT_EQ(state.ResPressure.size(), 8u);
  EXPECT_EQ(state.ResPressure[0].dP, 0.0f);
  for (auto size :
       {state.ResTime.size(), state.ResWater.size(), state.ResLiquid.size(), state.ResIce.size(),
        state.ResF0.size(), state.ResMass.size(), state.ResEnergy.size(), state.ResSurface.size(),
        state.ResMonT.size(), state.ResMonX.size()})
    EXPECT_EQ(size, 8u);
  EXPECT_EQ(state.ResFase.size(), 4u);
}

TEST(CalcSettingsTest, ANewProjectResetsTheWholeSettingsOnceADriverExists) {
  AppState state;
  testing::RecordingWindowPort port;
  state.Port = &port;
  CalcDriver driver(state, "libcaldon-not-there.so");
  state.CalcSettings.OutputFrequency = 30;
  state.NrOutputs = 3;
  state.ResTime.assign(1, 9);
  InitNewProject(state);
  EXPECT_EQ(state.CalcSettings.OutputFrequency, 1);
  EXPECT_EQ(port.Count("ResetStepControls"), 1);
  EXPECT_EQ(state.ResTime, std::vector<std::int32_t>(5, 0));
}

TEST(CalcSettingsTest, GrowKeepsRowsAndNeverShrinks) {
  AppState state;
  ResizeResultArrays(state, 2);
  state.ResTime[2] = 20;
  state.ResMonT[1].Val[3] = 4.5f;
  GrowResultArrays(state, 5);
  EXPECT_EQ(state.ResTime.size(), 6u);
  EXPECT_EQ(state.ResTime[2], 20);
  EXPECT_EQ(state.ResMonT[1].Val[3], 4.5f);
  GrowResultArrays(state, 1);
  EXPECT_EQ(state.ResSurface.size(), 6u);
}

TEST(CalcSettingsTest, ProgramStartHoldsRowsZeroAndOne) {
  AppState state;
  EXPECT_EQ(state.ResTime.size(), 2u);
  EXPECT_EQ(state.ResMonX.size(), 2u);
  EXPECT_EQ(state.NrOutputs, 0);
}

} // namespace
} // namespace caldon
