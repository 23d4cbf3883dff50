// Run control against the stand-in engine: the clock, the ticks and outputs of the timing
// examples, refused timelines, re-entrancy, pause and resume, failing ticks and profiles.
#include <gtest/gtest.h>

#include <algorithm>

#include <numeric>

#include "calc/calc_driver.h"
#include "calc/calculation_page_rules.h"
#include "calc/engine_messages.h"
#include "calc/run_timer.h"
#include "model/chart_shapes.h"
#include "model/text_util.h"
#include "tests/calc/driver_fixtures.h"
#include "tests/calc/fake_driver_fixture.h"

namespace caldon::testing {
namespace {

class RunTest : public FakeDriverTest {
protected:
  RunTest() {
    MakeSolidProduct(state, 20, 2, 1, 1, 100);
    state.Doc.CalcSettings.OutputFrequency = 10;
  }
  // CalcTime after every tick that advanced.
  std::vector<std::int32_t> Ticks() {
    std::vector<std::int32_t> times;
    while (driver.Running()) {
      const std::int32_t before = state.Results.Run.CalcTime;
      driver.Tick();
      if (state.Results.Run.CalcTime != before) times.push_back(state.Results.Run.CalcTime);
    }
    return times;
  }
  std::vector<std::int32_t> ResultTimes() const {
    return {state.Results.ResTime.begin(), state.Results.ResTime.begin() + state.Results.NrResults};
  }
};

TEST_F(RunTest, OnePhaseOfAnHourWithoutRamp) {
  SetPhase(state, 1, 60, 20, 20);
  ASSERT_TRUE(driver.Start());
  EXPECT_TRUE(driver.Running());
  EXPECT_TRUE(world.port.calcTimer);
  EXPECT_EQ(world.port.calcTimerInterval, kCalcTickIntervalMs);
  EXPECT_EQ(kCalcTickIntervalMs, 0);
  EXPECT_FALSE(world.port.calcSettingsEnabled);
  EXPECT_EQ(state.Results.NrOutputs, 6);
  EXPECT_EQ(world.port.progressMax, 3600);

  EXPECT_EQ(RunToEnd(driver), 7) << "six ticks of 600 s, the seventh ends the run";
  EXPECT_EQ(fake.Intervals(), (std::vector<double>{0, 600, 600, 600, 600, 600, 600}));
  EXPECT_EQ(ResultTimes(), (std::vector<std::int32_t>{0, 10, 20, 30, 40, 50, 60}));
  EXPECT_EQ(state.Results.ResTime.size(), 8u);
  EXPECT_EQ(world.port.Count("MakeReport"), 1);
  EXPECT_EQ(world.port.calls.back().method, "SetStatus");
  EXPECT_TRUE(world.port.calcSettingsEnabled);
  EXPECT_FALSE(state.Program.CalcPaused);
  EXPECT_FALSE(driver.Resumable());
  EXPECT_EQ(world.port.progress, 3600);
  // No temperature is sent on the ticks of a phase without a ramp.
  EXPECT_EQ(fake.Calls("SET_TAM").size(), 1u);
}

TEST_F(RunTest, TwentyFiveMinutesEndsWithAShortTickAndAnExtraSlot) {
  SetPhase(state, 1, 25, 20, 20);
  ASSERT_TRUE(driver.Start());
  EXPECT_EQ(state.Results.NrOutputs, 3);
  EXPECT_EQ(Ticks(), (std::vector<std::int32_t>{600, 1200, 1500}));
  EXPECT_EQ(fake.Intervals(), (std::vector<double>{0, 600, 600, 300}));
  EXPECT_EQ(state.Results.NrOutputs, 4);
  EXPECT_EQ(ResultTimes(), (std::vector<std::int32_t>{0, 10, 20, 25}));
  EXPECT_GE(state.Results.ResTime.size(), 5u);
}

TEST_F(RunTest, ARampGetsAboutOneTickPerDegree) {
  SetPhase(state, 1, 60, 20, 0);
  ASSERT_TRUE(driver.Start());
  EXPECT_EQ(state.Results.Run.TicksPerOutput, 3);
  EXPECT_FLOAT_EQ(state.Results.Run.TickLength, 200);
  RunToEnd(driver);
  const auto intervals = fake.Intervals();
  ASSERT_EQ(intervals.size(), 19u);
  for (std::size_t i = 1; i < intervals.size(); ++i) EXPECT_EQ(intervals[i], 200);
  EXPECT_EQ(ResultTimes(), (std::vector<std::int32_t>{0, 10, 20, 30, 40, 50, 60}));
  // The surrounding temperature at a tick is the ramp value at the tick's end.
  const auto tam = fake.Calls("SET_TAM");
  ASSERT_EQ(tam.size(), 19u);
  EXPECT_FLOAT_EQ(static_cast<float>(tam[1].args[0]), 20.0f - 20.0f * 200 / 3600);
  EXPECT_FLOAT_EQ(static_cast<float>(tam.back().args[0]), 0.0f);
}

// A run whose end falls between two outputs records the end as an output of its own.
TEST_F(RunTest, TheEndOfTheProcessIsRecordedBetweenTwoOutputs) {
  SetPhase(state, 1, 25, 20, 0);
  ASSERT_TRUE(driver.Start());
  ASSERT_EQ(state.Results.Run.TicksPerOutput, 8);
  RunToEnd(driver);
  EXPECT_EQ(ResultTimes(), (std::vector<std::int32_t>{0, 10, 20, 25}));
  EXPECT_EQ(world.port.Count("MakeReport"), 1);
}

// With ticks of 60/7 s the clock and the engine must both cover exactly the 900 s.
TEST_F(RunTest, TheEngineIsSentExactlyTheTimeTheClockMoves) {
  state.Doc.CalcSettings.OutputFrequency = 1;
  SetPhase(state, 1, 15, 20, 125);
  ASSERT_TRUE(driver.Start());
  EXPECT_EQ(state.Results.Run.TicksPerOutput, 7);
  const auto ticks = Ticks();
  EXPECT_EQ(ticks.size(), 105u);
  EXPECT_EQ(ticks.back(), 900);
  EXPECT_DOUBLE_EQ(fake.Time(), 900);
  for (double interval : fake.Intervals())
    EXPECT_TRUE(interval == 0 || interval == 8 || interval == 9) << interval;
  // Outputs on the whole minutes.
  std::vector<std::int32_t> minutes(16);
  std::iota(minutes.begin(), minutes.end(), 0);
  EXPECT_EQ(ResultTimes(), minutes);
  EXPECT_FLOAT_EQ(static_cast<float>(fake.Calls("SET_TAM").back().args[0]), 125.0f);
}

TEST_F(RunTest, APhaseChangeTickAdvancesIntoTheNewPhaseWithItsConditions) {
  state.Doc.CalcSettings.OutputFrequency = 5;
  SetPhase(state, 1, 10, 20, 20);
  SetPhase(state, 2, 10, -5, -5);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_DOUBLE_EQ(fake.Time(), 1200);
  // Phase 2's conditions are set after the last advance of phase 1 and before the next.
  const auto names = fake.Names();
  const auto calls = fake.Calls();
  std::size_t advances = 0, phase2 = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].name == "S_ADVA") ++advances;
    if (calls[i].name == "SET_TAM" && calls[i].args[0] == -5) phase2 = advances;
  }
  EXPECT_EQ(phase2, 3u) << "after output 0's advance and two ticks of phase 1";
  EXPECT_EQ(ResultTimes(), (std::vector<std::int32_t>{0, 5, 10, 15, 20}));
  EXPECT_EQ(fake.Calls("SET_RAM").size(), 2u);
}

