// The fast paths of the time advance against the portable code: the powers of
// many values at once against std::pow, and the whole state of the engine after
// the same runs taken both ways, within the rounding of the fast paths' own
// arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bench/engine/bench_models.h"
#include "bench/engine/state_capture.h"
#include "engine/exact_pow.h"
#include "engine/fast_paths.h"
#include "engine/state.h"
#include "tests/engine/models.h"
#include "tests/engine/soil_models.h"

namespace caldon::test {
namespace {

using engine::fast_paths;
using engine::fast_paths_available;
using engine::set_fast_paths;

// Runs with the fast paths switched on and restores the choice made at load.
class FastPaths : public ::testing::Test {
protected:
  void SetUp() override {
    if (!fast_paths_available()) GTEST_SKIP() << "no fast paths on this processor";
  }
  void TearDown() override { set_fast_paths(true); }
};

TEST(FastPathChoice, FollowsTheProcessorAndTheEnvironment) {
  const char* off = std::getenv("CALDON_ENGINE_NO_SIMD");
  const bool forced_off = off != nullptr && *off != '\0' && std::strcmp(off, "0") != 0;
  __builtin_cpu_init();
  const bool processor = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  EXPECT_EQ(fast_paths_available(), processor && !forced_off);
  EXPECT_EQ(fast_paths(), fast_paths_available());
  set_fast_paths(true);
  EXPECT_EQ(fast_paths(), fast_paths_available());
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether a and b are the same double or neighbours (NaN only beside NaN).
bool withinOneUlp(double a, double b) {
  if (sameBits(a, b) || (std::isnan(a) && std::isnan(b))) return true;
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  return std::nextafter(a, b) == b;
}

struct PowRange {
  const char* what;
  double lo, hi;
};

TEST_F(FastPaths, PowersOfManyValuesLieWithinOneUlpOfStdPow) {
  std::mt19937_64 random(20261214);
  std::vector<double> x(1 << 18), out(x.size());
  const PowRange exponents[] = {{"saturation pressure", -2.0, 3.7},
                                {"F0 term", -21.0, 8.0},
                                {"beyond the vector range", -320.0, 310.0}};
  for (const PowRange& r : exponents) {
    std::uniform_real_distribution<double> pick(r.lo, r.hi);
    for (double& v : x) v = pick(random);
    engine::pow10_n(x.data(), out.data(), int(x.size()));
    int wrong = 0, other = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      const double p = std::pow(10.0, x[i]);
      wrong += !withinOneUlp(out[i], p);
      other += !sameBits(out[i], p);
    }
    EXPECT_EQ(wrong, 0) << r.what;
    // Rounded from about 2^-64: only values very near half-way round the other way.
    EXPECT_LT(other, int(x.size() / 500)) << r.what;
  }
  const PowRange bases[] = {{"diffusivity", 0.7, 1.75}, {"wide", 1e-6, 1e6}};
  for (const PowRange& r : bases) {
    std::uniform_real_distribution<double> pick(r.lo, r.hi);
    for (double& v : x) v = pick(random);
    engine::pow_n(x.data(), 1.81, out.data(), int(x.size()));
    int wrong = 0, other = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      const double p = std::pow(x[i], 1.81);
      wrong += !withinOneUlp(out[i], p);
      other += !sameBits(out[i], p);
    }
    EXPECT_EQ(wrong, 0) << r.what;
    EXPECT_LT(other, int(x.size() / 500)) << r.what;
  }
  // Exact powers, the ends of the ranges and values that are no numbers, in
  // every lane of a vector and in the tail.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> special = {0.0,   -0.0,   1.0,    2.0, -1.0, 0.5,  3.0,    27.0, -27.0, 27.8,
                                 308.0, -330.0, 1e-300, nan, inf,  -inf, 5e-324, 1.75, 0.7,   -5.0};
  for (int shift = 0; shift < 4; ++shift) {
    std::vector<double> v(special.begin() + shift, special.end());
    std::vector<double> p10(v.size()), pw(v.size());
    engine::pow10_n(v.data(), p10.data(), int(v.size()));
    engine::pow_n(v.data(), 1.81, pw.data(), int(v.size()));
    for (size_t i = 0; i < v.size(); ++i) {
      EXPECT_TRUE(withinOneUlp(p10[i], std::pow(10.0, v[i]))) << "10^" << v[i];
      EXPECT_TRUE(withinOneUlp(pw[i], std::pow(v[i], 1.81))) << v[i] << "^1.81";
    }
  }
}

