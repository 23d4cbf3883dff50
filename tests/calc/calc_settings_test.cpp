/*
 * Tests how calculation settings are reset and how the result arrays are sized. ResetCalcSettings
 * restores the default settings, zeroes monitor positions while keeping their names, and resizes
 * each result array except phases to NrOutputs + 2 zeroed rows. InitNewProject does the same once
 * a CalcDriver exists. GrowResultArrays only ever enlarges the arrays, and a fresh AppState starts
 * with rows 0 and 1. A RecordingWindows port attached to the state counts window calls, so each
 * test can check that ResetStepControls ran exactly once.
 */
#include "calc/calc_settings.h"

#include <gtest/gtest.h>

#include "calc/calc_driver.h"
#include "model/app_state.h"
#include "model/project_file.h"
#include "tests/support/recording_windows.h"

namespace caldon {
namespace {

TEST(CalcSettingsTest, ResetGivesTheDefaultsAndEmptyResultArrays) {
  AppState state;
  testing::RecordingWindows port;
  port.AttachTo(state);
  CalcSettingsRec &c = state.Doc.CalcSettings;
  // Every field is set away from its default so that each reset shows up. Criter index 0 is not
  // checked.
  c = {3.5f, 12, true, {0, 2, 3, 2}, 7.5f, 3, false};
  state.Doc.MonT[1] = 5;
  state.Doc.MonX[10] = 7;
  state.Doc.MonTn[1] = "kern";
  state.Results.NrOutputs = 6;
  state.Results.ResTemp.assign(3, StatRec{1, 2, 3, 4, 5});
  state.Results.ResPressure.assign(1, PressureRec{});
  state.Results.ResPressure[0].dP = 9;
  state.Results.ResFase.assign(4, FaseSummaryRec{});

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
  // Monitor positions are indexed from 1 to kMonitorPoints.
  for (int i = 1; i <= kMonitorPoints; ++i) {
    EXPECT_EQ(state.Doc.MonT[i], 0);
    EXPECT_EQ(state.Doc.MonX[i], 0);
  }
  EXPECT_EQ(state.Doc.MonTn[1], "kern");
  EXPECT_EQ(port.Count("ResetStepControls"), 1);

  // Every array, pressures included, runs 0..NrOutputs + 1 and holds zeros; phases untouched.
  EXPECT_EQ(state.Results.NrOutputs, 6);
  // Six outputs give eight rows, numbered 0 to 7. The three old temperature rows are replaced
  // rather than kept, as the zero Max in row 0 shows.
  ASSERT_EQ(state.Results.ResTemp.size(), 8u);
  EXPECT_EQ(state.Results.ResTemp[0].Max, 0.0f);
  ASSERT_EQ(state.Results.ResPressure.size(), 8u);
  EXPECT_EQ(state.Results.ResPressure[0].dP, 0.0f);
  for (auto size :
       {state.Results.ResTime.size(), state.Results.ResWater.size(), state.Results.ResLiquid.size(),
        state.Results.ResIce.size(), state.Results.ResF0.size(), state.Results.ResMass.size(),
        state.Results.ResEnergy.size(), state.Results.ResSurface.size(),
        state.Results.ResMonT.size(), state.Results.ResMonX.size()})
    EXPECT_EQ(size, 8u);
  EXPECT_EQ(state.Results.ResFase.size(), 4u);
}

TEST(CalcSettingsTest, ANewProjectResetsTheWholeSettingsOnceADriverExists) {
  AppState state;
  testing::RecordingWindows port;
  port.AttachTo(state);
  // No calculation runs here. What is checked is that InitNewProject resets the settings with a
  // driver constructed.
  CalcDriver driver(state, "libcaldon-not-there.so");
  state.Doc.CalcSettings.OutputFrequency = 30;
  state.Results.NrOutputs = 3;
  state.Results.ResTime.assign(1, 9);
  InitNewProject(state);
  EXPECT_EQ(state.Doc.CalcSettings.OutputFrequency, 1);
  EXPECT_EQ(port.Count("ResetStepControls"), 1);
  // Three outputs give five zero rows, and the earlier single row holding 9 is gone.
  EXPECT_EQ(state.Results.ResTime, std::vector<std::int32_t>(5, 0));
}

TEST(CalcSettingsTest, GrowKeepsRowsAndNeverShrinks) {
  AppState state;
  ResizeResultArrays(state.Results, 2);
  state.Results.ResTime[2] = 20;
  state.Results.ResMonT[1].Val[3] = 4.5f;
  // Growing to 5 gives six rows, and both the plain value in ResTime row 2 and the monitor value
  // in ResMonT row 1 survive.
  GrowResultArrays(state.Results, 5);
  EXPECT_EQ(state.Results.ResTime.size(), 6u);
  EXPECT_EQ(state.Results.ResTime[2], 20);
  EXPECT_EQ(state.Results.ResMonT[1].Val[3], 4.5f);
  // A smaller count leaves the arrays at six rows.
  GrowResultArrays(state.Results, 1);
  EXPECT_EQ(state.Results.ResSurface.size(), 6u);
}

TEST(CalcSettingsTest, ProgramStartHoldsRowsZeroAndOne) {
  AppState state;
  // Two rows with NrOutputs 0 match the NrOutputs + 2 sizing used after a reset.
  EXPECT_EQ(state.Results.ResTime.size(), 2u);
  EXPECT_EQ(state.Results.ResMonX.size(), 2u);
  EXPECT_EQ(state.Results.NrOutputs, 0);
}

} // namespace
} // namespace caldon
