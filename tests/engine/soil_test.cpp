// The soil model: a soil column under a daily swing, the hourly routines with
// their ground-loop controller, the pipe set-up, the day-end bookkeeping and
// the room coupled to the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

#include "tests/engine/models.h"
#include "tests/engine/soil_models.h"

namespace caldon::test {
namespace {

constexpr double kDay = 86400;
constexpr double kOmega = 2 * M_PI / kDay;
constexpr double kSoilDiffusivity = 0.5e-6; // m2/s of soilComponent()

// ---------------------------------------------------------------------------
// A soil column whose surface follows T = 10 + 8 sin(wt): at depth z the swing
// is damped by exp(-z/d) and delayed by z/d radians, d = sqrt(P alpha / pi).

struct DailyFit {
  double amplitude, phase; // T = mean + trend + amplitude sin(wt + phase)
};

// Least squares of v = c0 + c1 t + a sin wt + b cos wt; the trend takes up what
// is left of the start from a uniform column.
DailyFit fitDay(const std::vector<double>& t, const std::vector<double>& v) {
  double m[4][5] = {};
  for (size_t i = 0; i < t.size(); ++i) {
    const double f[4] = {1, (t[i] - t[0]) / kDay, std::sin(kOmega * t[i]), std::cos(kOmega * t[i])};
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) m[r][c] += f[r] * f[c];
      m[r][4] += f[r] * v[i];
    }
  }
  for (int p = 0; p < 4; ++p) {
    for (int r = 0; r < 4; ++r) {
      if (r == p) continue;
      const double k = m[r][p] / m[p][p];
      for (int c = 0; c < 5; ++c) m[r][c] -= k * m[p][c];
    }
  }
  const double a = m[2][4] / m[2][2];
  const double b = m[3][4] / m[3][3];
  return {std::hypot(a, b), std::atan2(b, a)};
}

int16_t columnSurroundings() {
  int16_t st = set(ENG(SET_TAM), 10);
  if (st == 1) st = set(ENG(SET_WAT), 5000);
  if (st == 1) st = set(ENG(SET_VFA), 0);
  if (st == 1) st = setLoopSlot(-11, 10); // the hourly routines need a loop slot
  return st;
}

struct ColumnCase {
  const char* what;
  bool hourly; // KIMRAKEL once an hour, else S_ADVA in 600 s calls
  float dx;    // cm
};
void PrintTo(const ColumnCase& c, std::ostream* os) { printCase(c, os); }

class SoilColumn : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(SoilColumn, DampsAndDelaysTheDailySwing) {
  const ColumnCase c = GetParam();
  const double d = std::sqrt(kDay * kSoilDiffusivity / M_PI);
  ASSERT_NEAR(d, 0.117, 5e-4);
  // One metre of soil, surface on the last cell, the bottom closed.
  const int cells = int(100 / c.dx);
  ModelData m = column(cells, c.dx, soilComponent());
  m.tag = kSoilTag;
  ASSERT_EQ(prepare(m, columnSurroundings), 1);
  ASSERT_EQ(advance(0, 60), 1);

  const double call = c.hourly ? 3600 : 600;
  std::vector<double> times;
  std::vector<std::vector<double>> temps(size_t(cells) + 1);
  double now = 0;
  while (now < 12 * kDay - 1) {
    // The air of a call is the swing at the middle of the call.
    const float air = float(10 + 8 * std::sin(kOmega * (now + call / 2)));
    if (c.hourly) {
      kimrakel(0, air);
    } else {
      ASSERT_EQ(set(ENG(SET_TAM), air), 1);
      ASSERT_EQ(advance(float(call), 60), 1);
    }
    now += call;
    if (now > 11 * kDay - 1) { // the twelfth day
      times.push_back(now);
      for (int e = 1; e <= cells; ++e) temps[size_t(e)].push_back(temperature(int16_t(e)));
    }
  }
  int checked = 0;
  for (int e = 1; e <= cells; ++e) {
    const double z = (cells - e + 0.5) * c.dx / 100;
    if (z < 0.05 || z > 0.36) continue;
    const DailyFit fit = fitDay(times, temps[size_t(e)]);
    EXPECT_NEAR(fit.amplitude / 8, std::exp(-z / d), 0.03 * std::exp(-z / d))
        << c.what << ", depth " << z;
    EXPECT_NEAR(-fit.phase, z / d, 0.03 * z / d + 0.005) << c.what << ", depth " << z;
    ++checked;
  }
  EXPECT_GE(checked, 15);
}

