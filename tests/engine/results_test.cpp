// Results: element getters, monitor lists, statistics, balances, totals and scaling.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <vector>

#include "tests/engine/models.h"

namespace caldon::test {
namespace {

// Elements with the given start temperatures (one component each), joined in a
// row and cooled through the last one.
ModelData rowModel(const std::vector<float>& starts, int16_t first = 1, float water = 0,
                   float freezing = -30) {
  ModelData m;
  for (size_t i = 0; i < starts.size(); ++i) {
    ComponentData c;
    c.number = int16_t(i + 1);
    c.code = int16_t(100 + i);
    c.start_temp = starts[i];
    c.water = water;
    c.freezing_point = freezing;
    m.components.push_back(c);
    m.addElement(int16_t(first + i), 1.0f, c.code);
    if (i > 0) m.connections.push_back({int16_t(first + i - 1), int16_t(first + i), 1, 0.5f, 0.5f});
  }
  m.connections.push_back({int16_t(first + starts.size() - 1), -1, 1, 0.5f, 0});
  return m;
}

std::array<float, 10> filled(float v) {
  std::array<float, 10> a;
  a.fill(v);
  return a;
}

TEST(Statistics, UniformModel) {
  ModelData m = rowModel({5, 5, 5}, 3, 0.2f);
  ASSERT_EQ(loadModel(m), 1);
  std::array<float, 10> out = filled(-7);
  ENG(GET_MMM)(out.data());
  const std::array<float, 10> expected{5, 3, 5, 3, 5, 0.2f, 3, 0.2f, 3, 0.2f};
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
}

TEST(Statistics, TiesKeepTheLowestElementNumber) {
  ModelData m = rowModel({10, 30, 30, 10, 20});
  ASSERT_EQ(loadModel(m), 1);
  std::array<float, 10> out = filled(-7);
  ENG(GET_MMM)(out.data());
  EXPECT_EQ(out[0], 30.0f);
  EXPECT_EQ(out[1], 2.0f);
  EXPECT_EQ(out[2], 10.0f);
  EXPECT_EQ(out[3], 1.0f);
  // Equal components: the enthalpy mean is the plain mean.
  EXPECT_NEAR(out[4], 20.0f, 1e-4);
}

TEST(Statistics, EnthalpyMeanOfAFrozenModel) {
  // Two equal elements of water-rich food at -2 and -10 C (freezing point -1).
  ModelData m = rowModel({-2, -10}, 1, 3.0f, -1);
  ASSERT_EQ(loadModel(m), 1);
  std::array<float, 10> out = filled(-7);
  ENG(GET_MMM)(out.data());
  EXPECT_LT(out[4], -2.0f);
  EXPECT_GT(out[4], -10.0f);
  // The mean holds the model's enthalpy with the water frozen to equilibrium.
  auto enthalpy = [](double t) {
    const double dry = 1e-3, w = 3.0, tf = -1;
    const double liq = t < tf ? w * tf / t : w, frozen = w - liq;
    return dry * (4000 + 4181.6 * liq + 2037 * frozen) * t - 333400 * dry * frozen;
  };
  EXPECT_NEAR(2 * enthalpy(out[4]), enthalpy(-2) + enthalpy(-10), 1e-3);
  // Liquid and ice statistics.
  ENG(GET_H2O)(out.data());
  EXPECT_NEAR(out[0], 1.5, 1e-6); // liquid at -2 C
  EXPECT_NEAR(out[2], 0.3, 1e-6); // liquid at -10 C
  EXPECT_NEAR(out[4], 0.9, 1e-6);
  EXPECT_NEAR(out[5], 2.7, 1e-6); // ice at -10 C
  EXPECT_EQ(out[6], 2.0f);
  EXPECT_NEAR(out[9], 2.1, 1e-6);
}

TEST(Statistics, ModelAboveAllFreezingPointsIsAveragedInOnePass) {
  ModelData m = rowModel({-0.5f, 4}, 1, 3.0f, -1);
  ASSERT_EQ(loadModel(m), 1);
  std::array<float, 10> out = filled(-7);
  ENG(GET_MMM)(out.data());
  EXPECT_NEAR(out[4], 1.75, 1e-5);
}

TEST(MonitorLists, FillTheLeadingEntries) {
  ModelData m = rowModel({10, 20, 30, 40});
  m.mon_t = {2, 4, 0, 3, 1, 0, 0, 0, 0, 0};
  m.mon_p = {-1, 3, 30000, 1, 0, 2, 0, 0, 0, 0};
  ASSERT_EQ(loadModel(m), 1);
  std::array<float, 10> out = filled(-7);
  ENG(GET_TEM)(out.data());
  EXPECT_EQ(out[0], 20.0f);
  EXPECT_EQ(out[1], 40.0f);
  for (int i = 2; i < 10; ++i) EXPECT_EQ(out[i], -7.0f) << i;
  // Entries that are no element number leave their output as it was.
  out = filled(-7);
  ENG(GET_PSI)(out.data());
  const std::array<float, 10> water{-7, 0, -7, 0, -7, -7, -7, -7, -7, -7};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out[i], water[i]) << i;
}

TEST(ElementGetters, NumbersOutsideTheTableLeaveTheOutput) {
  ModelData m = rowModel({10, 20});
  ASSERT_EQ(loadModel(m), 1);
  for (int16_t e : {int16_t{-1}, int16_t{1001}, int16_t{32767}}) {
    EXPECT_EQ(temperature(e), -999.0f);
    EXPECT_EQ(liquid(e), -999.0f);
    EXPECT_EQ(ice(e), -999.0f);
    EXPECT_EQ(f0(e), -999.0f);
    EXPECT_EQ(details(e)[0], -999.0f);
  }
  EXPECT_EQ(temperature(2), 20.0f);
  EXPECT_EQ(temperature(500), 0.0f); // undefined but inside the table
  const std::array<float, 15> d = details(500);
  EXPECT_EQ(d[6], 0.0f);
  EXPECT_EQ(d[7], 0.0f);
}

TEST(Totals, GeneralResultsCountElementZero) {
  ModelData m = rowModel({10, 10}, 0, 0.5f);
  ASSERT_EQ(loadModel(m), 1);
  std::array<float, 7> gen;
  gen.fill(-7);
  ENG(GET_GEN)(gen.data());
  EXPECT_NEAR(gen[0], 0.003, 1e-9); // 2 g dry matter and 1 g water
  EXPECT_NEAR(gen[1], 0.003, 1e-9);
  EXPECT_NEAR(gen[2], 2.0, 1e-6); // cm3
  const double h = 2 * 1e-3 * (4000 + 4181.6 * 0.5) * 10 / 1000;
  EXPECT_NEAR(gen[3], h, 1e-6); // kJ
  EXPECT_NEAR(gen[4], h, 1e-6);
  EXPECT_NEAR(gen[5], 0.002, 1e-9);
  EXPECT_NEAR(gen[6], 0.001, 1e-9);
}

TEST(Totals, SoilTagGivesTonnesAndMegajoules) {
  ModelData m = rowModel({10, 10}, 0, 0.5f);
  m.tag = "KIMRAKEL 3.20 ZQR";
  ASSERT_EQ(loadModel(m), 1);
  std::array<float, 7> gen;
  ENG(GET_GEN)(gen.data());
  EXPECT_NEAR(gen[0], 0.003 / 1000, 1e-12);
  EXPECT_NEAR(gen[2], 2e-6, 1e-12);
  EXPECT_NEAR(gen[3], 2 * 1e-3 * (4000 + 4181.6 * 0.5) * 10 / 1e6, 1e-9);
  // The power getter is silent under the soil tag.
  float a = -7, b = -7, c = -7;
  ENG(GET_POW)(&a, &b, &c);
  EXPECT_EQ(a, -7.0f);
}

TEST(Balances, NothingExchangedGivesZeroPercent) {
  ModelData m = slabModel(5, 1.0f);
  ASSERT_EQ(prepare(m, applySlabSurroundings), 1);
  ASSERT_EQ(advance(0, 0), 1);
  float dev = -7, lost = -7, exchanged = -7, standing = -7;
  ENG(GET_MAW)(&dev, &lost, &exchanged, &standing);
  EXPECT_EQ(dev, 0.0f);
  EXPECT_EQ(lost, 0.0f);
  EXPECT_EQ(exchanged, 0.0f);
  float qdev = -7, released = -7, q = -7;
  ENG(GET_QAW)(&qdev, &released, &q);
  EXPECT_EQ(qdev, 0.0f);
  EXPECT_EQ(q, 0.0f);
}

// The heat books follow the element. One dry element of 4 J/K with a single face
// (1 cm2, 0.5 cm from its centre, 50 W/(m2 K) onwards) cools from 50 degrees in
// air of 20: every watt its face passes enters or leaves its enthalpy and nothing
// else does, so after every call what the books say was exchanged is what the
// element released, to rounding, however the sub-steps change from call to call.
struct BooksCase {
  const char* what;
  std::vector<float> steps; // the request of each call, in turn
  std::vector<float> airs;  // the air of each call, in turn
  int calls;
};
void PrintTo(const BooksCase& c, std::ostream* os) { printCase(c, os); }

float g_books_air = 20;
int16_t booksAir() {
  int16_t st = set(ENG(SET_TAM), g_books_air);
  if (st == 1) st = set(ENG(SET_WAT), 50);
  if (st == 1) st = set(ENG(SET_VFA), 0);
  return st;
}

class HeatBooks : public ::testing::TestWithParam<BooksCase> {};

TEST_P(HeatBooks, SayWhatTheElementReleasedWhateverTheStep) {
  const BooksCase c = GetParam();
  ComponentData dry;
  dry.start_temp = 50;
  ModelData m;
  m.components.push_back(dry);
  m.addElement(1, 1.0f, dry.code);
  m.connections.push_back({1, -1, 1.0f, 0.5f, 0.0f});
  g_books_air = c.airs[0];
  ASSERT_EQ(prepare(m, booksAir), 1);
  ASSERT_EQ(advance(0, c.steps[0]), 1);
  double largest = 0;
  for (int k = 0; k < c.calls; ++k) {
    ASSERT_EQ(set(ENG(SET_TAM), c.airs[size_t(k) % c.airs.size()]), 1);
    ASSERT_EQ(advance(60, c.steps[size_t(k) % c.steps.size()]), 1) << c.what << ", call " << k;
    float deviation = -7, released = -7, exchanged = -7;
    ENG(GET_QAW)(&deviation, &released, &exchanged);
    largest = std::fmax(largest, std::fabs(exchanged));
    EXPECT_NEAR(deviation, 0.0, 1e-7) << c.what << ", call " << k;
    EXPECT_NEAR(details(1)[12] / 1000, exchanged, 1e-6 * largest) << c.what << ", call " << k;
  }
  EXPECT_GT(largest, 0.05) << "kJ: the element gave off most of its heat";
}

INSTANTIATE_TEST_SUITE_P(
    Balances, HeatBooks,
    ::testing::Values(
        BooksCase{"the automatic step growing from a start", {0}, {20}, 30},
        BooksCase{"requests of another length in every call", {2, 10, 1, 6, 30, 3}, {20}, 30},
        BooksCase{"five times the automatic step", {-5}, {20}, 30},
        BooksCase{"a fixed step in air that changes every call", {5}, {20, 60, 0}, 30},
        BooksCase{"the automatic step in air that changes every call", {0}, {20, 60, 0}, 30}));

// The report's surface temperature is the surface's when the call ends. One dry
// element of 4 J/K with a face of 1 cm2 (0.5 cm from its centre, 50 W/(m2 K)
// onwards) cools from 50 degrees in air of 20 in sub-steps of 20 s, during which
// its surface moves by a third of a degree: after every call the mean surface
// temperature lies where the face's balance puts it at the element's temperature of
// that moment. The soil tag takes only slot 1's faces into the mean; beside the
// element, one that takes condensate from warm humid air on a face of type -6 and
// one on a ground-loop slot: the same run in calls of a minute and in one call of
// ten minutes ends in the same state.
struct SurfaceRun {
  std::array<float, 3> temperature, liquid;
  std::array<float, 3> heat, water, film; // the books of each element
};

int16_t surfaceAir() {
  int16_t st = set(ENG(SET_TAM), 35);
  if (st == 1) st = set(ENG(SET_RAM), 99);
  if (st == 1) st = set(ENG(SET_WAT), 50);
  if (st == 1) st = set(ENG(SET_VFA), 0);
  return st;
}

SurfaceRun runSurfaceModel(float interval, int calls, bool check_surface) {
  ComponentData dry;
  dry.start_temp = 50;
  ComponentData moist = dry;
  moist.number = 2;
  moist.code = 102;
  moist.start_temp = 20;
  moist.water = 0.05f;
  moist.vapour_resistance = 10;
  ComponentData loop = dry;
  loop.number = 3;
  loop.code = 103;
  ModelData m;
  m.tag = "KIMRAKEL 3.20 ZQR";
  m.components = {dry, moist, loop};
  m.addElement(1, 1.0f, dry.code);
  m.addElement(2, 1.0f, moist.code);
  m.addElement(3, 1.0f, loop.code);
  m.connections = {
      {1, -1, 1.0f, 0.5f, 0.0f}, {2, -6, 1.0f, 0.5f, 0.0f}, {3, -11, 1.0f, 0.5f, 0.0f}};
  SurfaceRun r{};
  EXPECT_EQ(prepare(m, surfaceAir), 1);
  // Slot 1 (the dry element's air) at 20 degrees, the loop at 5.
  float slot_air = 20;
  int16_t slot = 1;
  EXPECT_EQ(ENG(SET_TAS)(&slot_air, &slot), 1);
  int16_t type = -11;
  float loop_temperature = 5;
  EXPECT_EQ(ENG(SET_GST)(&type, &loop_temperature), 1);
  EXPECT_EQ(advance(0, 20), 1);
  const double q = 0.5 / 0.005, h = 50;
  for (int k = 0; k < calls; ++k) {
    EXPECT_EQ(advance(interval, 20), 1);
    if (!check_surface) continue;
    float alpha = 0, tsurf = 0, tamb = 0, wall = 0;
    int16_t element = 0;
    ENG(GET_ALF)(&alpha, &tsurf, &tamb, &wall, &element);
    const double t = temperature(1);
    EXPECT_NEAR(tsurf, (q * t + h * 20) / (q + h), 1e-4) << "call " << k;
  }
  for (int16_t e = 1; e <= 3; ++e) {
    const std::array<float, 15> d = details(e);
    const size_t i = size_t(e - 1);
    r.temperature[i] = d[8];
    r.liquid[i] = d[3];
    r.heat[i] = d[12];
    r.water[i] = d[13];
    r.film[i] = d[14];
  }
  return r;
}

TEST(SurfaceMean, IsTheSurfaceWhenTheCallEnds) {
  const SurfaceRun minutes = runSurfaceModel(60, 10, true);
  const SurfaceRun whole = runSurfaceModel(600, 1, false);
  EXPECT_GT(minutes.film[1], 0.0f) << "condensate stands on the humid element's face";
  EXPECT_GT(minutes.heat[2], 0.0f) << "the loop takes heat";
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(minutes.temperature[i], whole.temperature[i]) << "element " << i + 1;
    EXPECT_EQ(minutes.liquid[i], whole.liquid[i]) << "element " << i + 1;
    EXPECT_EQ(minutes.heat[i], whole.heat[i]) << "element " << i + 1;
    EXPECT_EQ(minutes.water[i], whole.water[i]) << "element " << i + 1;
    EXPECT_EQ(minutes.film[i], whole.film[i]) << "element " << i + 1;
  }
}

