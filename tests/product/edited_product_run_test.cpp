// The sample product of each edition edited as a user does on the product page (a corner
// dragged, an element given another component, the layer's boundary changed), saved, the
// project opened again and calculated headless: the engine receives the edited product and the
// run reaches its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "calc/calc_driver.h"
#include "model/chart_shapes.h"
#include "model/component_choice.h"
#include "model/component_db.h"
#include "model/helpers.h"
#include "model/jar_filling.h"
#include "model/process_edit.h"
#include "model/product_commands.h"
#include "model/product_edit.h"
#include "model/program_settings.h"
#include "model/project_file.h"
#include "model/project_part.h"
#include "tests/calc/driver_fixtures.h"
#include "tests/product/copied_data.h"
#include "tests/product/product_fixture.h"

namespace caldon::testing {
namespace {

namespace fs = std::filesystem;

struct Edit {
  const char *edition;
  std::int16_t component; // a database component the sample product does not use
  // The layer's boundary type changed too (not in the jar editions, whose layer boundary holds
  // the headspace faces the jar model needs).
  bool boundary;
};

class EditedProductRunTest : public ::testing::TestWithParam<Edit>, protected CopiedData {};

TEST_P(EditedProductRunTest, TheEditsAreSavedReopenedAndCalculated) {
  const Edit edit = GetParam();
  int element = -1;
  PointRec moved;
  float volume = 0;
  {
    World world(edit.edition, 1);
    AppState &s = world.state;
    ASSERT_TRUE(Open(world));
    ASSERT_GT(s.Doc.ElementCount, 0);

    // Select the first element of the layer view and drag its first corner a quarter of the
    // way toward the face's middle (inside every far edge).
    BuildLayerShapes(s);
    ASSERT_GT(s.Mesh.LayerShapeCount, 0);
    element = s.Mesh.LayerShape[0].Element;
    s.Mesh.ActiveElementNr = static_cast<std::int16_t>(element);
    SelectLayerNodes(s, element);
    const float before = s.Mesh.EleVolume[static_cast<std::size_t>(element)];
    const ShapeRec &shape = s.Mesh.LayerShape[0];
    double cx = 0, cy = 0;
    for (int k = 0; k < 4; ++k) {
      cx += shape.X[static_cast<std::size_t>(k)] / 4.0;
      cy += shape.Y[static_cast<std::size_t>(k)] / 4.0;
    }
    NodeDragRec &h = s.Mesh.NodeDrag[0];
    const Point2Rec to{static_cast<std::int16_t>(std::lround(h.X + (cx - h.X) / 4)),
                       static_cast<std::int16_t>(std::lround(h.Y + (cy - h.Y) / 4))};
    ASSERT_TRUE(NodeMoveAllowed(h, to));
    const CornerRefRec own = h.Corners[0];
    h.X = to.X;
    h.Y = to.Y;
    MoveLayerNode(s, 0);
    moved = s.Doc.Element[static_cast<std::size_t>(own.Element)]
                .Corner[static_cast<std::size_t>(own.Corner)];
    volume = s.Mesh.EleVolume[static_cast<std::size_t>(element)];
    EXPECT_LT(volume, before) << "the face shrank";
    EXPECT_GT(volume, 0);

    // A component for the element and a boundary type for its layer, from the popups.
    ScriptedDialogs dialogs;
    EditValues values;
    dialogs.code = edit.component;
    ASSERT_TRUE(RunPopupCommand(s, dialogs, values, PopupCommand::EleComp, true));
    if (edit.boundary) {
      const std::optional<std::int16_t> last = LastBoundaryInScope(s, EditScope::Layer);
      ASSERT_TRUE(last);
      dialogs.code = *last == -2 ? -3 : -2;
      ASSERT_TRUE(RunPopupCommand(s, dialogs, values, PopupCommand::LayBorder, false));
    }
    EXPECT_TRUE(world.port.messages.empty()) << world.port.messages[0].text;

    world.port.answers = {MsgAnswer::Yes}; // replace the product file
    ASSERT_TRUE(SaveProduct(s));
    EXPECT_FALSE(s.Program.ProductChanged);
  }

  World world(edit.edition, 1);
  AppState &s = world.state;
  ASSERT_TRUE(Open(world));
  const ElementRec &e = s.Doc.Element[static_cast<std::size_t>(element)];
  EXPECT_EQ(e.Component, edit.component);
  EXPECT_TRUE(std::find(e.Corner.begin(), e.Corner.end(), moved) != e.Corner.end());
  EXPECT_FLOAT_EQ(s.Mesh.EleVolume[static_cast<std::size_t>(element)], volume);
  std::int16_t boundary = 0;
  for (const FaceRec &f : e.Face)
    if (f.Neighbour < 0) boundary = f.Neighbour;
  if (edit.boundary) {
    EXPECT_TRUE(boundary == -2 || boundary == -3);
  }

  s.Mesh.CrossSectionView = false;
  BuildAnimationShapes(s);
  BuildMapValues(s);
  {
    // What the engine receives: the element's new component and volume, the new boundary.
    FakeEngine fake;
    CalcDriver driver(s, kFakeEngine);
    ASSERT_TRUE(driver.Start());
    driver.Stop();
    const auto ele = fake.Calls("SET_ELE").at(0).args;
    const std::size_t n = static_cast<std::size_t>(ele[0]);
    EXPECT_EQ(ele[1 + 2 * n + static_cast<std::size_t>(element)], edit.component);
    EXPECT_NEAR(ele[1 + n + static_cast<std::size_t>(element)], volume, 1e-4);
    const auto con = fake.Calls("SET_CON").at(0).args;
    const std::size_t c = static_cast<std::size_t>(con[0]);
    if (edit.boundary) {
      EXPECT_GT(std::count(con.begin() + 1 + static_cast<std::ptrdiff_t>(c),
                           con.begin() + 1 + static_cast<std::ptrdiff_t>(2 * c), boundary),
                0);
    }
  }
  // The real engine calculates the edited product to the end of its process.
  world.port.Clear();
  CalcDriver driver(s);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  EXPECT_FALSE(driver.Running());
  EXPECT_TRUE(world.port.messages.empty())
      << (world.port.messages.empty() ? "" : world.port.messages[0].text);
  ASSERT_GT(s.Results.NrResults, 1);
  const auto last = static_cast<std::size_t>(s.Results.NrResults - 1);
  EXPECT_TRUE(std::isfinite(s.Results.ResTemp[last].Mean));
  EXPECT_NE(s.Results.ResTemp[last].Mean, s.Results.ResTemp[0].Mean);
}

INSTANTIATE_TEST_SUITE_P(Editions, EditedProductRunTest,
                         ::testing::Values(Edit{"KORkel", 12, true}, Edit{"KAVkel", 13, true},
                                           Edit{"MOPkel", 13, false}, Edit{"VELNAkel", 13, false},
                                           Edit{"KIMRAkel", 12, true}),
                         [](const ::testing::TestParamInfo<Edit> &edit) {
                           return std::string(edit.param.edition);
                         });

// In the jar editions the filling values set the begin temperatures, and what the colour map
// shows is what a run starts from: after the component chooser with a temperature typed in it,
// a process opened, a new process, a save and a reopen, and a project whose file holds a begin
// temperature the filling values do not give, which the open replaces and says so.
struct JarCase {
  const char *edition;
  int language; // 1 Dutch, 2 English
  friend void PrintTo(const JarCase &c, std::ostream *os) {
    *os << c.edition << " in language " << c.language;
  }
};

class JarStartTest : public ::testing::TestWithParam<JarCase>, protected CopiedData {
protected:
  // The chooser's OK with the row of `code` chosen and `typed` in its box.
  struct Chooser : ProductDialogs {
    AppState &s;
    std::int16_t code;
    std::int16_t typed;
    Chooser(AppState &state, std::int16_t c, std::int16_t t) : s(state), code(c), typed(t) {}
    bool ChooseComponent(EditValues &v) override {
      ComponentTable table;
      EXPECT_TRUE(ReadComponentTable(ComponentDatabasePath(s), table));
      for (const auto &row : table.rows) {
        const std::optional<ChosenComponent> c = ChosenComponentOf(row);
        if (!c || c->code != code) continue;
        AcceptChosenComponent(s, *c, typed);
        v.NewComponentCode = code;
        v.NewTemperature = typed;
        return true;
      }
      ADD_FAILURE() << "no row of code " << code;
      return false;
    }
  };