INSTANTIATE_TEST_SUITE_P(Soil, SoilColumn,
                         ::testing::Values(ColumnCase{"600 s calls, 1 cm cells", false, 1},
                                           ColumnCase{"600 s calls, 2 cm cells", false, 2},
                                           ColumnCase{"hourly routine, 1 cm cells", true, 1},
                                           ColumnCase{"hourly routine, 2 cm cells", true, 2}));

TEST(SoilHour, IsTwentySubStepsOf180Seconds) {
  // Two elements heated at a steady rate through a tiny coefficient from a very
  // hot air: over the second hour T rises by rate x 3600, and the level one
  // sub-step back lies rate x 180 below T.
  ComponentData c = soilComponent();
  ModelData m;
  m.tag = kSoilTag;
  m.components = {c};
  m.addElement(1, 1.0f, c.code);
  m.addElement(2, 1.0f, c.code);
  m.connections = {{1, 2, 1, 0.5f, 0.5f}, {1, -1, 1, 0.5f, 0}, {2, -1, 1, 0.5f, 0}};
  ASSERT_EQ(loadModel(m), 1);
  ASSERT_EQ(set(ENG(SET_WAT), 1e-6f), 1);
  ASSERT_EQ(set(ENG(SET_VFA), 0), 1);
  ASSERT_EQ(setLoopSlot(-11, 10), 1);
  kimrakel(0, 1e6f);
  const float after_first = temperature(1);
  kimrakel(0, 1e6f);
  const std::array<float, 15> d = details(1);
  const double hour_rise = d[8] - after_first;
  ASSERT_GT(hour_rise, 0.01);
  EXPECT_NEAR((d[8] - d[9]) / hour_rise, 180.0 / 3600.0, 1e-3);
}

// ---------------------------------------------------------------------------
// Liquid water between two elements of one soil component.

TEST(SoilLiquidWater, ATenthOfTheExcessMovesWhateverThePorosity) {
  // Two wet cells of 1 cm3 and 2000 kg/m3; ground water flows into cell 2 only. The first
  // sub-step gives cell 2 an excess q over cell 1; in the second, a tenth of
  // cell 2's water above the pair's mean, 0.1 x q / 2 of its dry mass, moves to
  // cell 1, whose water content rises by 0.05 q. The dry mass is
  // (1 - porosity) x density x volume, as the element update counts it: a
  // porous soil moves no larger share of its water.
  for (float porosity : {0.0f, 0.5f, 0.85f}) {
    ComponentData c = soilComponent();
    c.porosity = porosity;
    c.water = 0.5f;
    c.critical_water = 0.1f;
    ModelData m = column(2, 1.0f, c);
    m.tag = kSoilTag;
    m.connections.back().b = -31;
    ASSERT_EQ(loadModel(m), 1);
    ASSERT_EQ(set(ENG(SET_GWFLOW), 31536), 1); // 0.3 kg/(m2 s)
    ASSERT_EQ(advance(0, 1), 1);
    ASSERT_EQ(advance(1, 1), 1);
    EXPECT_FLOAT_EQ(liquid(1), 0.5f) << porosity;
    const double q = liquid(2) - 0.5;
    EXPECT_NEAR(q, 0.3e-4 / ((1 - porosity) * 2e-3), 1e-6) << porosity;
    ASSERT_EQ(advance(1, 1), 1);
    EXPECT_NEAR(liquid(1) - 0.5, 0.05 * q, 1e-6) << porosity;
  }
}