// A run of the engine and what its calls returned.
struct Outcome {
  bench::EngineState state;
  std::vector<int16_t> statuses;
};

struct Scenario {
  const char* what;
  std::function<void(std::vector<int16_t>&)> run;
};
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.what; }

Outcome outcome(const Scenario& s, bool fast) {
  set_fast_paths(fast);
  Outcome o;
  s.run(o.statuses);
  o.state = bench::captureState();
  return o;
}

// A call of S_ADVA whose status is kept.
void advanceInto(std::vector<int16_t>& statuses, float interval, float step, int calls = 1) {
  for (int i = 0; i < calls; ++i) statuses.push_back(advance(interval, step));
}

void benchRun(bench::BenchModel model, int sub_steps) {
  bench::loadModel(bench::linkedApi(), model, bench::benchStep(model));
  bench::runSubSteps(bench::linkedApi(), model, sub_steps);
}

// A column of cells in air, set up by 'model' and the surroundings.
void columnRun(std::vector<int16_t>& statuses, ModelData m, float air, float humidity, float alpha,
               float interval, float step, int calls) {
  statuses.push_back(loadModel(m));
  statuses.push_back(set(ENG(SET_TAM), air));
  statuses.push_back(set(ENG(SET_RAM), humidity));
  statuses.push_back(set(ENG(SET_VAM), 1));
  if (alpha > 0) statuses.push_back(set(ENG(SET_WAT), alpha));
  statuses.push_back(advance(0, step));
  advanceInto(statuses, interval, step, calls);
}

ComponentData moist(int16_t number, int16_t code, float water, float critical, float start) {
  ComponentData c;
  c.number = number;
  c.code = code;
  c.water = water;
  c.critical_water = critical;
  c.start_temp = start;
  c.porosity = 0.5f;
  c.vapour_resistance = 5;
  c.liquid_coefficient = 1e-9f;
  c.thermal_coefficient = 1e-12f;
  c.freezing_point = -1.5f;
  c.dry_heat = 1500;
  c.lambda = 0.4f;
  c.contents = {0.05f, 0.08f, 0.10f, 0.13f, 0.17f, 0.22f, 0.30f, 0.42f, 0.60f, 1.00f};
  return c;
}

// Two components side by side in a column: 'first' in cells 1 to 4, 'second' in 5 to 8.
ModelData pairColumn(const std::string& tag, const ComponentData& first,
                     const ComponentData& second) {
  ModelData m = column(8, 0.5f, first);
  m.tag = tag;
  m.components.push_back(second);
  for (int i = 4; i < 8; ++i) m.codes[size_t(i)] = second.code;
  return m;
}

