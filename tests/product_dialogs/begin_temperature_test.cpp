// The begin temperatures of the product's components: the user sets one in the component
// chooser, in the jar filling dialog or as a component's BEGINTEMP in the database editor, and
// nothing else changes one. A rebuild of the component table, after a component change of an
// element, a layer or the whole product, keeps those the product holds.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "model/chart_shapes.h"
#include "model/component_choice.h"
#include "model/component_db.h"
#include "model/component_db_edits.h"
#include "model/jar_filling.h"
#include "model/product_edit.h"
#include "tests/product_dialogs/dialog_fixture.h"

namespace caldon::testing {
namespace {

using Temperatures = std::map<int, float>; // component code: begin temperature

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

// The begin temperatures of the product's components, after checking that each cache row,
// which the engine is given, carries the same.
Temperatures Held(const AppState &s) {
  Temperatures held;
  for (int i = 1; i <= s.Doc.NComponents; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const ComponentRec &c = s.Doc.Product.Component[k];
    EXPECT_EQ(s.Doc.ComponentProps[k].Code, c.Code);
    EXPECT_EQ(s.Doc.ComponentProps[k].BEGINTEMP, c.BeginTemp) << c.Code;
    held[c.Code] = c.BeginTemp;
  }
  return held;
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
  // A begin temperature as a product file brings it: in the table and in the cache row.
  void Give(int code, float t) {
    for (int i = 1; i <= s.Doc.NComponents; ++i)
      if (s.Doc.Product.Component[static_cast<std::size_t>(i)].Code == code) {
        s.Doc.Product.Component[static_cast<std::size_t>(i)].BeginTemp = t;
        s.Doc.ComponentProps[static_cast<std::size_t>(i)].BEGINTEMP = t;
      }
  }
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
    EXPECT_EQ(Held(s), c.after);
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
  EXPECT_EQ(Held(s).at(extra), -30);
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
    EXPECT_EQ(Held(s), c.after);
    // The other columns are the database's.
    EXPECT_FLOAT_EQ(s.Doc.ComponentProps[1].WRMGELDRST,
                    static_cast<float>(ComponentNumber(copy.path, kBeef, "WRMGELDRST")));
  }
}

// The jar filling dialog's temperatures are the user's as well: a later component change of a
// layer keeps them.
TEST(JarBeginTemperatureTest, TheFillingTemperaturesOutliveAComponentChange) {
  DialogWorld world{"MOPkel", 1};
  AppState &s = world.state;
  ComponentTable table;
  ASSERT_TRUE(ReadComponentTable(ComponentDatabasePath(s), table));
  LayeredMesh m;
  m.layers = 3;
  m.component = 12; // tomato sauce
  BuildLayeredMesh(s, m);
  s.Doc.Element[4].Component = s.Doc.Element[5].Component = kJarComponentCode;
  Wijzig_ComponentArray(s);
  s.Mesh.CrossSectionView = true;
  BuildLayerShapes(s);
  BuildAnimationShapes(s); // the colour map as the calculation page built it
  FillingValues filling = FillingValuesOf(s.Doc);
  filling[0] = 85; // the filling
  filling[1] = 60; // the jar
  ApplyFilling(s, filling);
  // The map shows the filling's new temperatures once it is built anew, as it is before it is
  // seen again.
  ASSERT_TRUE(s.Mesh.AnimationShapesOutdated);
  BuildAnimationShapes(s);
  ASSERT_GT(s.Mesh.AnimationShapeCount, 0);
  for (int i = 0; i < s.Mesh.AnimationShapeCount; ++i) {
    const ShapeRec &shape = s.Mesh.AnimationShape[static_cast<std::size_t>(i)];
    EXPECT_TRUE(shape.Value == 85 || shape.Value == 60) << i << ": " << shape.Value;
  }
  s.Doc.Product.ActiveLayerNr = 2;
  s.Mesh.ActiveElementNr = 2;
  Chooser chooser(s, table);
  chooser.code = 13; // green beans, 20 degC in the database
  EditValues values;
  ASSERT_TRUE(RunPopupCommand(s, chooser, values, PopupCommand::VulLaag, true));
  ASSERT_EQ(s.Doc.NComponents, 3);
  EXPECT_EQ(Held(s), (Temperatures{{kJarComponentCode, 60}, {12, 85}, {13, 20}}));
}

} // namespace
} // namespace caldon::testing
