// Validation against analytic solutions: conduction in a slab with a convective
// face, lumped freezing, and the sterilisation value F0.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <ostream>
#include <vector>

#include "tests/engine/models.h"

namespace caldon::test {
namespace {

constexpr double kSlabHalf = 5.0; // cm
constexpr double kSlabDiffusivity = 1.25e-7;
constexpr double kSlabQ0 = 1.2; // kJ

// Advances to 'until' seconds in calls of 'interval' seconds, the last one shorter.
void advanceTo(double& now, double until, float interval, float step) {
  while (now < until - 1e-9) {
    const float tadv = static_cast<float>(std::min<double>(interval, until - now));
    ASSERT_EQ(advance(tadv, step), 1) << "at " << now;
    now += tadv;
  }
}

struct SlabRun {
  const char* what;
  int cells;
  float dx;
  float interval;
  float step;
  double tolerance; // K
};

// Test names show the case, in one word.
void PrintTo(const SlabRun& c, std::ostream* os) {
  for (const char* p = c.what; *p != '\0'; ++p) {
    if (std::isalnum(static_cast<unsigned char>(*p)))
      *os << *p;
    else if (*p == ' ')
      *os << '_';
  }
}

class SlabValidation : public ::testing::TestWithParam<SlabRun> {};

TEST_P(SlabValidation, FollowsTheAnalyticSolution) {
  const SlabRun run = GetParam();
  ModelData model = slabModel(run.cells, run.dx);
  ASSERT_EQ(prepare(model, applySlabSurroundings), 1);
  ASSERT_EQ(advance(0, run.step), 1);
  double now = 0;
  double worst = 0;
  for (double t : {1000.0, 2000.0, 4000.0, 10000.0, 20000.0}) {
    advanceTo(now, t, run.interval, run.step);
    const double fo = kSlabDiffusivity * t / (kSlabHalf * kSlabHalf * 1e-4);
    for (int i = 1; i <= run.cells; ++i) {
      const double x = (i - 0.5) * run.dx / kSlabHalf;
      const double expected = 20.0 + 60.0 * slabTheta(x, fo);
      const double error = std::fabs(temperature(int16_t(i)) - expected);
      worst = std::max(worst, error);
      EXPECT_NEAR(temperature(int16_t(i)), expected, run.tolerance)
          << run.what << ", element " << i << " at " << t << " s";
    }
    // Heat given off, from the enthalpy and from the boundary booking.
    float deviation, released, exchanged;
    ENG(GET_QAW)(&deviation, &released, &exchanged);
    EXPECT_NEAR(released / kSlabQ0, slabHeatFraction(fo), 2e-3) << run.what << " at " << t;
    EXPECT_NEAR(exchanged / kSlabQ0, slabHeatFraction(fo), 2e-3) << run.what << " at " << t;
  }
  std::printf("%s: largest error %.4f K\n", run.what, worst);
}

INSTANTIATE_TEST_SUITE_P(
    CaseA, SlabValidation,
    // At five times the limit the coarse three-level steps leave the face's side of
    // the slab up to 0.14 K cold at 1000 s; a start that doubled the first change
    // happened to hide most of it.
    ::testing::Values(SlabRun{"stability limit, 10 s calls", 50, 0.1f, 10, 0, 0.005},
                      SlabRun{"five times the limit, 100 s calls", 50, 0.1f, 100, -5, 0.15},
                      SlabRun{"7 s calls", 50, 0.1f, 7, 0, 0.01},
                      SlabRun{"8 s calls", 50, 0.1f, 8, 0, 0.01}));

TEST(SlabValidation, TableValuesOfTheReference) {
  // The analytic solution reproduces the published table.
  struct Row {
    double t, first, last, heat;
  } rows[] = {{1000, 79.972, 59.392, 0.0742},
              {2000, 79.265, 53.877, 0.1336},
              {4000, 75.071, 48.005, 0.2337},
              {10000, 59.575, 39.163, 0.4604},
              {20000, 42.172, 30.722, 0.6978}};
  for (const Row& r : rows) {
    const double fo = kSlabDiffusivity * r.t / (kSlabHalf * kSlabHalf * 1e-4);
    EXPECT_NEAR(20 + 60 * slabTheta(0.05 / kSlabHalf, fo), r.first, 6e-4);
    EXPECT_NEAR(20 + 60 * slabTheta(4.95 / kSlabHalf, fo), r.last, 6e-4);
    EXPECT_NEAR(slabHeatFraction(fo), r.heat, 6e-5);
  }
}

TEST(SlabValidation, CoarseModelStaysBelowItsStartTemperature) {
  ModelData model = slabModel(5, 1.0f);
  ASSERT_EQ(prepare(model, applySlabSurroundings), 1);
  ASSERT_EQ(advance(0, 0), 1);
  double now = 0;
  for (int call = 0; call < 100; ++call) {
    ASSERT_EQ(advance(60, 0), 1);
    now += 60;
    for (int16_t i = 1; i <= 5; ++i) ASSERT_LE(temperature(i), 80.0f) << i << " at " << now;
  }
  EXPECT_NEAR(temperature(1), 69.39, 0.2);
  EXPECT_NEAR(temperature(5), 48.52, 0.2);
}

// Case C: one element of food with a convective face, cooled in -30 C air.
ModelData lumpedFreezingModel() {
  ComponentData c;
  c.code = 201;
  c.water = 3.0f;
  c.dry_heat = 1500;
  c.lambda = 400;
  c.freezing_point = -1.0f;
  c.critical_water = 10;
  c.start_temp = 10;
  ModelData m;
  m.components.push_back(c);
  m.addElement(1, 1.0f, 201);
  m.connections.push_back({1, -1, 6.0f, 0.5f, 0.0f});
  m.mon_t[0] = 1;
  return m;
}

int16_t applyFreezingSurroundings() {
  int16_t st = set(ENG(SET_TAM), -30);
  if (st == 1) st = set(ENG(SET_WAT), 20);
  if (st == 1) st = set(ENG(SET_VFA), 0);
  if (st == 1) st = set(ENG(SET_RAM), 50);
  return st;
}

TEST(LumpedFreezing, ReachesEachTemperatureNearTheReferenceTime) {
  ModelData model = lumpedFreezingModel();
  ASSERT_EQ(prepare(model, applyFreezingSurroundings), 1);
  ASSERT_EQ(advance(0, 1), 1);
  struct Mark {
    double temperature, time;
  } marks[] = {{5, 156.3},   {0, 336.8},    {-1, 376.5},   {-2, 1868.7},
               {-5, 2888.2}, {-10, 3408.8}, {-20, 4140.7}, {-25, 4709.6}};
  double previous = temperature(1);
  size_t next = 0;
  for (int t = 1; t <= 5000 && next < std::size(marks); ++t) {
    ASSERT_EQ(advance(1, 1), 1);
    const double now = temperature(1);
    while (next < std::size(marks) && now <= marks[next].temperature) {
      // Crossing time by interpolation within the last second.
      const double crossing = t - 1 + (previous - marks[next].temperature) / (previous - now);
      // The plain first sub-step starts the cooling on time; the freezing update's
      // latent-heat term shifts the frozen range by up to about three seconds.
      const bool frozen = marks[next].temperature < -1.0;
      EXPECT_NEAR(crossing, marks[next].time, frozen ? 3.5 : 1.0)
          << marks[next].temperature << " C";
      if (now < -1.0) {
        EXPECT_NEAR(ice(1), 3.0 * (1.0 - (-1.0) / now), 1e-4) << marks[next].temperature << " C";
        EXPECT_NEAR(liquid(1) + ice(1), 3.0, 1e-5);
      } else {
        EXPECT_EQ(ice(1), 0.0f);
      }
      ++next;
    }
    previous = now;
  }
  EXPECT_EQ(next, std::size(marks));
}

TEST(LumpedFreezing, IceFractionsAtMinusTwoAndMinusTen) {
  ModelData model = lumpedFreezingModel();
  ASSERT_EQ(prepare(model, applyFreezingSurroundings), 1);
  ASSERT_EQ(advance(0, 1), 1);
  bool seen2 = false, seen10 = false;
  for (int t = 1; t <= 4000 && !seen10; ++t) {
    ASSERT_EQ(advance(1, 1), 1);
    const float now = temperature(1);
    if (!seen2 && std::fabs(now + 2.0f) < 0.002f) {
      EXPECT_NEAR(ice(1), 1.5, 0.003);
      seen2 = true;
    }
    if (!seen10 && std::fabs(now + 10.0f) < 0.01f) {
      EXPECT_NEAR(ice(1), 2.7, 0.001);
      seen10 = true;
    }
  }
  EXPECT_TRUE(seen2);
  EXPECT_TRUE(seen10);
}

// A requested sub-step is taken as asked while it stays within five times the element's
// limit: in the cold that limit is a tenth of the element's heat capacity over what its
// faces conduct, about 0.03 s here, so the request is 0.1 s.
TEST(LumpedFreezing, ResultsDoNotDependOnTheOutputInterval) {
  ModelData model = lumpedFreezingModel();
  ASSERT_EQ(prepare(model, applyFreezingSurroundings), 1);
  ASSERT_EQ(advance(0, 0.1f), 1);
  std::vector<float> fine;
  for (int t = 1; t <= 3000; ++t) {
    ASSERT_EQ(advance(1, 0.1f), 1);
    if (t % 60 == 0) fine.push_back(temperature(1));
  }
  ModelData again = lumpedFreezingModel();
  ASSERT_EQ(prepare(again, applyFreezingSurroundings), 1);
  ASSERT_EQ(advance(0, 0.1f), 1);
  for (size_t k = 0; k < fine.size(); ++k) {
    ASSERT_EQ(advance(60, 0.1f), 1);
    EXPECT_FLOAT_EQ(temperature(1), fine[k]) << "output " << k;
  }
}

// One element held by its surroundings, or heated at a nearly constant rate by
// a very distant ambient temperature through a very small coefficient.
ModelData heldElement(float start) {
  ComponentData c;
  c.start_temp = start;
  ModelData m;
  m.components.push_back(c);
  m.addElement(1, 1.0f, c.code);
  m.connections.push_back({1, -1, 1.0f, 0.5f, 0.0f});
  return m;
}

float g_ambient = 0;
float g_alpha = 20;
int16_t heldSurroundings() {
  int16_t st = set(ENG(SET_TAM), g_ambient);
  if (st == 1) st = set(ENG(SET_WAT), g_alpha);
  if (st == 1) st = set(ENG(SET_VFA), 0);
  return st;
}

TEST(SterilisationValue, ElementHeldAtTheReferenceGainsOneMinutePerMinute) {
  // The engine's default reference temperature is 121.11 C with z = 10 K.
  struct Case {
    float temperature;
    double expected;
  } cases[] = {{121.11f, 10.0}, {111.11f, 1.0}, {131.11f, 100.0}};
  for (const Case& c : cases) {
    ModelData model = heldElement(c.temperature);
    g_ambient = c.temperature;
    g_alpha = 20;
    ASSERT_EQ(prepare(model, heldSurroundings), 1);
    ASSERT_EQ(advance(0, 1), 1);
    ASSERT_EQ(advance(600, 7.5f), 1);
    EXPECT_FLOAT_EQ(temperature(1), c.temperature);
    EXPECT_NEAR(f0(1), c.expected, c.expected * 1e-5) << c.temperature;
  }
}

// Linear ramp over 20 minutes ending at the reference temperature; returns F0.
double rampF0(float interval, float step) {
  const double rate = 21.1 / 1200.0; // K/s
  const double start = 121.11 - 21.1;
  ModelData model = heldElement(float(start));
  g_ambient = 1e6f;
  // Element of 4 J/K behind 0.005 m / 0.5 W/(m K) of its own conductance.
  const double k = rate * 4.0 / (g_ambient - (start + 10.55));
  g_alpha = float(1.0 / (1e-4 / k - 0.005 / 0.5));
  EXPECT_EQ(prepare(model, heldSurroundings), 1);
  EXPECT_EQ(advance(0, step), 1);
  double now = 0;
  advanceTo(now, 1200, interval, step);
  EXPECT_NEAR(temperature(1), 121.11, 0.01);
  return f0(1);
}

TEST(SterilisationValue, LinearRampGivesTheIntegral) {
  EXPECT_NEAR(rampF0(60, 0.1f), 4.08458, 4.08458 * 1e-3);
}

TEST(SterilisationValue, DoesNotDependOnTheOutputInterval) {
  const double base = rampF0(60, 0.5f);
  EXPECT_NEAR(rampF0(10, 0.5f), base, base * 1e-6);
  EXPECT_NEAR(rampF0(7, 0.5f), base, base * 1e-6);
  EXPECT_NEAR(rampF0(1200, 0.5f), base, base * 1e-6);
}

} // namespace
} // namespace caldon::test