TEST(SoilLiquidWater, WaterMovedWithinOneSoilCarriesItsOwnHeat) {
  // The same pair, both cells at 20 C, ground water entering cell 2 at cell 2's own
  // temperature for ten minutes while a tenth of the excess moves on to cell 1 in
  // every sub-step. The soil's own liquid coefficients are 0, so only that share
  // moves, and it moves water of 20 C into water of 20 C: neither cell may warm or
  // cool, however much water has moved.
  for (float porosity : {0.0f, 0.5f, 0.85f}) {
    ComponentData c = soilComponent();
    c.porosity = porosity;
    c.water = 0.5f;
    c.critical_water = 0.1f;
    c.liquid_coefficient = 0;
    c.thermal_coefficient = 0;
    c.start_temp = 20;
    ModelData m = column(2, 1.0f, c);
    m.tag = kSoilTag;
    m.connections.back().b = -31;
    ASSERT_EQ(loadModel(m), 1);
    ASSERT_EQ(set(ENG(SET_GWFLOW), 31536), 1);
    ASSERT_EQ(advance(0, 1), 1);
    for (int k = 0; k < 60; ++k) ASSERT_EQ(advance(10, 1), 1);
    EXPECT_GT(liquid(1), 0.6f) << porosity; // the share has moved, and much of it
    EXPECT_NEAR(temperature(1), 20.0f, 1e-4) << porosity;
    EXPECT_NEAR(temperature(2), 20.0f, 1e-4) << porosity;
  }
}

// ---------------------------------------------------------------------------
// Pipes: a pipe element's connection to its loop slot.

TEST(Pipes, ConnectionFromThePipesLengthAndSides) {
  // Block at 10 C, loop at 10 C and no power asked: nothing moves in the first
  // hour, which builds the pipes. Then the loop slots drop to 0 C for one
  // second: each pipe element (10 cm long, sides 2.5 cm from its centre) passes
  // alpha (100) in series with lambda / D over L x circumference.
  PipeBlock b = pipeBlock();
  ASSERT_EQ(loadModel(b.model), 1);
  ASSERT_EQ(set(ENG(SET_WAT), 1000), 1);
  ASSERT_EQ(set(ENG(SET_VFA), 0), 1);
  ASSERT_EQ(setPipes(10, -11, -12), 1);
  ASSERT_EQ(setLoopSlot(-11, 10), 1);
  ASSERT_EQ(setLoopSlot(-12, 10), 1);
  const float area_before = details(1)[11];
  kimrakel(0, 10);
  EXPECT_NEAR(details(1)[11] - area_before, 2 * 0.1 * 0.1, 1e-6); // two pipes, m2
  EXPECT_NEAR(pipeHeat(b.pipes), 0.0, 1e-6);
  EXPECT_FLOAT_EQ(temperature(b.pipes[0]), 10.0f);

  ASSERT_EQ(setLoopSlot(-11, 0), 1);
  ASSERT_EQ(setLoopSlot(-12, 0), 1);
  ASSERT_EQ(advance(1, 1), 1);
  const double radius = 10 / 6.28;                   // cm
  const double to_wall = (2.5 - radius) * 0.5 / 100; // m
  const double u = 1.0 / (1.0 / 100 + to_wall / 1.0) * 0.1 * 0.1;
  EXPECT_NEAR(pipeHeat(b.pipes), 2 * u * 10, 2 * u * 10 * 1e-4);
}

class HourlyFailure : public ::testing::TestWithParam<HourFault> {};

TEST_P(HourlyFailure, RunsNoHourUntilMended) {
  const HourFault& fault = GetParam();
  PipeBlock b;
  ASSERT_EQ(loadHourFault(fault, b), 1);
  // Warm air: any hour that runs warms the outer elements.
  kimrakel(2, 30);
  if (fault.status == 1) {
    EXPECT_GT(temperature(1), 10.0f);
    EXPECT_NE(pipeHeat(b.pipes), 0.0);
    return;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(temperature(1), 10.0f) << fault.what;
    EXPECT_EQ(details(1)[9], 10.0f) << fault.what;
    EXPECT_EQ(pipeHeat(b.pipes), 0.0) << fault.what;
    roomkel(2, 30);
  }
  if (fault.mend == nullptr) return;
  // The set-up is tried again at the next hour and changed nothing before:
  // once mended the pipes are built from the model as it was loaded.
  ASSERT_EQ(fault.mend(), 1) << fault.what;
  kimrakel(2, 30);
  EXPECT_GT(temperature(1), 10.0f) << fault.what;
  EXPECT_GT(pipeHeat(b.pipes), 0.5 * 7200) << fault.what;
}

INSTANTIATE_TEST_SUITE_P(Soil, HourlyFailure, ::testing::ValuesIn(hourFaults()));

