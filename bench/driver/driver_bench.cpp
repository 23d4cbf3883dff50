// Whole runs through the calculation driver without a window: the shipped default project of
// each edition (Default/...), and a larger project of each edition built here (Large/...).
// Reports the wall time of a run and the share of it spent inside the engine's routines; the
// driver's own cost is the rest, and the target is at most 10 % of the engine's time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "calc/calc_driver.h"
#include "model/chart_shapes.h"
#include "tests/calc/driver_fixtures.h"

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
  s.Doc.CalcSettings.OutputFrequency = 10;
  return true;
}

bool Freezing(AppState &s) {
  if (!MakeProduct(s, 13, 20, 8, 8, 4, 100)) // white crumb
    return false;
  SetPhase(s, 1, 20, 20, -30);
  SetPhase(s, 2, 220, -30, -30);
  s.Doc.CalcSettings.OutputFrequency = 10;
  return true;
}

bool Sterilising(AppState &s) {
  if (!MakeJar(s, 6, 8, 100)) // 6 x 6 x 8 cm jar
    return false;
  SetJarPhase(s, 1, 10, 60, 121, 1, 2.1f, "Stoom");
  SetJarPhase(s, 2, 40, 121, 121, 2.1f, 2.1f, "Stoom");
  SetJarPhase(s, 3, 20, 20, 20, 2.1f, 1, "Water");
  s.Doc.CalcSettings.OutputFrequency = 5;
  s.Doc.CalcSettings.Stepsize = 1;
  return true;
}

bool Soil(AppState &s) {
  if (!MakeProduct(s, 10, 8, 4, 4, 24, 250)) // moist sand, 2.5 cm cells to 60 cm
    return false;
  SetPhase(s, 1, 24 * 60, 20, 20);
  SetPhase(s, 2, 24 * 60, 20, 5);
  for (int i = 0; i < 2; ++i) {
    s.Doc.Process.SoilFases[static_cast<std::size_t>(i)].K_waarde = 100;
    s.Doc.Process.SoilFases[static_cast<std::size_t>(i)].Straling = 0;
  }
  s.Doc.CalcSettings.OutputFrequency = 60;
  return true;
}

bool OpenShipped(World &world) {
  std::string why;
  if (OpenDefaultProject(world, why)) return true;
  std::fprintf(stderr, "%s: %s\n", world.state.Program.Edition.c_str(), why.c_str());
  return false;
}

// One reading of the clock, to take the cost of timing each engine call out of the engine's
// time.
double ClockReadSeconds() {
  static const double seconds = [] {
    constexpr int kReads = 1'000'000;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point t{};
    for (int i = 0; i < kReads; ++i) t = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(t);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kReads;
  }();
  return seconds;
}

bool RunOnce(CalcDriver &driver, long &ticks) {
  if (!driver.Start()) return false;
  while (driver.Running()) {
    driver.Tick();
    ++ticks;
  }
  return true;
}

// Every engine call is timed during the runs. Each timing reads the clock twice: both
// readings lengthen the run, one of them falls inside the engine's measured time. The engine's
// time and the run's time are corrected by those readings.
void RunProject(benchmark::State &bench, const char *edition,
                const std::function<bool(World &)> &make) {
  World world(edition, 1);
  AppState &state = world.state;
  if (!make(world)) {
    bench.SkipWithError("the project could not be made or opened");
    return;
  }
  state.Windows.DetachAll(); // no window: the driver's own work only
  state.Mesh.CrossSectionView = false;
  caldon::BuildAnimationShapes(state);
  caldon::BuildMapValues(state);
  CalcDriver driver(state);
  std::chrono::steady_clock::duration engine{};
  std::uint64_t calls = 0;
  driver.Engine().SetEngineClock(&engine, &calls);
  long ticks = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : bench) {
    if (!RunOnce(driver, ticks)) {
      bench.SkipWithError("the run did not start");
      return;
    }
  }
  const double measured =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double reading = ClockReadSeconds() * static_cast<double>(calls);
  const double wall = measured - 2 * reading;
  const double engineSeconds = std::chrono::duration<double>(engine).count() - reading;
  const auto runs = static_cast<double>(bench.iterations());

  bench.counters["elements"] = state.Doc.ElementCount;
  bench.counters["ticks"] = static_cast<double>(ticks) / runs;
  bench.counters["outputs"] = state.Results.NrResults;
  bench.counters["engine_calls"] = static_cast<double>(calls) / runs;
  bench.counters["wall_ms"] = 1000.0 * wall / runs;
  bench.counters["engine_ms"] = 1000.0 * engineSeconds / runs;
  bench.counters["engine_share_%"] = 100.0 * engineSeconds / wall;
  bench.counters["driver_over_engine_%"] = 100.0 * (wall - engineSeconds) / engineSeconds;
}

const Project kProjects[] = {
    {"KORkel", Cooling},       {"KAVkel", Freezing}, {"MOPkel", Sterilising},
    {"VELNAkel", Sterilising}, {"KIMRAkel", Soil},
};

int Register() {
  for (const Project &p : kProjects)
    benchmark::RegisterBenchmark(
        (std::string("Default/") + p.edition).c_str(),
        [&p](benchmark::State &s) { RunProject(s, p.edition, OpenShipped); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  for (const Project &p : kProjects)
    benchmark::RegisterBenchmark((std::string("Large/") + p.edition).c_str(),
                                 [&p](benchmark::State &s) {
                                   RunProject(s, p.edition,
                                              [&p](World &w) { return p.make(w.state); });
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  return 0;
}

const int kRegistered = Register();

} // namespace

BENCHMARK_MAIN();