TEST_F(RunTest, TheTitleNamesPhaseSurroundingsAndTime) {
  SetPhase(state, 1, 60, 20, 20);
  ASSERT_TRUE(driver.Start());
  driver.Tick();
  EXPECT_EQ(world.port.calcTitle, "Phase  1   " + FitToWidth("Fase 1", 21) +
                                      "   T ambient =  20 dgC         Time  10 /  60 min");
}

// After a language switch the last title is shown again in the new texts, with the phase,
// the surrounding temperature and the time it showed; before any title there is none to show.
TEST_F(RunTest, TheLastTitleIsShownAgainInTheTextsNowLoaded) {
  driver.ShowTitleAgain();
  EXPECT_EQ(world.port.calcTitle, "");
  SetPhase(state, 1, 60, 20, 5);
  ASSERT_TRUE(driver.Start());
  while (driver.Running()) driver.Tick();
  const std::string english = world.port.calcTitle;
  ASSERT_EQ(english, "Phase  1   " + FitToWidth("Fase 1", 21) +
                         "   T ambient =  5 dgC         Time  60 /  60 min");
  state.Program.Lang.Label.Set(43, "Fase ");
  state.Program.Lang.Label.Set(46, "   Tomgeving");
  state.Program.Lang.Label.Set(47, "Tijd ");
  driver.ShowTitleAgain();
  EXPECT_EQ(world.port.calcTitle, "Fase  1   " + FitToWidth("Fase 1", 21) +
                                      "   Tomgeving =  5 dgC         Tijd  60 /  60 min");
}