TEST(Pipes, PipeDataOfAComponentOutsideTheTable) {
  for (int16_t component : {0, 21, -1}) {
    float perimeter = 10, unused = 0;
    int16_t code = -11;
    EXPECT_EQ(ENG(SET_BOD)(&component, &perimeter, &unused, &code), 2) << component;
  }
}

TEST(LoopSlots, FirstHourStartsFromTheMeanOfTheSlotsInUse) {
  // The loop is slot 11 and the following slots up to the first free one
  // (above 99 C). Without pipes and power the loop stays at that mean.
  struct Case {
    const char* what;
    std::vector<std::pair<int16_t, float>> slots;
    float mean;
  } cases[] = {{"three slots before a free one", {{-11, 8}, {-12, 10}, {-13, 12}}, 10},
               {"a free slot ends the loop", {{-11, 8}, {-13, 12}}, 8},
               {"a slot set free again", {{-11, 8}, {-12, 10}, {-13, 12}, {-14, 100}}, 10},
               {"a slot just above 99 C is free", {{-11, 15}, {-12, 99.5f}, {-13, 0}}, 15}};
  for (const Case& c : cases) {
    ModelData m = column(3, 1.0f, soilComponent());
    m.tag = kSoilTag;
    ASSERT_EQ(loadModel(m), 1);
    for (const auto& [type, t] : c.slots) ASSERT_EQ(setLoopSlot(type, t), 1);
    for (int hour = 0; hour < 2; ++hour) {
      kimrakel(0, 10);
      EXPECT_FLOAT_EQ(loopMean(), c.mean) << c.what << ", hour " << hour;
    }
  }
}

// ---------------------------------------------------------------------------
// The ground-loop controller.

int16_t blockSurroundings() {
  int16_t st = set(ENG(SET_WAT), 1000);
  if (st == 1) st = set(ENG(SET_VFA), 0);
  if (st == 1) st = setPipes(10, -11, -12);
  if (st == 1) st = setLoopSlot(-11, 5);
  if (st == 1) st = setLoopSlot(-12, 5);
  return st;
}

enum class Outcome { kDelivers, kAtLowerLimit, kAtUpperLimit };

struct LoopCase {
  const char* what;
  float power; // W asked every hour; positive takes heat from the soil
  bool own_limits;
  float lowest = -7.5f, highest = 20; // the limits in force
  Outcome outcome;
};
void PrintTo(const LoopCase& c, std::ostream* os) { printCase(c, os); }

