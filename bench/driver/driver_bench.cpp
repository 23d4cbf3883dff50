// Whole runs through the calculation driver, one project per edition, without a window:
// wall time of a run and the share of it spent inside the engine's routines. The driver's
// own cost is the rest; the target is at most 10 % of the engine's time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "calc/calc_driver.h"
#include "model/chart_shapes.h"
#include "tests/driver/driver_fixtures.h"

namespace {

using caldon::AppState;
using caldon::CalcDriver;
using namespace caldon::testing;

struct Project {
  const char *edition;
  std::function<bool(AppState &)> make;
};

bool Cooling(AppState &s) {
  if (!MakeProduct(s, 10, 20, 8, 8, 4, 100)) // lean beef 8 x 8 x 4 cm
    return false;
  SetPhase(s, 1, 30, 20, 0);
  SetPhase(s, 2, 210, 0, 0);
  s.CalcSettings.OutputFrequency = 10;
  return true;
}

bool Freezing(AppState &s) {
  if (!MakeProduct(s, 13, 20, 8, 8, 4, 100)) // white crumb
    return false;
  SetPhase(s, 1, 20, 20, -30);
  SetPhase(s, 2, 220, -30, -30);
  s.CalcSettings.OutputFrequency = 10;
  return true;
}

bool Sterilising(AppState &s) {
  if (!MakeJar(s, 6, 8, 100)) // 6 x 6 x 8 cm jar
    return false;
  SetJarPhase(s, 1, 10, 60, 121, 1, 2.1f, "Stoom");
  SetJarPhase(s, 2, 40, 121, 121, 2.1f, 2.1f, "Stoom");
  SetJarPhase(s, 3, 20, 20, 20, 2.1f, 1, "Water");
  s.CalcSettings.OutputFrequency = 5;
  s.CalcSettings.Stepsize = 1;
  return true;
}

bool Soil(AppState &s) {
  if (!MakeProduct(s, 10, 8, 4, 4, 24, 250)) // moist sand, 2.5 cm cells to 60 cm
    return false;
  SetPhase(s, 1, 24 * 60, 20, 20);
  SetPhase(s, 2, 24 * 60, 20, 5);
  for (int i = 0; i < 2; ++i) {
    s.Process.SoilFases[static_cast<std::size_t>(i)].K_waarde = 100;
    s.Process.SoilFases[static_cast<std::size_t>(i)].Straling = 0;
  }
  s.CalcSettings.OutputFrequency = 60;
  return true;
}

void RunProject(benchmark::State &bench, const Project &project) {
  World world(project.edition);
  AppState &state = world.state;
  if (!project.make(state)) {
    bench.SkipWithError("component database lacks a code");
    return;
  }
  state.Port = nullptr; // no window: the driver's own work only
  state.CrossSectionView = false;
  caldon::BuildAnimationShapes(state);
  caldon::BuildMapValues(state);
  CalcDriver driver(state);
  std::chrono::steady_clock::duration engine{};
  driver.Engine().SetEngineClock(&engine);
  std::chrono::steady_clock::duration wall{};
  long ticks = 0;
  for (auto _ : bench) {
    const auto start = std::chrono::steady_clock::now();
    if (!driver.Start()) {
      bench.SkipWithError("the run did not start");
      return;
    }
    while (driver.Running()) {
      driver.Tick();
      ++ticks;
    }
    wall += std::chrono::steady_clock::now() - start;
  }
  const double engineSeconds = std::chrono::duration<double>(engine).count();
  const double wallSeconds = std::chrono::duration<double>(wall).count();
  const double runs = static_cast<double>(bench.iterations());
  bench.counters["elements"] = state.ElementCount;
  bench.counters["ticks"] = static_cast<double>(ticks) / runs;
  bench.counters["outputs"] = state.NrResults;
  bench.counters["engine_ms"] = 1000.0 * engineSeconds / runs;
  bench.counters["engine_share_%"] = 100.0 * engineSeconds / wallSeconds;
  bench.counters["driver_over_engine_%"] = 100.0 * (wallSeconds - engineSeconds) / engineSeconds;
}

const Project kProjects[] = {
    {"KORkel", Cooling},     {"KAVkel", Freezing}, {"MOPkel", Sterilising},
    {"VELNAkel", Sterilising}, {"KIMRAkel", Soil},
};

int Register() {
  for (const Project &p : kProjects)
    benchmark::RegisterBenchmark((std::string("Run/") + p.edition).c_str(),
                                 [&p](benchmark::State &s) { RunProject(s, p); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  return 0;
}

const int kRegistered = Register();

} // namespace

BENCHMARK_MAIN();
