// The begin temperatures of the product's components: the user sets one in the component
// chooser or as a component's BEGINTEMP in the database editor, and nothing else changes one. A
// rebuild of the component table, after a component change of an element, a layer or the whole
// product, keeps those the product holds. In a jar the filling values set every one, and the
// chooser, the editor and a process read give no other. Each change has the colour map built
// anew before it is seen again.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "model/chart_shapes.h"
#include "model/component_choice.h"
#include "model/component_db.h"
#include "model/component_db_edits.h"
#include "model/jar_filling.h"
#include "model/process_edit.h"
#include "model/product_edit.h"
#include "tests/product_dialogs/dialog_fixture.h"
#include "tests/support/held_begin_temps.h"
#include "tests/support/temp_dir.h"

namespace caldon::testing {
namespace {

// Korkel's codes with their database begin temperatures.
constexpr int kBeef = 10;   // 7 degC
constexpr int kPork = 13;   // 7 degC
constexpr int kSalmon = 22; // 4 degC

int RowOf(const ComponentTable &table, int code) {
  for (std::size_t r = 0; r < table.rows.size(); ++r)
    if (CellNumber(table.rows[r], 0) == code) return static_cast<int>(r);
  ADD_FAILURE() << "no row of code " << code;
  return -1;
}

// A begin temperature as a product file brings it: in the table and in the cache row.
void GiveBeginTemp(AppState &s, int code, float t) {
  for (int i = 1; i <= s.Doc.NComponents; ++i)
    if (s.Doc.Product.Component[static_cast<std::size_t>(i)].Code == code) {
      s.Doc.Product.Component[static_cast<std::size_t>(i)].BeginTemp = t;
      s.Doc.ComponentProps[static_cast<std::size_t>(i)].BEGINTEMP = t;
    }
}

// The component chooser as its OK works: the row of `code` chosen and `typed` typed in its box,
// in the program's language; with nothing typed the box is left as it shows.
struct Chooser : ProductDialogs {
  AppState &s;
  const ComponentTable &table;
  int code = 0;
  std::optional<std::string> typed;
  Chooser(AppState &state, const ComponentTable &t) : s(state), table(t) {}
  bool ChooseComponent(EditValues &v) override {
    std::optional<std::int16_t> temperature;
    if (typed) temperature = TypedTemperature(*typed, s.Program.Language);
    EXPECT_EQ(temperature.has_value(), typed.has_value()) << "refused: " << *typed;
    const std::optional<ChooserChoice> choice =
        ChooserChoiceOf(s.Doc, table, RowOf(table, code), temperature);
    if (!choice) return false;
    AcceptChosenComponent(s, choice->component, choice->temperature);
    v.NewComponentCode = choice->component.code;
    v.NewTemperature = choice->temperature;
    return true;
  }
};

struct BeginTemperatureTest : ::testing::Test {
  DialogWorld world{"KORkel", 1}; // Dutch: "4,5" is four and a half
  AppState &s = world.state;
  ComponentTable table;

