// Scanning speed: every token of a large real C++ text walked, kinds and attributes read.

#include <benchmark/benchmark.h>

#include "BenchCorpus.h"
#include "highlight/HighlighterCpp.h"

namespace morvel {
namespace {

void CppScan(benchmark::State& state) {
    const auto& lines = bench::CppCorpus();
    CppHighlighter h;
    std::size_t tokens = 0;
    for (auto _ : state) {
        // Resets the carried range state so every pass starts the text from the same state, not
        // from the state the previous pass's last line left.
        h.ClearRangeState();
        int n = 0;
        for (const std::string& line : lines) {
            for (h.StartLine(line, ++n); !h.AtLineEnd(); h.NextToken()) {
                benchmark::DoNotOptimize(h.TokenKind());
                benchmark::DoNotOptimize(h.TokenAttribute());
                benchmark::DoNotOptimize(h.TokenView().size());
                ++tokens;
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bench::TotalBytes(lines)));
    // Tokens are summed over all iterations, and kIsRate turns that sum into tokens per second of
    // measured time.
    state.counters["tokens"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(CppScan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel

BENCHMARK_MAIN();
