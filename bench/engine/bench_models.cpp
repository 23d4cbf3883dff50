#include "bench/engine/bench_models.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace caldon::bench {

namespace {

struct Component {
  float density, water, porosity, dry_heat, lambda, freezing, critical, vveref, thtrns, reserve1,
      difwst, tortuosity, start, roughness, gebwat, factor1;
  std::array<float, 10> activities;
  std::array<float, 10> contents;
};

struct Case {
  Component component;
  float ambient, humidity, velocity, radiation, alpha; // alpha < 0: no fixed coefficient
  float step;                                          // s
  bool jar = false; // one side of glass, the top facing a headspace
};

void check(int16_t st, const char* what) {
  if (st != 1) {
    std::fprintf(stderr, "%s failed with %d\n", what, st);
    std::exit(2);
  }
}

constexpr int16_t kGlass = 69;

// Water activities 0.1 to 1.0 of the sorption tables.
constexpr std::array<float, 10> kActivities{0.1f, 0.2f, 0.3f, 0.4f, 0.5f,
                                            0.6f, 0.7f, 0.8f, 0.9f, 1.0f};

const Component kDry{
    1000, 0,           0,
    4000, 0.5f,        -30,
    1.0f, 0,           0,
    0,    2000,        1,
    80,   0.001f,      0,
    1,    kActivities, {0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.09f, 0.10f}};
const Component kMoist{
    1000, 0.5f,        0.5f,
    1500, 0.3f,        -1.5f,
    1.0f, 0,           0,
    0,    10,          1,
    5,    0.001f,      0,
    1,    kActivities, {0.05f, 0.08f, 0.10f, 0.13f, 0.17f, 0.22f, 0.30f, 0.42f, 0.60f, 1.00f}};
Component frozen() {
  Component c = kMoist;
  c.start = -5;
  return c;
}
Component jarProduct() {
  Component c = kDry;
  c.reserve1 = 1; // expands as water in the headspace calculation
  return c;
}

Case benchCase(BenchModel model) {
  switch (model) {
    case BenchModel::P1Dry: return Case{kDry, 20, 50, 0, 0, 20, 1.0f};
    case BenchModel::P2Moist: return Case{kMoist, 30, 95, 2, 1, -1, 1.0f};
    case BenchModel::P3Frozen: return Case{frozen(), -30, 95, 2, 1, -1, 0.25f};
    case BenchModel::P4Jar: return Case{jarProduct(), 20, 50, 0, 0, 20, 1.0f, true};
  }
  std::abort();
}

} // namespace

const char* modelName(BenchModel model) {
  switch (model) {
    case BenchModel::P1Dry: return "P1_dry";
    case BenchModel::P2Moist: return "P2_moist";
    case BenchModel::P3Frozen: return "P3_frozen";
    case BenchModel::P4Jar: return "P4_jar";
  }
  return "?";
}

float benchStep(BenchModel model) { return benchCase(model).step; }

