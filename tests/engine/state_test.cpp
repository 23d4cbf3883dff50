// The engine's whole state after the benchmark runs and after the day of
// freezing, bit for bit: the digests of every table match those recorded for the
// engine before its fast paths, taken on the portable code (the fast paths are
// held to it within their rounding by the fast-path tests).
#include <gnu/libc-version.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "bench/engine/bench_models.h"
#include "bench/engine/state_capture.h"
#include "engine/fast_paths.h"

namespace caldon::bench {
void PrintTo(BenchModel model, std::ostream* os) { *os << modelName(model); }
} // namespace caldon::bench

namespace caldon::test {
namespace {

using bench::BenchModel;

std::string hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

struct Recorded {
  std::string environment;
  std::map<std::string, std::string> digests; // "run table" -> digest
};

Recorded readDigests() {
  Recorded r;
  std::ifstream in(CALDON_ENGINE_STATE_DIGESTS);
  std::string line;
  const std::string env = "# environment: ";
  while (std::getline(in, line)) {
    if (line.rfind(env, 0) == 0) r.environment = line.substr(env.size());
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string run, table, digest;
    fields >> run >> table >> digest;
    r.digests[run + ' ' + table] = digest;
  }
  return r;
}

std::string environment() {
  return std::string("glibc ") + gnu_get_libc_version() +
         (__builtin_cpu_supports("fma") ? " fma" : " no-fma");
}

// A run on the portable path, its tables held to the digests recorded for it.
class RecordedRun : public ::testing::Test {
protected:
  void SetUp() override {
    recorded_ = readDigests();
    ASSERT_FALSE(recorded_.digests.empty()) << CALDON_ENGINE_STATE_DIGESTS;
    if (recorded_.environment != environment()) {
      GTEST_SKIP() << "digests recorded with " << recorded_.environment << ", this is "
                   << environment() << ": pow may differ in its last bit";
    }
  }

  // Runs 'run' on the portable path and compares every table of the state after it.
  void expectAsRecorded(const std::string& name, const std::function<void()>& run) {
    const bool fast = engine::fast_paths();
    engine::set_fast_paths(false);
    run();
    engine::set_fast_paths(fast);
    for (const bench::StateTable& t : bench::captureState()) {
      const auto it = recorded_.digests.find(name + ' ' + t.name);
      ASSERT_NE(it, recorded_.digests.end()) << name << ' ' << t.name;
      EXPECT_EQ(hex(bench::digest(t)), it->second) << name << ' ' << t.name;
    }
  }

private:
  Recorded recorded_;
};

class RecordedState : public RecordedRun, public ::testing::WithParamInterface<BenchModel> {};

TEST_P(RecordedState, EveryTableAsBeforeAfter10000SubSteps) {
  const BenchModel model = GetParam();
  expectAsRecorded(bench::modelName(model), [model] {
    bench::loadModel(bench::linkedApi(), model, bench::benchStep(model));
    bench::runSubSteps(bench::linkedApi(), model);
  });
}

// The day of freezing as the driver runs it: the automatic step, its changes from
// call to call, and every sub-step of the day's 1440 calls of a minute.
TEST_F(RecordedRun, EveryTableAsBeforeAfterTheDayOfFreezing) {
  expectAsRecorded("P3_freezing_day", [] {
    bench::loadModel(bench::linkedApi(), BenchModel::P3Frozen, 0);
    bench::runFreezingDay(bench::linkedApi());
  });
}

std::string runName(const ::testing::TestParamInfo<BenchModel>& p) {
  return bench::modelName(p.param);
}

INSTANTIATE_TEST_SUITE_P(Bench, RecordedState, ::testing::ValuesIn(bench::kBenchModels), runName);

} // namespace
} // namespace caldon::test