const std::vector<Scenario>& scenarios() {
  static const std::vector<Scenario> list = {
      {"P1 dry block", [](auto&) { benchRun(bench::BenchModel::P1Dry, 1500); }},
      {"P2 moist block", [](auto&) { benchRun(bench::BenchModel::P2Moist, 1500); }},
      {"P3 frozen block", [](auto&) { benchRun(bench::BenchModel::P3Frozen, 1500); }},
      {"P4 jar", [](auto&) { benchRun(bench::BenchModel::P4Jar, 1500); }},
      {"P3 frozen block, calls of a minute at the stability limit",
       [](auto&) {
         bench::loadModel(bench::linkedApi(), bench::BenchModel::P3Frozen, 0);
         bench::runFreezingDay(bench::linkedApi(), nullptr, nullptr, 20);
       }},
      {"liquid water beside frozen vapour, thawing",
       [](std::vector<int16_t>& st) {
         columnRun(st,
                   pairColumn("KAVKEL 3.20 ZQR", moist(1, 101, 1.5f, 0.8f, 5),
                              moist(2, 102, 1.5f, 0.8f, -4)),
                   15, 60, 0, 60, -2, 40);
       }},
      {"moist product freezing in cold air, element by element",
       [](std::vector<int16_t>& st) {
         columnRun(st,
                   pairColumn("KAVKEL 3.20 ZQR", moist(1, 101, 1.5f, 0.8f, 1),
                              moist(2, 102, 1.2f, 0.8f, -1)),
                   -35, 80, 30, 60, -2, 40);
         // Some elements froze during the run and some not yet.
         const engine::Elements& el = engine::model().ele;
         int frozen = 0;
         for (int e = 1; e <= 8; ++e) frozen += el.ice[e] > 0.0 ? 1 : 0;
         EXPECT_GT(frozen, 0);
         EXPECT_LT(frozen, 8);
       }},
      {"drying tag, liquid water",
       [](std::vector<int16_t>& st) {
         columnRun(
             st,
             pairColumn("RIMVAS 1.0", moist(1, 101, 1.5f, 0.3f, 20), moist(2, 102, 1.2f, 0.3f, 30)),
             80, 20, 0, 60, 0, 30);
       }},
      {"soil tag, frozen and thawed elements",
       [](std::vector<int16_t>& st) {
         columnRun(st,
                   pairColumn("KIMRAKEL 3.20 ZQR", moist(1, 101, 0.5f, 0.2f, -3),
                              moist(2, 102, 0.5f, 0.2f, 4)),
                   2, 80, 15, 300, 0, 30);
       }},
      {"soil tag, dry soil passing vapour",
       [](std::vector<int16_t>& st) {
         // Water below the critical content: the connections carry vapour, from
         // the warm and moist cells towards the cool and dry ones and the air.
         columnRun(st,
                   pairColumn("KIMRAKEL 3.20 ZQR", moist(1, 101, 0.12f, 0.5f, 30),
                              moist(2, 102, 0.25f, 0.5f, 5)),
                   15, 40, 0, 60, 0, 30);
       }},
      {"elements with faces only, of every air type, drying and taking condensate",
       [](std::vector<int16_t>& st) {
         ComponentData c = moist(1, 101, 0.12f, 0.5f, 20);
         ModelData m;
         m.tag = "KORKEL 2.4 KPZ";
         m.components.push_back(c);
         const int16_t types[] = {-1, -5, -6, -7, -8, -9, -10, -35, -40};
         int16_t e = 1;
         for (int16_t type : types) {
           m.addElement(e, 1.0f, c.code);
           m.connections.push_back({e, type, 1.0f, 0.5f, 0.0f});
           ++e;
         }
         // An element with two faces of its own.
         m.addElement(e, 1.0f, c.code);
         m.connections.push_back({e, -1, 1.0f, 0.5f, 0.0f});
         m.connections.push_back({e, -6, 1.0f, 0.5f, 0.0f});
         columnRun(st, m, 30, 20, 0, 60, 5, 10);
         st.push_back(set(ENG(SET_TAM), 35));
         st.push_back(set(ENG(SET_RAM), 99));
         st.push_back(set(ENG(SET_BHT), 33));
         advanceInto(st, 60, 5, 20);
       }},
      {"jar of moist product, heated",
       [](std::vector<int16_t>& st) {
         ComponentData glass;
         glass.code = 69;
         glass.density = 2500;
         glass.dry_heat = 800;
         glass.lambda = 1.0f;
         glass.start_temp = 30;
         ComponentData product = moist(2, 102, 0.3f, 0.8f, 30);
         product.reserve1 = 0.5f;
         ModelData m;
         m.tag = "MOPKEL 3.20 ZQR";
         m.components = {glass, product};
         m.addElement(1, 1.0f, glass.code);
         for (int16_t e = 2; e <= 5; ++e) m.addElement(e, 1.0f, product.code);
         m.connections.push_back({1, -1, 1.0f, 0.5f, 0.0f}); // the jar wall comes first
         for (int16_t e = 1; e < 5; ++e) {
           m.connections.push_back({e, int16_t(e + 1), 1.0f, 0.5f, 0.5f});
         }
         m.connections.push_back({5, -7, 1.0f, 0.5f, 0.0f});
         m.connections.push_back({4, -8, 0.5f, 0.5f, 0.0f});
         st.push_back(loadModel(m));
         float lid = 40, pressure = 100000, volume = 8, zero[5] = {};
         st.push_back(ENG(SET_KOPR)(&lid, &pressure, &volume, &zero[0], &zero[1], &zero[2],
                                    &zero[3], &zero[4]));
         st.push_back(set(ENG(SET_TAM), 110));
         st.push_back(set(ENG(SET_PAM), 200000));
         st.push_back(set(ENG(SET_WAT), 300));
         st.push_back(set(ENG(SET_RAM), 60));
         st.push_back(advance(0, 1));
         advanceInto(st, 30, 1, 30);
       }},
      {"water above the sorption table beside an unsorted table",
       [](std::vector<int16_t>& st) {
         ComponentData above = moist(1, 101, 1.5f, 2.0f, 20);
         ComponentData unsorted = moist(2, 102, 0.25f, 2.0f, 25);
         unsorted.contents = {0.05f, 0.30f, 0.10f, 0.13f, 0.50f, 0.22f, 0.30f, 0.42f, 0.60f, 1.0f};
         columnRun(st, pairColumn("KORKEL 3.20 ZQR", above, unsorted), 35, 40, 0, 60, 0, 30);
       }},
      {"negative resistance beside a vapour-tight component",
       [](std::vector<int16_t>& st) {
         ComponentData odd = moist(1, 101, 0.3f, 0.8f, 20);
         odd.vapour_resistance = -5;
         ComponentData tight = moist(2, 102, 0.3f, 0.8f, 20);
         tight.vapour_resistance = 2000;
         columnRun(st, pairColumn("KORKEL 3.20 ZQR", odd, tight), 30, 50, 0, 60, 0, 20);
       }},
      {"no vapour resistance at all (status 56)",
       [](std::vector<int16_t>& st) {
         ComponentData none = moist(1, 101, 0.3f, 0.8f, 20);
         none.vapour_resistance = 0;
         columnRun(st, pairColumn("KORKEL 3.20 ZQR", none, none), 30, 50, 0, 60, 1, 2);
       }},
      {"saturation pressure out of range (status 16)",
       [](std::vector<int16_t>& st) {
         columnRun(st,
                   pairColumn("KORKEL 3.20 ZQR", moist(1, 101, 0.3f, 0.8f, 150),
                              moist(2, 102, 0.3f, 0.8f, 150)),
                   400, 50, 500, 60, 1, 60);
       }},
      {"water running out in the middle of a call (status 50)",
       [](std::vector<int16_t>& st) {
         ComponentData wet;
         wet.water = 0.001f;
         wet.critical_water = 0;
         wet.vapour_resistance = 1;
         wet.start_temp = 60;
         columnRun(st, column(3, 1.0f, wet), 60, 0, 2, 200, 1, 1);
       }},
      {"an hour of the ground loop",
       [](std::vector<int16_t>& st) {
         PipeBlock b;
         st.push_back(loadHourFault(hourFaults()[0], b));
         kimrakel(20, 5);
         kimrakel(-30, 12, 200);
       }},
  };
  return list;
}