void loadModel(const EngineApi& api, BenchModel model, float first_step) {
  const Case c = benchCase(model);
  const std::string tag = c.jar ? "MOPKEL 3.20 ZQR  " : "KORKEL 3.20 ZQR  ";
  check(api.SET_VER(tag.data(), 17), "SET_VER");
  check(api.INIT(), "INIT");
  Component k = c.component;
  int16_t number = 1, code = 101;
  check(api.SET_CMP(&number, &code, &k.density, &k.water, &k.porosity, &k.dry_heat, &k.lambda,
                    &k.freezing, &k.critical, &k.vveref, &k.thtrns, &k.reserve1, &k.difwst,
                    &k.tortuosity, &k.start, &k.roughness, &k.gebwat, &k.factor1),
        "SET_CMP");
  check(api.SET_AW(&number, k.activities.data(), k.contents.data()), "SET_AW");
  if (c.jar) {
    Component g = c.component;
    g.density = 2500;
    g.dry_heat = 800;
    g.lambda = 1.0f;
    g.reserve1 = 0;
    int16_t glass = 2, glass_code = kGlass;
    check(api.SET_CMP(&glass, &glass_code, &g.density, &g.water, &g.porosity, &g.dry_heat,
                      &g.lambda, &g.freezing, &g.critical, &g.vveref, &g.thtrns, &g.reserve1,
                      &g.difwst, &g.tortuosity, &g.start, &g.roughness, &g.gebwat, &g.factor1),
          "SET_CMP");
    check(api.SET_AW(&glass, g.activities.data(), g.contents.data()), "SET_AW");
  }

  auto id = [](int x, int y, int z) { return int16_t(1 + x + kSide * (y + kSide * z)); };
  std::vector<int16_t> numbers, codes;
  std::vector<float> volumes;
  for (int z = 0; z < kSide; ++z)
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        numbers.push_back(id(x, y, z));
        volumes.push_back(0.125f);
        codes.push_back(c.jar && x + 1 == kSide ? kGlass : int16_t(101));
      }
  auto n = int16_t(numbers.size());
  check(api.SET_ELE(&n, numbers.data(), volumes.data(), codes.data()), "SET_ELE");

  std::vector<int16_t> a, b;
  std::vector<float> area, da, db;
  auto add = [&](int16_t p, int16_t q, float dq) {
    a.push_back(p);
    b.push_back(q);
    area.push_back(0.25f);
    da.push_back(0.25f);
    db.push_back(dq);
  };
  for (int z = 0; z < kSide; ++z)
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        if (x + 1 < kSide) add(id(x, y, z), id(x + 1, y, z), 0.25f);
        if (y + 1 < kSide) add(id(x, y, z), id(x, y + 1, z), 0.25f);
        if (z + 1 < kSide) add(id(x, y, z), id(x, y, z + 1), 0.25f);
        if (x + 1 == kSide) add(id(x, y, z), -1, 0);
        if (y + 1 == kSide) add(id(x, y, z), -1, 0);
        if (z + 1 == kSide) add(id(x, y, z), c.jar ? -7 : -1, 0);
      }
  n = int16_t(a.size());
  check(api.SET_CON(&n, a.data(), b.data(), area.data(), da.data(), db.data()), "SET_CON");
  std::array<int16_t, 10> monitor{};
  check(api.SET_MPT_T(monitor.data()), "SET_MPT_T");
  check(api.SET_MPT_P(monitor.data()), "SET_MPT_P");
  float scale = -1;
  check(api.SET_WGT(&scale), "SET_WGT");

  if (c.jar) {
    float lid = 47, pressure = 100000, volume = 10, zero[5] = {};
    check(api.SET_KOPR(&lid, &pressure, &volume, &zero[0], &zero[1], &zero[2], &zero[3], &zero[4]),
          "SET_KOPR");
  }
  float t = c.ambient, rh = c.humidity, v = c.velocity, d = 0.1f, bfa = 1, vfa = c.radiation;
  check(api.SET_TAM(&t), "SET_TAM");
  check(api.SET_RAM(&rh), "SET_RAM");
  check(api.SET_VAM(&v), "SET_VAM");
  check(api.SET_DAM(&d), "SET_DAM");
  if (c.alpha >= 0) {
    float alpha = c.alpha;
    check(api.SET_WAT(&alpha), "SET_WAT");
  }
  check(api.SET_BFA(&bfa), "SET_BFA");
  check(api.SET_VFA(&vfa), "SET_VFA");
  float zero = 0, step = first_step;
  check(api.S_ADVA(&zero, &step), "S_ADVA");
}

void runSubSteps(const EngineApi& api, BenchModel model, int sub_steps) {
  const float step_length = benchStep(model);
  float interval = float(sub_steps) * step_length, step = step_length;
  check(api.S_ADVA(&interval, &step), "S_ADVA");
}

void runFreezingDay(const EngineApi& api, void (*after_call)(void*), void* context, int minutes) {
  for (int minute = 0; minute < minutes; ++minute) {
    float interval = 60, step = 0;
    check(api.S_ADVA(&interval, &step), "S_ADVA");
    if (after_call != nullptr) after_call(context);
  }
}

} // namespace caldon::bench
