// Runs the benchmark models on the engine linked into this program and prints a
// digest of every table of the engine's state: after 10000 sub-steps of P1 to
// P4, and with --day after a day of freezing of P3. The states can be written
// to files (--dump DIR) and compared table by table with those of another
// build (--compare DIR), and the digests checked against a file of digests
// (--check FILE) or written to one (--write-digests FILE). --only RUN runs one
// of them (P1_dry, P2_moist, P3_frozen, P4_jar, P3_freezing_day).
#include <gnu/libc-version.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/engine/bench_models.h"
#include "bench/engine/state_capture.h"
#include "engine/state.h"

namespace {

using namespace caldon::bench;

struct Run {
  std::string name;
  EngineState state;
  double seconds;
  long sub_steps;
};

void countSubSteps(void* context) {
  const double dt = caldon::engine::model().tv.dt_sub;
  *static_cast<long*>(context) += std::lround(std::ceil(60.0 / dt - 1e-9));
}

std::vector<Run> runAll(bool day, const std::string& only) {
  std::vector<Run> runs;
  for (BenchModel model : kBenchModels) {
    if (!only.empty() && only != modelName(model)) continue;
    loadModel(linkedApi(), model, benchStep(model));
    const auto start = std::chrono::steady_clock::now();
    runSubSteps(linkedApi(), model);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    runs.push_back({modelName(model), captureState(), took.count(), kSubSteps});
  }
  if (day || only == "P3_freezing_day") {
    loadModel(linkedApi(), BenchModel::P3Frozen, 0);
    long sub_steps = 0;
    const auto start = std::chrono::steady_clock::now();
    runFreezingDay(linkedApi(), countSubSteps, &sub_steps);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    runs.push_back({"P3_freezing_day", captureState(), took.count(), sub_steps});
  }
  return runs;
}

// The C library and processor the digests were taken with: the last bits of
// pow may differ with another C library or without fused multiply-add.
std::string environmentLine() {
  return std::string("# environment: glibc ") + gnu_get_libc_version() +
         (__builtin_cpu_supports("fma") ? " fma" : " no-fma");
}

std::string hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

} // namespace

int main(int argc, char** argv) {
  bool day = false;
  std::string dump_dir, compare_dir, check_file, write_file, only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", arg.c_str());
        std::exit(2);
      }
      into = argv[++i];
    };
    if (arg == "--day") {
      day = true;
    } else if (arg == "--only") {
      value(only);
    } else if (arg == "--dump") {
      value(dump_dir);
    } else if (arg == "--compare") {
      value(compare_dir);
    } else if (arg == "--check") {
      value(check_file);
    } else if (arg == "--write-digests") {
      value(write_file);
    } else {
      std::fprintf(stderr,
                   "usage: %s [--day] [--only RUN] [--dump DIR] [--compare DIR] [--check FILE] "
                   "[--write-digests FILE]\n",
                   argv[0]);
      return 2;
    }
  }

  const std::vector<Run> runs = runAll(day, only);
  bool same = true;
  std::ostringstream digests;
  for (const Run& r : runs) {
    std::printf("%-16s %8.3f s  %7ld sub-steps  %.4g element-sub-steps/s\n", r.name.c_str(),
                r.seconds, r.sub_steps, double(kElements) * double(r.sub_steps) / r.seconds);
    for (const StateTable& t : r.state)
      digests << r.name << ' ' << t.name << ' ' << hex(digest(t)) << '\n';
    if (!dump_dir.empty() && !writeState(dump_dir + "/" + r.name + ".state", r.state)) {
      std::fprintf(stderr, "cannot write %s/%s.state\n", dump_dir.c_str(), r.name.c_str());
      return 2;
    }
    if (!compare_dir.empty()) {
      EngineState other;
      if (!readState(compare_dir + "/" + r.name + ".state", other)) {
        std::fprintf(stderr, "cannot read %s/%s.state\n", compare_dir.c_str(), r.name.c_str());
        return 2;
      }
      for (const StateTable& t : r.state) {
        const StateTable* o = nullptr;
        for (const StateTable& x : other) {
          if (x.name == t.name) o = &x;
        }
        if (o == nullptr) {
          std::printf("  %-12s missing in %s\n", t.name.c_str(), compare_dir.c_str());
          same = false;
          continue;
        }
        const double d = largestRelativeDifference(t, *o);
        if (d != 0.0) {
          std::printf("  %-12s differs: largest relative difference %.3g\n", t.name.c_str(), d);
          same = false;
        }
      }
    }
  }
  if (!write_file.empty()) {
    std::ofstream out(write_file);
    out << "# Digests (64-bit FNV-1a) of the engine's state tables after the benchmark runs,\n"
           "# written by engine_state_dump. Runs: P1 to P4 after 10000 sub-steps, the day of\n"
           "# freezing of P3 after 1440 calls of 60 s.\n"
        << environmentLine() << '\n'
        << digests.str();
  } else if (check_file.empty() && compare_dir.empty() && dump_dir.empty()) {
    std::fputs(digests.str().c_str(), stdout);
  }
  if (!check_file.empty()) {
    std::ifstream in(check_file);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", check_file.c_str());
      return 2;
    }
    std::map<std::string, std::string> expected;
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      std::string run, name, value;
      fields >> run >> name >> value;
      expected[run + ' ' + name] = value;
    }
    std::istringstream got(digests.str());
    while (std::getline(got, line)) {
      std::istringstream fields(line);
      std::string run, name, value;
      fields >> run >> name >> value;
      const auto it = expected.find(run + ' ' + name);
      if (it == expected.end()) {
        std::printf("  %s %s: no digest in %s\n", run.c_str(), name.c_str(), check_file.c_str());
      } else if (it->second != value) {
        std::printf("  %s %s: digest %s, expected %s\n", run.c_str(), name.c_str(), value.c_str(),
                    it->second.c_str());
        same = false;
      }
    }
  }
  std::puts(same ? "states: same" : "states: DIFFERENT");
  return same ? 0 : 1;
}
