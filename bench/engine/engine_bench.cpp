// Speed of the time advance on the largest model the engine holds, through the
// library loaded by name: element-sub-steps per second of the models P1 to P4
// (10000 sub-steps of a fixed length each), and the wall time of a day of
// freezing of the frozen block as the driver runs it (step request 0, one call
// of 60 s per output minute).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/engine/bench_models.h"
#include "calc/engine_library.h"

namespace {

using caldon::bench::BenchModel;
using caldon::bench::EngineApi;

const EngineApi& api() {
  static const EngineApi table = [] {
    static caldon::EngineLibrary library;
    EngineApi a;
#define CALDON_BENCH_RESOLVE(name)                                                                 \
  a.name = library.resolve<decltype(&::name)>(#name);                                              \
  if (a.name == nullptr) {                                                                         \
    std::fprintf(stderr, "%s\n", library.error().c_str());                                         \
    std::abort();                                                                                  \
  }
    CALDON_BENCH_ROUTINES(CALDON_BENCH_RESOLVE)
#undef CALDON_BENCH_RESOLVE
    return a;
  }();
  return table;
}

void run(benchmark::State& state, BenchModel model) {
  for (auto _ : state) {
    state.PauseTiming();
    caldon::bench::loadModel(api(), model, caldon::bench::benchStep(model));
    state.ResumeTiming();
    caldon::bench::runSubSteps(api(), model);
  }
  state.counters["element_substeps_per_s"] = benchmark::Counter(
      double(caldon::bench::kElements) * caldon::bench::kSubSteps * double(state.iterations()),
      benchmark::Counter::kIsRate);
}

void P1_dry(benchmark::State& state) { run(state, BenchModel::P1Dry); }
void P2_moist(benchmark::State& state) { run(state, BenchModel::P2Moist); }
void P3_frozen(benchmark::State& state) { run(state, BenchModel::P3Frozen); }
void P4_jar(benchmark::State& state) { run(state, BenchModel::P4Jar); }

void P3_freezing_day(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    caldon::bench::loadModel(api(), BenchModel::P3Frozen, 0);
    state.ResumeTiming();
    caldon::bench::runFreezingDay(api());
  }
}

BENCHMARK(P1_dry)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(P2_moist)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(P3_frozen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(P4_jar)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(P3_freezing_day)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