class LoopController : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LoopController, HoursMeanWithinLimitsAndTheHoursHeat) {
  const LoopCase c = GetParam();
  PipeBlock b = pipeBlock();
  ASSERT_EQ(prepare(b.model, blockSurroundings), 1);
  if (c.own_limits) {
    ASSERT_EQ(set(ENG(SET_GLM), c.lowest), 1);
    ASSERT_EQ(set(ENG(SET_GLH), c.highest), 1);
  }
  const double asked = c.power * 3600.0;
  double before = 0, day = 0;
  for (int hour = 0; hour < 24; ++hour) {
    kimrakel(c.power, 10);
    const double heat = pipeHeat(b.pipes) - before;
    before += heat;
    day += heat;
    if (hour == 0) continue; // the loop starts from its slots' own temperature
    const float mean = loopMean();
    EXPECT_GE(mean, c.lowest - 1e-3) << c.what << ", hour " << hour;
    EXPECT_LE(mean, c.highest + 1e-3) << c.what << ", hour " << hour;
    switch (c.outcome) {
      case Outcome::kDelivers:
        EXPECT_NEAR(heat, asked, 0.05 * std::fabs(asked)) << c.what << ", hour " << hour;
        break;
      case Outcome::kAtLowerLimit:
        EXPECT_NEAR(mean, c.lowest, 1e-3) << c.what << ", hour " << hour;
        EXPECT_GT(heat, 0.1 * asked) << c.what << ", hour " << hour;
        EXPECT_LT(heat, 0.9 * asked) << c.what << ", hour " << hour;
        break;
      case Outcome::kAtUpperLimit:
        EXPECT_NEAR(mean, c.highest, 1e-3) << c.what << ", hour " << hour;
        EXPECT_LT(heat, 0.1 * asked) << c.what << ", hour " << hour;
        EXPECT_GT(heat, 0.9 * asked) << c.what << ", hour " << hour;
        break;
    }
  }
  if (c.outcome == Outcome::kDelivers) {
    EXPECT_NEAR(day, 24 * asked, 0.01 * std::fabs(24 * asked)) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Soil, LoopController,
    ::testing::Values(
        LoopCase{"extraction the soil can give", 2, false, -7.5f, 20, Outcome::kDelivers},
        LoopCase{"injection the soil can take", -2, false, -7.5f, 20, Outcome::kDelivers},
        LoopCase{"extraction beyond the lower limit", 20, false, -7.5f, 20, Outcome::kAtLowerLimit},
        LoopCase{"injection beyond the upper limit", -20, false, -7.5f, 20, Outcome::kAtUpperLimit},
        LoopCase{"extraction beyond a set lower limit", 5, true, 2, 12, Outcome::kAtLowerLimit},
        LoopCase{"injection beyond a set upper limit", -5, true, 2, 12, Outcome::kAtUpperLimit},
        LoopCase{"extraction within set limits", 1, true, 2, 12, Outcome::kDelivers}));

// ---------------------------------------------------------------------------
// Day end: the day's totals become the previous day's, and the model totals
// are taken only then.

struct SoilTotals {
  std::array<float, 4> pow_bod;
  std::array<float, 10> pwr_bod;
  std::array<float, 7> gen;
  std::array<float, 3> qaw;
};

SoilTotals soilTotals() {
  SoilTotals t;
  t.pow_bod.fill(-7);
  t.pwr_bod.fill(-7);
  ENG(GET_POW_BOD)(&t.pow_bod[0], &t.pow_bod[1], &t.pow_bod[2], &t.pow_bod[3]);
  ENG(GET_PWR_BOD)(t.pwr_bod.data());
  ENG(GET_GEN)(t.gen.data());
  ENG(GET_QAW)(&t.qaw[0], &t.qaw[1], &t.qaw[2]);
  return t;
}

TEST(SoilDay, DayEndMovesTheDaysTotals) {
  PipeBlock b = pipeBlock();
  ASSERT_EQ(prepare(b.model, blockSurroundings), 1);
  const SoilTotals start = soilTotals();
  double heat[2] = {0, 0}; // per loop segment, this day
  double asked = 0;
  for (int day = 0; day < 2; ++day) {
    const double at_start[2] = {details(b.pipes[0])[12], details(b.pipes[1])[12]};
    asked = 0;
    for (int hour = 0; hour < 24; ++hour) {
      const float power = day == 0 ? 1.0f + 0.1f * float(hour) : 3.0f;
      const float air = 8.0f + 0.2f * float(hour);
      asked += power;
      kimrakel(power, air);
      if (hour == 23) {
        EXPECT_FLOAT_EQ(soilTotals().pow_bod[2], air) << "day " << day;
        break;
      }
      // Before the day end nothing of the totals moves.
      const SoilTotals now = soilTotals();
      if (day == 0) {
        EXPECT_EQ(now.pow_bod, start.pow_bod) << "hour " << hour;
        EXPECT_EQ(now.pwr_bod, start.pwr_bod) << "hour " << hour;
        EXPECT_EQ(now.gen[4], start.gen[4]) << "hour " << hour;
        EXPECT_EQ(now.qaw[2], start.qaw[2]) << "hour " << hour;
      }
    }
    for (int p = 0; p < 2; ++p) heat[p] = details(b.pipes[size_t(p)])[12] - at_start[p];
    const SoilTotals end = soilTotals();
    // The previous day is this day: loop heat and the energy asked, in kWh.
    EXPECT_NEAR(end.pow_bod[1], (heat[0] + heat[1]) / 3.6e6, 1e-6) << "day " << day;
    EXPECT_NEAR(end.pow_bod[3], asked / 1000, 1e-6) << "day " << day;
    EXPECT_NEAR(end.pwr_bod[0], heat[0] / 3.6e6, 1e-6) << "day " << day;
    EXPECT_NEAR(end.pwr_bod[1], heat[1] / 3.6e6, 1e-6) << "day " << day;
    for (size_t k = 2; k < 10; ++k) EXPECT_EQ(end.pwr_bod[k], 0.0f) << k;
    // The model totals are taken: enthalpy in MJ and its released share.
    EXPECT_NE(end.gen[4], start.gen[4]);
    EXPECT_NEAR(end.pow_bod[0], 100 * (end.gen[3] - end.gen[4]) / end.gen[3], 1e-3);
    EXPECT_NE(end.qaw[2], start.qaw[2]);
  }
  // The second day's totals are that day's alone.
  EXPECT_NEAR(asked, 72, 1e-9);
  EXPECT_NEAR(soilTotals().pow_bod[1], 72.0 / 1000, 0.01 * 72.0 / 1000);
}

// ---------------------------------------------------------------------------
// The room coupled to the loop.

struct RoomCase {
  const char* what;
  float setpoint, difference, loss, capacity; // nan: INIT's value
  float power;
};
void PrintTo(const RoomCase& c, std::ostream* os) { printCase(c, os); }

class Room : public ::testing::TestWithParam<RoomCase> {};

TEST_P(Room, FollowsTheHeatTheLoopCouldNotMove) {
  const RoomCase c = GetParam();
  PipeBlock b = pipeBlock();
  ASSERT_EQ(prepare(b.model, blockSurroundings), 1);
  const double sp = std::isnan(c.setpoint) ? 22 : c.setpoint;
  const double dt = std::isnan(c.difference) ? 6 : c.difference;
  const double ka = std::isnan(c.loss) ? 200 : c.loss;
  const double cp = std::isnan(c.capacity) ? 720000 : c.capacity;
  const std::pair<int16_t (*)(float*), float> setters[] = {{ENG(SET_ROOMSP), c.setpoint},
                                                           {ENG(SET_ROOMDT), c.difference},
                                                           {ENG(SET_ROOMKA), c.loss},
                                                           {ENG(SET_ROOMCP), c.capacity}};
  for (const auto& [setter, value] : setters) {
    if (!std::isnan(value)) {
      ASSERT_EQ(set(setter, value), 1) << c.what;
    }
  }
  ASSERT_EQ(set(ENG(SET_ROOMSG), 123), 1); // accepted, no effect

  double room = sp; // the first call starts the room at its setpoint
  double before = 0;
  for (int hour = 0; hour < 8; ++hour) {
    double asked = c.power;
    if (room > sp && cp / 3600 >= ka) asked = c.power + (ka - cp / 3600) * (room - sp);
    roomkel(c.power, 10);
    const double heat = pipeHeat(b.pipes) - before;
    before += heat;
    const double limit = room - dt; // the loop may not get warmer than this
    if (hour > 0) {
      EXPECT_LE(loopMean(), limit + 1e-3) << c.what << ", hour " << hour;
    }
    room = std::max(sp, sp + (heat - asked * 3600) / cp);
    float measured = -999;
    ENG(GET_TROOM)(&measured);
    EXPECT_NEAR(measured, room, 1e-4) << c.what << ", hour " << hour;
  }
}

const float kInit = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Soil, Room,
    ::testing::Values(RoomCase{"defaults, heat the soil can give", kInit, kInit, kInit, kInit, 2},
                      RoomCase{"defaults, more heat put in than the soil takes", kInit, kInit,
                               kInit, kInit, -20},
                      RoomCase{"heavy room asks less while too warm", 20, 5, 200, 1.44e6f, -20},
                      RoomCase{"light room asks what is asked", 20, 5, 400, 360000, -20}));

