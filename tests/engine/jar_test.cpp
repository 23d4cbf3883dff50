// The jar model: headspace volume and pressure, the steriliser pressure
// schedule, the statistics outside the jar material, F0 and minutes above TPA.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>

#include "tests/engine/models.h"

namespace caldon::test {
namespace {

constexpr int16_t kGlassCode = 69;
constexpr int16_t kProductCode = 101;

double psat(double t) { return std::pow(10.0, 7.5 * t / (239.24 + t) + 2.7857); }

// Relative expansion of the product (x 1000) of the headspace calculation.
double expansion(double t) { return 0.2949 * t + 0.002498 * t * t - 4.24047 * std::log(t); }

// A jar in one 1 cm2 column: a glass bottom (element 1) facing the steriliser
// through slot 1, product cells 2 .. n+1 of 1 cm3 above it, the top one facing
// the headspace. The glass face is the first boundary connection, so glass is
// the jar material.
struct Jar {
  int cells = 5;
  float start = 20;       // C, glass and product
  float reserve1 = 1;     // expansion factor of the product
  int16_t head_type = -7; // the top face
  std::string tag = "MOPKEL 3.20 ZQR";
};

ModelData jarModel(const Jar& j) {
  ComponentData glass;
  glass.number = 1;
  glass.code = kGlassCode;
  glass.density = 2500;
  glass.dry_heat = 800;
  glass.lambda = 1.0f;
  glass.start_temp = j.start;
  ComponentData product;
  product.number = 2;
  product.code = kProductCode;
  product.dry_heat = 4000;
  product.lambda = 0.6f;
  product.reserve1 = j.reserve1;
  product.start_temp = j.start;
  ModelData m;
  m.tag = j.tag;
  m.components = {glass, product};
  m.addElement(1, 1.0f, kGlassCode);
  for (int i = 2; i <= j.cells + 1; ++i) m.addElement(int16_t(i), 1.0f, kProductCode);
  for (int i = 1; i <= j.cells; ++i) {
    m.connections.push_back({int16_t(i), int16_t(i + 1), 1.0f, 0.5f, 0.5f});
  }
  m.connections.push_back({1, -1, 1.0f, 0.5f, 0.0f});
  m.connections.push_back({int16_t(j.cells + 1), j.head_type, 1.0f, 0.5f, 0.0f});
  return m;
}

struct Steriliser {
  float temperature = 121;
  float pressure = 200000; // Pa, slots 1 to 9 as the driver sets them
  float alpha = 500;
};
Steriliser g_steriliser;

int16_t steriliserSurroundings() {
  int16_t st = set(ENG(SET_TAM), g_steriliser.temperature);
  if (st == 1) st = set(ENG(SET_PAM), g_steriliser.pressure);
  if (st == 1) st = set(ENG(SET_WAT), g_steriliser.alpha);
  if (st == 1) st = set(ENG(SET_VAM), 0);
  if (st == 1) st = set(ENG(SET_DAM), 0.1f);
  if (st == 1) st = set(ENG(SET_VFA), 0);
  return st;
}

// The headspace as the driver sends it: temperature, pressure (Pa) and volume
// (per cent), the schedule values 0.
int16_t setHeadspace(float lid, float pressure, float volume) {
  float zero[5] = {0, 0, 0, 0, 0};
  return ENG(SET_KOPR)(&lid, &pressure, &volume, &zero[0], &zero[1], &zero[2], &zero[3], &zero[4]);
}

struct Pressures {
  float volume_percent, vapour, air, head_temp, head_alpha, internal, external, difference, ambient;
};

Pressures pressures() {
  Pressures p;
  float* v = &p.volume_percent;
  std::fill(v, v + 9, -7.0f);
  ENG(GET_PRE)
  (&p.volume_percent, &p.vapour, &p.air, &p.head_temp, &p.head_alpha, &p.internal, &p.external,
   &p.difference, &p.ambient);
  return p;
}

std::array<float, 10> f0Statistics() {
  std::array<float, 10> v;
  v.fill(-7);
  ENG(GET_F0V)(v.data());
  return v;
}

// ---------------------------------------------------------------------------
// Headspace: the gas law against the lid state.

struct GasCase {
  const char* what;
  float lid, pressure, volume; // headspace as set up
  float start, steam;          // product start and steriliser temperature
  float seconds;
};

void PrintTo(const GasCase& c, std::ostream* os) { printCase(c, os); }

class HeadspaceGasLaw : public ::testing::TestWithParam<GasCase> {};

TEST_P(HeadspaceGasLaw, AirPressureFollowsVolumeAndTemperature) {
  const GasCase c = GetParam();
  Jar j;
  j.start = c.start;
  ModelData m = jarModel(j);
  g_steriliser = Steriliser{};
  g_steriliser.temperature = c.steam;
  ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
  ASSERT_EQ(setHeadspace(c.lid, c.pressure, c.volume), 1);
  ASSERT_EQ(advance(0, 1), 1);
  for (float t = 0; t < c.seconds; t += 10) ASSERT_EQ(advance(10, 1), 1) << c.what;

  // The last sub-step's jar step saw the temperatures now one level back.
  double vp = 0, ve = 0, hottest = -1000;
  for (int16_t e = 2; e <= j.cells + 1; ++e) {
    const double t = details(e)[9];
    vp += 1e-6;
    ve += 1e-6 * (1 + 0.001 * j.reserve1 * (expansion(t) - expansion(c.start)));
    hottest = std::max(hottest, t);
  }
  const double ref = c.volume / 100.0 * vp;
  const double now = ref - (ve - vp);
  const double head_t = 0.9 * details(int16_t(j.cells + 1))[9] + 0.1 * c.steam;
  const double head_pair = c.pressure / 101325.0 * 100000.0 - psat(c.lid);
  const double air = head_pair * ref / now * (head_t + 273) / (c.lid + 273);
  const double vapour = 0.5 * psat(head_t) + 0.5 * psat(hottest);

  const Pressures p = pressures();
  EXPECT_NEAR(p.volume_percent, now / ref * 100, 1e-3) << c.what;
  EXPECT_NEAR(p.head_temp, head_t, 1e-3) << c.what;
  EXPECT_NEAR(p.air, air * 1e-5, 1e-5) << c.what;
  EXPECT_NEAR(p.vapour, vapour * 1e-5, 1e-5) << c.what;
  EXPECT_NEAR(p.head_alpha, 10 * (air + vapour) * 1e-5, 1e-4) << c.what;
  EXPECT_NEAR(p.internal, (air + vapour) * 1e-5, 1e-5) << c.what;
  EXPECT_NEAR(p.external, 2.0, 1e-6) << c.what;
  EXPECT_NEAR(p.difference, 2.0 - (air + vapour) * 1e-5, 1e-5) << c.what;
  EXPECT_NEAR(p.ambient, c.steam, 1e-4) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Jar, HeadspaceGasLaw,
    ::testing::Values(GasCase{"at the lid state", 47, 100000, 5, 47, 47, 60},
                      GasCase{"heated in steam", 47, 100000, 5, 20, 121, 600},
                      GasCase{"partial vacuum, large headspace", 20, 50000, 12, 20, 110, 900},
                      GasCase{"hot filled, cooled", 85, 90000, 4, 85, 30, 600}));

TEST(Headspace, LidStateGivesTheFillingAirPressure) {
  // At the lid temperature and without expansion the air keeps its filling
  // pressure: 100000 Pa converted by 100000 / 101325, less the vapour at 47 C.
  ModelData m = jarModel(Jar{.start = 47});
  g_steriliser = Steriliser{47};
  ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
  ASSERT_EQ(setHeadspace(47, 100000, 5), 1);
  ASSERT_EQ(advance(0, 1), 1);
  ASSERT_EQ(advance(10, 1), 1);
  const double by_kopr = 98692.3 - psat(47);
  EXPECT_NEAR(pressures().air, by_kopr * 1e-5, 2e-6);
  EXPECT_FLOAT_EQ(pressures().volume_percent, 100.0f);
  // The single setter subtracts from the pressure as given.
  ASSERT_EQ(set(ENG(SET_PKP), 100000), 1);
  ASSERT_EQ(advance(10, 1), 1);
  EXPECT_NEAR(pressures().air - by_kopr * 1e-5, 1307.7e-5, 2e-6);
  // A new lid temperature changes the reference state of the gas law.
  ASSERT_EQ(set(ENG(SET_TKP), 20), 1);
  ASSERT_EQ(advance(10, 1), 1);
  EXPECT_NEAR(pressures().air, (100000 - psat(47)) * 1e-5 * 320.0 / 293.0, 2e-5);
}

struct ExpansionCase {
  const char* what;
  float volume, reserve1;
  bool overflows; // heated to 120 C the product fills the headspace
};

void PrintTo(const ExpansionCase& c, std::ostream* os) { printCase(c, os); }

class HeadspaceExpansion : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(HeadspaceExpansion, ProductHeatedTo120C) {
  // Water expands by about 5.7 % from 20 to 120 C.
  const ExpansionCase c = GetParam();
  Jar j;
  j.reserve1 = c.reserve1;
  ModelData m = jarModel(j);
  g_steriliser = Steriliser{130, 200000, 5000};
  ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
  ASSERT_EQ(setHeadspace(20, 100000, c.volume), 1);
  ASSERT_EQ(advance(0, 1), 1);
  int16_t st = 1;
  float coldest = 20;
  for (int call = 0; call < 2000 && st == 1 && coldest < 120; ++call) {
    st = advance(10, 1);
    coldest = 1000;
    for (int16_t e = 2; e <= j.cells + 1; ++e) coldest = std::min(coldest, temperature(e));
  }
  if (c.overflows) {
    EXPECT_EQ(st, 71) << c.what;
    EXPECT_LT(pressures().volume_percent, 0.0f) << c.what;
  } else {
    EXPECT_EQ(st, 1) << c.what;
    EXPECT_GE(coldest, 120.0f) << c.what;
    // Per cent of the headspace left, from the temperatures of the last sub-step.
    double grown = 0;
    for (int16_t e = 2; e <= j.cells + 1; ++e) {
      grown += 0.001 * c.reserve1 * (expansion(details(e)[9]) - expansion(20)) / j.cells;
    }
    EXPECT_NEAR(pressures().volume_percent, (c.volume / 100 - grown) / (c.volume / 100) * 100, 1e-3)
        << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Jar, HeadspaceExpansion,
    ::testing::Values(ExpansionCase{"5 % headspace, water-like product", 5, 1, true},
                      ExpansionCase{"8 % headspace, water-like product", 8, 1, false},
                      ExpansionCase{"5 % headspace, half the expansion", 5, 0.5f, false}));

TEST(Headspace, ProductFillingTheHeadspaceStillSetsTheHeadspaceSlots) {
  // The sub-step whose headspace step finds the volume gone still gives slots
  // 7 to 9 the headspace values of that step, from the temperatures the
  // elements hold now, before the call stops with 71.
  Jar j;
  ModelData m = jarModel(j);
  g_steriliser = Steriliser{130, 200000, 5000};
  ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
  ASSERT_EQ(setHeadspace(20, 100000, 5), 1);
  ASSERT_EQ(advance(0, 1), 1);
  int16_t st = 1;
  for (int call = 0; call < 2000 && st == 1; ++call) st = advance(10, 1);
  ASSERT_EQ(st, 71);

  const int16_t top = int16_t(j.cells + 1);
  double vp = 0, ve = 0, hottest = -1000;
  for (int16_t e = 2; e <= top; ++e) {
    const double t = temperature(e);
    vp += 1e-6;
    ve += 1e-6 * (1 + 0.001 * j.reserve1 * (expansion(t) - expansion(j.start)));
    hottest = std::max(hottest, t);
  }
  const double ref = 0.05 * vp;
  const double now = ref - (ve - vp);
  ASSERT_LT(now, 0.0);
  const double head_t = 0.9 * temperature(top) + 0.1 * 130;
  const double air = (100000 / 101325.0 * 100000.0 - psat(20)) * ref / now * (head_t + 273) / 293;
  const double vapour = 0.5 * psat(head_t) + 0.5 * psat(hottest);

  const Pressures p = pressures();
  EXPECT_NEAR(p.volume_percent, now / ref * 100, 1e-3);
  EXPECT_NEAR(p.head_temp, head_t, 1e-4);
  EXPECT_NEAR(p.vapour, vapour * 1e-5, 1e-5);
  // The volume left is a small difference of large ones: the air pressure it
  // divides is known to the getters' precision only.
  EXPECT_LT(p.air, 0.0f);
  EXPECT_NEAR(p.air, air * 1e-5, std::fabs(air) * 1e-8);
  EXPECT_NEAR(p.head_alpha, 10 * (air + vapour) * 1e-5, std::fabs(air) * 1e-7);
}

// ---------------------------------------------------------------------------
// Models the jar step cannot work with are refused instead of giving NaN.

struct RefusalCase {
  const char* what;
  Jar jar;
  float volume;
  int16_t expected;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { printCase(c, os); }

class JarRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(JarRefusal, FirstSubStepReturnsTheStatus) {
  const RefusalCase c = GetParam();
  ModelData m = jarModel(c.jar);
  g_steriliser = Steriliser{};
  ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
  ASSERT_EQ(setHeadspace(47, 100000, c.volume), 1);
  EXPECT_EQ(advance(0, 1), 1) << c.what; // no sub-step
  EXPECT_EQ(advance(10, 1), c.expected) << c.what;
  EXPECT_EQ(advance(10, 1), c.expected) << c.what;
  const Pressures p = pressures();
  EXPECT_TRUE(std::isfinite(p.air)) << c.what;
  EXPECT_TRUE(std::isfinite(p.head_alpha)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Jar, JarRefusal,
    ::testing::Values(RefusalCase{"headspace of 0 per cent", Jar{}, 0, 71},
                      RefusalCase{"negative headspace", Jar{}, -5, 71},
                      RefusalCase{"no face towards the headspace", Jar{.head_type = -5}, 5, 86},
                      RefusalCase{"product at 0 C", Jar{.start = 0}, 5, 87},
                      RefusalCase{"the reference of a jar model", Jar{}, 5, 1}));

TEST(JarRefusal, ModelWithoutBoundaryConnection) {
  // Without any boundary connection there is no jar wall to tell the jar
  // material by.
  ModelData m = jarModel(Jar{});
  m.connections.resize(m.connections.size() - 2);
  g_steriliser = Steriliser{};
  ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
  ASSERT_EQ(setHeadspace(47, 100000, 5), 1);
  EXPECT_EQ(advance(10, 1), 84);
  std::array<float, 10> v = f0Statistics();
  for (float x : v) EXPECT_EQ(x, -7.0f);
  std::array<float, 10> mmm;
  mmm.fill(-7);
  ENG(GET_MMM)(mmm.data());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(mmm[i], -7.0f) << i;
  float alpha, ts, ta, wall = -7;
  int16_t element = -7;
  ENG(GET_ALF)(&alpha, &ts, &ta, &wall, &element);
  EXPECT_EQ(wall, -7.0f);
  EXPECT_EQ(element, -7);
}

TEST(JarRefusal, ModelOfJarMaterialOnly) {
  // The bottom is product too: the first boundary connection names the product
  // as the jar material and nothing is left outside it.
  ModelData m = jarModel(Jar{});
  m.codes[0] = kProductCode;
  g_steriliser = Steriliser{};
  ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
  ASSERT_EQ(setHeadspace(47, 100000, 5), 1);
  EXPECT_EQ(advance(10, 1), 85);
}

// ---------------------------------------------------------------------------
// Steriliser pressure schedule. The pressure of slot 1 is not reported by any
// getter; its ramps and holds leave slot 1 without vapour, which dries a wet
// product face that saturated air kept wet.

ModelData wetJar() {
  Jar j;
  j.start = 60;
  ModelData m = jarModel(j);
  ComponentData& product = m.components[1];
  product.water = 2.0f;
  product.critical_water = 0.5f;
  product.vapour_resistance = 5;
  product.porosity = 0.5f;
  product.reserve1 = 0;
  m.connections.push_back({2, -1, 1.0f, 0.5f, 0.0f}); // the product's exposed side
  return m;
}

struct ScheduleCase {
  const char* what;
  float heat, rate, start;
  double first_ramp; // s: start + 34.993 - (heat - 101325) / 9500, over the rate
};

void PrintTo(const ScheduleCase& c, std::ostream* os) { printCase(c, os); }

class SteriliserSchedule : public ::testing::TestWithParam<ScheduleCase> {};

// Start of the first call that dries the product face, looking until 'until' s.
double dryingStart(double until) {
  double lost_before = 0;
  for (double t = 0; t < until; t += 10) {
    EXPECT_EQ(advance(10, 1), 1);
    float dev, lost, exchanged, standing;
    ENG(GET_MAW)(&dev, &lost, &exchanged, &standing);
    if (exchanged - lost_before > 5e-4) return t;
    lost_before = exchanged;
  }
  return -1;
}

int16_t loadWetJar() {
  ModelData m = wetJar();
  g_steriliser = Steriliser{60, 101325, 20};
  int16_t st = prepare(m, steriliserSurroundings);
  if (st == 1) st = set(ENG(SET_RAM), 100);
  return st;
}

TEST_P(SteriliserSchedule, FirstRampStartsAtTheThirdPoint) {
  const ScheduleCase c = GetParam();
  ASSERT_EQ(loadWetJar(), 1);
  float lid = 20, p = 100000, vol = 10, heat = c.heat, ster = 250000, cool = 150000;
  float rate = c.rate, start = c.start;
  ASSERT_EQ(ENG(SET_KOPR)(&lid, &p, &vol, &heat, &ster, &cool, &rate, &start), 1);
  ASSERT_EQ(advance(0, 1), 1);
  // The schedule is set for the end of every call and acts in the next one.
  const double dried_from = dryingStart(c.first_ramp + 300);
  EXPECT_GE(dried_from, c.first_ramp) << c.what;
  EXPECT_LT(dried_from, c.first_ramp + 10) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Jar, SteriliserSchedule,
                         ::testing::Values(ScheduleCase{"2 bar heating, a minute per unit", 200000,
                                                        1.0f / 60, 0,
                                                        (34.993 - 98675.0 / 9500) * 60},
                                           ScheduleCase{"1.5 bar heating", 150000, 1.0f / 60, 0,
                                                        (34.993 - 48675.0 / 9500) * 60},
                                           ScheduleCase{"started 5 units later", 200000, 1.0f / 60,
                                                        5, (5 + 34.993 - 98675.0 / 9500) * 60},
                                           ScheduleCase{"twice as fast", 200000, 1.0f / 30, 0,
                                                        (34.993 - 98675.0 / 9500) * 30}));

TEST(SteriliserSchedule, DriverValuesNeverLeaveTheAtmosphere) {
  // With the zeros the driver sends, the rate becomes 1e-5 and the first ramp
  // lies millions of seconds ahead: slot 1 keeps its vapour.
  ASSERT_EQ(loadWetJar(), 1);
  ASSERT_EQ(setHeadspace(20, 100000, 10), 1);
  ASSERT_EQ(advance(0, 1), 1);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(advance(1800, 1), 1);
  float dev, lost, exchanged, standing;
  ENG(GET_MAW)(&dev, &lost, &exchanged, &standing);
  EXPECT_LT(exchanged, 0.05f);
}

TEST(SteriliserSchedule, SingleSettersBuildTheSameSchedule) {
  // The schedule values set one at a time, the rate twice, give the schedule
  // that SET_KOPR builds from the same values.
  ASSERT_EQ(loadWetJar(), 1);
  ASSERT_EQ(setHeadspace(20, 100000, 10), 1);
  ASSERT_EQ(set(ENG(SET_PHE), 200000), 1);
  ASSERT_EQ(set(ENG(SET_PST), 250000), 1);
  ASSERT_EQ(set(ENG(SET_PCO), 150000), 1);
  ASSERT_EQ(set(ENG(SET_POS), 0), 1);
  ASSERT_EQ(set(ENG(SET_VCH), 1.0f / 60), 1);
  ASSERT_EQ(set(ENG(SET_VCH), 1.0f / 60), 1);
  ASSERT_EQ(advance(0, 1), 1);
  const double first_ramp = (34.993 - 98675.0 / 9500) * 60;
  const double dried_from = dryingStart(first_ramp + 300);
  EXPECT_GE(dried_from, first_ramp);
  EXPECT_LT(dried_from, first_ramp + 10);
}

// ---------------------------------------------------------------------------
// Statistics outside the jar material: temperature, F0 and minutes above TPA.

TEST(JarStatistics, TemperatureLeavesTheJarMaterialOut) {
  ModelData m = jarModel(Jar{});
  g_steriliser = Steriliser{121};
  ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
  ASSERT_EQ(setHeadspace(47, 100000, 5), 1);
  ASSERT_EQ(advance(0, 1), 1);
  for (int i = 0; i < 30; ++i) ASSERT_EQ(advance(10, 1), 1);
  // The glass bottom is the hottest element; the statistics begin above it.
  ASSERT_GT(temperature(1), temperature(2));
  std::array<float, 10> mmm;
  mmm.fill(-7);
  ENG(GET_MMM)(mmm.data());
  EXPECT_EQ(mmm[0], temperature(2));
  EXPECT_EQ(mmm[1], 2.0f);
  float coldest = 1000;
  int16_t coldest_element = 0;
  for (int16_t e = 2; e <= 6; ++e) {
    if (temperature(e) < coldest) {
      coldest = temperature(e);
      coldest_element = e;
    }
  }
  EXPECT_EQ(mmm[2], coldest);
  EXPECT_EQ(mmm[3], float(coldest_element));
  EXPECT_GT(mmm[4], coldest);
  EXPECT_LT(mmm[4], mmm[0]);
  // The same highest temperature opens the F0 statistics.
  std::array<float, 10> v = f0Statistics();
  EXPECT_EQ(v[0], mmm[0]);
  EXPECT_EQ(v[1], mmm[1]);
}

TEST(JarStatistics, LargestDifferenceAcrossTheJarWall) {
  ModelData m = jarModel(Jar{});
  g_steriliser = Steriliser{121};
  ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
  ASSERT_EQ(setHeadspace(47, 100000, 5), 1);
  ASSERT_EQ(advance(0, 1), 1);
  for (int i = 0; i < 30; ++i) ASSERT_EQ(advance(10, 1), 1);
  float alpha, ts, ta, wall = -7;
  int16_t element = -7;
  ENG(GET_ALF)(&alpha, &ts, &ta, &wall, &element);
  // Element 2 is the only product element joined to the glass.
  EXPECT_NEAR(wall, 121.0 - temperature(2), 1e-4);
  EXPECT_EQ(element, 2);
}

// The mean coefficient of a jar weighs its outer faces (type -1), the faces whose area is the
// exposed area, and not the face towards the headspace: equal coefficients on outer faces of
// unequal areas give that coefficient.
TEST(JarStatistics, MeanOfEqualCoefficientsIsThatCoefficient) {
  for (float coefficient : {3000.0f, 800.0f}) {
    SCOPED_TRACE(coefficient);
    ModelData m = jarModel(Jar{});
    // Side faces of two product cells to the steriliser, of other areas than the bottom's.
    m.connections.push_back({3, -1, 2.5f, 0.5f, 0.0f});
    m.connections.push_back({5, -1, 0.25f, 0.5f, 0.0f});
    g_steriliser = Steriliser{121, 200000, coefficient};
    ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
    ASSERT_EQ(setHeadspace(47, 100000, 5), 1);
    ASSERT_EQ(advance(0, 1), 1);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(advance(10, 1), 1);
    float alpha = 0, ts, ta, wall;
    int16_t element;
    ENG(GET_ALF)(&alpha, &ts, &ta, &wall, &element);
    EXPECT_NEAR(alpha, coefficient, coefficient * 1e-6);
  }
}

// One product element held at a temperature by its surroundings.
ModelData heldJar(float temperature) {
  Jar j;
  j.cells = 1;
  j.start = temperature;
  j.reserve1 = 0;
  return jarModel(j);
}

struct HeldCase {
  const char* what;
  float held;
  float tpa, z, tref;
  double minutes; // held this long
  double f0;      // expected F0 of the element and of slot 1
  double above;   // expected minutes above TPA
};

void PrintTo(const HeldCase& c, std::ostream* os) { printCase(c, os); }

class JarF0 : public ::testing::TestWithParam<HeldCase> {};

TEST_P(JarF0, HeldElementCountsF0AndMinutesAboveTpa) {
  const HeldCase c = GetParam();
  ModelData m = heldJar(c.held);
  m.mon_p = {2, 1, 0, 2};
  g_steriliser = Steriliser{c.held};
  ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
  ASSERT_EQ(setHeadspace(c.held, 100000, 5), 1);
  ASSERT_EQ(set(ENG(SET_TPA), c.tpa), 1);
  ASSERT_EQ(set(ENG(SET_ZFV), c.z), 1);
  ASSERT_EQ(set(ENG(SET_TFV), c.tref), 1);
  ASSERT_EQ(set(ENG(SET_ZPA), 99), 1); // accepted, no effect
  ASSERT_EQ(advance(0, 1), 1);
  ASSERT_EQ(advance(float(c.minutes * 60), 2), 1);
  ASSERT_FLOAT_EQ(temperature(2), c.held);

  std::array<float, 10> v = f0Statistics();
  EXPECT_EQ(v[0], c.held);
  EXPECT_EQ(v[1], 2.0f);
  EXPECT_NEAR(v[2], c.above, 1e-4) << c.what;
  EXPECT_EQ(v[3], 2.0f);
  EXPECT_NEAR(v[4], c.f0, c.f0 * 1e-5 + 1e-9) << c.what; // slot 1 at the same temperature
  for (int i : {5, 7, 9}) EXPECT_NEAR(v[size_t(i)], c.f0, c.f0 * 1e-5 + 1e-9) << c.what;
  EXPECT_EQ(v[6], 2.0f);
  EXPECT_EQ(v[8], 2.0f);

  // The second monitor list gives F0 up to its first 0.
  std::array<float, 10> n;
  n.fill(-7);
  ENG(GET_F0N)(n.data());
  EXPECT_EQ(n[0], f0(2));
  EXPECT_EQ(n[1], f0(1));
  for (size_t i = 2; i < 10; ++i) EXPECT_EQ(n[i], -7.0f) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Jar, JarF0,
    ::testing::Values(
        HeldCase{"at the reference for ten minutes", 121.11f, 80, 10, 121.11f, 10, 10, 10},
        HeldCase{"ten degrees below the reference", 111.11f, 80, 10, 121.11f, 10, 1, 10},
        HeldCase{"own reference and z-value", 108, 80, 8, 100, 5, 50, 5},
        HeldCase{"below TPA", 70, 80, 10, 121.11f, 10, 10 * std::pow(10.0, (70 - 121.11) / 10), 0},
        HeldCase{"pasteurising TPA", 70, 65, 7, 70, 3, 3, 3}));

TEST(JarF0, StatisticsOfAHeatedJar) {
  ModelData m = jarModel(Jar{.start = 90});
  g_steriliser = Steriliser{125};
  ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
  ASSERT_EQ(setHeadspace(47, 100000, 8), 1);
  ASSERT_EQ(set(ENG(SET_TPA), 100), 1);
  ASSERT_EQ(advance(0, 1), 1);
  for (int i = 0; i < 60; ++i) ASSERT_EQ(advance(10, 1), 1);
  const std::array<float, 10> v = f0Statistics();
  // Highest, lowest and the mass-weighted mean of the product's F0; the glass
  // bottom has the most and is left out.
  double hi = -1, lo = 1e9, sum = 0;
  int hi_e = 0, lo_e = 0, first_below_tpa = 0;
  for (int16_t e = 2; e <= 6; ++e) {
    const double x = f0(e);
    if (x > hi) {
      hi = x;
      hi_e = e;
    }
    if (x < lo) {
      lo = x;
      lo_e = e;
    }
    sum += x; // equal masses
    if (first_below_tpa == 0 && temperature(e) <= 100) first_below_tpa = e;
  }
  ASSERT_GT(f0(1), float(hi));
  EXPECT_FLOAT_EQ(v[5], float(hi));
  EXPECT_EQ(v[6], float(hi_e));
  EXPECT_FLOAT_EQ(v[7], float(lo));
  EXPECT_EQ(v[8], float(lo_e));
  EXPECT_NEAR(v[9], sum / 5, 1e-5 * sum);
  // The product heats from below: the first element still below 100 C has
  // spent no minute above TPA, the lowest count there is.
  ASSERT_GT(temperature(2), 100.0f);
  ASSERT_GT(first_below_tpa, 2);
  EXPECT_EQ(v[2], 0.0f);
  EXPECT_EQ(v[3], float(first_below_tpa));
}

TEST(JarF0, ZValueMustBePositive) {
  ModelData m = heldJar(121.11f);
  g_steriliser = Steriliser{121.11f};
  ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
  ASSERT_EQ(setHeadspace(47, 100000, 5), 1);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float z : {0.0f, -10.0f, nan}) EXPECT_EQ(set(ENG(SET_ZFV), z), 88) << z;
  // The z-value stays as it was: ten minutes at 111.11 C give 1.
  ASSERT_EQ(set(ENG(SET_TFV), 121.11f), 1);
  ModelData held = heldJar(111.11f);
  g_steriliser = Steriliser{111.11f};
  ASSERT_EQ(prepare(held, steriliserSurroundings), 1);
  ASSERT_EQ(setHeadspace(47, 100000, 5), 1);
  EXPECT_EQ(set(ENG(SET_ZFV), 0), 88);
  ASSERT_EQ(advance(0, 1), 1);
  ASSERT_EQ(advance(600, 2), 1);
  EXPECT_NEAR(f0(2), 1.0, 1e-5);
}

TEST(JarF0, OverflowingF0IsNotReturnedAsSuccess) {
  // A tiny z-value makes 10^((T - Tref) / z) infinite above the reference.
  ModelData m = heldJar(130);
  g_steriliser = Steriliser{130};
  ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
  ASSERT_EQ(setHeadspace(47, 100000, 5), 1);
  ASSERT_EQ(set(ENG(SET_ZFV), 0.01f), 1);
  ASSERT_EQ(advance(0, 1), 1);
  EXPECT_EQ(advance(10, 1), 49);
}

// ---------------------------------------------------------------------------
// Under any other tag the jar getters write nothing.

TEST(JarGetters, OtherTagsLeaveTheOutputsUntouched) {
  for (const char* tag : {"KORKEL 3.20 ZQR", "KIMRAKEL 3.20 ZQR", "KAVKEL 3.20 ZQR"}) {
    ModelData m = jarModel(Jar{.tag = tag});
    m.mon_p = {2, 3};
    g_steriliser = Steriliser{};
    ASSERT_EQ(prepare(m, steriliserSurroundings), 1);
    ASSERT_EQ(setHeadspace(47, 100000, 5), 1);
    ASSERT_EQ(advance(0, 1), 1);
    ASSERT_EQ(advance(10, 1), 1);
    for (float x : f0Statistics()) EXPECT_EQ(x, -7.0f) << tag;
    std::array<float, 10> n;
    n.fill(-7);
    ENG(GET_F0N)(n.data());
    for (float x : n) EXPECT_EQ(x, -7.0f) << tag;
    const Pressures p = pressures();
    const float* v = &p.volume_percent;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(v[i], -7.0f) << tag << " " << i;
  }
}

} // namespace
} // namespace caldon::test
