// The driver with the real engine library: every routine it calls is there, set-up statuses
// in words, the run's clock as the engine sees it, intervals split for the sub-step count,
// pause and resume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "calc/calc_driver.h"
#include "calc/engine_library.h"
#include "calc/engine_messages.h"
#include "calc/engine_routines.h"
#include "calc/setup_check.h"
#include "model/component_db.h"
#include "model/component_db_edits.h"
#include "model/component_limits.h"
#include "model/component_props.h"
#include "model/derived_data.h"
#include "model/edition.h"
#include "model/engine_limits.h"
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

// The check Calculate makes before the engine is called and the engine's own set-up agree at
// each limit: what the check lets pass, the engine takes (the set-up, the headspace, every
// phase's surroundings and, for a jar, the jar model's first minute); what the check refuses,
// the engine refuses.
TEST(SetupCheckTest, TheCheckAndTheEngineAgreeAtEachLimit) {
  // The largest and smallest fixed weights the check takes for the state's model.
  auto weightLimit = [](const AppState &s, bool top) { return WeightLimit(s, top); };
  auto beyond = [](float w, bool top) {
    return std::nextafter(w, top ? std::numeric_limits<float>::max() : 0.0f);
  };
  auto internal = [](const AppState &s) {
    int k = 0;
    while (s.Mesh.ConNeighbour[static_cast<std::size_t>(k)] < 0) ++k;
    return static_cast<std::size_t>(k);
  };
  // The product frozen: it begins far below its freezing point, so that its water is split
  // into liquid and ice as the engine splits it.
  auto frozen = [](AppState &s) {
    s.Doc.Product.Component[1].BeginTemp = -25;
    s.Doc.ComponentProps[1].BEGINTEMP = -25;
    CalcElementStartTemps(s);
  };
  // The slot row at 3500 slots (four sides of element 500 of which the first two, of one type,
  // share a slot) with the depth of the second side moved against the first's: `within` the
  // 2.5 % the engine merges faces by (the last float that is), or at 2.5 % (the first float
  // that is not, which takes a slot of its own).
  auto depthEdge = [](AppState &s, bool within) {
    ASSERT_TRUE(MakeSlotRow(s, 301));
    std::size_t second = 0;
    while (!(s.Mesh.ConElement[second] == 500 && s.Mesh.ConFace[second] == 1)) ++second;
    ASSERT_EQ(s.Mesh.ConNeighbour[second], s.Mesh.ConNeighbour[second - 1]);
    const double first = static_cast<double>(s.Mesh.ConDistElement[second - 1]) * 0.01;
    float depth = static_cast<float>(s.Mesh.ConDistElement[second - 1] / 1.025);
    auto merges = [&](float d) {
      const double x = static_cast<double>(d) * 0.01;
      return std::fabs(first - x) < 0.025 * x;
    };
    while (merges(depth)) depth = std::nextafter(depth, 0.0f);
    while (!merges(depth)) depth = std::nextafter(depth, 1.0f);
    s.Mesh.ConDistElement[second] = within ? depth : std::nextafter(depth, 0.0f);
  };
  // The jar's faces towards the headspace given another type.
  auto headspaceFaces = [](AppState &s, std::int16_t type) {
    for (int i = 0; i < s.Doc.ElementCount; ++i)
      for (FaceRec &f : s.Doc.Element[static_cast<std::size_t>(i)].Face)
        if (f.Neighbour <= -7 && f.Neighbour >= -9) f.Neighbour = type;
    CalcConnections(s);
  };
  // The jar's contents held at their begin temperature: a process at that temperature, with
  // the headspace at it too.
  auto held = [](AppState &s) {
    SetJarPhase(s, 1, 10, 60, 60, 0.9f, 0.9f, "Stoom");
    s.Doc.Process.nFasen = 1;
  };
  using Make = std::function<void(AppState &)>;
  struct Case {
    const char *what;
    const char *edition;
    Make make;
    bool refused;
  };
  const Case cases[] = {
      {"the product as made", "KORkel", [](AppState &) {}, false},
      {"the heaviest fixed weight", "KORkel",
       [&](AppState &s) { s.Doc.ScaleFactor = weightLimit(s, true); }, false},
      {"just heavier", "KORkel",
       [&](AppState &s) { s.Doc.ScaleFactor = beyond(weightLimit(s, true), true); }, true},
      {"the lightest fixed weight", "KORkel",
       [&](AppState &s) { s.Doc.ScaleFactor = weightLimit(s, false); }, false},
      {"just lighter", "KORkel",
       [&](AppState &s) { s.Doc.ScaleFactor = beyond(weightLimit(s, false), false); }, true},
      {"a fixed weight of 0", "KORkel", [](AppState &s) { s.Doc.ScaleFactor = 0; }, true},
      {"a frozen product's heaviest fixed weight", "KORkel",
       [&](AppState &s) {
         frozen(s);
         s.Doc.ScaleFactor = weightLimit(s, true);
       },
       false},
      {"a frozen product just heavier", "KORkel",
       [&](AppState &s) {
         frozen(s);
         s.Doc.ScaleFactor = beyond(weightLimit(s, true), true);
       },
       true},
      {"a frozen product's lightest fixed weight", "KORkel",
       [&](AppState &s) {
         frozen(s);
         s.Doc.ScaleFactor = weightLimit(s, false);
       },
       false},
      {"a frozen product just lighter", "KORkel",
       [&](AppState &s) {
         frozen(s);
         s.Doc.ScaleFactor = beyond(weightLimit(s, false), false);
       },
       true},
      {"a factor of 500 %", "KORkel", [](AppState &s) { s.Doc.ScaleFactor = -5; }, false},
      {"a centre 100 cm from its face", "KORkel",
       [](AppState &s) { s.Mesh.ConDistElement[0] = 100.0f; }, false},
      {"a centre just beyond 100 cm", "KORkel",
       [](AppState &s) { s.Mesh.ConDistElement[0] = std::nextafter(100.0f, 200.0f); }, true},
      {"a neighbour's centre 100 cm from its face", "KORkel",
       [&](AppState &s) { s.Mesh.ConDistNeighbour[internal(s)] = 100.0f; }, false},
      {"a neighbour's centre just beyond 100 cm", "KORkel",
       [&](AppState &s) { s.Mesh.ConDistNeighbour[internal(s)] = std::nextafter(100.0f, 200.0f); },
       true},
      {"a neighbour's centre just off the face", "KORkel",
       [&](AppState &s) { s.Mesh.ConDistNeighbour[internal(s)] = 1e-30f; }, false},
      {"a neighbour's centre on the face", "KORkel",
       [&](AppState &s) { s.Mesh.ConDistNeighbour[internal(s)] = 0; }, true},
      {"an element its own neighbour", "KORkel",
       [&](AppState &s) {
         const std::size_t k = internal(s);
         s.Mesh.ConNeighbour[k] = s.Mesh.ConElement[k];
       },
       true},
      {"3500 connection slots", "KORkel", [](AppState &s) { ASSERT_TRUE(MakeSlotRow(s, 301)); },
       false},
      {"3501 connection slots", "KORkel", [](AppState &s) { ASSERT_TRUE(MakeSlotRow(s, 302)); },
       true},
      {"two outer faces' depths just within 2.5 % share a slot", "KORkel",
       [&](AppState &s) { depthEdge(s, true); }, false},
      {"two outer faces' depths 2.5 % apart take a slot each", "KORkel",
       [&](AppState &s) { depthEdge(s, false); }, true},
      {"an element of no component of the product", "KORkel",
       [](AppState &s) { s.Doc.Element[0].Component = 99; }, true},
      {"a sorption list of nine values", "KORkel",
       [](AppState &s) { s.Doc.ComponentProps[1].SORPTIE_Y = "1 2 3 4 5 6 7 8 9"; }, true},
      {"no elements", "KORkel", [](AppState &s) { s.Doc.ElementCount = 0; }, true},
      {"the air speed measured at 1 mm", "KORkel",
       [](AppState &s) { s.Doc.Process.Fases[0].Afstand = 0.001f; }, false},
      {"the air speed measured just closer", "KORkel",
       [](AppState &s) { s.Doc.Process.Fases[0].Afstand = std::nextafter(0.001f, 0.0f); }, true},
      {"no air distance for a fixed coefficient", "KORkel",
       [](AppState &s) {
         s.Doc.Process.Fases[0].Medium = 1;
         s.Doc.Process.Fases[0].WO_coef = 20;
         s.Doc.Process.Fases[0].Afstand = 0;
       },
       false},
      {"a jar", "MOPkel", [](AppState &) {}, false},
      {"a jar's z-value of 0", "MOPkel", [](AppState &s) { s.Doc.Process.JarInfo.ZF0 = 0; }, true},
      {"a jar's z-value just above 0", "MOPkel",
       [](AppState &s) { s.Doc.Process.JarInfo.ZF0 = 1e-30f; }, false},
      {"no air distance in a jar process without air", "MOPkel",
       [](AppState &s) { s.Doc.Process.JarInfo.Afstand = 0; }, false},
      {"no air distance in a jar process with air", "MOPkel",
       [](AppState &s) {
         s.Doc.Process.JarInfo.Afstand = 0;
         s.Doc.Process.JarFases[0].Medium = "Lucht";
       },
       true},
      {"a jar whose headspace faces face the air", "MOPkel",
       [&](AppState &s) { headspaceFaces(s, -1); }, true},
      {"a jar whose headspace faces are of type -9", "MOPkel",
       [&](AppState &s) { headspaceFaces(s, -9); }, false},
      {"a jar of glass only", "MOPkel",
       [](AppState &s) {
         for (ElementRec &e : s.Doc.Element)
           if (e.Component == 13) e.Component = 69;
       },
       true},
      {"a jar whose every outer face is a contact surface", "MOPkel",
       [](AppState &s) {
         for (int i = 0; i < s.Doc.ElementCount; ++i)
           for (FaceRec &f : s.Doc.Element[static_cast<std::size_t>(i)].Face)
             if (f.Neighbour < 0) f.Neighbour = -2;
         CalcConnections(s);
       },
       true},
      {"a jar without headspace", "MOPkel", [](AppState &s) { s.Doc.Vkop = 0; }, true},
      {"the least headspace the filling box takes, the contents held at their start", "MOPkel",
       [&](AppState &s) {
         held(s);
         s.Doc.Vkop = 0.01f;
       },
       false},
      {"contents that begin at 0 degrees", "MOPkel",
       [](AppState &s) {
         s.Doc.ComponentProps[2].BEGINTEMP = 0;
         s.Doc.Product.Component[2].BeginTemp = 0;
         CalcElementStartTemps(s);
       },
       true},
      {"contents that begin just above 0 degrees", "MOPkel",
       [](AppState &s) {
         s.Doc.ComponentProps[2].BEGINTEMP = 0.01f;
         s.Doc.Product.Component[2].BeginTemp = 0.01f;
         CalcElementStartTemps(s);
       },
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    World world(c.edition);
    AppState &s = world.state;
    if (EditionOf(c.edition).hasJarProcess) {
      ASSERT_TRUE(MakeJar(s));
      SetJarPhase(s, 1, 10, 121, 121, 2, 2, "Stoom");
    } else {
      ASSERT_TRUE(MakeProduct(s, 10, 20, 2, 1, 1, 100)); // lean beef, 1 cm cubes
      SetPhase(s, 1, 10, 2, 2);
    }
    c.make(s);
    EXPECT_EQ(!SetupFault(s).empty(), c.refused) << SetupFault(s);
    EngineCalls engine(s);
    const bool jar = EditionOf(c.edition).hasJarProcess;
    bool taken = engine.SetupEngineModel() == kEngineOk;
    if (taken && jar) taken = engine.SetupHeadspace() == kEngineOk;
    for (int i = 1; taken && i <= s.Doc.Process.nFasen; ++i)
      taken =
          (jar ? engine.ApplyPhaseConditionsJar(i) : engine.ApplyPhaseConditions(i)) == kEngineOk;
    // The jar model looks at its faces, its headspace and the contents' expansion at every step.
    if (taken && jar) taken = engine.AdvanceEngine(60, 0) == kEngineOk;
    EXPECT_EQ(!taken, c.refused);
  }
}

// Where each number column of table "Component" goes in the product's component record.
struct NumberColumn {
  const char *column;
  float ComponentPropsRec::*field;
};
const NumberColumn kNumberColumns[] = {
    {"SOORTGEW", &ComponentPropsRec::SOORTGEW},     {"WATERGEH", &ComponentPropsRec::WATERGEH},
    {"POROSITEIT", &ComponentPropsRec::POROSITEIT}, {"SOORTWDRST", &ComponentPropsRec::SOORTWDRST},
    {"WRMGELDRST", &ComponentPropsRec::WRMGELDRST}, {"INITVRPUNT", &ComponentPropsRec::INITVRPUNT},
    {"KRWATERGEH", &ComponentPropsRec::KRWATERGEH}, {"VVEREFCOEF", &ComponentPropsRec::VVEREFCOEF},
    {"THTRNSCOEF", &ComponentPropsRec::THTRNSCOEF}, {"FACTOR1", &ComponentPropsRec::FACTOR1},
    {"DIFWSTCOEF", &ComponentPropsRec::DIFWSTCOEF}, {"TORTUOSIT", &ComponentPropsRec::TORTUOSIT},
    {"RUWHLENGTE", &ComponentPropsRec::RUWHLENGTE},
};

// A product of two 1 cm cubes of one component of the edition's database, and its one phase of
// 60 minutes in air of 1 m/s: each column's limit put to work where the engine's rules meet it.
void Cubes(AppState &s, std::int16_t code, float air, float humidity, float speed = 1) {
  ASSERT_TRUE(MakeProduct(s, code, 20, 2, 1, 1, 100));
  SetPhase(s, 1, 60, air, air);
  s.Doc.Process.Fases[0].Vocht = humidity;
  s.Doc.Process.Fases[0].Snelheid = speed;
}
// Lean beef cooled and frozen in air of -30 degC.
void ColdBeef(AppState &s) { Cubes(s, 10, -30, 80); }
// Lean beef heated in still air of 60 degC: only the roughness sets its convection.
void StillHotBeef(AppState &s) { Cubes(s, 10, 60, 10, 0); }
// Cardboard, hygroscopic (its water below its critical content), dried in air of 60 degC, 10 %.
void DryingCardboard(AppState &s) { Cubes(s, 3, 60, 10); }
// The same cardboard without water, and nearly without.
void DryCardboard(AppState &s) {
  DryingCardboard(s);
  s.Doc.ComponentProps[1].WATERGEH = 0;
}
void NearlyDryCardboard(AppState &s) {
  DryingCardboard(s);
  s.Doc.ComponentProps[1].WATERGEH = 0.005f;
}
// Cardboard cooled in air of -30 degC: its conductivity is mostly its dry matter's.
void ColdCardboard(AppState &s) { Cubes(s, 3, -30, 80); }
// A PP tray, dry and dense, cooled in air of -30 degC.
void ColdTray(AppState &s) { Cubes(s, 5, -30, 80); }
// Lean beef (component 1) beside cod at 60 degC (component 2): water and heat between them.
void BeefBesideCod(AppState &s) {
  ColdBeef(s);
  SetPhase(s, 1, 60, 20, 20);
  s.Doc.NComponents = 2;
  ASSERT_TRUE(GetComponent(s, 20, 2));
  CopyComponentRow(s.Doc.ComponentProps[2], s.Doc.Product.Component[2]);
  s.Doc.ComponentProps[2].BEGINTEMP = s.Doc.Product.Component[2].BeginTemp = 60;
  s.Doc.Element[1].Component = 20;
}
// A jar of green beans (the product, component 2) sterilised in steam of 121 degC.
void SteamedJar(AppState &s) {
  ASSERT_TRUE(MakeJar(s));
  SetJarPhase(s, 1, 30, 121, 121, 2, 2, "Stoom");
}

// The state's project with the real engine as Calculate hands it over, but without the check:
// the set-up, the first phase's surroundings and each minute of that phase. True when the
// engine takes every call.
bool EngineComputes(AppState &s) {
  EngineCalls engine(s);
  const bool jar = EditionOf(s.Program.Edition).hasJarProcess;
  bool taken = engine.SetupEngineModel() == kEngineOk;
  if (taken && jar) taken = engine.SetupHeadspace() == kEngineOk;
  if (taken)
    taken = (jar ? engine.ApplyPhaseConditionsJar(1) : engine.ApplyPhaseConditions(1)) == kEngineOk;
  const float minutes = jar ? s.Doc.Process.JarFases[0].Time : s.Doc.Process.Fases[0].Time;
  for (int m = 0; taken && m < minutes; ++m) taken = engine.AdvanceEngine(60, 0) == kEngineOk;
  return taken;
}

// The values of the component database at each column's limit, against the real engine: the
// editor and the check at Calculate take or refuse each value alike, in the user's words naming
// the component, the column and the value; a value they take, the engine computes where its
// rules put it to work; a value they refuse stops the engine there, or, where the row says so,
// has the engine compute what no material does.
TEST(SetupCheckTest, ComponentValuesTheCheckAndTheEngineAtEachColumnsLimit) {
  using Make = std::function<void(AppState &)>;
  struct Case {
    const char *column;
    const char *typed;
    Make make;
    bool refused;
    bool stops;
    const char *edition = "KORkel";
    int slot = 1; // the product's component that holds the value
  };
  const Case cases[] = {
      {"SOORTGEW", "1", ColdBeef, false, false},
      {"SOORTGEW", "0", ColdBeef, true, true},
      {"WATERGEH", "0", ColdBeef, false, false},
      {"WATERGEH", "-1e-06", ColdBeef, true, true},
      {"WATERGEH", "-5", ColdBeef, true, true},
      {"POROSITEIT", "0", ColdBeef, false, false},
      {"POROSITEIT", "0.99999994", ColdBeef, false, false},
      {"POROSITEIT", "1", ColdBeef, true, true},
      {"POROSITEIT", "1.5", ColdBeef, true, true},
      // Dry matter taking more than the whole volume: computed, as a heavier product.
      {"POROSITEIT", "-1e-06", ColdBeef, true, false},
      {"SOORTWDRST", "1", ColdTray, false, false},
      {"SOORTWDRST", "0", ColdTray, true, true},
      // Computed: lean beef's water holds the heat its dry matter does not; the dry tray stops.
      {"SOORTWDRST", "0", ColdBeef, true, false},
      {"WRMGELDRST", "0.01", ColdTray, false, false},
      {"WRMGELDRST", "-0.1", ColdTray, true, true},
      // Computed: a tray that conducts nothing keeps its 20 degC in air of -30 degC for good.
      {"WRMGELDRST", "0", ColdTray, true, false},
      {"INITVRPUNT", "-1e-06", ColdBeef, false, false},
      {"INITVRPUNT", "0", ColdBeef, true, true},
      // Computed: with its freezing point above 0 degC the beef stays just above that point in
      // air of -30 degC for good.
      {"INITVRPUNT", "0.5", ColdBeef, true, false},
      // (A hygroscopic component that holds no water stops at 0 too, and near it: the first
      // water it takes up then counts as free water, which evaporates faster than the engine's
      // step follows. The limit there is the step's, not the value's.)
      {"KRWATERGEH", "0", ColdBeef, false, false},
      {"KRWATERGEH", "-1e-06", DryCardboard, true, true},
      {"VVEREFCOEF", "0", BeefBesideCod, false, false},
      // The cod's coefficient and the beef's, in series, sum to 0.
      {"VVEREFCOEF", "-6e-07",
       [](AppState &s) {
         BeefBesideCod(s);
         s.Doc.ComponentProps[2].VVEREFCOEF = 6e-07f;
       },
       true, true},
      {"THTRNSCOEF", "0", BeefBesideCod, false, false},
      {"THTRNSCOEF", "-6e-07",
       [](AppState &s) {
         BeefBesideCod(s);
         s.Doc.ComponentProps[2].THTRNSCOEF = 6e-07f;
       },
       true, true},
      {"FACTOR1", "0", SteamedJar, false, false, "MOPkel", 2},
      {"FACTOR1", "-0.1", SteamedJar, true, true, "MOPkel", 2},
      {"DIFWSTCOEF", "1", DryingCardboard, false, false},
      {"DIFWSTCOEF", "0", DryingCardboard, true, true},
      {"DIFWSTCOEF", "1e-45", DryingCardboard, true, true},
      // Computed: vapour that meets less resistance than in still air.
      {"DIFWSTCOEF", "0.5", DryingCardboard, true, false},
      {"TORTUOSIT", "0", ColdCardboard, false, false},
      {"TORTUOSIT", "-1", ColdCardboard, true, true},
      // Computed: the dry matter's share of the conductivity below 0, outweighed by the air's.
      {"TORTUOSIT", "-0.1", ColdCardboard, true, false},
      {"RUWHLENGTE", "0", StillHotBeef, false, false},
      {"RUWHLENGTE", "0.0137", StillHotBeef, false, false},
      {"RUWHLENGTE", "0.2", StillHotBeef, true, true},
      // Computed: the roughness factor is down to about 0.001, a surface that takes up almost
      // no heat by convection (the limit is where that factor reaches 0, rounded down).
      {"RUWHLENGTE", "0.0138", StillHotBeef, true, false},
      {"SORPTIE_X", "0 0.2 0.3 0.5 0.7 0.8 0.9 0.95 0.98 1", NearlyDryCardboard, false, false},
      {"SORPTIE_X", "-0.5 0.2 0.3 0.5 0.7 0.8 0.9 0.95 0.98 1", NearlyDryCardboard, true, true},
      // Computed: an isotherm whose water activity falls as the card holds more water.
      {"SORPTIE_X", "1 0.9 0.8 0.7 0.6 0.5 0.4 0.3 0.2 0.1", DryingCardboard, true, false},
      {"SORPTIE_Y", "0 0.04 0.06 0.06 0.12 0.16 0.2 0.24 0.27 0.32", DryingCardboard, false, false},
      // Computed: the card takes water up from air of 10 % at 60 degC.
      {"SORPTIE_Y", "0.32 0.27 0.24 0.2 0.16 0.12 0.08 0.06 0.04 0.03", DryingCardboard, true,
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.typed);
    const CellParse typed = ParseComponentCell(c.column, c.typed);
    EXPECT_EQ(typed.refusal, c.refused ? CellRefusal::NotComputable : CellRefusal::None);
    World world(c.edition);
    AppState &s = world.state;
    c.make(s);
    ComponentPropsRec &held = s.Doc.ComponentProps[static_cast<std::size_t>(c.slot)];
    if (EqualsNoCase(c.column, "SORPTIE_X")) {
      held.SORPTIE_X = c.typed;
    } else if (EqualsNoCase(c.column, "SORPTIE_Y")) {
      held.SORPTIE_Y = c.typed;
    } else {
      ASSERT_TRUE(typed.value || typed.fault);
      const float value = typed.value ? static_cast<float>(typed.value->real) : typed.fault->value;
      for (const NumberColumn &n : kNumberColumns)
        if (EqualsNoCase(n.column, c.column)) held.*n.field = value;
    }
    CalcElementStartTemps(s);
    const std::string fault = SetupFault(s);
    EXPECT_EQ(!fault.empty(), c.refused) << fault;
    if (c.refused && typed.fault) {
      std::string name(
          TrimBlanks(s.Doc.Product.Component[static_cast<std::size_t>(c.slot)].ShortName.str()));
      if (name.empty()) name = held.SHORTNAME;
      EXPECT_EQ(fault, ComponentDatabaseFaultText(s, held.Code, name, *typed.fault));
      EXPECT_NE(fault.find(std::string(c.column) + " ("), std::string::npos);
    }
    EXPECT_EQ(!EngineComputes(s), c.stops);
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

TEST_F(RealEngineTest, AnAirDistanceBelowAMillimetreIsRefusedBeforeTheRunNamingItsPhase) {
  // The engine would stop the run at the phase change; the phase is named before it starts.
  SetPhase(state, 2, 10, 0, 0);
  state.Doc.Process.Fases[1].Afstand = 0.0005f;
  EXPECT_FALSE(driver.Start());
  EXPECT_FALSE(driver.Running());
  ASSERT_EQ(world.port.messages.size(), 1u);
  EXPECT_EQ(world.port.messages[0].text,
            state.Program.Lang.Message[95] + "\r\n" +
                "Phase 2: the distance to the measured air speed is 0.0005 m; at least 0.001 m is "
                "taken.");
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
  EXPECT_EQ(world.port.messages[0].text,
            state.Program.Lang.Message[95] + "\r\n" + "The product has no elements.");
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
