// Throughput of the conversion engine on generated texts. Each benchmark
// converts the whole text in memory (no file I/O); bytes/s is input bytes.
#include <benchmark/benchmark.h>

#include <map>

#include "engine/convert.h"
#include "engine/line_breaks.h"
#include "engine/links.h"
#include "engine/lists.h"
#include "engine/paragraphs.h"
#include "engine/rules_tabs.h"
#include "engine/settings.h"
#include "engine/symbols.h"
#include "engine/table.h"
#include "platform/native/memory_tuning.h"
#include "text_generator.h"

namespace {

using namespace vellicor;

// Generating a text is costly, so each size is generated once per process and kept in a
// function-local map; later benchmarks of the same size reuse it, and `megabytes << 20` turns the
// argument into bytes (4 gives 4194304). The returned reference stays valid because inserting into
// a std::map never moves existing entries.
const std::string& TextOfSize(std::size_t megabytes) {
  static std::map<std::size_t, std::string> cache;
  auto it = cache.find(megabytes);
  if (it == cache.end()) it = cache.emplace(megabytes, bench::GenerateText(megabytes << 20)).first;
  return it->second;
}

// Settings, run context and observer are built once, before the timed loop, so only ConvertText is
// measured; the text size in megabytes comes from the benchmark argument.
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
  // DoNotOptimize on the output's data keeps the compiler from dropping a conversion whose result
  // is never read.
  for (auto _ : state) {
    std::string html = ConvertText("bench", text, ctx);
    out_size = html.size();
    benchmark::DoNotOptimize(html.data());
  }
  // Throughput counts input bytes, not HTML bytes: 3 iterations over a 4 MiB text report 12 MiB
  // processed.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  // The size of the last output, in MiB, shows how much the HTML grows over the input.
  state.counters["out_MB"] = static_cast<double>(out_size) / (1 << 20);
}

// The three whole-text benchmarks differ only in the Format value they pass: 0, 1 or 2.
void BM_ConvertText_Paragraphs(benchmark::State& state) {
  ConvertWithFormat(state, 0);
}
void BM_ConvertText_LineBreaks(benchmark::State& state) {
  ConvertWithFormat(state, 1);
}
void BM_ConvertText_Preformatted(benchmark::State& state) {
  ConvertWithFormat(state, 2);
}

// Rows are generated until their total reaches the argument in MiB, so the last row can overshoot
// a little; each row counts 2 more bytes for a CR LF line end, as if the rows came from a text
// file.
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
  // This picks the separator the rows are split at; the generated rows separate their fields with
  // ';'.
  run.SeparatorCombo = 1;
  ConversionObserver observer;
  EngineContext ctx{settings, run, observer};
  for (auto _ : state) {
    std::string html = ConvertTable(rows, ctx);
    benchmark::DoNotOptimize(html.data());
  }
  // Throughput counts the row bytes summed above, line ends included.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// One stage on its own, fed what the stages before it produce for the
// generated text, to see where a conversion spends its time.
template <typename Stage>
void RunStage(benchmark::State& state, Stage stage) {
  const std::string& text = TextOfSize(static_cast<std::size_t>(state.range(0)));
  Settings settings;
  SetDefaultSettings(settings, SystemDefaults{"/tmp/", "/tmp/", 1, '/'});
  RunContext run;
  ConversionObserver observer;
  EngineContext ctx{settings, run, observer};
  // A progress step of one hundredth of the text: a 4 MiB text gives 41943 bytes.
  run.ProgressStep = static_cast<int>(text.size() / 100);
  for (auto _ : state) {
    std::string out = stage(text, ctx);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Stage_ReplaceSymbols(benchmark::State& state) {
  RunStage(state, [](std::string_view t, const EngineContext& c) {
    return ReplaceSymbols(t, c.settings.Replacements);
  });
}
void BM_Stage_DetectLinks(benchmark::State& state) {
  RunStage(state, [](std::string_view t, const EngineContext& c) {
    return DetectLinks(t, c.run.Tags, true);
  });
}
void BM_Stage_ConvertRules(benchmark::State& state) {
  RunStage(state,
           [](std::string_view t, const EngineContext& c) { return ConvertRules(t, c.run.Tags); });
}
void BM_Stage_Lists(benchmark::State& state) {
  // Unordered list detection runs first and its output is the input to ordered list detection, so
  // both passes are timed together.
  RunStage(state, [](std::string_view t, const EngineContext& c) {
    return DetectOrderedLists(DetectUnorderedLists(t, c.settings, c.run.Tags), c.run.Tags);
  });
}
void BM_Stage_FormatParagraphs(benchmark::State& state) {
  RunStage(state,
           [](std::string_view t, const EngineContext& c) { return FormatParagraphs(t, c); });
}
void BM_Stage_ConvertTabs(benchmark::State& state) {
  RunStage(state, [](std::string_view t, const EngineContext&) { return ConvertTabs(t); });
}
void BM_Stage_CollapseLineEnds(benchmark::State& state) {
  RunStage(state, [](std::string_view t, const EngineContext&) { return CollapseLineEnds(t); });
}

// The whole-text benchmarks run at 1, 4, 16 and 64 MiB; the single-stage benchmarks below use only
// 4 and 64 MiB, and the table benchmark 4 and 16 MiB.
#define VELLICOR_SIZES ->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ConvertText_Paragraphs) VELLICOR_SIZES;
BENCHMARK(BM_ConvertText_LineBreaks) VELLICOR_SIZES;
BENCHMARK(BM_ConvertText_Preformatted) VELLICOR_SIZES;
BENCHMARK(BM_Stage_ReplaceSymbols)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_DetectLinks)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_ConvertRules)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Lists)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_FormatParagraphs)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_ConvertTabs)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_CollapseLineEnds)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertTable)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // As the programs do: freed stage copies are reused, so every size is
  // measured with warm memory alike.
  KeepFreedMemoryForReuse();
  benchmark::Initialize(&argc, argv);
  // An argument the benchmark library does not know ends the run with status 1, before any
  // benchmark starts.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
