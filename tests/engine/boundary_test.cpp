// Boundary exchange: convection coefficients, evaporation by boundary type,
// hygroscopic surfaces and condensate films.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/models.h"

namespace caldon::test {
namespace {

struct Air {
  float temperature = 20, humidity = 50, velocity = 0, alpha = 0;
};
Air g_air;
int16_t airSurroundings() {
  int16_t st = set(ENG(SET_TAM), g_air.temperature);
  if (st == 1) st = set(ENG(SET_BHT), g_air.temperature);
  if (st == 1) st = set(ENG(SET_RAM), g_air.humidity);
  if (st == 1) st = set(ENG(SET_VAM), g_air.velocity);
  if (st == 1) st = set(ENG(SET_WAT), g_air.alpha);
  if (st == 1) st = set(ENG(SET_VFA), 0);
  return st;
}

// One element of 1 cm3 with a single face of the given type.
ModelData faceModel(const ComponentData& c, int16_t type,
                    const std::string& tag = "KORKEL 3.20 ZQR") {
  ModelData m;
  m.tag = tag;
  m.components.push_back(c);
  m.addElement(1, 1.0f, c.code);
  m.connections.push_back({1, type, 1.0f, 0.5f, 0.0f});
  return m;
}

float meanAlpha() {
  float alpha = 0, ts = 0, ta = 0, wall = 0;
  int16_t element = 0;
  ENG(GET_ALF)(&alpha, &ts, &ta, &wall, &element);
  return alpha;
}

TEST(Convection, CoefficientFromFixedValuesOrStillAir) {
  struct Case {
    const char* what;
    float alpha_fix, roughness;
    float slot_alpha; // 0: none
    double expected;
  } cases[] = {{"fixed for all faces", 15, 0.001f, 0, 15},
               {"fixed for the slot", 0, 0.001f, 25, 25},
               {"all-face value wins over the slot", 15, 0.001f, 25, 25},
               {"still air, roughness 0.001", 0, 0.001f, 0, 5.274},
               {"still air, roughness 0", 0, 0.0f, 0, 4.57 + 0.64 * 1.078 * 1.1}};
  for (const Case& c : cases) {
    ComponentData comp;
    comp.roughness = c.roughness;
    ModelData m = faceModel(comp, -1);
    g_air = Air{};
    g_air.alpha = c.alpha_fix;
    ASSERT_EQ(prepare(m, airSurroundings), 1);
    if (c.slot_alpha > 0) {
      int16_t slot = 1;
      float a = c.slot_alpha;
      ASSERT_EQ(ENG(SET_WAS)(&a, &slot), 1); // also switches the all-face value off
    }
    ASSERT_EQ(advance(0, 1), 1);
    ASSERT_EQ(advance(1, 1), 1);
    EXPECT_NEAR(meanAlpha(), c.expected, 1e-4) << c.what;
  }
}

// A wet element (free water above the critical content) in dry warm air.
ComponentData wetComponent() {
  ComponentData c;
  c.water = 2.0f;
  c.critical_water = 0.5f;
  c.vapour_resistance = 5;
  c.porosity = 0.5f;
  c.start_temp = 30;
  return c;
}

double waterGiven(const ModelData& model) {
  ModelData m = model;
  g_air = Air{30, 20, 1, 0};
  EXPECT_EQ(prepare(m, airSurroundings), 1);
  EXPECT_EQ(advance(0, 5), 1);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(advance(60, 5), 1);
  float dev = 0, lost = 0, exchanged = 0, standing = 0;
  ENG(GET_MAW)(&dev, &lost, &exchanged, &standing);
  EXPECT_NEAR(lost, exchanged, 1e-3 * std::max(1.0f, exchanged));
  return exchanged;
}

TEST(Evaporation, DependsOnTheBoundaryType) {
  const double air = waterGiven(faceModel(wetComponent(), -1));
  EXPECT_GT(air, 0.0);
  EXPECT_EQ(waterGiven(faceModel(wetComponent(), -5)), 0.0);
  // A tenth of the coefficient (the surface stays warmer, so somewhat more than a tenth).
  const double tenth = waterGiven(faceModel(wetComponent(), -6));
  EXPECT_GT(tenth, 0.1 * air);
  EXPECT_LT(tenth, 0.2 * air);
  EXPECT_GT(waterGiven(faceModel(wetComponent(), -7)), 0.0);
  EXPECT_EQ(waterGiven(faceModel(wetComponent(), -8)), 0.0);
  EXPECT_EQ(waterGiven(faceModel(wetComponent(), -9)), 0.0);
  // Type -10 evaporates only under the tag that switches its factors on.
  EXPECT_EQ(waterGiven(faceModel(wetComponent(), -10)), 0.0);
  EXPECT_GT(waterGiven(faceModel(wetComponent(), -10, "KORKEL 2.4 KPZ   ")), 0.0);
  // A vapour-tight material keeps its water.
  ComponentData tight = wetComponent();
  tight.vapour_resistance = 2000;
  EXPECT_EQ(waterGiven(faceModel(tight, -1)), 0.0);
  EXPECT_FLOAT_EQ(liquid(1), 2.0f);
}

TEST(HygroscopicSurface, DriesInDryAirAndTakesCondensateInHumidAir) {
  // Water below the critical content: the surface activity balances the inside.
  ComponentData c;
  c.water = 0.05f;
  c.critical_water = 0.5f;
  c.vapour_resistance = 5;
  c.porosity = 0.5f;
  c.start_temp = 20;
  ModelData dry = faceModel(c, -1);
  g_air = Air{20, 10, 1, 0};
  ASSERT_EQ(prepare(dry, airSurroundings), 1);
  ASSERT_EQ(advance(0, 5), 1);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(advance(60, 5), 1);
  EXPECT_LT(liquid(1), 0.05f);
  EXPECT_LT(temperature(1), 20.0f); // evaporation cools
  float dev, lost, exchanged, standing;
  ENG(GET_MAW)(&dev, &lost, &exchanged, &standing);
  EXPECT_GT(exchanged, 0.0f);
  EXPECT_EQ(standing, 0.0f);

  // A cold element in warm saturated air: condensate stands on the surface.
  c.start_temp = 5;
  ModelData cold = faceModel(c, -1);
  g_air = Air{30, 99, 1, 0};
  ASSERT_EQ(prepare(cold, airSurroundings), 1);
  ASSERT_EQ(advance(0, 5), 1);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(advance(60, 5), 1);
  ENG(GET_MAW)(&dev, &lost, &exchanged, &standing);
  EXPECT_LT(exchanged, 0.0f); // water taken from the air
  EXPECT_GT(standing, 0.0f);  // a film on the surface
  EXPECT_GT(details(1)[14], 0.0f);
  EXPECT_NEAR(dev, 0.0, 1.0); // water balance in per cent
}

// A thin hot crust into a blast freezer: one element whose top and bottom lie close to its
// centre and whose sides lie far from it, so that the sides' surface is far colder than the
// top's. Vapour from inside condenses on the cold sides; the top stays dry, as its own balance
// says. A film belongs to the face it formed on: with the evaporation switched off no water
// passes to or from the air, so the element never holds more water than it started with and
// what it lost stands on its sides. With evaporation the element dries. (Were the sides' film
// taken for the top's, the hot top would count as saturated and pump vapour into the element:
// it would gain water from air of -30 degrees, with or without evaporation.)
TEST(HygroscopicSurface, AFilmWetsOnlyTheFaceItFormedOn) {
  for (const float evaporation : {0.0f, 1.0f}) {
    SCOPED_TRACE(evaporation == 0 ? "no evaporation" : "evaporation");
    const ComponentData c = porous(0.11f, 0.5f, 90);
    ModelData m;
    m.components.push_back(c);
    m.addElement(1, 0.8f, c.code);                      // 20 x 20 x 2 mm
    m.connections.push_back({1, -1, 8.0f, 0.1f, 0.0f}); // top and bottom, 1 mm from the centre
    m.connections.push_back({1, -1, 1.6f, 1.0f, 0.0f}); // the four sides, 10 mm from it
    g_air = Air{-30, 80, 3, 0};
    ASSERT_EQ(prepare(m, airSurroundings), 1);
    ASSERT_EQ(set(ENG(SET_BFA), evaporation), 1);
    ASSERT_EQ(advance(0, 0.1f), 1);
    float most = liquid(1);
    for (int i = 0; i < 60; ++i) {
      ASSERT_EQ(advance(1, 0.1f), 1);
      most = std::max(most, liquid(1) + ice(1));
    }
    EXPECT_LE(most, c.water) << "the element never gains water";
    float dev, lost, exchanged, standing;
    ENG(GET_MAW)(&dev, &lost, &exchanged, &standing);
    if (evaporation == 0) {
      EXPECT_EQ(exchanged, 0.0f) << "nothing passes to or from the air";
      EXPECT_GT(standing, 0.0f) << "condensate on the cold sides";
      EXPECT_NEAR(lost, standing, 1e-6f) << "what the element lost stands on its surface";
    } else {
      EXPECT_GT(lost, 0.0f);
      EXPECT_LT(liquid(1), c.water);
    }
    EXPECT_NEAR(details(1)[14], standing, 1e-6f) << "the element's film is its faces'";
  }
}

TEST(GroupFace, SurfaceSharesOneTemperature) {
  // Two elements at 10 and 50 C, each with a face of the group in still 30 C air.
  ModelData m;
  for (int16_t i = 1; i <= 2; ++i) {
    ComponentData c;
    c.number = i;
    c.code = int16_t(100 + i);
    c.start_temp = i == 1 ? 10 : 50;
    m.components.push_back(c);
    m.addElement(i, 1.0f, c.code);
  }
  m.connections = {{1, -3, 1, 0.5f, 0}, {2, -4, 1, 0.5f, 0}};
  g_air = Air{30, 50, 0, 20};
  ASSERT_EQ(prepare(m, airSurroundings), 1);
  ASSERT_EQ(advance(0, 1), 1);
  ASSERT_EQ(advance(1, 1), 1);
  // Equal conductances and coefficients: the group surface is the mean of the
  // two elements and the two ambient temperatures.
  EXPECT_GT(temperature(1), 10.0f);
  EXPECT_LT(temperature(2), 50.0f);
  float alpha, ts, ta, wall;
  int16_t element;
  ENG(GET_ALF)(&alpha, &ts, &ta, &wall, &element);
  EXPECT_NEAR(ts, 30.0, 0.01);
}

// The mean coefficient of the surface weighs the faces that the exposed area counts: the soil
// model counts its air boundary (type -1) only, the cooling model the types -1 to -10. Equal
// coefficients on faces of unequal areas give that coefficient, whatever other faces the model
// has (a vapour-tight face behind a resistance, a soil boundary of the ground loop).
TEST(Convection, MeanOfEqualCoefficientsIsThatCoefficient) {
  struct Face {
    int16_t type;
    float area; // cm2
  };
  struct Case {
    const char* what;
    std::string tag;
    std::vector<Face> faces;
  } cases[] = {
      {"soil: air faces, a resistance face and a loop face",
       "KIMRAKEL 3.20 ZQR",
       {{-1, 1.0f}, {-1, 3.0f}, {-5, 2.5f}, {-11, 4.0f}}},
      {"soil: one air face", "KIMRAKEL 3.20 ZQR", {{-1, 0.5f}, {-6, 6.0f}}},
      {"cooling: air and resistance faces",
       "KORKEL 3.20 ZQR",
       {{-1, 1.0f}, {-5, 2.5f}, {-10, 0.25f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelData m;
    m.tag = c.tag;
    const ComponentData comp; // vapour-tight
    m.components.push_back(comp);
    for (std::size_t i = 0; i < c.faces.size(); ++i) {
      const auto e = int16_t(i + 1);
      m.addElement(e, 1.0f, comp.code);
      if (i > 0) m.connections.push_back({int16_t(e - 1), e, 1.0f, 0.5f, 0.5f});
    }
    for (std::size_t i = 0; i < c.faces.size(); ++i)
      m.connections.push_back({int16_t(i + 1), c.faces[i].type, c.faces[i].area, 0.5f, 0.0f});
    g_air = Air{};
    g_air.alpha = 35;
    ASSERT_EQ(prepare(m, airSurroundings), 1);
    ASSERT_EQ(advance(0, 1), 1);
    ASSERT_EQ(advance(60, 1), 1);
    EXPECT_NEAR(meanAlpha(), 35.0, 35.0 * 1e-6);
  }
}

} // namespace
} // namespace caldon::test