TEST_F(RunTest, TimelinesThatCannotRunAreRefusedBeforeAnyEngineCall) {
  struct Case {
    const char *what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"output frequency 0", [&] { state.Doc.CalcSettings.OutputFrequency = 0; }},
      {"output frequency 547", [&] { state.Doc.CalcSettings.OutputFrequency = 547; }},
      {"no phase", [&] { state.Doc.Process.nFasen = 0; }},
      {"more phases than the table", [&] { state.Doc.Process.nFasen = 11; }},
      {"zero-length phase", [&] { SetPhase(state, 2, 0, 5, 5); }},
      {"negative phase", [&] { SetPhase(state, 2, -3, 5, 5); }},
      {"ramp of half a minute", [&] { SetPhase(state, 2, 0.5f, 5, 0); }},
      {"ramp of 20 s", [&] { SetPhase(state, 2, 1.0f / 3, 5, 0); }},
      {"phase too long to count", [&] { SetPhase(state, 2, 1e9f, 5, 5); }},
      {"edition without phases", [&] { state.Program.Edition = "korkel"; }},
  };
  for (const Case &c : cases) {
    state.Doc.Process.nFasen = 0;
    state.Doc.CalcSettings.OutputFrequency = 10;
    state.Program.Edition = "KORkel";
    SetPhase(state, 1, 10, 20, 20);
    c.make();
    fake.Reset();
    world.port.Clear();
    EXPECT_FALSE(driver.Start()) << c.what;
    EXPECT_FALSE(driver.Running()) << c.what;
    EXPECT_TRUE(fake.Calls().empty()) << c.what;
    EXPECT_EQ(world.port.Count("SetCalcTimer"), 0) << c.what;
    ASSERT_EQ(world.port.messages.size(), 1u) << c.what;
    EXPECT_EQ(world.port.messages[0].text.rfind(state.Program.Lang.Message[46], 0), 0u) << c.what;
    EXPECT_EQ(world.port.messages[0].title, state.Program.Lang.Caption[8]);
    EXPECT_EQ(world.port.messages[0].icon, MsgIcon::Critical);
  }
  // A ramp of a minute can run.
  state.Program.Edition = "KORkel";
  state.Doc.Process.nFasen = 0;
  SetPhase(state, 1, 1, 5, 0);
  EXPECT_TRUE(driver.Start());
}

