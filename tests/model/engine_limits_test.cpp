// The engine's limits as the program checks them before the engine is handed a model: the
// connection slots the engine would take, the faults named in the language's words, the fixed
// weight against the model's weight as the engine computes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/core_texts.h"
#include "model/derived_data.h"
#include "model/engine_limits.h"
#include "tests/model/file_fixture.h"

namespace caldon::testing {
namespace {

// Con builds one MeshConnection, narrowing element, neighbour and face to the struct's 16- and
// 8-bit fields and setting the fourth field to 1.0. A negative neighbour stands for an outer face
// of that boundary type, so its neighbour distance is forced to 0 whatever is passed.
MeshConnection Con(int element, int neighbour, float distElement, float distNeighbour = 0.5f,
                   int face = 0) {
  return {static_cast<std::int16_t>(element),
          static_cast<std::int16_t>(neighbour),
          static_cast<std::int8_t>(face),
          1.0f,
          distElement,
          neighbour < 0 ? 0.0f : distNeighbour};
}

// Counting rules: a pair of elements takes one slot however many of its sides send the face. Outer
// faces share a slot only when element, boundary type and depth agree, with depths within 2.5 %
// merged. In the moving case 0.52 is 4 % from 0.5, yet it joins because merging 0.51 has moved the
// slot's depth. Type -2 faces take no slot at all.
TEST(EngineLimits, ConnectionSlotsAreCountedAsTheEngineMergesFaces) {
  struct Case {
    const char *what;
    std::vector<MeshConnection> connections;
    int slots;
  } cases[] = {
      {"a face between two elements, sent from both sides", {Con(0, 1, .5f), Con(1, 0, .5f)}, 1},
      {"two pairs", {Con(0, 1, .5f), Con(1, 2, .5f), Con(2, 1, .5f)}, 2},
      {"faces of one element, type and depth", {Con(0, -1, .5f), Con(0, -1, .5f)}, 1},
      {"depths within 2.5 %", {Con(0, -1, .5f), Con(0, -1, .51f)}, 1},
      {"depths 4 % apart", {Con(0, -1, .5f), Con(0, -1, .52f)}, 2},
      {"a merged face moves its slot's depth",
       {Con(0, -1, .5f), Con(0, -1, .51f), Con(0, -1, .52f)},
       1},
      {"another boundary type", {Con(0, -1, .5f), Con(0, -3, .5f)}, 2},
      {"another element", {Con(0, -1, .5f), Con(1, -1, .5f)}, 2},
      {"a face of type -2 takes none", {Con(0, -2, .5f), Con(1, -2, .5f)}, 0},
  };
  for (const auto &c : cases) EXPECT_EQ(EngineConnectionSlots(c.connections), c.slots) << c.what;
}

// Language 2 replaces the Dutch texts that FileFixture reads, so the expected faults below are the
// English ones.
struct LimitsTest : FileFixture {
  void SetUp() override {
    FileFixture::SetUp();
    s.Program.Language = 2;
    ASSERT_TRUE(ReadLanguageFile(s));
  }
};

TEST_F(LimitsTest, EachConnectionFaultNamesTheElementTheFaceAndTheLimit) {
  std::vector<MeshConnection> many;
  // kEngineConnectionSlots + 1 distinct pairs (0-1, 1-2, ...) take one slot each, one more than
  // the engine holds. The expected text, 3501 needed and 3500 taken, ties the constant to 3500.
  for (int i = 0; i <= kEngineConnectionSlots; ++i) many.push_back(Con(i, i + 1, .5f));
  struct Case {
    const char *what;
    std::vector<MeshConnection> connections;
    // An empty told means no fault. In "all taken" a distance of exactly 100 cm passes, while 0
    // and 100.25 fail. Faces are named V followed by their face number.
    std::string told;
  } cases[] = {
      {"all taken", {Con(0, 1, .5f, .5f, 1), Con(1, -1, 100.0f, 0, 4)}, ""},
      {"the element's centre on its face",
       {Con(0, 1, .5f), Con(3, -1, 0.0f, 0, 2)},
       "Element 3, face V2: the centre of the element lies on this face (distance 0 cm); the "
       "distance must be above 0 cm."},
      {"the neighbour's centre on the face",
       {Con(4, 5, .5f, 0.0f, 1)},
       "Element 4, face V1: the centre of its neighbour, element 5, lies on this face (distance 0 "
       "cm); the distance must be above 0 cm."},
      {"the element's centre beyond 1 m",
       {Con(6, -1, 100.25f, 0, 5)},
       "Element 6, face V5: the distance from the centre of the element to this face is 100.25 "
       "cm; at most 100 cm is taken."},
      {"the neighbour's centre beyond 1 m",
       {Con(6, 7, .5f, 150.0f, 4)},
       "Element 6, face V4: the distance from the centre of its neighbour, element 7, to this "
       "face is 150 cm; at most 100 cm is taken."},
      {"an element its own neighbour",
       {Con(8, 8, .5f, .5f, 3)},
       "Element 8, face V3: the face names the element itself as its neighbour."},
      {"more slots than the engine holds", many,
       "The product needs 3501 connections (one per pair of neighbouring elements and one per "
       "element, boundary type and depth of its outer faces); at most 3500 are taken."},
  };
  // The extra call passes 1 as the first element number, so each number in the text is one higher:
  // element 4 and neighbour 5 are reported as 5 and 6.
  for (const auto &c : cases) EXPECT_EQ(ConnectionsRunFault(s, c.connections), c.told) << c.what;
  // A file that numbers its elements from 1.
  EXPECT_EQ(ConnectionsRunFault(s, {Con(4, 5, .5f, 0.0f, 1)}, 1),
            "Element 5, face V1: the centre of its neighbour, element 6, lies on this face "
            "(distance 0 cm); the distance must be above 0 cm.");
}

// The model weighs 0.1 kg, so the range is 100 g / 15 ≈ 6.67 g up to 100 g × 15 = 1500 g. The
// bounds pass (1500, and 6.7 above 6.67); 6.6, 0 and 1500.5 fail. A negative stored value is a
// factor (-1 is 100 %) and is never refused.
TEST_F(LimitsTest, AFixedWeightIsHeldToTheShareAndMultipleOfTheModelsWeight) {
  const double model = 0.1; // kg
  const std::string range = " g is outside what the calculation takes for this product: 6.67 to "
                            "1500 g (about 1/15 to 15 times its mass of 100 g).";
  struct Case {
    float stored;
    std::string told;
  } cases[] = {
      {-1.0f, ""},  // a factor of 100 %
      {-0.1f, ""},  // and of 10 %: the engine holds a factor to no range
      {100.0f, ""}, // the model's own weight
      {1500.0f, ""},
      {1500.5f, "The fixed product weight of 1500.5" + range},
      {6.7f, ""},
      {6.6f, "The fixed product weight of 6.6" + range},
      {0.0f, "The fixed product weight of 0" + range},
  };
  for (const auto &c : cases) EXPECT_EQ(FixedWeightFault(s, c.stored, model), c.told) << c.stored;
  // Rereading with language 1 gives the Dutch text, where both the stored 0,5 and the bound 6,67
  // use the decimal comma.
  s.Program.Language = 1;
  ASSERT_TRUE(ReadLanguageFile(s));
  EXPECT_EQ(FixedWeightFault(s, 0.5f, model),
            "Het vaste productgewicht van 0,5 g ligt buiten wat de berekening voor dit product "
            "aanneemt: 6,67 tot 1500 g (ongeveer 1/15 tot 15 maal de massa van 100 g).");
}

// The model's weight as the engine computes it is the product's mass: dry matter times one plus
// the water, whether the water is liquid or ice.
TEST_F(LimitsTest, TheModelsWeightIsTheProductsMass) {
  // A 2 × 2 × 1 grid of four equal elements of component 10. The model weight is scaled by 1000
  // before it is compared with TotalMass.
  BuildGrid(s, 2, 2, 1, 100, 10);
  s.Doc.NComponents = 1;
  s.Doc.Product.Component[1].Code = 10;
  ASSERT_TRUE(GetComponent(s, 10, 1));
  // One begin temperature above and one below freezing: liquid or frozen water must give the same
  // mass. CalcElementVolumes is rerun for each, as TotalMass is derived there.
  for (float begin : {20.0f, -20.0f}) {
    s.Doc.ComponentProps[1].BEGINTEMP = begin;
    CalcElementVolumes(s);
    ASSERT_GT(s.Mesh.TotalMass, 0.0f);
    EXPECT_NEAR(EngineModelWeight(s, s.Mesh.EleVolume) * 1000.0, s.Mesh.TotalMass,
                1e-5 * s.Mesh.TotalMass)
        << begin;
  }
  // An element of no component of the product adds nothing.
  s.Doc.Element[0].Component = 99;
  // Component 99 belongs to no row of the product, so one of four equal elements drops out: 0.75
  // of a TotalMass that is not recomputed.
  EXPECT_NEAR(EngineModelWeight(s, s.Mesh.EleVolume) * 1000.0, s.Mesh.TotalMass * 0.75,
              1e-5 * s.Mesh.TotalMass);
}

// Trailing zeros are dropped (100, not 100.00). Language 1 gives the comma. FillIn replaces each
// %n by its value, repeats included, and leaves a %3 with no value as it stands.
TEST_F(LimitsTest, ValuesAreNamedInTheLanguagesDecimalMark) {
  EXPECT_EQ(LimitValueText(s, 100, 2), "100");
  EXPECT_EQ(LimitValueText(s, 100.5, 2), "100.5");
  EXPECT_EQ(LimitValueText(s, 0.0005, 6), "0.0005");
  s.Program.Language = 1;
  EXPECT_EQ(LimitValueText(s, 0.0005, 6), "0,0005");
  EXPECT_EQ(FillIn("%1 / %2, %3 %1", {"a", "b"}), "a / b, %3 a");
}

} // namespace
} // namespace caldon::testing
