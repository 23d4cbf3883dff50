// Time advance: sub-step lengths and counts, growth limits, refusals and the
// state checks of every sub-step.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>

#include "tests/engine/models.h"

namespace caldon::test {
namespace {

// Two elements of 4 J/K joined by an internal face, both heated at the same
// nearly constant rate (K/s) by a very distant ambient temperature, so that the
// last sub-step length reads as (T - T_PREV) / rate.
struct RampPair {
  float lambda; // W/(m K): stability limit 200 / lambda seconds
  double rate;  // K/s
  float start = 20;
  std::string tag = "KORKEL 3.20 ZQR";
};

float g_alpha = 0;
int16_t rampSurroundings() {
  int16_t st = set(ENG(SET_TAM), 1e6f);
  if (st == 1) st = set(ENG(SET_WAT), g_alpha);
  if (st == 1) st = set(ENG(SET_VFA), 0);
  return st;
}

void loadRamp(const RampPair& r) {
  ComponentData c;
  c.lambda = r.lambda;
  c.start_temp = r.start;
  ModelData m;
  m.tag = r.tag;
  m.components.push_back(c);
  m.addElement(1, 1.0f, c.code);
  m.addElement(2, 1.0f, c.code);
  m.connections = {{1, 2, 1, 0.5f, 0.5f}, {1, -1, 1, 0.5f, 0}, {2, -1, 1, 0.5f, 0}};
  const double k = r.rate * 4.0 / 1e6; // W/K through each face
  g_alpha = float(1.0 / (1e-4 / k - 0.005 / r.lambda));
  ASSERT_EQ(prepare(m, rampSurroundings), 1);
}

// Runs 'calls' calls to let the start-up of the three-level scheme die out.
void settle(float interval, float step, int calls = 80) {
  ASSERT_EQ(advance(0, step), 1);
  for (int i = 0; i < calls; ++i) ASSERT_EQ(advance(interval, step), 1);
}

// Length of the last sub-step of one call of (interval, step).
double lastSubStep(float interval, float step) {
  const float before = temperature(1);
  EXPECT_EQ(advance(interval, step), 1);
  const std::array<float, 15> d = details(1);
  const double rate = (d[8] - before) / interval;
  return (d[8] - d[9]) / rate;
}

struct StepCase {
  const char* what;
  RampPair ramp;
  float settle_interval, settle_step;
  float interval, step;
  double expected; // s
};

// Test names show the case, in one word.
void PrintTo(const StepCase& c, std::ostream* os) {
  for (const char* p = c.what; *p != '\0'; ++p) {
    if (std::isalnum(static_cast<unsigned char>(*p)))
      *os << *p;
    else if (*p == ' ')
      *os << '_';
  }
}

class SubStepLength : public ::testing::TestWithParam<StepCase> {};

TEST_P(SubStepLength, CoversTheIntervalInEqualSubSteps) {
  const StepCase c = GetParam();
  loadRamp(c.ramp);
  settle(c.settle_interval, c.settle_step);
  EXPECT_NEAR(lastSubStep(c.interval, c.step), c.expected, c.expected * 5e-3) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SubStepLength,
    ::testing::Values(
        StepCase{
            "100 s in steps of at most 30 s: four of 25 s", {0.005f, 0.02}, 100, 30, 100, 30, 25},
        StepCase{"90 s in steps of 30 s: three of 30 s", {0.005f, 0.02}, 90, 30, 90, 30, 30},
        StepCase{"7 s at a limit of 2 s: four of 1.75 s", {100, 0.02}, 7, 0, 7, 0, 1.75},
        StepCase{
            "growth limited to five times the last sub-step", {0.005f, 0.02}, 10, 10, 100, 100, 50},
        StepCase{
            "shrinking limited to a fifth of the last sub-step", {0.005f, 0.02}, 10, 10, 10, 1, 2},
        StepCase{
            "a change below 1 % is used as asked", {0.005f, 0.02}, 10, 10, 100.5f, 10.05f, 10.05},
        StepCase{"the stability limit", {0.5f, 0.0002}, 1200, 0, 1200, 0, 400},
        StepCase{"twice the stability limit", {0.5f, 0.0002}, 1600, -2, 1600, -2, 800},
        StepCase{"a request far above the limit is cut to five times it",
                 {2, 0.0002},
                 1000,
                 1000,
                 1000,
                 1000,
                 500},
        // The far ambient's exchange limit, about 6460 s, lies below the internal limit of
        // 10000 s: 38700 s are cut to five times it and so cover the interval in two.
        StepCase{"a request far above the exchange limit is cut to five times it",
                 {0.02f, 8e-5},
                 7800,
                 7800,
                 38700,
                 38700,
                 19350},
        StepCase{"FAST tags take the request",
                 {2, 0.0002, 20, "KORKEL 3.20 FAST "},
                 1000,
                 1000,
                 1000,
                 1000,
                 1000},
        StepCase{"above 90 C the limit is divided by ten", {0.5f, 0.001, 95}, 400, 0, 400, 0, 40},
        StepCase{
            "below 0 C the limit is divided by ten", {0.5f, 0.0001, -10}, 400, 0, 400, 0, 40}));

TEST(TimeAdvance, ZeroIntervalAdvancesNothing) {
  loadRamp({0.5f, 0.02});
  float before[7];
  ENG(GET_GEN)(before);
  EXPECT_EQ(advance(0, 10), 1);
  EXPECT_EQ(temperature(1), 20.0f);
  EXPECT_EQ(f0(1), 0.0f);
  float after[7];
  ENG(GET_GEN)(after);
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(after[i], before[i]) << i;
  float percent = -1, power = -1, tamb = -1;
  ENG(GET_POW)(&percent, &power, &tamb);
  EXPECT_EQ(power, 0.0f);
  // A time step has been taken: the model can no longer be scaled.
  EXPECT_EQ(set(ENG(SET_WGT), -2), 65);
}

TEST(TimeAdvance, ModelWithoutConnectionsIsRefused) {
  ModelData m;
  m.components.push_back(ComponentData{});
  m.addElement(1, 1.0f, 101);
  m.connections = {{1, -2, 1, 0.5f, 0}}; // dropped
  ASSERT_EQ(loadModel(m), 1);
  EXPECT_EQ(advance(0, 0), 31);
  EXPECT_EQ(advance(10, 1), 31);
}

TEST(TimeAdvance, RefusedIntervalsChangeNothing) {
  loadRamp({0.5f, 0.02});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float interval, step;
    int16_t expected;
  } cases[] = {{-1, 1, 20},   {nan, 1, 20},   {inf, 1, 20},   {10, nan, 21},
               {10, inf, 21}, {10, -inf, 21}, {40000, 1, 47}, {1e9f, 0, 47}};
  for (const Case& c : cases) {
    EXPECT_EQ(advance(c.interval, c.step), c.expected) << c.interval << " " << c.step;
  }
  EXPECT_EQ(temperature(1), 20.0f);
  // No time step was taken.
  EXPECT_EQ(set(ENG(SET_WGT), -1), 1);
}

TEST(TimeAdvance, SubStepCountUpToTheLimitIsAccepted) {
  loadRamp({0.005f, 0.0001});
  EXPECT_EQ(advance(32767, 1), 1);
  EXPECT_EQ(advance(32768, 1), 47);
}

TEST(TimeAdvance, ElementWithoutHeatCapacityIsRefused) {
  struct Case {
    const char* what;
    float volume, porosity;
  } cases[] = {{"zero volume", 0, 0}, {"porosity 1", 1, 1}};
  for (const Case& c : cases) {
    ComponentData comp;
    comp.porosity = c.porosity;
    ModelData m;
    m.components.push_back(comp);
    m.addElement(1, 1.0f, 101);
    m.addElement(2, c.volume, 101);
    m.connections = {{1, 2, 1, 0.5f, 0.5f}, {1, -1, 1, 0.5f, 0}};
    ASSERT_EQ(prepare(m, applySlabSurroundings), 1) << c.what;
    EXPECT_EQ(advance(0, 0), 48) << c.what;
    EXPECT_EQ(advance(10, 0), 48) << c.what;
  }
}

TEST(TimeAdvance, UndefinedResultIsNotReturnedAsSuccess) {
  // A freezing point of 0 C leaves the liquid fraction Tf / T undefined at 0 C.
  ComponentData c;
  c.water = 1.0f;
  c.freezing_point = 0;
  c.start_temp = 0.5f;
  ModelData m = column(1, 1.0f, c);
  ASSERT_EQ(loadModel(m), 1);
  ASSERT_EQ(set(ENG(SET_TAM), -30), 1);
  ASSERT_EQ(set(ENG(SET_WAT), 500), 1);
  ASSERT_EQ(set(ENG(SET_VFA), 0), 1);
  ASSERT_EQ(advance(0, 10), 1);
  int16_t st = 1;
  for (int i = 0; i < 100 && st == 1; ++i) st = advance(10, 10);
  EXPECT_EQ(st, 49);
}

TEST(TimeAdvance, WaterBelowZeroIsNotReturnedAsSuccess) {
  // A little free water evaporating fast into dry air in long sub-steps.
  ComponentData c;
  c.water = 0.001f;
  c.critical_water = 0;
  c.vapour_resistance = 1;
  c.start_temp = 60;
  ModelData m = column(1, 1.0f, c);
  ASSERT_EQ(loadModel(m), 1);
  ASSERT_EQ(set(ENG(SET_TAM), 60), 1);
  ASSERT_EQ(set(ENG(SET_RAM), 0), 1);
  ASSERT_EQ(set(ENG(SET_WAT), 1000), 1);
  ASSERT_EQ(set(ENG(SET_VFA), 0), 1);
  ASSERT_EQ(advance(0, 5), 1);
  EXPECT_EQ(advance(5, 5), 50);
}

// Two elements that do not touch: element 1 holds a little free water that
// evaporates into dry air until an update would leave it below zero; element 2,
// vapour-tight, warms up meanwhile.
ModelData dryingPair() {
  ComponentData wet;
  wet.water = 0.001f;
  wet.critical_water = 0;
  wet.vapour_resistance = 1;
  wet.start_temp = 60;
  ComponentData tight;
  tight.number = 2;
  tight.code = 102;
  tight.start_temp = 20;
  tight.lambda = 400;
  ModelData m;
  m.components = {wet, tight};
  m.addElement(1, 1.0f, 101);
  m.addElement(2, 1.0f, 102);
  m.connections = {{1, -1, 1, 0.5f, 0}, {2, -1, 1, 0.5f, 0}};
  return m;
}

int16_t dryAir() {
  int16_t st = set(ENG(SET_TAM), 60);
  if (st == 1) st = set(ENG(SET_RAM), 0);
  if (st == 1) st = set(ENG(SET_WAT), 2);
  if (st == 1) st = set(ENG(SET_VFA), 0);
  return st;
}

// What a sub-step changes of an element: the three temperature levels, water,
// ice and F0.
std::array<float, 6> elementState(int16_t e) {
  const std::array<float, 15> d = details(e);
  return {d[8], d[9], d[10], liquid(e), ice(e), f0(e)};
}

TEST(TimeAdvance, FailedUpdateKeepsTheSubStepsThatCompleted) {
  // Calls of one sub-step each until the update fails.
  ModelData m = dryingPair();
  ASSERT_EQ(prepare(m, dryAir), 1);
  ASSERT_EQ(advance(0, 1), 1);
  int completed = 0;
  std::array<float, 6> before1{}, before2{};
  int16_t st = 1;
  while (st == 1 && completed < 1000) {
    before1 = elementState(1);
    before2 = elementState(2);
    st = advance(1, 1);
    if (st == 1) ++completed;
  }
  ASSERT_EQ(st, 50);
  ASSERT_GT(completed, 2);
  // The failing sub-step changed no element, not even the one that stayed sound.
  EXPECT_EQ(elementState(1), before1);
  EXPECT_EQ(elementState(2), before2);
  EXPECT_NE(before2[0], 20.0f);

  // One call over the same sub-steps and beyond: the elements stop where the
  // last completed sub-step left them.
  m = dryingPair();
  ASSERT_EQ(prepare(m, dryAir), 1);
  ASSERT_EQ(advance(0, 1), 1);
  EXPECT_EQ(advance(float(completed + 5), 1), 50);
  EXPECT_EQ(elementState(1), before1);
  EXPECT_EQ(elementState(2), before2);
}

TEST(TimeAdvance, SaturationPressureOutOfRangeStopsTheCall) {
  ComponentData c;
  c.start_temp = 210;
  ModelData m = slabModel(2, 1.0f);
  m.components[0] = c;
  ASSERT_EQ(prepare(m, applySlabSurroundings), 1);
  EXPECT_EQ(advance(0, 1), 1);
  EXPECT_EQ(advance(10, 1), 16);
}

// A row of three cells in air, each with a face: the middle one of component
// 'middle', the outer ones of a vapour-tight solid that computes at any step.
// With 'pair', cell 3 is of the middle component too.
ModelData rowAround(const ComponentData& middle, bool pair = false) {
  ComponentData solid;
  solid.start_temp = 20;
  ComponentData b = middle;
  b.number = 2;
  b.code = 102;
  ModelData m;
  m.components = {solid, b};
  m.addElement(1, 1.0f, solid.code);
  m.addElement(2, 1.0f, b.code);
  m.addElement(3, 1.0f, pair ? b.code : solid.code);
  m.connections = {{1, 2, 1, 0.5f, 0.5f},
                   {2, 3, 1, 0.5f, 0.5f},
                   {1, -1, 1, 0.5f, 0},
                   {2, -1, 1, 0.5f, 0},
                   {3, -1, 1, 0.5f, 0}};
  return m;
}

// Advances in calls of 'interval' until one fails (at most 100 calls).
int16_t advanceUntilFailure(float interval, float step) {
  int16_t st = advance(0, step);
  for (int i = 0; i < 100 && st == 1; ++i) st = advance(interval, step);
  return st;
}

int16_t failedElement() {
  int16_t e = -7;
  ENG(GET_ERR)(&e);
  return e;
}

TEST(TimeAdvance, AFailureNamesItsElement) {
  struct Case {
    const char* what;
    ComponentData middle;
    bool pair;
    float air, humidity, alpha, interval, step;
    int16_t status;
  };
  ComponentData no_capacity;
  no_capacity.porosity = 1;
  ComponentData freezing_at_zero; // Tf / T undefined at 0 C
  freezing_at_zero.water = 1;
  freezing_at_zero.freezing_point = 0;
  freezing_at_zero.start_temp = 0.5f;
  ComponentData drying; // a little free water evaporating fast into dry air
  drying.water = 0.001f;
  drying.critical_water = 0;
  drying.vapour_resistance = 1;
  drying.start_temp = 60;
  ComponentData hot;
  hot.start_temp = 210;
  ComponentData open; // passes vapour without any resistance
  open.vapour_resistance = 0;
  open.start_temp = 20;
  const Case cases[] = {
      {"heat capacity zero", no_capacity, false, 20, 50, 10, 10, 0, 48},
      {"not a number", freezing_at_zero, false, -30, 50, 500, 10, 10, 49},
      {"water below zero", drying, false, 60, 0, 1000, 5, 5, 50},
      {"saturation pressure above its range", hot, false, 20, 50, 10, 10, 1, 16},
      {"no vapour resistance", open, true, 20, 50, 10, 10, 1, 56},
  };
  for (const Case& c : cases) {
    ModelData m = rowAround(c.middle, c.pair);
    ASSERT_EQ(loadModel(m), 1) << c.what;
    ASSERT_EQ(set(ENG(SET_TAM), c.air), 1);
    ASSERT_EQ(set(ENG(SET_RAM), c.humidity), 1);
    ASSERT_EQ(set(ENG(SET_WAT), c.alpha), 1);
    ASSERT_EQ(set(ENG(SET_VFA), 0), 1);
    EXPECT_EQ(advanceUntilFailure(c.interval, c.step), c.status) << c.what;
    EXPECT_EQ(failedElement(), 2) << c.what;
  }
  // A call that completes names none.
  ModelData m = rowAround(ComponentData{});
  ASSERT_EQ(prepare(m, applySlabSurroundings), 1);
  EXPECT_EQ(advance(0, 1), 1);
  EXPECT_EQ(failedElement(), -1);
}

TEST(TimeAdvance, ElementAtRestStaysWhereItIs) {
  ComponentData c;
  c.start_temp = 20;
  ModelData m = slabModel(4, 1.0f);
  m.components[0] = c;
  ASSERT_EQ(prepare(m, applySlabSurroundings), 1);
  ASSERT_EQ(advance(0, -3), 1);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(advance(333, -3), 1);
  for (int16_t e = 1; e <= 4; ++e) {
    const std::array<float, 15> d = details(e);
    EXPECT_FLOAT_EQ(d[8], 20.0f);
    EXPECT_FLOAT_EQ(d[9], 20.0f);
    EXPECT_FLOAT_EQ(d[10], 20.0f);
  }
}

// The first sub-step after a start: the three levels are only copies of the start
// temperature, so the step is a plain explicit one, each element moving by
// dt x (S - G x T) / C (with its ice at equilibrium), and the heat it takes is the
// heat its connections carried in that one sub-step. The request of 2 s is taken as
// asked, also where the automatic step would start shorter (at a coefficient of
// 500 W/(m2 K) a 150th of the exchange time C / Gs is 0.54 s).
struct FirstStepCase {
  const char* what;
  float start_a, start_b; // degrees; element 2 only where start_b is a number
  float air, alpha;       // the face of element 1
  float water, freezing_point;
};

void PrintTo(const FirstStepCase& c, std::ostream* os) { *os << c.what; }

class FirstSubStep : public ::testing::TestWithParam<FirstStepCase> {};

TEST_P(FirstSubStep, IsAPlainExplicitStep) {
  const FirstStepCase c = GetParam();
  const bool pair = !std::isnan(c.start_b);
  ComponentData a;
  a.lambda = 400;
  a.water = c.water;
  a.freezing_point = c.freezing_point;
  a.start_temp = c.start_a;
  ModelData m;
  m.components.push_back(a);
  m.addElement(1, 1.0f, a.code);
  m.connections.push_back({1, -1, 1.0f, 0.5f, 0.0f});
  if (pair) {
    ComponentData b = a;
    b.number = 2;
    b.code = 102;
    b.start_temp = c.start_b;
    m.components.push_back(b);
    m.addElement(2, 1.0f, b.code);
    m.connections.push_back({1, 2, 1.0f, 0.5f, 0.5f});
  }
  ASSERT_EQ(loadModel(m), 1);
  ASSERT_EQ(set(ENG(SET_TAM), c.air), 1);
  ASSERT_EQ(set(ENG(SET_WAT), c.alpha), 1);
  ASSERT_EQ(set(ENG(SET_VFA), 0), 1);
  const double dt = 2.0;
  ASSERT_EQ(advance(0, float(dt)), 1);
  ASSERT_EQ(advance(float(dt), float(dt)), 1);

  // Element 1 (1 cm3, 1 cm2 face at 0.5 cm): conductance to the face and to element 2.
  const double mass = 1e-3, cap0 = mass * (4000 + 4181.6 * c.water);
  const double q = 400 / 0.005 * 1e-4, k = 400 / 0.01 * 1e-4;
  const double tsurf = (q * c.start_a + c.alpha * 1e-4 * c.air) / (q + c.alpha * 1e-4);
  double flow = q * (tsurf - c.start_a);
  if (pair) flow += k * (c.start_b - c.start_a);
  const double t1 = temperature(1);
  const double ice_share = t1 < c.freezing_point ? 1.0 - c.freezing_point / t1 : 0.0;
  const double latent = 333400.0 * mass * c.water * ice_share;
  // Temperatures come as floats: a thousandth of the change (a doubled change
  // would be off by all of it).
  const double heat = dt * flow;
  EXPECT_NEAR(cap0 * (t1 - c.start_a) - latent, heat, 1e-3 * std::fabs(heat)) << c.what;
  if (pair) {
    EXPECT_NEAR(temperature(2), c.start_b - dt * k * (c.start_b - c.start_a) / cap0, 1e-4)
        << c.what;
  }
  if (c.water == 0) {
    // What the model gave off is what its face carried away.
    float deviation, released, exchanged;
    ENG(GET_QAW)(&deviation, &released, &exchanged);
    const double given_off = -dt * q * (tsurf - c.start_a) / 1000.0; // kJ
    EXPECT_NEAR(released, given_off, 1e-3 * std::fabs(given_off)) << c.what;
    EXPECT_NEAR(exchanged, given_off, 1e-3 * std::fabs(given_off)) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Start, FirstSubStep,
    ::testing::Values(
        FirstStepCase{"one element cooling", 50, NAN, 20, 10, 0, -30},
        FirstStepCase{"one element cooling fast", 50, NAN, 20, 500, 0, -30},
        FirstStepCase{"one element at its freezing point freezing", -1.5f, NAN, -30, 50, 2, -1.5f},
        FirstStepCase{"two elements joined, the warmer one exposed", 50, 30, 20, 10, 0, -30}));

TEST(TimeAdvance, DampingOfAnElementWithoutIce) {
  // After the plain first sub-step (T0 to T1), the three-level step from T0 over
  // two sub-steps, then damped: 0.95 x that + 0.15 x (T1 - T0) + 0.05 x T0.
  ComponentData c;
  c.start_temp = 50;
  c.lambda = 400;
  ModelData m = column(1, 1.0f, c);
  ASSERT_EQ(loadModel(m), 1);
  ASSERT_EQ(set(ENG(SET_TAM), 20), 1);
  ASSERT_EQ(set(ENG(SET_WAT), 10), 1);
  ASSERT_EQ(set(ENG(SET_VFA), 0), 1);
  ASSERT_EQ(advance(0, 2), 1);
  ASSERT_EQ(advance(2, 2), 1);
  const double t1 = temperature(1);
  ASSERT_EQ(advance(2, 2), 1);
  const double q = 400 / 0.005, h = 10, area = 1e-4, cap = 4.0, dt = 2.0;
  const double g = q * area;
  const double tsurf = (q * t1 + h * 20) / (q + h);
  const double plain = (cap * 50 + 2 * dt * g * tsurf - dt * g * 50) / (cap + dt * g);
  EXPECT_NEAR(temperature(1), 0.95 * plain + 0.15 * (t1 - 50) + 0.05 * 50, 1e-4);
}

TEST(TimeAdvance, ElementAtItsFreezingPointFreezesPartly) {
  ComponentData c;
  c.water = 2.0f;
  c.freezing_point = -1.5f;
  c.start_temp = -1.5f;
  c.dry_heat = 1500;
  c.lambda = 400;
  ModelData m = column(1, 1.0f, c);
  ASSERT_EQ(loadModel(m), 1);
  ASSERT_EQ(set(ENG(SET_TAM), -30), 1);
  ASSERT_EQ(set(ENG(SET_WAT), 50), 1);
  ASSERT_EQ(set(ENG(SET_VFA), 0), 1);
  ASSERT_EQ(advance(0, 5), 1);
  EXPECT_EQ(ice(1), 0.0f);
  ASSERT_EQ(advance(5, 5), 1);
  const float t = temperature(1);
  EXPECT_LT(t, -1.5f);
  EXPECT_GT(ice(1), 0.0f);
  EXPECT_NEAR(liquid(1) / (liquid(1) + ice(1)), -1.5 / t, 1e-5);
  EXPECT_NEAR(liquid(1) + ice(1), 2.0, 1e-6);
}

// A partly frozen element held at its own temperature keeps losing water to the air:
// the water that leaves takes its share of ice with the heat of fusion, so its enthalpy
// goes down with the heat booked to the surroundings and the two do not drift apart.
int16_t coldDryAir() {
  int16_t st = set(ENG(SET_TAM), -2);
  if (st == 1) st = set(ENG(SET_RAM), 50);
  if (st == 1) st = set(ENG(SET_WAT), 20);
  if (st == 1) st = set(ENG(SET_VFA), 0);
  return st;
}

TEST(TimeAdvance, FrozenElementLosingWaterMakesNoHeat) {
  ComponentData c;
  c.water = 3.0f;
  c.freezing_point = -1.0f;
  c.critical_water = 10;
  c.vapour_resistance = 10;
  c.dry_heat = 1500;
  c.start_temp = -2;
  ModelData m;
  m.components.push_back(c);
  m.addElement(1, 1.0f, c.code);
  m.connections.push_back({1, -1, 6.0f, 0.5f, 0.0f});
  ASSERT_EQ(prepare(m, coldDryAir), 1);
  ASSERT_EQ(advance(0, 0), 1);
  // Heat booked to the surroundings less the enthalpy the element gave off (J).
  auto unaccounted = [] {
    float deviation, released, exchanged;
    ENG(GET_QAW)(&deviation, &released, &exchanged);
    return 1000.0 * (double(exchanged) - double(released));
  };
  auto hold = [](int hours) {
    for (int minute = 0; minute < 60 * hours; ++minute) ASSERT_EQ(advance(60, 0), 1);
  };
  hold(12);
  const double after_12_hours = unaccounted();
  ASSERT_GT(ice(1), 0.0f);
  const float water = liquid(1) + ice(1);
  hold(36);
  EXPECT_LT(liquid(1) + ice(1), water - 0.01f) << "the element dries";
  // Without the ice's heat of fusion some 12 J would be made in those 36 hours, while
  // the element gives off about 20 J in all.
  EXPECT_NEAR(unaccounted(), after_12_hours, 0.2);
}

} // namespace
} // namespace caldon::test
