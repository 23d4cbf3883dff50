// The call wrappers against the stand-in engine: what reaches the engine, in which order,
// and how failures and faults are reported.
#include "calc/engine_calls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/engine_messages.h"
#include "model/text_util.h"
#include "tests/calc/driver_fixtures.h"

namespace caldon::testing {
namespace {

// Each edition name maps to a fixed 17-character tag. The match is case-sensitive: "korkel" gets
// seventeen NUL bytes instead of the KORkel tag, and VELNAkel gets a tag that begins MOPKEL rather
// than one of its own.
TEST(EditionTagTest, SeventeenCharactersPerEdition) {
  struct Case {
    const char *edition;
    std::string tag;
  };
  const Case cases[] = {
      {"KORkel", "KORKEL 3.20 ZQR  "},   {"KAVkel", "KAVKEL 3.20 ZQR  "},
      {"MOPkel", "MOPKEL 3.20 ZQR  "},   {"VELNAkel", "MOPKEL 4.00 ZQR  "},
      {"KIMRAkel", "KIMRAKEL 3.20 ZQR"}, {"korkel", std::string(17, '\0')},
  };
  for (const Case &c : cases) {
    const auto tag = EditionTag(c.edition);
    // The tag is compared as a byte range of its full size, so trailing blanks and embedded NULs
    // count; a C-string compare would stop at the first NUL and pass the "korkel" case against an
    // empty string.
    EXPECT_EQ(std::string(tag.data(), tag.size()), c.tag) << c.edition;
  }
}

// Nine cuts, one per blank, give values 1 to 9, and the tenth takes the rest with its blanks
// removed. Example: "0 1  2 3 4 5 6 7 8 9" cuts as 0,1,"",2,3,4,5,6,7, so the empty field reads 0
// and "8 9" becomes 89. Text that does not read as a number, like "x", gives 0 and still succeeds;
// fewer than nine blanks fails.
TEST(SorptionSplitTest, TenValuesByTheBlankRule) {
  struct Case {
    const char *text;
    bool ok;
    std::array<float, 10> values;
  };
  const Case cases[] = {
      {"0 1 2 3 4 5 6 7 8 9", true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      // Two blanks in a row give a 0 between them and shift what follows.
      // The rest "8 9" is read with its blank skipped.
      {"0 1  2 3 4 5 6 7 8 9", true, {0, 1, 0, 2, 3, 4, 5, 6, 7, 89}},
      // A leading blank gives 0 first.
      {" 1 2 3 4 5 6 7 8 9 10", true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 910}},
      // More than nine blanks: the tenth value reads the whole rest with its blanks skipped.
      {"1 2 3 4 5 6 7 8 9 0.9 1.0", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0.91f}},
      {"0.05 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 x",
       true,
       {0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0}},
      {"1 2 3 4 5 6 7 8 9", false, {}},
      {"", false, {}},
  };
  for (const Case &c : cases) {
    EngineValues v{};
    // A marker in slot 1 shows that a failed split writes nothing, so the blank count is checked
    // before any value is stored.
    v[1] = -7;
    EXPECT_EQ(SplitSorptionText(c.text, v), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(v[1], -7) << "untouched";
      continue;
    }
    // Values are stored from index 1: case value i lands in v[i+1], and v[0] is not part of the
    // result.
    for (int i = 0; i < 10; ++i)
      EXPECT_FLOAT_EQ(v[static_cast<std::size_t>(i + 1)], c.values[static_cast<std::size_t>(i)])
          << c.text << " value " << i + 1;
  }
}

// Each test gets a fresh engine record, a world for the KORkel edition and call wrappers bound to
// that world's state. Members initialise in declaration order, so state must follow world and
// engine must follow state.
class FakeEngineTest : public ::testing::Test {
protected:
  FakeEngine fake;
  World world{"KORkel"};
  AppState &state = world.state;
  EngineCalls engine{state, kFakeEngine};
};

// Setup sends every SET_CMP before any SET_AW, then a single SET_ELE, SET_CON, both monitor-point
// calls and SET_WGT. The status of the whole chain is returned.
TEST_F(FakeEngineTest, SetupSendsTheModelInOrder) {
  MakeSolidProduct(state, 20, 2, 1, 1, 100);
  state.Doc.NComponents = 2;
  state.Doc.Product.Component[2].Code = 44;
  ComponentPropsRec &p = state.Doc.ComponentProps[2];
  // The second component copies the first one's properties, so only its code, RESERVE1, FACTOR1
  // and the Y sorption text differ.
  p = state.Doc.ComponentProps[1];
  p.Code = 44;
  p.RESERVE1 = 10.5f;
  p.FACTOR1 = 16.5f;
  p.SORPTIE_Y = "0.01 0.02 0.03 0.04 0.05 0.06 0.07 0.08 0.09 0.1";
  state.Doc.Element[1].Component = 44;
  // Index 0 of the monitor arrays is not sent: args[0] is entry 1 and args[2] is entry 3, which is
  // the -1 checked below.
  state.Doc.MonT = {0, 1, 0, -1, 0, 0, 0, 0, 0, 0, 0};
  state.Doc.MonX = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  state.Doc.ScaleFactor = -1;
  // The connection table is copied before setup so the test can show that the engine's reordering
  // never reaches the state.
  const auto connections = state.Mesh.ConElement;

  ASSERT_EQ(engine.SetupEngineModel(), kEngineOk);

  EXPECT_EQ(fake.Tag(), "KORKEL 3.20 ZQR  ");
  const std::vector<std::string> order = {"SET_VER",   "INIT",      "SET_CMP", "SET_CMP",
                                          "SET_AW",    "SET_AW",    "SET_ELE", "SET_CON",
                                          "SET_MPT_T", "SET_MPT_P", "SET_WGT"};
  EXPECT_EQ(fake.Names(), order);
  const auto cmp = fake.Calls("SET_CMP");
  // SET_CMP takes the slot, then the database code, then the property values in record order from
  // args[2] on, so RESERVE1 sits at args[11].
  EXPECT_EQ(cmp[1].args[0], 2);                                    // slot number
  EXPECT_EQ(cmp[1].args[1], 44);                                   // database code
  EXPECT_EQ(cmp[1].args[2], 2700);                                 // SOORTGEW first
  EXPECT_FLOAT_EQ(static_cast<float>(cmp[1].args[2 + 9]), 10.5f);  // RESERVE1 tenth
  EXPECT_FLOAT_EQ(static_cast<float>(cmp[1].args[2 + 15]), 16.5f); // FACTOR1 sixteenth
  const auto aw = fake.Calls("SET_AW");
  EXPECT_EQ(aw[1].args[0], 2);
  // SET_AW takes the slot, then ten X values in args[1..10], then ten Y values in args[11..20].
  // The 0.1 in args[20] is the last number of the Y text set above.
  EXPECT_FLOAT_EQ(static_cast<float>(aw[1].args[1]), 0.1f);  // X(1)
  EXPECT_FLOAT_EQ(static_cast<float>(aw[1].args[20]), 0.1f); // Y(10)
  // SET_ELE gets exactly seven arguments. Elements are numbered from 0, and args[5] and args[6]
  // carry component database codes (8 and 44), not slot numbers.
  const auto ele = fake.Calls("SET_ELE")[0].args;
  ASSERT_EQ(ele.size(), 7u);
  EXPECT_EQ(ele[0], 2);
  EXPECT_EQ(ele[1], 0); // element numbers from 0
  EXPECT_EQ(ele[2], 1);
  EXPECT_NEAR(ele[3], 1.0, 1e-6); // cm3
  EXPECT_EQ(ele[5], 8);           // codes, not slots
  EXPECT_EQ(ele[6], 44);
  const auto con = fake.Calls("SET_CON")[0].args;
  EXPECT_EQ(con[0], state.Mesh.ConnectionCount);
  EXPECT_EQ(state.Mesh.ConElement, connections) << "the engine reorders copies only";
  const auto monT = fake.Calls("SET_MPT_T")[0].args;
  EXPECT_EQ(monT[0], 1);
  EXPECT_EQ(monT[2], -1) << "entries are passed unchanged";
  EXPECT_EQ(fake.Calls("SET_WGT")[0].args[0], -1);
  EXPECT_EQ(state.Doc.ScaleFactor, -1) << "a change the engine makes stays in its copy";
}

// With no components the per-component loop sends nothing, and setup still goes on to the
// elements.
TEST_F(FakeEngineTest, NoComponentsGoesOnToTheElements) {
  MakeSolidProduct(state, 20, 1, 1, 1, 100);
  state.Doc.NComponents = 0;
  ASSERT_EQ(engine.SetupEngineModel(), kEngineOk);
  EXPECT_EQ(fake.Calls("SET_CMP").size(), 0u);
  EXPECT_EQ(fake.Calls("SET_AW").size(), 0u);
  EXPECT_EQ(fake.Calls("SET_ELE").size(), 1u);
}

TEST_F(FakeEngineTest, FirstFailingCallEndsTheChainWithItsStatus) {
  MakeSolidProduct(state, 20, 2, 1, 1, 100);
  // Fail(name, 1, status) makes the first call of that name return the status. Here SET_CON
  // returns 12, so nothing after it is called.
  fake.Fail("SET_CON", 1, 12);
  EXPECT_EQ(engine.SetupEngineModel(), 12);
  EXPECT_EQ(fake.Calls("SET_MPT_T").size(), 0u);
  ASSERT_EQ(world.port.messages.size(), 1u);
  // The engine's text for the status is padded with blanks to a fixed width, so the comparison
  // includes the trailing spaces.
  EXPECT_EQ(world.port.messages[0].text,
            "DLL error in SET_CON: Connection with non-specified mass element.        ");
  EXPECT_EQ(world.port.messages[0].title, state.Program.Lang.Caption[8]);
  EXPECT_EQ(world.port.messages[0].icon, MsgIcon::Critical);
}

// The sorption text is split before SET_AW is called, so a bad text stops setup with
// kEngineCallFault and no engine call. The message is Message[19] followed by the name of the call
// that was not made.
TEST_F(FakeEngineTest, ASorptionTextOfNineNumbersIsAFaultNamingSetAw) {
  MakeSolidProduct(state, 20, 1, 1, 1, 100);
  state.Doc.ComponentProps[1].SORPTIE_X = "1 2 3 4 5 6 7 8 9";
  EXPECT_EQ(engine.SetupEngineModel(), kEngineCallFault);
  EXPECT_EQ(fake.Calls("SET_AW").size(), 0u);
  EXPECT_EQ(fake.Calls("SET_ELE").size(), 0u);
  ASSERT_EQ(world.port.messages.size(), 1u);
  EXPECT_EQ(world.port.messages[0].text, state.Program.Lang.Message[19] + "DLLcall:  in SET_AW");
}

TEST_F(FakeEngineTest, HeadspaceInPascalWithFiveZeros) {
  state.Program.Edition = "MOPkel";
  state.Doc.Tkop = 47;
  // The pressure is multiplied by 100000, so 1.5 becomes 150000, and SET_KOPR gets eight arguments
  // with the last five zero.
  state.Doc.Pkop = 1.5f;
  state.Doc.Vkop = 5;
  state.Doc.Process.JarInfo.ZF0 = 10;
  state.Doc.Process.JarInfo.TempF0 = 121.1f;
  ASSERT_EQ(engine.SetupHeadspace(), kEngineOk);
  const auto kopr = fake.Calls("SET_KOPR")[0].args;
  EXPECT_EQ(kopr, (std::vector<double>{47, 150000, 5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(fake.Names(), (std::vector<std::string>{"SET_KOPR", "SET_ZFV", "SET_TFV"}));

  fake.Reset();
  // A failing SET_ZFV returns its status 3 and SET_TFV is never sent.
  fake.Fail("SET_ZFV", 1, 3);
  EXPECT_EQ(engine.SetupHeadspace(), 3);
  EXPECT_EQ(fake.Names(), (std::vector<std::string>{"SET_KOPR", "SET_ZFV"}));
}

// The phase's speed and distance reach SET_VAM and SET_DAM only for the medium set by SetPhase.
// With Medium 2 they are replaced by 1.0 and 0.1, and WO_coef goes to SET_WAT.
TEST_F(FakeEngineTest, PhaseConditionsByMediumAndRecordsUnchanged) {
  SetPhase(state, 1, 10, 5, 5);
  FaseRec &f = state.Doc.Process.Fases[0];
  f.Vocht = 100;
  f.Zicht = 1.5f;
  f.Snelheid = 2;
  f.Afstand = 0.3f;
  ASSERT_EQ(engine.ApplyPhaseConditions(1), kEngineOk);
  EXPECT_EQ(fake.Names(), (std::vector<std::string>{"SET_TAM", "SET_RAM", "SET_WAT", "SET_VAM",
                                                    "SET_DAM", "SET_BFA", "SET_VFA"}));
  EXPECT_FLOAT_EQ(static_cast<float>(fake.Calls("SET_VAM")[0].args[0]), 2);
  EXPECT_FLOAT_EQ(static_cast<float>(fake.Calls("SET_DAM")[0].args[0]), 0.3f);
  // The engine limits humidity and radiation in its copies; the phase keeps what was entered.
  EXPECT_EQ(f.Vocht, 100);
  EXPECT_EQ(f.Zicht, 1.5f);

  fake.Reset();
  f.Medium = 2;
  f.WO_coef = 25;
  ASSERT_EQ(engine.ApplyPhaseConditions(1), kEngineOk);
  EXPECT_EQ(fake.Calls("SET_WAT")[0].args[0], 25);
  EXPECT_FLOAT_EQ(static_cast<float>(fake.Calls("SET_VAM")[0].args[0]), 1.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(fake.Calls("SET_DAM")[0].args[0]), 0.1f);
}

// A soil phase sends the same seven calls as an ordinary phase, then five more. SET_BHT gets the
// 12 given to SetPhase.
TEST_F(FakeEngineTest, SoilPhaseSendsItsOwnFieldsAndTheSecondSurrounding) {
  state.Program.Edition = "KIMRAkel";
  SetPhase(state, 1, 60, 12, 12);
  SoilFaseRec &s = state.Doc.Process.SoilFases[0];
  s.Medium = 3;
  s.Straling = 0.7f;
  s.Grondwater = 5.5f;
  s.K_waarde = 100;
  ASSERT_EQ(engine.ApplyPhaseConditionsSoil(1), kEngineOk);
  EXPECT_EQ(fake.Names(),
            (std::vector<std::string>{"SET_TAM", "SET_RAM", "SET_WAT", "SET_VAM", "SET_DAM",
                                      "SET_BFA", "SET_VFA", "SET_ABS", "SET_GWFLOW", "SET_GSK",
                                      "SET_BHT", "SET_BHV"}));
  EXPECT_EQ(fake.Calls("SET_BHT")[0].args[0], 12);
  EXPECT_EQ(fake.Calls("SET_BHV")[0].args[0], 1) << "the phase's own velocity, whatever the medium";
}

// The jar medium is chosen from its text. "Lucht" and "air" send water coefficient 0, SET_VFA 1
// and velocity Vlucht (3). "Water" sends WOwater, "sproei" sends WOsproei, and anything else,
// including "S" and "", sends WOstoom with velocity 1. The pressure 2.5 goes to SET_PAM as 250000.
TEST_F(FakeEngineTest, JarMediaAndPressures) {
  state.Program.Edition = "MOPkel";
  JarInfoRec &info = state.Doc.Process.JarInfo;
  info.Vlucht = 3;
  info.Afstand = 0.2f;
  info.WOwater = 500;
  info.WOsproei = 800;
  info.WOstoom = 5000;
  struct Case {
    const char *medium;
    double wat;
    double vfa;
  };
  const Case cases[] = {{"Lucht", 0, 1},    {"air", 0, 1},  {"Water", 500, 0}, {"sproei", 800, 0},
                        {"Stoom", 5000, 0}, {"S", 5000, 0}, {"", 5000, 0}};
  for (const Case &c : cases) {
    fake.Reset();
    SetJarPhase(state, 1, 10, 120, 120, 2.5f, 2.5f, c.medium);
    ASSERT_EQ(engine.ApplyPhaseConditionsJar(1), kEngineOk) << c.medium;
    EXPECT_EQ(fake.Calls("SET_PAM")[0].args[0], 250000) << c.medium;
    EXPECT_EQ(fake.Calls("SET_WAT")[0].args[0], c.wat) << c.medium;
    EXPECT_EQ(fake.Calls("SET_VFA")[0].args[0], c.vfa) << c.medium;
    const double vam = c.wat == 0 ? 3 : 1;
    EXPECT_FLOAT_EQ(static_cast<float>(fake.Calls("SET_VAM")[0].args[0]), static_cast<float>(vam));
  }
  // A failing SET_PAM ends the chain before any medium setting.
  fake.Reset();
  fake.Fail("SET_PAM", 1, 21);
  EXPECT_EQ(engine.ApplyPhaseConditionsJar(1), 21);
  EXPECT_EQ(fake.Names(), (std::vector<std::string>{"SET_TAM", "SET_PAM"}));
}

TEST_F(FakeEngineTest, ScanMediaHaveNoSteamAndNoRadiation) {
  state.Program.Edition = "MOPkel";
  JarInfoRec &info = state.Doc.Process.JarInfo;
  info.WOwater = 500;
  info.WOsproei = 800;
  state.Doc.Process.TrackScans.resize(3);
  struct Case {
    const char *medium;
    double wat;
  };
  for (const Case &c :
       {Case{"Lucht", 0}, Case{"Water", 500}, Case{"Sproei", 800}, Case{"Stoom", 800}}) {
    fake.Reset();
    // Scan indexes start at 0, so index 2 is the third of the three entries made above.
    state.Doc.Process.TrackScans[2] = {1, "F", "", "", c.medium, 3, 110, 1.8f};
    ASSERT_EQ(engine.ApplyScanConditions(2), kEngineOk);
    EXPECT_EQ(fake.Calls("SET_WAT")[0].args[0], c.wat) << c.medium;
    EXPECT_EQ(fake.Calls("SET_VFA").size(), 0u);
    EXPECT_EQ(fake.Calls("SET_PAM")[0].args[0], 180000);
  }
}

TEST_F(FakeEngineTest, IndexesOutsideTheTablesAreFaults) {
  struct Case {
    const char *what;
    std::function<std::int16_t()> call;
  };
  state.Doc.Process.TrackScans.resize(2);
  // A pressure of 1e34 times 100000 gives 1e39, which is above the largest float (about 3.4e38),
  // so sending it is a fault.
  SetJarPhase(state, 1, 10, 120, 120, 1e34f, 1, "W");
  // Ordinary phases start at 1. Soil phase 11 and jar phase 21 lie beyond their tables, and scan 2
  // is past the end of a two-entry list.
  const Case cases[] = {
      {"phase 0", [&] { return engine.ApplyPhaseConditions(0); }},
      {"phase 11", [&] { return engine.ApplyPhaseConditionsSoil(11); }},
      {"jar phase 21", [&] { return engine.ApplyPhaseConditionsJar(21); }},
      {"scan 2 of 2", [&] { return engine.ApplyScanConditions(2); }},
      {"pressure beyond a float", [&] { return engine.ApplyPhaseConditionsJar(1); }},
      {"ramp pressure beyond a float", [&] { return engine.SetAmbientPressure(1e34f); }},
  };
  for (const Case &c : cases) {
    world.port.messages.clear();
    EXPECT_EQ(c.call(), kEngineCallFault) << c.what;
    ASSERT_EQ(world.port.messages.size(), 1u) << c.what;
    EXPECT_EQ(
        world.port.messages[0].text.rfind(state.Program.Lang.Message[19] + "DLLcall:  in SET_", 0),
        0u)
        << world.port.messages[0].text;
  }
}

TEST_F(FakeEngineTest, AdvanceSplitsAnIntervalTheEngineCannotTakeInOneCall) {
  // At a 0.01 s sub-step, 600 s needs 60000 sub-steps, so the interval is sent as two calls of 300
  // s (30000 sub-steps each).
  fake.SubStep(0.01); // 600 s would need 60000 sub-steps
  EXPECT_EQ(engine.AdvanceEngine(600, 0.01f), kEngineOk);
  EXPECT_DOUBLE_EQ(fake.Time(), 600);
  EXPECT_EQ(fake.Intervals(), (std::vector<double>{300, 300}));

  fake.Reset();
  fake.SubStep(0.001); // 601 s: pieces of 150 and 151 s ... all whole seconds
  EXPECT_EQ(engine.AdvanceEngine(601, 0.001f), kEngineOk);
  EXPECT_DOUBLE_EQ(fake.Time(), 601);
  // Every piece must hold at most 32767 sub-steps, which is 32.767 s at 0.001 s, and be a whole
  // number of seconds. Together the pieces must add up to the full 601 s.
  for (double piece : fake.Intervals()) {
    EXPECT_LE(piece / 0.001, 32767);
    EXPECT_EQ(piece, std::floor(piece));
  }
  EXPECT_TRUE(world.port.messages.empty());
}

TEST_F(FakeEngineTest, AFailingAdvanceStopsTheRunAndReturnsTheStatus) {
  state.Results.Run.TimerEnabled = true;
  // A failed S_ADVA switches the run timer off as well as returning the engine's status.
  fake.Fail("S_ADVA", 1, 31);
  EXPECT_EQ(engine.AdvanceEngine(60, 0), 31);
  EXPECT_FALSE(state.Results.Run.TimerEnabled);
  ASSERT_EQ(world.port.messages.size(), 1u);
  EXPECT_EQ(world.port.messages[0].text,
            "DLL error in S_ADVA: Supply connector data before running ADV.          ");
}

// The engine names the element whose state stopped the advance: the message names that
// element's component in the program's language, unless the run shows another cause (a
// temperature outside the range while every component starts inside it, a jar's headspace
// outgrown): then that cause, and no component. Without an element of the product, or for a
// status that is no such failure, it is the engine failure message.
TEST_F(FakeEngineTest, AFailedAdvanceNamesTheComponentOfTheElementTheEngineNames) {
  // The product has four elements numbered 0 to 3, so element 4 and element -1 name no element and
  // give the engine message.
  ASSERT_TRUE(MakeProduct(state, 10, 20, 2, 2, 1, 100)); // lean beef, 4 elements
  const std::string beef(TrimBlanks(state.Doc.Product.Component[1].ShortName.str()));
  ASSERT_FALSE(beef.empty());
  const std::string named = "component code 10).\n";
  enum class Told { Component, Cause, Engine };
  struct Case {
    std::int16_t status, element;
    Told told;
  } cases[] = {{50, 3, Told::Component}, {16, 0, Told::Cause},  {56, 2, Told::Component},
               {50, -1, Told::Engine},   {50, 4, Told::Engine}, {31, 3, Told::Engine},
               {71, 1, Told::Cause},     {17, -1, Told::Cause}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.status);
    fake.Reset();
    fake.Fail("S_ADVA", 1, c.status);
    fake.FailElement(c.element);
    world.port.Clear();
    state.Results.Run.TimerEnabled = true;
    EXPECT_EQ(engine.AdvanceEngine(60, 0), c.status);
    EXPECT_FALSE(state.Results.Run.TimerEnabled);
    ASSERT_EQ(world.port.messages.size(), 1u);
    const RecordedMessage &m = world.port.messages[0];
    EXPECT_EQ(m.title, state.Program.Lang.Caption[8]);
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    switch (c.told) {
      case Told::Component:
        // The component text must match ComponentFailureText exactly, with the short name followed
        // by " (component code 10).\n".
        EXPECT_EQ(m.text, *ComponentFailureText(state, c.status, c.element));
        EXPECT_NE(m.text.find(beef + " (" + named), std::string::npos) << m.text;
        EXPECT_EQ(m.text.find("DLL"), std::string::npos) << m.text;
        break;
      case Told::Cause:
        EXPECT_EQ(m.text.find(beef), std::string::npos) << m.text;
        EXPECT_EQ(m.text.find("DLL"), std::string::npos) << m.text;
        break;
      case Told::Engine:
        // The engine text for S_ADVA is EngineMessageText with 2 as its second argument, after the
        // "DLL error in S_ADVA: " prefix.
        EXPECT_EQ(m.text, "DLL error in S_ADVA: " + EngineMessageText(c.status, 2)) << c.element;
        break;
    }
  }
}

TEST_F(FakeEngineTest, ResultGettersFillWhatTheEngineWrites) {
  EngineValues general{};
  // Values 8 and 10 are set first so the test can show the general getter writes only values 1 to
  // 7.
  general[8] = 8;
  general[10] = 10;
  ASSERT_EQ(engine.GetGeneralResults(general), kEngineOk);
  EXPECT_EQ(general[1], 1);
  EXPECT_EQ(general[7], 7);
  EXPECT_EQ(general[8], 8) << "values 8 to 10 are left as they were";
  EXPECT_EQ(general[10], 10);

  float a = -1, b = -1, c = -1, d = -1;
  std::int16_t element = -1;
  ASSERT_EQ(engine.GetSurfaceResults(a, b, c, d, element), kEngineOk);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(element, 0) << "a value the engine does not write reads 0";

  EngineValues p{};
  p[10] = 10;
  // The pressure values depend on NrResults: with 0 the first value read is 100, and with 1 it is
  // 97. p[10] is never written.
  state.Results.NrResults = 0;
  ASSERT_EQ(engine.GetPressureResults(p), kEngineOk);
  EXPECT_EQ(p[1], 100) << "first output";
  EXPECT_EQ(p[9], 99);
  EXPECT_EQ(p[10], 10);
  state.Results.NrResults = 1;
  ASSERT_EQ(engine.GetPressureResults(p), kEngineOk);
  EXPECT_EQ(p[1], 97);
}

// When the library cannot be loaded, the first call (SET_VER) is the fault and Start returns
// false. The timer is only switched off, and the single message carries the loader's reason with
// the library name. An EngineCalls made directly on the same library fails setup in the same way.
TEST(MissingEngineTest, TheFirstCallIsAFaultNamingSetVerAndNothingStarts) {
  World world("KORkel");
  MakeSolidProduct(world.state, 20, 2, 1, 1, 100);
  SetPhase(world.state, 1, 60, 0, 0);
  CalcDriver driver(world.state, "libcaldon-not-there.so");
  EXPECT_FALSE(driver.Start());
  EXPECT_FALSE(driver.Running());
  EXPECT_EQ(world.port.Count("SetCalcTimer"), 1) << "only switched off";
  EXPECT_FALSE(world.port.calcTimer);
  ASSERT_EQ(world.port.messages.size(), 1u);
  const std::string &text = world.port.messages[0].text;
  EXPECT_EQ(text.rfind(world.state.Program.Lang.Message[19] + "DLLcall:  in SET_VER", 0), 0u)
      << text;
  EXPECT_NE(text.find("libcaldon-not-there.so"), std::string::npos) << "the loader says why";

  EngineCalls engine(world.state, "libcaldon-not-there.so");
  EXPECT_EQ(engine.SetupEngineModel(), kEngineCallFault);
}

} // namespace
} // namespace caldon::testing
