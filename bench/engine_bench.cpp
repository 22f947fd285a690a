// Throughput of the conversion engine on generated texts. Each benchmark
// converts the whole text in memory (no file I/O); bytes/s is input bytes.
#include <benchmark/benchmark.h>

#include <map>

#include "engine/convert.h"
#include "engine/settings.h"
#include "engine/table.h"
#include "text_generator.h"

namespace {

using namespace vellicor;

const std::string& TextOfSize(std::size_t megabytes) {
  static std::map<std::size_t, std::string> cache;
  auto it = cache.find(megabytes);
  if (it == cache.end()) it = cache.emplace(megabytes, bench::GenerateText(megabytes << 20)).first;
  return it->second;
}

void ConvertWithFormat(benchmark::State& state, int format) {
  const std::string& text = TextOfSize(static_cast<std::size_t>(state.range(0)));
  Settings settings;
  SetDefaultSettings(settings, SystemDefaults{"/tmp/", "/tmp/", 1, '/'});
  settings.Template = false;
  settings.Format = format;
  RunContext run;
  ConversionObserver observer;
  EngineContext ctx{settings, run, observer};
  std::size_t out_size = 0;
  for (auto _ : state) {
    std::string html = ConvertText("bench", text, ctx);
    out_size = html.size();
    benchmark::DoNotOptimize(html.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["out_MB"] = static_cast<double>(out_size) / (1 << 20);
}

void BM_ConvertText_Paragraphs(benchmark::State& state) { ConvertWithFormat(state, 0); }
void BM_ConvertText_LineBreaks(benchmark::State& state) { ConvertWithFormat(state, 1); }
void BM_ConvertText_Preformatted(benchmark::State& state) { ConvertWithFormat(state, 2); }

void BM_ConvertTable(benchmark::State& state) {
  std::vector<std::string> rows;
  std::size_t bytes = 0;
  for (int i = 0; bytes < (static_cast<std::size_t>(state.range(0)) << 20); ++i) {
    rows.push_back(bench::GenerateTableRow(i));
    bytes += rows.back().size() + 2;
  }
  Settings settings;
  SetDefaultSettings(settings, SystemDefaults{"/tmp/", "/tmp/", 1, '/'});
  RunContext run;
  run.SeparatorCombo = 1;
  ConversionObserver observer;
  EngineContext ctx{settings, run, observer};
  for (auto _ : state) {
    std::string html = ConvertTable(rows, ctx);
    benchmark::DoNotOptimize(html.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

#define VELLICOR_SIZES ->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ConvertText_Paragraphs) VELLICOR_SIZES;
BENCHMARK(BM_ConvertText_LineBreaks) VELLICOR_SIZES;
BENCHMARK(BM_ConvertText_Preformatted) VELLICOR_SIZES;
BENCHMARK(BM_ConvertTable)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