TEST(Balances, HeatAndSurfaceValuesOfACoolingSlab) {
  ModelData m = slabModel(5, 1.0f);
  ASSERT_EQ(prepare(m, applySlabSurroundings), 1);
  ASSERT_EQ(advance(0, 0), 1);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(advance(100, 0), 1);
  float dev, released, q;
  ENG(GET_QAW)(&dev, &released, &q);
  EXPECT_GT(released, 0.0f);
  // The booked heat and the enthalpy change agree to the scheme's accuracy (per cent).
  EXPECT_NEAR(dev, 0.0, 3.0);
  EXPECT_NEAR(q, released, 0.03 * released);
  float alpha = -7, tsurf = -7, tamb = -7, wall = -7;
  int16_t element = -7;
  ENG(GET_ALF)(&alpha, &tsurf, &tamb, &wall, &element);
  EXPECT_FLOAT_EQ(alpha, 20.0f);
  EXPECT_FLOAT_EQ(tamb, 20.0f);
  EXPECT_GT(tsurf, 20.0f);
  EXPECT_LT(tsurf, temperature(5));
  EXPECT_EQ(wall, 0.0f);
  EXPECT_EQ(element, 0);
  float percent, power, ambient;
  ENG(GET_POW)(&percent, &power, &ambient);
  EXPECT_GT(percent, 0.0f);
  EXPECT_GT(power, 0.0f);
  EXPECT_FLOAT_EQ(ambient, 20.0f);
  // Vapour-tight: no water leaves.
  float lost = -7, lost_percent = -7, rate = -7;
  ENG(GET_MAS)(&lost, &lost_percent, &rate);
  EXPECT_EQ(lost, 0.0f);
  EXPECT_EQ(rate, 0.0f);
}

