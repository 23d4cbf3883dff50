// The driver with the real engine library: every routine it calls is there, set-up statuses
// in words, the run's clock as the engine sees it, intervals split for the sub-step count,
// pause and resume.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/calc_driver.h"
#include "calc/engine_library.h"
#include "calc/engine_messages.h"
#include "calc/engine_routines.h"
#include "model/component_db.h"
#include "model/derived_data.h"
#include "model/text_util.h"
#include "tests/calc/driver_fixtures.h"

namespace caldon::testing {
namespace {

// The driver binds each routine by its name in the list at its first call: a name left out
// or misspelt would only show when a run reaches that routine.
TEST(EngineRoutinesTest, TheEngineExportsEveryRoutineTheDriverNames) {
  EngineLibrary library; // libcaldon.so beside the test program
  ASSERT_TRUE(library.load()) << library.error();
  for (std::size_t id = 0; id < engine_routine::kNames.size(); ++id) {
    const std::string_view name = engine_routine::kNames[id];
    EXPECT_NE(library.symbol(name), nullptr) << "routine " << id << " '" << name << "'";
  }
}

class RealEngineTest : public ::testing::Test {
protected:
  RealEngineTest() {
    EXPECT_TRUE(MakeProduct(state, 10, 20, 2, 2, 1, 100)); // lean beef, 1 cm cubes
    SetPhase(state, 1, 30, 2, 2);
    state.Doc.CalcSettings.OutputFrequency = 10;
  }
  World world{"KORkel"};
  AppState &state = world.state;
  CalcDriver driver{state};
};

TEST_F(RealEngineTest, AStatusFromSetConStopsTheStartWithTheTimerAlreadyOff) {
  state.Mesh.ConNeighbour[0] = -41; // no such boundary type
  EXPECT_FALSE(driver.Start());
  EXPECT_FALSE(driver.Running());
  ASSERT_EQ(world.port.messages.size(), 1u);
  const RecordedMessage &m = world.port.messages[0];
  EXPECT_EQ(m.text, "DLL error in SET_CON: Invalid connection specification. ");
  EXPECT_EQ(m.title, state.Program.Lang.Caption[8]);
  EXPECT_EQ(m.icon, MsgIcon::Critical);
  EXPECT_EQ(m.buttons, MsgButtons::Ok);
  const auto methods = world.port.Methods();
  const auto box = std::find(methods.begin(), methods.end(), "MessageBox");
  EXPECT_NE(std::find(methods.begin(), box, "SetCalcTimer"), box);
  EXPECT_FALSE(world.port.calcTimer);
  for (const auto &call : world.port.calls) {
    if (call.method == "SetCalcTimer") {
      EXPECT_EQ(call.args[0], "off");
    }
  }
}

TEST_F(RealEngineTest, SetupStatusesNameTheirRoutine) {
  struct Case {
    const char *what;
    std::function<void()> make;
    std::string text;
  };
  const Case cases[] = {
      {"tag refused", [&] { state.Program.Edition = "korkel"; }, "DLL error in SET_VER: "},
      {"connection to an element not given", [&] { state.Mesh.ConNeighbour[0] = 7; },
       "DLL error in SET_CON: " + EngineMessageText(12, 2)},
      {"weight far above the model's", [&] { state.Doc.ScaleFactor = 1e6f; },
       "DLL error in SET_WGT: " + EngineMessageText(62, 2)},
      {"Dutch texts",
       [&] {
         state.Program.Language = 1;
         state.Doc.ScaleFactor = 1e-6f;
       },
       "DLL error in SET_WGT: " + EngineMessageText(63, 1)},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(MakeProduct(state, 10, 20, 2, 2, 1, 100));
    state.Program.Edition = "KORkel";
    state.Program.Language = 2;
    state.Doc.ScaleFactor = -1;
    c.make();
    world.port.Clear();
    EngineCalls engine(state);
    EXPECT_NE(engine.SetupEngineModel(), kEngineOk) << c.what;
    ASSERT_EQ(world.port.messages.size(), 1u) << c.what;
    EXPECT_EQ(world.port.messages[0].text, c.text) << c.what;
  }
}

TEST_F(RealEngineTest, PhaseRecordsKeepTheirValuesWhenTheEngineLimitsThem) {
  FaseRec &f = state.Doc.Process.Fases[0];
  f.Vocht = 100;
  f.Zicht = 1.5f;
  state.Doc.Process.SoilFases[0].Vocht = 100;
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_EQ(f.Vocht, 100);
  EXPECT_EQ(f.Zicht, 1.5f);
  EXPECT_TRUE(world.port.messages.empty());
}

TEST_F(RealEngineTest, AnAirDistanceBelowAMillimetreStopsTheRunAtItsPhase) {
  SetPhase(state, 2, 10, 0, 0);
  state.Doc.Process.Fases[1].Afstand = 0.0005f;
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_FALSE(driver.Running());
  EXPECT_EQ(state.Results.Run.CalcTime, 1800) << "stopped at the phase change";
  ASSERT_EQ(world.port.messages.size(), 1u);
  EXPECT_EQ(world.port.messages[0].text, "DLL error in SET_DAM: " + EngineMessageText(22, 2));
  EXPECT_EQ(world.port.Count("MakeReport"), 0);
}

// A block held at the F0 reference temperature and all but insulated from surroundings that
// ramp through 105 degrees in 15 minutes (ticks of 60/7 s): its F0 counts the minutes the
// engine simulated, which must be the 15 minutes the run's clock covers.
TEST(RealEngineClockTest, TheEngineSimulatesTheWholeRampWithUnevenTicks) {
  World world("KORkel");
  AppState &state = world.state;
  MakeSolidProduct(state, 121.11f, 2, 1, 1, 100, 2700, 900, 1);
  state.Doc.CalcSettings.OutputFrequency = 1;
  SetPhase(state, 1, 15, 20, 125);
  FaseRec &f = state.Doc.Process.Fases[0];
  f.Medium = 1;
  f.WO_coef = 1e-6f;
  f.SO_coef = 0;
  f.Zicht = 0;
  CalcDriver driver(state);
  ASSERT_TRUE(driver.Start());
  EXPECT_EQ(state.Results.Run.TicksPerOutput, 7);
  RunToEnd(driver);
  EXPECT_TRUE(world.port.messages.empty());
  EXPECT_EQ(state.Results.Run.CalcTime, 900);
  float f0 = 0;
  ASSERT_EQ(driver.Engine().GetElementF0(0, f0), kEngineOk);
  EXPECT_NEAR(f0, 15.0f, 0.01f);
  float t = 0;
  ASSERT_EQ(driver.Engine().GetElementTemp(0, t), kEngineOk);
  EXPECT_NEAR(t, 121.11f, 0.01f);
}

// A fixed step of 0.01 s makes a 600 s tick need 60000 sub-steps: the driver advances it in
// pieces, and the run equals one with 300 s ticks.
TEST_F(RealEngineTest, TicksBeyondTheSubStepCountAreAdvancedInPieces) {
  state.Doc.CalcSettings.Stepsize = 0.01f;
  SetPhase(state, 1, 10, 2, 2);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_TRUE(world.port.messages.empty());
  ASSERT_EQ(state.Results.NrResults, 2);
  const StatRec split = state.Results.ResTemp[1];

  state.Doc.CalcSettings.OutputFrequency = 5;
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  ASSERT_EQ(state.Results.NrResults, 3);
  EXPECT_EQ(split.Mean, state.Results.ResTemp[2].Mean);
  EXPECT_EQ(split.Max, state.Results.ResTemp[2].Max);
  EXPECT_LT(split.Mean, 20.0f);
}

TEST_F(RealEngineTest, PauseAndResumeGiveTheResultsOfAnUnbrokenRun) {
  state.Doc.CalcSettings.OutputFrequency = 2;
  SetPhase(state, 1, 12, 20, -2);
  SetPhase(state, 2, 10, -2, -2);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  const auto temp = state.Results.ResTemp;
  const auto water = state.Results.ResWater;
  const auto energy = state.Results.ResEnergy;
  const std::int32_t rows = state.Results.NrResults;

  ASSERT_TRUE(driver.Start());
  int ticks = 0;
  while (driver.Running()) {
    driver.Tick();
    if (++ticks % 3 == 0 && driver.Running()) {
      driver.Pause();
      driver.Tick();
      driver.Resume();
    }
  }
  ASSERT_EQ(state.Results.NrResults, rows);
  for (std::int32_t k = 0; k < rows; ++k) {
    const auto r = static_cast<std::size_t>(k);
    EXPECT_EQ(state.Results.ResTemp[r].Mean, temp[r].Mean) << k;
    EXPECT_EQ(state.Results.ResTemp[r].Min, temp[r].Min) << k;
    EXPECT_EQ(state.Results.ResWater[r].Mean, water[r].Mean) << k;
    EXPECT_EQ(state.Results.ResEnergy[r].Change, energy[r].Change) << k;
  }
}

TEST(EmptyProductTest, AProductWithoutElementsIsRefusedInWords) {
  World world("KORkel");
  AppState &state = world.state;
  SetPhase(state, 1, 10, 0, 0);
  state.Doc.ElementCount = 0;
  state.Mesh.EleVolume.clear();
  state.Mesh.ConnectionCount = 0;
  CalcDriver driver(state);
  EXPECT_FALSE(driver.Start());
  EXPECT_FALSE(driver.Running());
  ASSERT_EQ(world.port.messages.size(), 1u);
  EXPECT_EQ(world.port.messages[0].text, "DLL error in SET_CON: " + EngineMessageText(39, 2));
}

// A block of loam under a layer of peat whose data the user has changed so that it cannot be
// computed: a trace of free water, open to vapour, in hot dry air. The water of a peat element
// falls below zero within a sub-step; the run stops with a message, in the user's language,
// that names the peat, not the engine's text.
TEST(RealEngineSoilTest, AComponentThatCannotBeComputedIsNamedInTheUsersLanguage) {
  for (int language : {1, 2}) {
    World world("KIMRAkel", language);
    AppState &state = world.state;
    ASSERT_TRUE(MakeProduct(state, 12, 60, 2, 2, 2, 100)); // loam, 1 cm cubes
    state.Doc.NComponents = 2;
    ASSERT_TRUE(GetComponent(state, 14, 2));
    CopyComponentRow(state.Doc.ComponentProps[2], state.Doc.Product.Component[2]);
    ComponentPropsRec &peat = state.Doc.ComponentProps[2];
    peat.WATERGEH = 0.001f;
    peat.KRWATERGEH = 0;
    peat.DIFWSTCOEF = 1;
    peat.BEGINTEMP = 60;
    for (std::size_t e = 4; e < 8; ++e) state.Doc.Element[e].Component = 14;
    CalcElementStartTemps(state);
    SetPhase(state, 1, 30, 60, 60);
    state.Doc.Process.SoilFases[0].Vocht = 0;
    state.Doc.Process.SoilFases[0].WO_coef = 1000;
    state.Doc.CalcSettings.OutputFrequency = 10;
    CalcDriver driver(state);
    ASSERT_TRUE(driver.Start());
    RunToEnd(driver);
    EXPECT_FALSE(driver.Running());
    ASSERT_EQ(world.port.messages.size(), 1u);
    const RecordedMessage &m = world.port.messages[0];
    const TextTable &texts = state.Program.Lang.Message;
    const std::string name(TrimBlanks(state.Doc.Product.Component[2].ShortName.str()));
    EXPECT_EQ(m.text,
              texts[87] + name + " (" + texts[86] + " 14).\n" + texts[88] + "\n" + texts[94]);
    EXPECT_EQ(m.text.find("DLL"), std::string::npos);
    EXPECT_EQ(m.title, state.Program.Lang.Caption[8]);
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_FALSE(world.port.calcTimer);
  }
}

} // namespace
} // namespace caldon::testing