TEST_F(RunTest, JarAndProfileTimelinesThatCannotRunAreRefused) {
  state.Program.Edition = "MOPkel";
  struct Case {
    const char *what;
    std::function<void()> make;
  };
  auto scans = [&](std::vector<float> minutes) {
    state.Doc.Process.JarInfo.ProcesType = 3;
    state.Doc.Process.TrackScans.assign(minutes.size() + 1, {});
    for (std::size_t k = 0; k < minutes.size(); ++k)
      state.Doc.Process.TrackScans[k] = {1, "F", "", "", "Water", minutes[k], 100, 1};
    state.Doc.Process.nTrackScans = static_cast<std::int16_t>(minutes.size());
  };
  const Case cases[] = {
      {"zero-length jar phase", [&] { SetJarPhase(state, 2, 0, 100, 100, 1, 1, "W"); }},
      {"three scans",
       [&] {
         scans({0, 1, 2});
       }},
      {"equal times at scans 2 and 3",
       [&] {
         scans({0, 1, 2, 2, 3});
       }},
      {"a scan going back",
       [&] {
         scans({0, 1, 2, 3, 2.5f, 4});
       }},
      {"more scans than stored",
       [&] {
         scans({0, 1, 2, 3});
         state.Doc.Process.nTrackScans = 9;
       }},
  };
  for (const Case &c : cases) {
    state.Doc.Process.nFasen = 0;
    state.Doc.Process.JarInfo.ProcesType = 0;
    SetJarPhase(state, 1, 10, 100, 100, 1, 1, "W");
    c.make();
    fake.Reset();
    world.port.Clear();
    EXPECT_FALSE(driver.Start()) << c.what;
    EXPECT_TRUE(fake.Calls().empty()) << c.what;
    ASSERT_EQ(world.port.messages.size(), 1u) << c.what;
    EXPECT_EQ(world.port.messages[0].text.rfind(state.Program.Lang.Message[46], 0), 0u) << c.what;
  }
}

// The window lets events through during a tick; a tick, start or resume arriving then must
// do nothing.
TEST_F(RunTest, TicksNeverReEnter) {
  SetPhase(state, 1, 60, 20, 20);
  int nested = 0;
  ASSERT_TRUE(driver.Start());
  world.port.onProgress = [&] {
    ++nested;
    driver.Tick();
    driver.Resume();
    EXPECT_FALSE(driver.Start());
  };
  RunToEnd(driver);
  EXPECT_EQ(nested, 6);
  EXPECT_EQ(fake.Intervals().size(), 7u);
  EXPECT_DOUBLE_EQ(fake.Time(), 3600);
}

// Every message box of a run is shown with the timer already off.
TEST_F(RunTest, AFailingTickStopsTheTimerBeforeItsMessageAndKeepsTheClocksTogether) {
  SetPhase(state, 1, 60, 20, 20);
  ASSERT_TRUE(driver.Start());
  driver.Tick();
  fake.Fail("S_ADVA", 3, 18); // the second tick's advance
  world.port.Clear();
  driver.Tick();
  EXPECT_FALSE(driver.Running());
  ASSERT_EQ(world.port.messages.size(), 1u);
  EXPECT_EQ(world.port.messages[0].text.rfind("DLL error in S_ADVA: Surface temperature", 0), 0u);
  const auto methods = world.port.Methods();
  const auto box = std::find(methods.begin(), methods.end(), "MessageBox");
  EXPECT_NE(std::find(methods.begin(), box, "SetCalcTimer"), box) << "timer off before the box";
  EXPECT_FALSE(world.port.calcTimer);
  EXPECT_EQ(state.Results.Run.CalcTime, 600) << "the failed tick did not move the clock";
  EXPECT_EQ(state.Results.NrResults, 2);

  // Resumed, the run goes on from the same time and ends where an unbroken run ends.
  driver.Resume();
  RunToEnd(driver);
  EXPECT_DOUBLE_EQ(fake.Time(), 3600);
  EXPECT_EQ(ResultTimes(), (std::vector<std::int32_t>{0, 10, 20, 30, 40, 50, 60}));
}

// A tick whose advance is split in pieces and fails in a later piece: the engine keeps the
// pieces that completed, and the tick taken again after the resume advances only the rest, so
// the engine's clock and the run's stay equal.
TEST_F(RunTest, ASplitAdvanceFailingInALaterPieceIsNotAdvancedTwice) {
  SetPhase(state, 1, 60, 20, 20);
  fake.SubStep(0.01); // a tick of 600 s needs 60000 sub-steps: two calls of 300 s
  ASSERT_TRUE(driver.Start());
  fake.Fail("S_ADVA", 3, 48); // the second piece of the first tick
  driver.Tick();
  EXPECT_FALSE(driver.Running());
  EXPECT_EQ(state.Results.Run.CalcTime, 0);
  EXPECT_DOUBLE_EQ(fake.Time(), 300) << "the first piece completed";

  driver.Resume();
  driver.Tick();
  EXPECT_EQ(state.Results.Run.CalcTime, 600);
  EXPECT_DOUBLE_EQ(fake.Time(), 600) << "only the rest of the tick was advanced";
  RunToEnd(driver);
  EXPECT_EQ(state.Results.Run.CalcTime, 3600);
  EXPECT_DOUBLE_EQ(fake.Time(), 3600);
  EXPECT_EQ(fake.Intervals(), (std::vector<double>{0, 300, 300, 300, 300, 300, 300, 300, 300, 300,
                                                   300, 300, 300, 300}));
}