TEST(Room, CapacityMustBePositive) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float cp : {0.0f, -1.0f, nan}) EXPECT_EQ(set(ENG(SET_ROOMCP), cp), 94) << cp;
  EXPECT_EQ(set(ENG(SET_ROOMCP), 720000), 1);
}

// ---------------------------------------------------------------------------
// Setters and other tags.

TEST(SoilSetters, LoopSlotTypeIsClampedInTheCallersVariable) {
  // An element at 10 C with a soil face of the clamped type cools towards the
  // slot set to -20 C; a slot that nothing set stays at 100 C and would warm it.
  struct Case {
    int16_t given, clamped;
  } cases[] = {{-5, -11},  {-10, -11}, {0, -11},   {7, -11},     {-11, -11},
               {-20, -20}, {-30, -30}, {-35, -30}, {-32768, -30}};
  for (const Case& c : cases) {
    ModelData m = column(1, 1.0f, soilComponent());
    m.tag = kSoilTag;
    m.connections.back().b = c.clamped;
    ASSERT_EQ(loadModel(m), 1);
    int16_t type = c.given;
    float t = -20;
    EXPECT_EQ(ENG(SET_GST)(&type, &t), 1);
    EXPECT_EQ(type, c.clamped) << c.given;
    ASSERT_EQ(advance(0, 10), 1);
    ASSERT_EQ(advance(600, 10), 1);
    EXPECT_LT(temperature(1), 10.0f) << c.given;
  }
}

