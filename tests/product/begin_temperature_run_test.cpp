// Every way a component's begin temperature comes in, on the edition's default project, followed
// to the first row of a run of the real engine: the chooser, a component new to the product, a
// rebuild of the component table, the database editor, the filling dialog, a process read, a
// project open, a product open and both imports. In the jar editions the filling values set every
// begin temperature, whatever the way in brings, and a read whose value they replaced says so;
// in Korkel the way in's own value is taken. The component table, the cache row the engine is
// given, the colour map, the filling values and row 0 agree after each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_driver.h"
#include "calc/engine_messages.h"
#include "model/begin_temps.h"
#include "model/chart_shapes.h"
#include "model/component_choice.h"
#include "model/component_db.h"
#include "model/component_db_edits.h"
#include "model/edition.h"
#include "model/element_sheet.h"
#include "model/helpers.h"
#include "model/jar_filling.h"
#include "model/keyed_file.h"
#include "model/process_edit.h"
#include "model/product_commands.h"
#include "model/product_edit.h"
#include "model/product_file.h"
#include "model/product_import.h"
#include "model/project_file.h"
#include "tests/calc/driver_fixtures.h"
#include "tests/product/copied_data.h"
#include "tests/support/held_begin_temps.h"

namespace caldon::testing {
namespace {

namespace fs = std::filesystem;

// Codes of the default products and their databases: the contents (Korkel's lean beef at 35,
// the jars' tomato sauce at the filling temperature 70 in a jar of 50) and a code new to the
// product (lean pork in Korkel, green beans in the jar databases), 7 and 20 degC there.
constexpr int kNewCode = 13;
constexpr int kJar = kJarComponentCode;

// What a way in works on: the world with the default project open in a copy of the data tree.
struct Opened {
  World &world;
  AppState &s;
  const TempDir &data; // the copy of the data tree
  std::string dir;     // its path, with its final separator
  int contents = 0;    // the product's contents code
  int element = 0;     // the first element of the contents

  // The component chooser's OK on the row of `code`, with `typed` in its box.
  struct Chooser : ProductDialogs {
    AppState &s;
    int code;
    std::optional<std::int16_t> typed;
    Chooser(AppState &state, int c, std::optional<std::int16_t> t) : s(state), code(c), typed(t) {}
    bool ChooseComponent(EditValues &v) override {
      ComponentTable table;
      EXPECT_TRUE(ReadComponentTable(ComponentDatabasePath(s), table));
      for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        const std::optional<ChooserChoice> choice = ChooserChoiceOf(s.Doc, table, r, typed);
        if (!choice || choice->component.code != code) continue;
        AcceptChosenComponent(s, choice->component, choice->temperature);
        v.NewComponentCode = choice->component.code;
        v.NewTemperature = choice->temperature;
        return true;
      }
      ADD_FAILURE() << "no row of code " << code;
      return false;
    }
  };
  void Choose(int code, std::optional<std::int16_t> typed) {
    Chooser chooser(s, code, typed);
    EditValues values;
    s.Mesh.ActiveElementNr = static_cast<std::int16_t>(element);
    // OK that leaves the product as it was (the jar's filling value again) changes nothing.
    RunPopupCommand(s, chooser, values, PopupCommand::EleComp, true);
  }