TEST_F(RunTest, AFailingConditionAtAPhaseChangeStopsTheRun) {
  SetPhase(state, 1, 10, 20, 20);
  SetPhase(state, 2, 10, 0, 0);
  ASSERT_TRUE(driver.Start());
  fake.Fail("SET_DAM", 2, 22);
  RunToEnd(driver);
  EXPECT_EQ(state.Results.Run.CalcTime, 600);
  EXPECT_EQ(state.Results.Run.ActFase, 1);
  ASSERT_EQ(world.port.messages.size(), 1u);
  EXPECT_EQ(world.port.messages[0].text, "DLL error in SET_DAM: " + EngineMessageText(22, 2));
  EXPECT_EQ(fake.Calls("SET_BFA").size(), 1u) << "the chain ended at SET_DAM";
}

TEST_F(RunTest, PauseAndResumeGiveTheSameRunAsNoPause) {
  state.Doc.CalcSettings.OutputFrequency = 1;
  SetPhase(state, 1, 7, 20, 0);
  SetPhase(state, 2, 5, 0, 0);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  const auto reference = fake.Calls();
  const auto referenceTimes = ResultTimes();
  const auto referenceTemp = state.Results.ResTemp;

  fake.Reset();
  ASSERT_TRUE(driver.Start());
  int ticks = 0;
  while (driver.Running() || state.Program.CalcPaused) {
    if (state.Program.CalcPaused) {
      state.Program.CalcPaused = false;
      driver.Resume();
    }
    driver.Tick();
    if (++ticks % 5 == 0) {
      driver.Pause();
      EXPECT_FALSE(driver.Running());
      EXPECT_TRUE(state.Program.CalcPaused);
      driver.Tick(); // a tick while paused does nothing
    }
  }
  const auto calls = fake.Calls();
  ASSERT_EQ(calls.size(), reference.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].name, reference[i].name) << i;
    EXPECT_EQ(calls[i].args, reference[i].args) << i;
  }
  EXPECT_EQ(ResultTimes(), referenceTimes);
  for (std::size_t k = 0; k < referenceTimes.size(); ++k)
    EXPECT_EQ(state.Results.ResTemp[k].Mean, referenceTemp[k].Mean);
}

TEST_F(RunTest, StopAndResumeRules) {
  SetPhase(state, 1, 30, 20, 20);
  driver.Resume();
  EXPECT_FALSE(driver.Running()) << "nothing to resume before a start";
  ASSERT_TRUE(driver.Start());
  EXPECT_FALSE(driver.Start()) << "one run at a time";
  driver.Stop();
  EXPECT_FALSE(driver.Running());
  EXPECT_TRUE(world.port.calcSettingsEnabled);
  EXPECT_TRUE(driver.Resumable());
  driver.Resume();
  EXPECT_TRUE(driver.Running());
  EXPECT_FALSE(world.port.calcSettingsEnabled);
  RunToEnd(driver);
  driver.Resume();
  EXPECT_FALSE(driver.Running()) << "a finished run does not resume";
}

TEST_F(RunTest, TheEndOfARunArmsTheCriterionAgainWhenTheMarkerIsRed) {
  SetPhase(state, 1, 10, 20, 20);
  state.Program.CalcPaused = true;
  world.port.criterionMarked = true;
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_TRUE(state.Doc.CalcSettings.StopCriteria);
  EXPECT_FALSE(state.Program.CalcPaused);

  world.port.criterionMarked = false;
  state.Doc.CalcSettings.StopCriteria = false;
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_FALSE(state.Doc.CalcSettings.StopCriteria);
}