TEST(SoilSetters, GroundWaterFlowAndSoilCoefficient) {
  // Ground-water inflow of type -31 adds GW_FLOW x 300 / 31536000 kg/(m2 s);
  // a soil face with coefficient 0 passes no heat.
  ModelData m = column(1, 1.0f, soilComponent());
  m.tag = kSoilTag;
  m.connections.back().b = -31;
  m.connections.push_back({1, -11, 1.0f, 0.5f, 0.0f});
  ASSERT_EQ(loadModel(m), 1);
  ASSERT_EQ(set(ENG(SET_GWFLOW), 31.536f), 1);
  ASSERT_EQ(set(ENG(SET_GSK), 0), 1);
  ASSERT_EQ(setLoopSlot(-11, 50), 1);
  ASSERT_EQ(advance(0, 10), 1);
  ASSERT_EQ(advance(1000, 10), 1);
  std::array<float, 7> gen;
  ENG(GET_GEN)(gen.data());
  // 31.536 x 300 / 31536000 = 0.3 g/(m2 s) over 1 cm2 and 1000 s: 0.03 g.
  EXPECT_NEAR((gen[1] - gen[0]) * 1e6, 0.03, 1e-4); // tonnes to grams
  EXPECT_FLOAT_EQ(temperature(1), 10.0f);
}

// A slab under another tag, one call of 600 s; the hourly routines in between.
struct OtherTagRun {
  float temperature;
  std::array<float, 3> qaw;
};

OtherTagRun otherTagRun(bool hourly, bool room) {
  ModelData m = slabModel(5, 1.0f);
  EXPECT_EQ(prepare(m, applySlabSurroundings), 1);
  EXPECT_EQ(advance(0, 0), 1);
  if (hourly) kimrakel(50, 40, 200);
  if (room) roomkel(50, 40, 200);
  EXPECT_EQ(advance(600, 0), 1);
  OtherTagRun r;
  r.temperature = temperature(5);
  ENG(GET_QAW)(&r.qaw[0], &r.qaw[1], &r.qaw[2]);
  return r;
}

TEST(OtherTags, HourlyRoutinesOnlyStoreTheRadiation) {
  const OtherTagRun plain = otherTagRun(false, false);
  const OtherTagRun hourly = otherTagRun(true, false);
  const OtherTagRun room = otherTagRun(false, true);
  // Neither routine ran an hour or set the air.
  EXPECT_EQ(hourly.temperature, plain.temperature);
  EXPECT_EQ(room.temperature, plain.temperature);
  EXPECT_EQ(room.qaw, plain.qaw);
  // KIMRAKEL's radiation enters the heat balance: exposed area 1 cm2, 200 W/m2, 600 s.
  EXPECT_EQ(hourly.qaw[2], plain.qaw[2]);
  const double received = 100.0 * 1e-4 * 200 * 600 / (plain.qaw[2] * 1000);
  EXPECT_NEAR(hourly.qaw[0], plain.qaw[0] - received, 1e-3);
}

TEST(OtherTags, SoilGettersGiveZeros) {
  ModelData m = slabModel(5, 1.0f);
  ASSERT_EQ(prepare(m, applySlabSurroundings), 1);
  ASSERT_EQ(advance(0, 0), 1);
  std::array<float, 4> pow;
  pow.fill(-7);
  ENG(GET_POW_BOD)(&pow[0], &pow[1], &pow[2], &pow[3]);
  for (float v : pow) EXPECT_EQ(v, 0.0f);
  std::array<float, 10> pwr;
  pwr.fill(-7);
  ENG(GET_PWR_BOD)(pwr.data());
  for (float v : pwr) EXPECT_EQ(v, 0.0f);
}

} // namespace
} // namespace caldon::test