class SameState : public ::testing::TestWithParam<Scenario> {
protected:
  void SetUp() override {
    if (!fast_paths_available()) GTEST_SKIP() << "no fast paths on this processor";
  }
  void TearDown() override { set_fast_paths(true); }
};

std::vector<double> doubles(const bench::StateTable& t) {
  std::vector<double> v(t.bytes.size() / sizeof(double));
  if (!v.empty()) std::memcpy(v.data(), t.bytes.data(), v.size() * sizeof(double));
  return v;
}

// Where the fast table 'fast' differs from the portable one beyond what the
// fast paths' rounding allows; "" where it does not. Every value that carries
// from sub-step to sub-step (temperatures, water, ice, F0, the totals) is held
// to 1e-12 relative. The boundary's heat and water bookings are sums of
// near-cancelling terms: they are held to 1e-12 of the table's largest value;
// the water gained in the last sub-step, a difference of much larger terms, to
// 1e-9 of it. The minutes above the pasteurisation
// temperature count sub-steps, and an element exactly at that temperature may
// count one sub-step more or less. The ice of an element that has only begun
// to freeze is its water times 1 - Tf / T with T near Tf: it is held to 1e-12
// of the element's water ('liquid': the portable liquid water).
std::string beyondRounding(const bench::StateTable& fast, const bench::StateTable& portable,
                           double dt, const std::vector<double>& liquid) {
  if (fast.bytes.size() != portable.bytes.size()) return "size";
  const std::string& name = fast.name;
  if (name == "ele_cmp" || name == "status") {
    return fast.bytes == portable.bytes ? "" : "not the same";
  }
  const std::vector<double> a = doubles(fast), b = doubles(portable);
  const bool cancelling = name == "ele_bx_q" || name == "ele_bx_w" || name == "ele_bx_w2";
  double largest = 0.0;
  for (double v : b) largest = std::fmax(largest, std::fabs(v));
  for (size_t i = 0; i < a.size(); ++i) {
    if (sameBits(a[i], b[i])) continue;
    const double d = std::fabs(a[i] - b[i]);
    double allowed = 1e-12 * std::fmax(std::fabs(a[i]), std::fabs(b[i]));
    if (cancelling) allowed = 1e-12 * largest;
    // The net gain of one sub-step: its connection terms are up to a thousand
    // times larger than the largest net.
    if (name == "ele_wgain") allowed = 1e-9 * largest;
    if (name == "ele_tpa_min") allowed = dt / 60.0 * (1 + 1e-12);
    if (name == "ele_ice" && i < liquid.size()) {
      allowed = 1e-12 * (std::fabs(b[i]) + std::fabs(liquid[i]));
    }
    if (!(d <= allowed)) {
      char text[96];
      std::snprintf(text, sizeof text, "value %zu: %.17g against %.17g", i, a[i], b[i]);
      return text;
    }
  }
  return "";
}

TEST_P(SameState, FastPathsGiveThePortableResultWithinRounding) {
  const Scenario& s = GetParam();
  const Outcome portable = outcome(s, false);
  const Outcome fast = outcome(s, true);
  EXPECT_EQ(fast.statuses, portable.statuses) << s.what;
  ASSERT_EQ(fast.state.size(), portable.state.size());
  const double dt = engine::model().tv.dt_sub;
  std::vector<double> liquid;
  for (const bench::StateTable& t : portable.state) {
    if (t.name == "ele_liq") liquid = doubles(t);
  }
  for (size_t i = 0; i < fast.state.size(); ++i) {
    ASSERT_EQ(fast.state[i].name, portable.state[i].name);
    EXPECT_EQ(beyondRounding(fast.state[i], portable.state[i], dt, liquid), "")
        << s.what << ": " << fast.state[i].name;
  }
}

std::string scenarioName(const ::testing::TestParamInfo<Scenario>& p) {
  std::string name;
  for (const char* c = p.param.what; *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    if (*c == ' ') name += '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Engine, SameState, ::testing::ValuesIn(scenarios()), scenarioName);

} // namespace
} // namespace caldon::test