// A setting edited before the run cleared the earlier results; the report at the end of the
// run is not built (the user cancelled, or it failed and cleared the flags as a clearing does):
// the run's results are final all the same, the run is over, and Calculate starts a new one.
TEST_F(RunTest, AFinishedRunsResultsAreFinalWhateverBecameOfItsReport) {
  SetPhase(state, 1, 30, 20, 20);
  for (const bool built : {true, false}) {
    SCOPED_TRACE(built);
    state.Program.ResultsFinal = false;
    world.port.onMakeReport = [this, built](bool, bool) {
      state.Program.ResultsFinal = built;
      state.Program.CalcPaused = false;
    };
    ASSERT_TRUE(driver.Start());
    RunToEnd(driver);
    EXPECT_TRUE(state.Program.ResultsFinal);
    EXPECT_FALSE(state.Program.CalcPaused);
    EXPECT_FALSE(driver.Resumable());
    EXPECT_EQ(state.Results.NrResults, 4);
    EXPECT_EQ(CalculateActionFor(state), CalculateAction::Start);
    EXPECT_EQ(world.port.calls.back().method, "SetStatus");
  }
}

// After the page rebuilt the map, a finished or paused run shows its last state, read from the
// engine; without such a run the map keeps the values the page put there.
TEST_F(RunTest, TheMapShowsTheLastStateOfTheRun) {
  SetPhase(state, 1, 30, 20, 20);
  EXPECT_FALSE(driver.ShowLastState()) << "no run yet";
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  const std::vector<float> ended = world.port.mapValues;
  ASSERT_FALSE(ended.empty());
  world.port.mapValues.assign(ended.size(), -1.0f); // the page's start values
  EXPECT_TRUE(driver.ShowLastState());
  EXPECT_EQ(world.port.mapValues, ended);

  state.Program.ResultsFinal = false; // the product was edited: the engine's state is stale
  world.port.mapValues.clear();
  EXPECT_FALSE(driver.ShowLastState());
  EXPECT_TRUE(world.port.mapValues.empty());
}

// The engine holds the model of the last run: a map of another product, larger than the run's,
// is not filled from it, even while the run's results still count as final.
TEST_F(RunTest, AMapOfAnotherProductIsNotReadFromTheRunsModel) {
  SetPhase(state, 1, 30, 20, 20);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  ASSERT_TRUE(state.Program.ResultsFinal);
  MakeSolidProduct(state, 35, 3, 2, 1, 100);
  state.Mesh.CrossSectionView = false; // the front view: one polygon an element
  BuildAnimationShapes(state);
  BuildMapValues(state);
  const std::vector<float> start = state.Results.MapValue;
  ASSERT_EQ(start.size(), 6u + 2u);
  world.port.Clear();
  world.port.mapValues.clear();
  EXPECT_FALSE(driver.ShowLastState());
  EXPECT_TRUE(world.port.mapValues.empty());
  EXPECT_EQ(state.Results.MapValue, start);
  EXPECT_TRUE(world.port.messages.empty());
}

class ProfileRunTest : public RunTest {
protected:
  ProfileRunTest() {
    state.Program.Edition = "MOPkel";
    FitForJar(state);
    state.Doc.CalcSettings.OutputFrequency = 1;
    state.Doc.Process.JarInfo.ProcesType = 3;
    state.Doc.Process.JarInfo.ZF0 = 10; // the z-value of the jar processes
    state.Doc.Pkop = 0.8f;
  }
  void Scans(const std::vector<float> &minutes) {
    auto &scans = state.Doc.Process.TrackScans;
    scans.assign(minutes.size() + 1, {});
    for (std::size_t k = 0; k < minutes.size(); ++k) {
      const std::int16_t phase = k < minutes.size() / 2 ? 1 : 2;
      scans[k] = {
          phase,      phase == 1 ? "Opwarmen" : "Koelen", "",  "", phase == 1 ? "Stoom" : "Water",
          minutes[k], 100.0f + static_cast<float>(k),     1.5f};
    }
    state.Doc.Process.nTrackScans = static_cast<std::int16_t>(minutes.size());
  }
};