  void SetUp() override {
    ASSERT_TRUE(ReadComponentTable(ComponentDatabasePath(s), table));
    MakeProduct();
  }
  // Three layers of two elements: beef in layers 1 and 2, started at 35 degC, salmon in layer
  // 3 at -2 degC; neither is its database's value. Layer 1 and its element 0 are active.
  void MakeProduct() {
    LayeredMesh m;
    m.layers = 3;
    m.across = 2;
    m.component = kBeef;
    BuildLayeredMesh(s, m);
    s.Doc.Element[4].Component = s.Doc.Element[5].Component = kSalmon;
    Wijzig_ComponentArray(s);
    Give(kBeef, 35);
    Give(kSalmon, -2);
    s.Doc.Product.ActiveLayerNr = 1;
    s.Mesh.ActiveElementNr = 0;
    s.Program.ProductChanged = false;
    s.Mesh.AnimationShapesOutdated = false; // the colour map as the calculation page built it
    world.port.Clear();
  }
  void Give(int code, float t) { GiveBeginTemp(s, code, t); }
};

TEST_F(BeginTemperatureTest, TheChoosersTemperatureIsTheChosenComponentsAndTheOthersStay) {
  struct Case {
    PopupCommand command;
    int code;
    std::optional<std::string> typed;
    Temperatures after;
  };
  const Case cases[] = {
      // The element: a code new to the product, one it holds elsewhere, and its own.
      {PopupCommand::EleComp, kPork, "20", {{kPork, 20}, {kBeef, 35}, {kSalmon, -2}}},
      {PopupCommand::EleComp, kPork, {}, {{kPork, 7}, {kBeef, 35}, {kSalmon, -2}}},
      {PopupCommand::EleComp, kSalmon, "20", {{kSalmon, 20}, {kBeef, 35}}},
      {PopupCommand::EleComp, kSalmon, {}, {{kSalmon, -2}, {kBeef, 35}}},
      {PopupCommand::EleComp, kBeef, "20", {{kBeef, 20}, {kSalmon, -2}}},
      {PopupCommand::EleComp, kBeef, {}, {{kBeef, 35}, {kSalmon, -2}}},
      // The active layer: beef stays on layer 2.
      {PopupCommand::LayComp, kPork, "20", {{kPork, 20}, {kBeef, 35}, {kSalmon, -2}}},
      {PopupCommand::LayComp, kPork, {}, {{kPork, 7}, {kBeef, 35}, {kSalmon, -2}}},
      {PopupCommand::LayComp, kSalmon, "4,5", {{kSalmon, 4}, {kBeef, 35}}},
      {PopupCommand::LayComp, kBeef, "4,5", {{kBeef, 4}, {kSalmon, -2}}},
      {PopupCommand::LayComp, kBeef, {}, {{kBeef, 35}, {kSalmon, -2}}},
      // The whole product: one component is left.
      {PopupCommand::ProdComp, kPork, "4,5", {{kPork, 4}}},
      {PopupCommand::ProdComp, kPork, "-3,25", {{kPork, -3}}},
      {PopupCommand::ProdComp, kPork, {}, {{kPork, 7}}},
      {PopupCommand::ProdComp, kBeef, "20", {{kBeef, 20}}},
      {PopupCommand::ProdComp, kBeef, {}, {{kBeef, 35}}},
      {PopupCommand::ProdComp, kSalmon, {}, {{kSalmon, -2}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.command)) + " code " + std::to_string(c.code) +
                 " typed " + c.typed.value_or("nothing"));
    MakeProduct();
    Chooser chooser(s, table);
    chooser.code = c.code;
    chooser.typed = c.typed;
    EditValues values;
    RunPopupCommand(s, chooser, values, c.command, true);
    EXPECT_EQ(HeldBeginTemps(s), c.after);
    // Every element starts at its component's begin temperature.
    for (int e = 0; e < 6; ++e) {
      const int code = s.Doc.Element[static_cast<std::size_t>(e)].Component;
      EXPECT_EQ(s.Mesh.EleStartTemp[static_cast<std::size_t>(e)], c.after.at(code)) << e;
    }
    // The colour map shows the begin temperatures: it is built anew before it is seen again.
    EXPECT_TRUE(s.Mesh.AnimationShapesOutdated);
    EXPECT_TRUE(world.port.messages.empty());
  }
}

// With twenty components the chooser finds no room for a twenty-first, but the element that
// alone held one of them may take it: the code then comes in with the temperature accepted.
TEST_F(BeginTemperatureTest, ATwentyFirstCodeInPlaceOfOneThatGoesTakesTheTypedTemperature) {
  LayeredMesh m;
  m.layers = 10;
  m.across = 2;
  BuildLayeredMesh(s, m);
  std::vector<int> codes;
  for (const auto &row : table.rows)
    if (codes.size() < static_cast<std::size_t>(kMaxComponents))
      codes.push_back(static_cast<int>(*CellNumber(row, 0)));
  ASSERT_EQ(codes.size(), static_cast<std::size_t>(kMaxComponents));
  for (int e = 0; e < 20; ++e)
    s.Doc.Element[static_cast<std::size_t>(e)].Component = static_cast<std::int16_t>(codes[e]);
  Wijzig_ComponentArray(s);
  const int extra = static_cast<int>(*CellNumber(table.rows[kMaxComponents], 0));
  s.Mesh.ActiveElementNr = 0;
  Chooser chooser(s, table);
  chooser.code = extra;
  chooser.typed = "-30";
  EditValues values;
  ASSERT_TRUE(RunPopupCommand(s, chooser, values, PopupCommand::EleComp, true));
  EXPECT_EQ(s.Doc.Element[0].Component, extra);
  EXPECT_EQ(HeldBeginTemps(s).at(extra), -30);
}

// The database editor: the product's begin temperatures stay through its refresh, apart from
// that of a code whose BEGINTEMP the user changed there.
TEST_F(BeginTemperatureTest, TheDatabaseEditorsRefreshKeepsThemUnlessBeginTempChanged) {
  constexpr std::size_t kConductivity = 8, kBeginTemp = 19;
  struct Edit {
    int code;
    std::size_t column;
    double value;
  };
  struct Case {
    const char *name;
    std::vector<Edit> edits; // none: the product was marked changed before
    Temperatures after;
  };
  const Case cases[] = {
      {"no edit, the product changed before", {}, {{kBeef, 35}, {kSalmon, -2}}},
      {"another column of beef", {{kBeef, kConductivity, 0.7}}, {{kBeef, 35}, {kSalmon, -2}}},
      {"beef's BEGINTEMP", {{kBeef, kBeginTemp, 12.5}}, {{kBeef, 12.5}, {kSalmon, -2}}},
      {"beef's BEGINTEMP, salmon's conductivity",
       {{kBeef, kBeginTemp, -1}, {kSalmon, kConductivity, 0.6}},
       {{kBeef, -1}, {kSalmon, -2}}},
      {"the BEGINTEMP of a component the product lacks",
       {{kPork, kBeginTemp, 30}},
       {{kBeef, 35}, {kSalmon, -2}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    MakeProduct();
    DatabaseCopy copy(s);
    ComponentTable t;
    ASSERT_TRUE(ReadComponentTable(copy.path, t));
    ComponentEditSession session(t);
    for (const Edit &e : c.edits)
      session.Set(static_cast<std::size_t>(RowOf(t, e.code)), e.column,
                  DbValue{DbValue::Kind::Real, 0, e.value, ""});
    s.Program.ProductChanged = c.edits.empty();
    world.port.onShowComponentEditor = [&] {
      if (!c.edits.empty()) {
        EXPECT_TRUE(CommitComponentEdits(s, copy.path, session));
      }
    };
    EditComponentDatabase(s);
    EXPECT_EQ(world.port.Count("FillProdForm"), 1);
    EXPECT_EQ(HeldBeginTemps(s), c.after);
    // The elements start at them, and the colour map is built anew before it is seen again.
    ASSERT_EQ(s.Mesh.EleStartTemp.size(), 6u);
    for (int e = 0; e < 6; ++e) {
      const int code = s.Doc.Element[static_cast<std::size_t>(e)].Component;
      EXPECT_EQ(s.Mesh.EleStartTemp[static_cast<std::size_t>(e)], c.after.at(code)) << e;
    }
    EXPECT_TRUE(s.Mesh.AnimationShapesOutdated);
    // The other columns are the database's.
    EXPECT_FLOAT_EQ(s.Doc.ComponentProps[1].WRMGELDRST,
                    static_cast<float>(ComponentNumber(copy.path, kBeef, "WRMGELDRST")));
  }
}

// A jar: three layers of two elements, tomato sauce in layers 1 and 2 and the jar (code 69)
// in layer 3, filled at 85 degC in a jar of 60 degC. Layer 1 and its element 0 are active.
struct JarBeginTemperatureTest : ::testing::TestWithParam<const char *> {
  DialogWorld world{GetParam(), 1};
  AppState &s = world.state;
  ComponentTable table;
  static constexpr int kSauce = 12, kBeans = 13, kBeef = 19, kJar = kJarComponentCode;
  static constexpr float kFilling = 85, kPot = 60;

  void SetUp() override {
    ASSERT_TRUE(ReadComponentTable(ComponentDatabasePath(s), table));
    MakeJar();
  }
  void MakeJar() {
    LayeredMesh m;
    m.layers = 3;
    m.component = kSauce;
    BuildLayeredMesh(s, m);
    s.Doc.Element[4].Component = s.Doc.Element[5].Component = kJar;
    Wijzig_ComponentArray(s);
    s.Mesh.CrossSectionView = true;
    BuildLayerShapes(s);
    FillingValues filling = FillingValuesOf(s.Doc);
    filling[0] = kFilling;
    filling[1] = kPot;
    ApplyFilling(s, filling);
    s.Doc.Product.ActiveLayerNr = 1;
    s.Mesh.ActiveElementNr = 0;
    s.Program.ProductChanged = false;
    BuildAnimationShapes(s); // the colour map as the calculation page built it
    world.port.Clear();
  }
  // Every element starts at its component's begin temperature.
  void ExpectElementsStartAtTheirComponents(const Temperatures &held) {
    ASSERT_EQ(s.Mesh.EleStartTemp.size(), 6u);
    for (int e = 0; e < 6; ++e) {
      const int code = s.Doc.Element[static_cast<std::size_t>(e)].Component;
      EXPECT_EQ(s.Mesh.EleStartTemp[static_cast<std::size_t>(e)], held.at(code)) << e;
    }
  }
};

// The filling dialog gives every component its begin temperature, and the colour map shows
// them once it is built anew, as it is before it is seen again.
TEST_P(JarBeginTemperatureTest, TheFillingDialogSetsThemAndTheMapFollows) {
  EXPECT_EQ(HeldBeginTemps(s), (Temperatures{{kJar, kPot}, {kSauce, kFilling}}));
  FillingValues filling = FillingValuesOf(s.Doc);
  filling[0] = 70;
  filling[1] = 50;
  ApplyFilling(s, filling);
  EXPECT_EQ(HeldBeginTemps(s), (Temperatures{{kJar, 50}, {kSauce, 70}}));
  ASSERT_TRUE(s.Mesh.AnimationShapesOutdated);
  BuildAnimationShapes(s);
  ASSERT_GT(s.Mesh.AnimationShapeCount, 0);
  for (int i = 0; i < s.Mesh.AnimationShapeCount; ++i) {
    const ShapeRec &shape = s.Mesh.AnimationShape[static_cast<std::size_t>(i)];
    EXPECT_TRUE(shape.Value == 70 || shape.Value == 50) << i << ": " << shape.Value;
  }
}

// The chooser takes no begin temperature of its own in a jar: whatever is typed, on every
// scope, the chosen component takes its filling value, be it new to the product, one it
// holds, or the jar itself; the others keep theirs.
TEST_P(JarBeginTemperatureTest, TheChooserGivesTheChosenComponentItsFillingValue) {
  struct Case {
    PopupCommand command;
    int code;
    std::optional<std::string> typed;
    Temperatures after;
  };
  const Case cases[] = {
      {PopupCommand::VulEle, kBeans, "20", {{kJar, kPot}, {kSauce, kFilling}, {kBeans, kFilling}}},
      {PopupCommand::VulEle, kBeans, {}, {{kJar, kPot}, {kSauce, kFilling}, {kBeans, kFilling}}},
      {PopupCommand::VulEle, kSauce, "20", {{kJar, kPot}, {kSauce, kFilling}}},
      {PopupCommand::VulEle, kJar, "20", {{kJar, kPot}, {kSauce, kFilling}}},
      {PopupCommand::VulLaag, kBeef, "65", {{kJar, kPot}, {kSauce, kFilling}, {kBeef, kFilling}}},
      {PopupCommand::VulLaag, kSauce, "-3", {{kJar, kPot}, {kSauce, kFilling}}},
      {PopupCommand::VulProd, kBeef, "65", {{kJar, kPot}, {kBeef, kFilling}}},
      {PopupCommand::VulProd, kBeef, {}, {{kJar, kPot}, {kBeef, kFilling}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.command)) + " code " + std::to_string(c.code) +
                 " typed " + c.typed.value_or("nothing"));
    MakeJar();
    Chooser chooser(s, table);
    chooser.code = c.code;
    chooser.typed = c.typed;
    EditValues values;
    RunPopupCommand(s, chooser, values, c.command, true);
    EXPECT_EQ(HeldBeginTemps(s), c.after);
    ExpectElementsStartAtTheirComponents(c.after);
    EXPECT_TRUE(world.port.messages.empty());
  }
}

// The database editor gives a jar's components no begin temperature: a BEGINTEMP changed there
// leaves the filling values' in place.
TEST_P(JarBeginTemperatureTest, TheDatabasesBeginTempIsNotTaken) {
  constexpr std::size_t kBeginTemp = 19;
  DatabaseCopy copy(s);
  ComponentTable t;
  ASSERT_TRUE(ReadComponentTable(copy.path, t));
  ComponentEditSession session(t);
  for (int code : {kSauce, kJar})
    session.Set(static_cast<std::size_t>(RowOf(t, code)), kBeginTemp,
                DbValue{DbValue::Kind::Real, 0, 12.5, ""});
  world.port.onShowComponentEditor = [&] {
    EXPECT_TRUE(CommitComponentEdits(s, copy.path, session));
  };
  EditComponentDatabase(s);
  const Temperatures filled{{kJar, kPot}, {kSauce, kFilling}};
  EXPECT_EQ(HeldBeginTemps(s), filled);
  ExpectElementsStartAtTheirComponents(filled);
}

// Reading a process gives the components the begin temperatures of the filling values, as the
// process runs them. One the product held otherwise (as an older file brings it) is replaced
// with a word naming it; the colour map is built anew before it is seen again.
TEST_P(JarBeginTemperatureTest, AProcessReadSaysWhichBeginTemperaturesItReplaced) {
  TempDir folder, journals;
  s.Paths.JournalDir = journals.path();
  const std::string process =
      folder.Write("p.prx", "[Proces]\r\nFasen=1\r\nProcName1=Koken\r\nTime1=5\r\n"
                            "TempS1=100\r\nTempE1=100\r\nMedium1=Stoom\r\nDrukS1=1\r\n"
                            "DrukE1=1\r\n[SteriInfo]\r\nTempF0=121.1\r\nZF0=10\r\n");
  const Temperatures filled{{kJar, kPot}, {kSauce, kFilling}};
  for (const bool older : {true, false}) {
    SCOPED_TRACE(older ? "a begin temperature of its own" : "the filling values'");
    MakeJar();
    if (older) GiveBeginTemp(s, kSauce, 65);
    s.Mesh.AnimationShapesOutdated = false;
    ASSERT_TRUE(LoadProcessFile(s, process));
    EXPECT_EQ(HeldBeginTemps(s), filled);
    ExpectElementsStartAtTheirComponents(filled);
    EXPECT_TRUE(s.Mesh.AnimationShapesOutdated);
    if (!older) {
      EXPECT_TRUE(world.port.messages.empty());
      continue;
    }
    ASSERT_EQ(world.port.messages.size(), 1u);
    const std::string said = world.port.messages[0].text;
    EXPECT_EQ(said, s.Program.Lang.Message[116] + "\r\n" +
                        s.Doc.Product.Component[1].ShortName.Trimmed() + " (12): 65 -> 85 dgC");
  }
}

INSTANTIATE_TEST_SUITE_P(JarEditions, JarBeginTemperatureTest,
                         ::testing::Values("MOPkel", "VELNAkel"));

} // namespace
} // namespace caldon::testing
