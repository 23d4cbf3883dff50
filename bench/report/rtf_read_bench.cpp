// Reading a report file of many paragraphs: a plain text paragraph each, as the report writer
// writes its lines. The time per paragraph should stay the same from 125 000 to 500 000
// paragraphs (the reader's limit).

#include <benchmark/benchmark.h>

#include <string>

#include "report/rtf_reader.h"

using namespace caldon;

namespace {

std::string ManyParagraphs(long count) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\fs20\n";
  for (long i = 0; i < count; ++i) rtf += "Regel " + std::to_string(i) + " temperatuur 4.5\\par\n";
  rtf += "}";
  return rtf;
}

void BM_ReadParagraphs(benchmark::State &state) {
  const std::string rtf = ManyParagraphs(state.range(0));
  for (auto _ : state) {
    ReportDocument doc;
    if (ReadRtf(rtf, doc) != RtfReadError::None) state.SkipWithError("not read");
    benchmark::DoNotOptimize(doc);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_ReadParagraphs)
    ->Arg(125'000)
    ->Arg(250'000)
    ->Arg(500'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