TEST_F(ProfileRunTest, OneScanPerTickAndTheEngineFollowsTheScanTimes) {
  Scans({0, 0.5f, 1, 1.5f, 2, 3, 3.5f, 4});
  ASSERT_TRUE(driver.Start());
  EXPECT_EQ(state.Results.Run.TotalTime, 240) << "the run is the profile, from scan 0 to 4 min";
  EXPECT_EQ(state.Results.Run.TicksPerOutput, 2) << "a minute of 30 s logger intervals";
  EXPECT_EQ(fake.Calls("SET_TAM")[0].args[0], 101) << "scan 1 at the start";
  const auto ticks = Ticks();
  EXPECT_EQ(ticks, (std::vector<std::int32_t>{30, 60, 90, 120, 180, 210, 240}));
  EXPECT_DOUBLE_EQ(fake.Time(), 240) << "the engine's time is the run's time";
  EXPECT_EQ(fake.Intervals(), (std::vector<double>{0, 30, 30, 30, 30, 60, 30, 30}));
  EXPECT_TRUE(world.port.progressHidden);
  EXPECT_EQ(world.port.Count("ClearCrossSectionCheck"), 1);
  EXPECT_EQ(world.port.Count("MakeReport"), 1);
  // Phase summaries come from the scans' phases.
  ASSERT_EQ(state.Results.ResFase.size(), 3u);
  EXPECT_EQ(state.Results.ResFase[1].Naam, "Opwarmen");
  EXPECT_EQ(state.Results.ResFase[2].Naam, "Koelen");
  // Outputs every second tick (3.5 min shown as its even neighbour), and the last scan's.
  EXPECT_EQ(ResultTimes(), (std::vector<std::int32_t>{0, 1, 2, 4, 4}));
}

// A profile of four scans: the run goes from scan 0's time to scan 3's, each logger interval
// advanced once under the conditions of the scan that ends it; scan 0's own values are not run.
TEST_F(ProfileRunTest, EachIntervalRunsOnceUnderItsOwnScan) {
  Scans({0, 1, 2, 3});
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  std::vector<std::string> sent;
  for (const auto &c : fake.Calls())
    if (c.name == "SET_TAM" || c.name == "S_ADVA")
      sent.push_back(c.name + " " + std::to_string(static_cast<int>(c.args[0])));
  EXPECT_EQ(sent, (std::vector<std::string>{"SET_TAM 101", "S_ADVA 0", "S_ADVA 60", "SET_TAM 102",
                                            "S_ADVA 60", "SET_TAM 103", "S_ADVA 60"}));
  EXPECT_EQ(state.Results.Run.TotalTime, 180);
  EXPECT_EQ(state.Results.Run.CalcTime, 180);
  EXPECT_DOUBLE_EQ(fake.Time(), 180);
  EXPECT_NE(world.port.calcTitle.find(" 3 /  3 min"), std::string::npos) << world.port.calcTitle;
}

TEST_F(ProfileRunTest, TheLastScanIsRecordedBetweenTwoOutputs) {
  Scans({0, 0.5f, 1, 1.5f});
  ASSERT_TRUE(driver.Start());
  ASSERT_EQ(state.Results.Run.TicksPerOutput, 2);
  RunToEnd(driver);
  EXPECT_EQ(state.Results.Run.CalcTime, 90);
  // 90 s is 1.5 min, shown as the even neighbour.
  EXPECT_EQ(ResultTimes(), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(world.port.Count("MakeReport"), 1);
}

TEST_F(ProfileRunTest, MoreOutputsThanPlannedGrowTheResultArrays) {
  // Scans every minute at first, then every six seconds: one output per scan.
  std::vector<float> minutes = {0, 1, 2, 3};
  for (int k = 1; k <= 30; ++k) minutes.push_back(3.0f + 0.1f * static_cast<float>(k));
  Scans(minutes);
  ASSERT_TRUE(driver.Start());
  EXPECT_EQ(state.Results.NrOutputs, 6);
  RunToEnd(driver);
  EXPECT_EQ(state.Results.NrResults, 34);
  EXPECT_GE(state.Results.ResTime.size(), 34u);
  EXPECT_GE(state.Results.ResMonX.size(), 34u);
  EXPECT_EQ(state.Results.ResTime[33], 6);
}

} // namespace
} // namespace caldon::testing