TEST(Balances, JarTagLeavesItsGettersUntouched) {
  ModelData m = rowModel({10, 20});
  m.tag = "MOPKEL 3.20 ZQR";
  ASSERT_EQ(loadModel(m), 1);
  std::array<float, 10> out = filled(-7);
  ENG(GET_H2O)(out.data());
  for (float v : out) EXPECT_EQ(v, -7.0f);
  float a = -7, b = -7, c = -7;
  ENG(GET_MAS)(&a, &b, &c);
  EXPECT_EQ(a, -7.0f);
  EXPECT_EQ(c, -7.0f);
}

TEST(Scaling, TargetWeightScalesVolumesAreasAndWeight) {
  ModelData m = slabModel(5, 20.0f); // 5 cells of 20 g
  ASSERT_EQ(loadModel(m), 1);
  std::array<float, 7> gen;
  ENG(GET_GEN)(gen.data());
  ASSERT_NEAR(gen[0], 0.1, 1e-7);
  EXPECT_EQ(set(ENG(SET_WGT), 1600), 62);
  EXPECT_EQ(set(ENG(SET_WGT), 6.5f), 63);
  EXPECT_EQ(set(ENG(SET_WGT), 0), 63);
  EXPECT_EQ(set(ENG(SET_WGT), -1), 1);
  EXPECT_FLOAT_EQ(details(1)[0], 20.0f);
  EXPECT_FLOAT_EQ(details(1)[11], 1e-4f);
  EXPECT_EQ(set(ENG(SET_WGT), 200), 1);
  EXPECT_FLOAT_EQ(details(1)[0], 40.0f);
  EXPECT_NEAR(details(1)[11], 1e-4 * std::pow(2.0, 0.667), 1e-10);
  ENG(GET_GEN)(gen.data());
  EXPECT_NEAR(gen[0], 0.2, 1e-7);
  // A second call lands on the same weight; the bounds still refer to the set-up.
  EXPECT_EQ(set(ENG(SET_WGT), 200), 1);
  ENG(GET_GEN)(gen.data());
  EXPECT_NEAR(gen[0], 0.2, 1e-7);
  EXPECT_EQ(set(ENG(SET_WGT), 6.7f), 1);
  ENG(GET_GEN)(gen.data());
  EXPECT_NEAR(gen[0], 0.0067, 1e-8);
  // A negative value is a factor.
  EXPECT_EQ(set(ENG(SET_WGT), -3), 1);
  ENG(GET_GEN)(gen.data());
  EXPECT_NEAR(gen[0], 0.0201, 1e-8);
}

} // namespace
} // namespace caldon::test