  // A keyed file's text with the contents' begin temperature (the last value of its component
  // line) set to `t`, as an older program or a user's editor leaves it.
  std::string WithContentsAt(std::string text, float t) const {
    const std::string code = "= " + std::to_string(contents) + ",";
    std::size_t at = 0;
    while ((at = text.find("\nComponent", at)) != std::string::npos) {
      ++at;
      const std::size_t end = text.find_first_of("\r\n", at);
      if (text.compare(text.find('=', at), code.size(), code) != 0) continue;
      const std::size_t last = text.rfind(',', end);
      return text.replace(last + 1, end - last - 1, SingleToText(t));
    }
    ADD_FAILURE() << "no component line of code " << contents;
    return text;
  }
  // A copy of the project's product file holding `t` for the contents; its path.
  std::string ProductFileWith(float t) const {
    return data.Write(
        "Product/Kopie.pdx",
        WithContentsAt(TempDir::Read(dir + "Product/" + s.Doc.Project.ProductName), t));
  }
  // The product as a binary import (element file and header) with the contents' begin
  // temperature set to `t`; the element file's path.
  std::string BinaryFileWith(float t) {
    std::string elements;
    for (int e = 0; e < s.Doc.ElementCount; ++e)
      elements += EncodeBinaryElement(s.Doc.Element[static_cast<std::size_t>(e)]);
    ProductRec header = s.Doc.Product;
    for (ComponentRec &c : header.Component)
      if (c.Code == contents) c.BeginTemp = t;
    data.Write("Product/Binair.pro", EncodeBinaryHeader(header));
    return data.Write("Product/Binair.ele", elements);
  }
};

struct WayIn {
  const char *name;
  std::function<void(Opened &)> go;
  Temperatures korkel; // Korkel's begin temperatures after it
  Temperatures jar;    // the jar editions'
  // The lines of the jar editions' word that the filling values replaced what came in (after
  // Message(116)); none: nothing is said. Korkel says nothing.
  std::vector<std::string> jarSaid;
};

const WayIn kWaysIn[] = {
    {"the chooser on the element's own component, 45 typed",
     [](Opened &o) { o.Choose(o.contents, 45); },
     {{10, 45}},
     {{kJar, 50}, {12, 70}},
     {}},
    {"the chooser on a component new to the product, 45 typed",
     [](Opened &o) { o.Choose(kNewCode, 45); },
     {{10, 35}, {kNewCode, 45}},
     {{kJar, 50}, {12, 70}, {kNewCode, 70}},
     {}},
    {"the chooser on a component new to the product, nothing typed",
     [](Opened &o) { o.Choose(kNewCode, std::nullopt); },
     {{10, 35}, {kNewCode, 7}},
     {{kJar, 50}, {12, 70}, {kNewCode, 70}},
     {}},
    {"the element sheet's component: the table rebuilt with a new code",
     [](Opened &o) {
       EXPECT_EQ(ChangeElementComponent(o.s, o.element, o.contents, kNewCode, std::nullopt),
                 SheetComponentChange::Changed);
     },
     {{10, 35}, {kNewCode, 7}},
     {{kJar, 50}, {12, 70}, {kNewCode, 70}},
     {}},
    {"the database editor: the contents' BEGINTEMP changed",
     [](Opened &o) {
       const std::string path = ComponentDatabasePath(o.s);
       ComponentTable table;
       ASSERT_TRUE(ReadComponentTable(path, table));
       ComponentEditSession session(table);
       for (std::size_t r = 0; r < table.rows.size(); ++r)
         if (CellNumber(table.rows[r], 0) == o.contents)
           session.Set(r, 19, DbValue{DbValue::Kind::Real, 0, 12.5, ""});
       o.world.port.onShowComponentEditor = [&] {
         EXPECT_TRUE(CommitComponentEdits(o.s, path, session));
       };
       EditComponentDatabase(o.s);
       o.world.port.onShowComponentEditor = nullptr;
     },
     {{10, 12.5f}},
     {{kJar, 50}, {12, 70}},
     {}},
    {"the filling dialog: 80 and 60",
     [](Opened &o) {
       FillingValues filling = FillingValuesOf(o.s.Doc);
       filling[0] = 80;
       filling[1] = 60;
       ApplyFilling(o.s, filling);
     },
     {{10, 35}},
     {{kJar, 60}, {12, 80}},
     {}},
    {"a process opened",
     [](Opened &o) {
       EXPECT_TRUE(LoadProcessFile(o.s, o.dir + "Proces/" + o.s.Doc.Project.ProcesName));
     },
     {{10, 35}},
     {{kJar, 50}, {12, 70}},
     {}},
    {"a project opened whose file holds 60 for the contents",
     [](Opened &o) {
       const std::string kel = o.data.Write(
           kDefaultProjectName, o.WithContentsAt(TempDir::Read(o.s.Paths.ProjectFile), 60));
       EXPECT_TRUE(OpenProjectFile(o.s, kel));
     },
     {{10, 60}},
     {{kJar, 50}, {12, 70}},
     {"(12): 60 -> 70 dgC"}},
    {"a product opened whose file holds 60 for the contents",
     [](Opened &o) {
       o.world.port.fileAnswers = {o.ProductFileWith(60)};
       EXPECT_TRUE(OpenProduct(o.s));
     },
     {{10, 60}},
     {{kJar, 50}, {12, 70}},
     {"(12): 60 -> 70 dgC"}},
    {"a binary product imported whose header holds 60 for the contents",
     [](Opened &o) {
       o.world.port.fileAnswers = {o.BinaryFileWith(60)};
       EXPECT_TRUE(OpenProduct(o.s));
     },
     {{10, 60}},
     {{kJar, 50}, {12, 70}},
     {"(12): 60 -> 70 dgC"}},
    {"the shipped ASCII base product imported, its database's begin temperatures",
     [](Opened &o) {
       const std::string name =
           EditionOf(o.s.Program.Edition).hasJarProcess ? "Pot.asc" : "Blok.asc";
       o.world.port.fileAnswers = {o.dir + "Product/" + name};
       EXPECT_TRUE(Newproduct(o.s));
     },
     {{10, 7}},
     {{kJar, 50}, {12, 70}},
     {"(69): 20 -> 50 dgC", "(12): 20 -> 70 dgC"}},
};

// A data tree of its own for each way in.
struct FreshData : CopiedData {
  using CopiedData::dir;
  using CopiedData::Open;
};

class BeginTemperatureRunTest : public ::testing::TestWithParam<const char *> {};

TEST_P(BeginTemperatureRunTest, EveryWayInReachesRowZeroOfTheRun) {
  for (const WayIn &way : kWaysIn) {
    SCOPED_TRACE(way.name);
    World world(GetParam(), 1);
    AppState &s = world.state;
    FreshData data;
    ASSERT_TRUE(data.Open(world));
    const bool jar = EditionOf(s.Program.Edition).hasJarProcess;
    Opened o{world, s, data.dir, data.dir.path(), jar ? 12 : 10, 0};
    while (s.Doc.Element[static_cast<std::size_t>(o.element)].Component != o.contents) ++o.element;
    way.go(o);
    const Temperatures &expected = jar ? way.jar : way.korkel;

    // What was said.
    std::vector<std::string> said;
    for (const RecordedMessage &m : world.port.messages)
      if (m.buttons == MsgButtons::Ok) said.push_back(m.text);
    if (!jar || way.jarSaid.empty()) {
      EXPECT_TRUE(said.empty()) << said[0];
    } else {
      EXPECT_EQ(said.size(), 1u);
      said.resize(1);
      std::string lines = s.Program.Lang.Message[116];
      for (const std::string &line : way.jarSaid) {
        const int code = std::stoi(line.substr(1));
        std::string name;
        for (const ComponentRec &c : s.Doc.Product.Component)
          if (c.Code == code) name = c.ShortName.Trimmed();
        lines += "\r\n" + name + " " + line;
      }
      EXPECT_EQ(said[0], lines);
    }
    world.port.Clear();

    // The component table and the cache; in a jar the filling values, which the filling
    // dialog and the report's filling block show.
    const Temperatures held = HeldBeginTemps(s);
    EXPECT_EQ(held, expected);
    if (held != expected) continue;
    if (jar) {
      for (const auto &[code, t] : expected)
        EXPECT_EQ(t, code == kJar ? s.Doc.PotTemp : s.Doc.VulTemp) << code;
    }

    // The colour map, built as the calculation page builds it.
    BuildAnimationShapes(s);
    ASSERT_GT(s.Mesh.AnimationShapeCount, 0);
    for (int i = 0; i < s.Mesh.AnimationShapeCount; ++i) {
      const ShapeRec &shape = s.Mesh.AnimationShape[static_cast<std::size_t>(i)];
      const int code = s.Doc.Element[static_cast<std::size_t>(shape.Element)].Component;
      EXPECT_EQ(shape.Value, RoundToInt16(expected.at(code))) << "polygon " << i;
    }

    // Row 0 of a run of the real engine: every element at its component's begin temperature;
    // the row's temperatures are those of the product (in a jar, of its contents).
    BuildMapValues(s);
    CalcDriver driver(s);
    const bool started = driver.Start();
    driver.Stop();
    EXPECT_TRUE(started);
    if (!started) continue;
    EXPECT_TRUE(world.port.messages.empty()) << world.port.messages[0].text;
    float lowest = 1e9f, highest = -1e9f;
    for (int e = 0; e < s.Doc.ElementCount; ++e) {
      const float t = expected.at(s.Doc.Element[static_cast<std::size_t>(e)].Component);
      float engine = 0;
      ASSERT_EQ(driver.Engine().GetElementTemp(static_cast<std::int16_t>(e), engine), kEngineOk);
      EXPECT_NEAR(engine, t, 1e-3) << "element " << e;
      if (jar && s.Doc.Element[static_cast<std::size_t>(e)].Component == kJar) continue;
      lowest = std::min(lowest, t);
      highest = std::max(highest, t);
    }
    ASSERT_GE(s.Results.NrResults, 1);
    EXPECT_NEAR(s.Results.ResTemp[0].Min, lowest, 1e-3);
    EXPECT_NEAR(s.Results.ResTemp[0].Max, highest, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, BeginTemperatureRunTest,
                         ::testing::Values("MOPkel", "VELNAkel", "KORkel"),
                         [](const ::testing::TestParamInfo<const char *> &edition) {
                           return std::string(edition.param);
                         });

} // namespace
} // namespace caldon::testing
