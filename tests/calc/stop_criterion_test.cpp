// The stop criterion against the stand-in engine, whose mean temperature falls one degree a
// minute from 20, ice grows 0.1 a minute, the glass difference grows one degree a minute and
// the headspace pressure 0.01 bar a minute from 1.5 against 1 bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "calc/calc_driver.h"
#include "calc/calculation_page_rules.h"
#include "model/input_check.h"
#include "tests/calc/driver_fixtures.h"
#include "tests/calc/fake_driver_fixture.h"

namespace caldon::testing {
namespace {

class StopCriterionTest : public FakeDriverTest {
protected:
  StopCriterionTest() {
    MakeSolidProduct(state, 20, 2, 1, 1, 100);
    state.Doc.CalcSettings.OutputFrequency = 1;
  }
  void Arm(int statistic, int quantity, int comparison, float value) {
    CalcSettingsRec &c = state.Doc.CalcSettings;
    c.StopCriteria = true;
    c.Criter = {0, static_cast<std::int16_t>(statistic), static_cast<std::int16_t>(quantity),
                static_cast<std::int16_t>(comparison)};
    c.CritVal = value;
  }
  // The output at which the run stopped; -1 when it ran to its end.
  int RunUntilStop() {
    world.port.Clear();
    if (!driver.Start()) return -2;
    RunToEnd(driver);
    return world.port.Count("MessageBox") == 1 ? state.Results.NrResults - 1 : -1;
  }
};

TEST_F(StopCriterionTest, MeanTemperatureBelowFourPausesTheRunOnce) {
  SetPhase(state, 1, 30, 0, 0);
  world.port.criterionMarked = true;
  Arm(1, 1, 2, 4);
  EXPECT_EQ(RunUntilStop(), 17);
  EXPECT_FALSE(driver.Running());
  // The run pauses with final results, also when no report was built (the role double builds
  // none), and the status bar leaves it paused: Calculate resumes it.
  EXPECT_TRUE(state.Program.CalcPaused);
  EXPECT_TRUE(state.Program.ResultsFinal);
  SettleRunFlags(state);
  EXPECT_TRUE(state.Program.CalcPaused);
  EXPECT_EQ(CalculateActionFor(state), CalculateAction::Resume);
  EXPECT_FALSE(state.Doc.CalcSettings.StopCriteria) << "disarmed for the resumed run";
  ASSERT_EQ(world.port.messages.size(), 1u);
  EXPECT_EQ(world.port.messages[0].text, state.Program.Lang.Message[39]);
  EXPECT_EQ(world.port.messages[0].title, state.Program.Lang.Caption[14]);
  EXPECT_EQ(world.port.messages[0].icon, MsgIcon::None);
  EXPECT_EQ(world.port.messages[0].buttons, MsgButtons::Ok);
  const auto methods = world.port.Methods();
  const auto box = std::find(methods.begin(), methods.end(), "MessageBox");
  EXPECT_NE(std::find(methods.begin(), box, "SetCalcTimer"), box) << "timer off before the box";
  ASSERT_NE(box + 1, methods.end());
  EXPECT_EQ(*(box + 1), "MakeReport");
  EXPECT_EQ(world.port.calls[static_cast<std::size_t>(box + 1 - methods.begin())].args,
            (std::vector<std::string>{"finished", "nosave"}));

  // The resumed run goes to the end of the process without stopping again ...
  driver.Resume();
  RunToEnd(driver);
  EXPECT_EQ(state.Results.NrResults, 31);
  EXPECT_EQ(world.port.Count("MessageBox"), 1);
  // ... which arms the criterion again, so the next run stops again.
  EXPECT_TRUE(state.Doc.CalcSettings.StopCriteria);
  EXPECT_EQ(RunUntilStop(), 17);
}

// After a met criterion, what the user does next decides what Calculate does: at once it takes
// the run on to the end of the process; after an edit, or once the run has ended, it starts a
// new run, which the marked criterion stops again.
TEST_F(StopCriterionTest, CalculateAfterAMetCriterionGoesOnOrStartsAgain) {
  SetPhase(state, 1, 30, 0, 0);
  world.port.criterionMarked = true;
  struct Case {
    const char *what;
    std::function<void()> between; // what the user does after the criterion's message
    CalculateAction action;
    int rows; // the rows of the run Calculate then makes
    int messages;
  };
  const Case cases[] = {
      {"nothing", [] {}, CalculateAction::Resume, 31, 0},
      // An edit drops the results: the page asks before it starts anew.
      {"a setting edited", [this] { MarkSettingsEdited(state.Program, true); },
       CalculateAction::AskThenStart, 18, 1},
      {"the process edited", [this] { MarkProcessChanged(state); }, CalculateAction::AskThenStart,
       18, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Arm(1, 1, 2, 4);
    ASSERT_EQ(RunUntilStop(), 17);
    c.between();
    SettleRunFlags(state);
    ASSERT_EQ(CalculateActionFor(state), c.action);
    world.port.Clear();
    // What the calculation page does for each action (Yes to its question); it arms the marked
    // criterion for a new run.
    if (c.action == CalculateAction::Resume) {
      driver.Resume();
    } else {
      state.Doc.CalcSettings.StopCriteria = true;
      ASSERT_TRUE(driver.Start());
    }
    RunToEnd(driver);
    EXPECT_EQ(state.Results.NrResults, c.rows);
    EXPECT_EQ(world.port.Count("MessageBox"), c.messages);
    // A run taken to its end is over: the next Calculate starts a new one, stopped again.
    if (c.action == CalculateAction::Resume) {
      SettleRunFlags(state);
      EXPECT_FALSE(state.Program.CalcPaused);
      EXPECT_EQ(CalculateActionFor(state), CalculateAction::Start);
      EXPECT_TRUE(state.Doc.CalcSettings.StopCriteria);
    }
  }
}

// The status bar's rule: final results end a paused run, except the run paused at its met
// criterion.
TEST(SettleRunFlagsTest, FinalResultsEndAPauseButTheCriterionsOwn) {
  struct Case {
    bool final, paused, atCriterion;
    bool pausedAfter;
  };
  const Case cases[] = {
      {false, false, false, false}, {false, true, false, true}, {true, true, false, false},
      {true, true, true, true},     {true, false, true, false}, {false, true, true, true},
  };
  for (const Case &c : cases) {
    auto state = std::make_unique<AppState>();
    state->Program.ResultsFinal = c.final;
    state->Program.CalcPaused = c.paused;
    state->Results.Run.PausedAtCriterion = c.atCriterion;
    SettleRunFlags(*state);
    EXPECT_EQ(state->Program.CalcPaused, c.pausedAfter)
        << c.final << " " << c.paused << " " << c.atCriterion;
    EXPECT_EQ(state->Program.ResultsFinal, c.final);
  }
}

TEST_F(StopCriterionTest, CoolingEditionCriteria) {
  SetPhase(state, 1, 25, 0, 0);
  struct Case {
    const char *what;
    int statistic, quantity, comparison;
    float value;
    int stopsAt;
  };
  const Case cases[] = {
      {"mean temperature below 4", 1, 1, 2, 4, 17},
      {"equal never stops: max 19 at output 2, lower after", 2, 1, 1, 19, -1},
      {"outputs 0 and 1 never stop", 1, 1, 1, 0, 2},
      {"minimum temperature below 0", 3, 1, 2, 0, 20},
      {"mean water above 1.5", 1, 2, 1, 1.5f, 2},
      {"maximum water below 3", 2, 2, 2, 3, -1},
      {"ice percentage of the mean water above 50", 1, 3, 1, 50, 11},
      {"no such statistic", 4, 1, 2, 100, -1},
      {"no such quantity", 1, 4, 2, 100, -1},
      {"no such comparison", 1, 1, 3, 100, -1},
  };
  for (const Case &c : cases) {
    Arm(c.statistic, c.quantity, c.comparison, c.value);
    EXPECT_EQ(RunUntilStop(), c.stopsAt) << c.what;
  }
}

TEST_F(StopCriterionTest, IcePercentageOfAProductWithoutWaterNeverStops) {
  SetPhase(state, 1, 20, 0, 0);
  fake.WaterMean(0);
  Arm(1, 3, 1, 1);
  EXPECT_EQ(RunUntilStop(), -1);
  EXPECT_EQ(state.Results.NrResults, 21);
}

TEST_F(StopCriterionTest, JarEditionCriteria) {
  state.Program.Edition = "MOPkel";
  FitForJar(state);
  state.Doc.Process.JarInfo.ZF0 = 10; // the z-value of the jar processes
  SetJarPhase(state, 1, 25, 121.1f, 121.1f, 1, 1, "Stoom");
  struct Case {
    const char *what;
    int statistic, quantity, comparison;
    float value;
    int stopsAt;
  };
  const Case cases[] = {
      {"mean temperature below 4", 1, 1, 2, 4, 17},
      {"glass difference is always compared above", 9, 2, 2, 5, 6},
      {"pressure difference is always compared above", 9, 3, 2, 0.605f, 11},
      {"highest F0 above 5", 2, 4, 1, 5, 5},
      {"lowest F0 above 5", 3, 4, 1, 5, 6},
      {"the mean statistic has no F0", 1, 4, 1, 5, -1},
      {"no such quantity", 1, 5, 1, -100, -1},
  };
  for (const Case &c : cases) {
    Arm(c.statistic, c.quantity, c.comparison, c.value);
    EXPECT_EQ(RunUntilStop(), c.stopsAt) << c.what;
  }
}

TEST_F(StopCriterionTest, AnUnarmedCriterionNeverStops) {
  SetPhase(state, 1, 20, 0, 0);
  Arm(1, 1, 2, 100);
  state.Doc.CalcSettings.StopCriteria = false;
  EXPECT_EQ(RunUntilStop(), -1);
}

} // namespace
} // namespace caldon::testing
