// After a run, a product put in place of the run's (a product opened, a base product imported)
// shows its own start on the colour map: when the calculation page fills itself with the new
// product, the run's results no longer count as final, so the driver puts none of the engine's
// values over the map, and the map shows the begin temperatures of the new product.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/calc_driver.h"
#include "model/chart_shapes.h"
#include "model/derived_data.h"
#include "model/helpers.h"
#include "model/product_commands.h"
#include "model/project_file.h"
#include "tests/calc/driver_fixtures.h"
#include "tests/product/copied_data.h"
#include "tests/product/product_fixture.h"

namespace caldon::testing {
namespace {

struct Replacement {
  const char *edition;
  const char *what;
  // Puts the product in place through the product commands, the file dialog answered with the
  // file it returns (made in the copied data folder `dir`).
  std::function<std::string(const TempDir &dir)> file;
  bool base;        // a base product (the new-product command), else the open command
  float everywhere; // the begin temperature of every element, when the file sets one
};

// Every component line of a keyed product file begins at `t`.
std::string EveryComponentAt(std::string text, float t) {
  std::size_t at = 0;
  while ((at = text.find("\nComponent", at)) != std::string::npos) {
    ++at;
    const std::size_t end = text.find_first_of("\r\n", at);
    const std::size_t last = text.rfind(',', end);
    text.replace(last + 1, end - last - 1, SingleToText(t));
  }
  return text;
}

const Replacement kReplacements[] = {
    {"KAVkel", "a copy of Brood.pdx whose components begin at 90",
     [](const TempDir &dir) {
       return dir.Write("Product/Brood 90.pdx",
                        EveryComponentAt(TempDir::Read(dir.File("Product/Brood.pdx")), 90));
     },
     false, 90},
    {"KAVkel", "the base product Blok.asc",
     [](const TempDir &dir) { return dir.File("Product/Blok.asc"); }, true, 0},
    {"KORkel", "the base product Blok.asc",
     [](const TempDir &dir) { return dir.File("Product/Blok.asc"); }, true, 0},
    {"MOPkel", "Pot 370 ml.pdx",
     [](const TempDir &dir) { return dir.File("Product/Pot 370 ml.pdx"); }, false, 0},
};

class MapAfterRunTest : public ::testing::TestWithParam<Replacement>, protected CopiedData {};

TEST_P(MapAfterRunTest, TheMapShowsTheNewProductsStart) {
  const Replacement &r = GetParam();
  World world(r.edition, 1);
  AppState &s = world.state;
  ProductWindows windows; // plays the calculation page's fill where the product is shown
  windows.AttachTo(s);
  UseCopiedData(world);
  ASSERT_TRUE(OpenProjectFile(s, s.Paths.ProjectFile));

  CalcDriver driver(s);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  ASSERT_TRUE(s.Program.ResultsFinal);
  const std::vector<float> ended = s.Results.MapValue;

  // The calculation page's fill: the map built anew with its start values, then the last state
  // of a finished or paused run over them.
  std::vector<float> start, shown;
  bool lastState = false;
  windows.onElsewhere = [&] {
    BuildAnimationShapes(s);
    BuildMapValues(s);
    start = s.Results.MapValue;
    lastState = driver.ShowLastState();
    shown = s.Results.MapValue;
  };
  windows.Clear();
  windows.fileAnswers = {r.file(dir)};
  ASSERT_TRUE(r.base ? Newproduct(s) : OpenProduct(s));
  ASSERT_EQ(windows.Count("ShowProductElsewhere"), 1);

  EXPECT_FALSE(lastState);
  EXPECT_EQ(shown, start);
  EXPECT_NE(shown, ended);
  // Each polygon shows its element's begin temperature.
  ASSERT_GT(s.Mesh.AnimationShapeCount, 0);
  for (int i = 0; i < s.Mesh.AnimationShapeCount; ++i) {
    const ShapeRec &shape = s.Mesh.AnimationShape[static_cast<std::size_t>(i)];
    const float begin =
        ComponentStartTemp(s.Doc, s.Doc.Element[static_cast<std::size_t>(shape.Element)].Component);
    EXPECT_EQ(shown[static_cast<std::size_t>(i)], RoundToInt16(begin)) << "polygon " << i;
    if (r.everywhere != 0) {
      EXPECT_EQ(begin, r.everywhere) << "polygon " << i;
    }
  }
  EXPECT_FALSE(s.Program.ResultsFinal);
  EXPECT_FALSE(s.Program.CalcPaused);
}

INSTANTIATE_TEST_SUITE_P(Products, MapAfterRunTest, ::testing::ValuesIn(kReplacements),
                         [](const ::testing::TestParamInfo<Replacement> &r) {
                           std::string name = std::string(r.param.edition) + "_" +
                                              (r.param.base ? "base" : "open") +
                                              std::to_string(r.index);
                           return name;
                         });

} // namespace
} // namespace caldon::testing
