// The engine's whole state after the benchmark runs, bit for bit: the digests
// of every table match those recorded for the engine before its fast paths,
// taken on the portable code (the fast paths are held to it within their
// rounding by the fast-path tests).
#include <gnu/libc-version.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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

class RecordedState : public ::testing::TestWithParam<BenchModel> {};

TEST_P(RecordedState, EveryTableAsBeforeAfter10000SubSteps) {
  const Recorded recorded = readDigests();
  ASSERT_FALSE(recorded.digests.empty()) << CALDON_ENGINE_STATE_DIGESTS;
  if (recorded.environment != environment()) {
    GTEST_SKIP() << "digests recorded with " << recorded.environment << ", this is "
                 << environment() << ": pow may differ in its last bit";
  }
  const BenchModel model = GetParam();
  const bool fast = engine::fast_paths();
  engine::set_fast_paths(false);
  bench::loadModel(bench::linkedApi(), model, bench::benchStep(model));
  bench::runSubSteps(bench::linkedApi(), model);
  engine::set_fast_paths(fast);
  const std::string run = bench::modelName(model);
  for (const bench::StateTable& t : bench::captureState()) {
    const auto it = recorded.digests.find(run + ' ' + t.name);
    ASSERT_NE(it, recorded.digests.end()) << run << ' ' << t.name;
    EXPECT_EQ(hex(bench::digest(t)), it->second) << run << ' ' << t.name;
  }
}

std::string runName(const ::testing::TestParamInfo<BenchModel>& p) {
  return bench::modelName(p.param);
}

INSTANTIATE_TEST_SUITE_P(Bench, RecordedState, ::testing::ValuesIn(bench::kBenchModels), runName);

} // namespace
} // namespace caldon::test