  // The begin temperature of each component code of the product.
  static std::map<int, float> Held(const AppState &s) {
    std::map<int, float> held;
    for (int i = 1; i <= s.Doc.NComponents; ++i) {
      const ComponentRec &c = s.Doc.Product.Component[static_cast<std::size_t>(i)];
      EXPECT_EQ(s.Doc.ComponentProps[static_cast<std::size_t>(i)].BEGINTEMP, c.BeginTemp);
      held[c.Code] = c.BeginTemp;
    }
    return held;
  }

  // The map as the calculation page builds it when it comes into view, against the first
  // output of a run of the real engine: every polygon shows its element's start.
  static void ExpectTheMapShowsTheStart(World &world) {
    AppState &s = world.state;
    if (s.Mesh.AnimationShapesOutdated) BuildAnimationShapes(s);
    BuildMapValues(s);
    std::vector<ShapeRec> shown(s.Mesh.AnimationShape.begin(),
                                s.Mesh.AnimationShape.begin() + s.Mesh.AnimationShapeCount);
    ASSERT_FALSE(shown.empty());
    CalcDriver driver(s);
    ASSERT_TRUE(driver.Start());
    driver.Stop();
    for (std::size_t i = 0; i < shown.size(); ++i)
      ASSERT_NEAR(s.Results.MapValue[i], shown[i].Value, 0.5) << "polygon " << i;
    EXPECT_TRUE(world.port.messages.empty()) << world.port.messages[0].text;
  }
};

TEST_P(JarStartTest, TheMapShowsWhatTheRunStartsFrom) {
  const JarCase jarCase = GetParam();
  constexpr std::int16_t kLeanBeef = 19;
  World world(jarCase.edition, jarCase.language);
  AppState &s = world.state;
  ASSERT_TRUE(Open(world));
  const float filling = s.Doc.VulTemp, jar = s.Doc.PotTemp;
  ASSERT_NE(filling, jar);
  const std::map<int, float> filled{{kJarComponentCode, jar}, {kLeanBeef, filling}};

  // Fill layer: lean beef, with 65 typed. The filling temperature is taken.
  Chooser chooser(s, kLeanBeef, 65);
  EditValues values;
  ASSERT_TRUE(RunPopupCommand(s, chooser, values, PopupCommand::VulLaag, true));
  EXPECT_EQ(Held(s), filled);
  ExpectTheMapShowsTheStart(world);

  // A process opened, and a new process from the default file or the template.
  const std::string proces = dir.path() + kProcesFolder + "/";
  int processes = 0;
  for (const std::string &name : {std::string("Steriliseren.prx"), std::string(kDefaultProcessName),
                                  std::string("SterilisatieSjabloon.psx")}) {
    SCOPED_TRACE(name);
    if (!fs::exists(proces + name)) continue;
    ++processes;
    ASSERT_TRUE(LoadProcessFile(s, proces + name));
    EXPECT_EQ(Held(s), filled);
    ExpectTheMapShowsTheStart(world);
  }

  EXPECT_EQ(processes, 3);

  // Saved and opened again.
  world.port.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  world.port.Clear();
  ASSERT_TRUE(Open(world));
  EXPECT_EQ(Held(s), filled);
  ExpectTheMapShowsTheStart(world);

  // A project file holding 65 for the beef, as a program that took a typed one saved it: the
  // open gives the beef the filling temperature and says so.
  std::string kel = TempDir::Read(s.Paths.ProjectFile);
  const std::size_t beef = kel.find("= 19,");
  ASSERT_NE(beef, std::string::npos);
  const std::size_t end = kel.find_first_of("\r\n", beef);
  const std::size_t last = kel.rfind(',', end);
  ASSERT_EQ(kel.substr(last + 1, end - last - 1), SingleToText(filling));
  kel.replace(last + 1, end - last - 1, "65");
  dir.Write(kDefaultProjectName, kel);
  World reopened(jarCase.edition, jarCase.language);
  UseCopiedData(reopened);
  ASSERT_TRUE(OpenProjectFile(reopened.state, dir.path() + kDefaultProjectName));
  ASSERT_EQ(reopened.port.messages.size(), 1u);
  const std::string said = reopened.port.messages[0].text;
  EXPECT_EQ(said.rfind(reopened.state.Program.Lang.Message[116], 0), 0u) << said;
  EXPECT_NE(said.find("(19): 65 -> " + SingleToText(filling) + " dgC"), std::string::npos) << said;
  reopened.port.Clear();
  EXPECT_EQ(Held(reopened.state), filled);
  ExpectTheMapShowsTheStart(reopened);
}

INSTANTIATE_TEST_SUITE_P(JarEditions, JarStartTest,
                         ::testing::Values(JarCase{"VELNAkel", 2}, JarCase{"MOPkel", 1}),
                         [](const ::testing::TestParamInfo<JarCase> &c) {
                           return std::string(c.param.edition);
                         });

} // namespace
} // namespace caldon::testing
