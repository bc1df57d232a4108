// Export speed: a large real C++ text exported to HTML and RTF as the batch export sets them up,
// in bytes of source per second. Also with a UTF-8 character on every tenth line, which sends
// those lines through the character-by-character path.

#include <benchmark/benchmark.h>

#include "BenchCorpus.h"
#include "batch/BatchExport.h"
#include "highlight/HighlighterCpp.h"

namespace morvel {
namespace {

void Export(benchmark::State& state, BatchFormat format, const std::vector<std::string>& lines) {
    CppHighlighter highlighter;
    auto exporter = MakeBatchExporter(format);
    exporter->SetHighlighter(&highlighter);
    exporter->SetTitle("Source: corpus.cpp");
    // As morvel-cli does: the encoding is known from loading the file.
    exporter->SetEncoding(IsUtf8Document(lines) ? ExportEncoding::Utf8 : ExportEncoding::SingleByte);
    for (auto _ : state) {
        exporter->ExportLines(lines);
        benchmark::DoNotOptimize(exporter->BufferSize());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bench::TotalBytes(lines)));
    state.counters["output/input"] = static_cast<double>(exporter->BufferSize()) / bench::TotalBytes(lines);
}

const std::vector<std::string>& Utf8Corpus() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> copy = bench::CppCorpus();
        for (std::size_t i = 0; i < copy.size(); i += 10) copy[i] += " // caf\xC3\xA9 \xE2\x82\xAC";
        return copy;
    }();
    return lines;
}

void ExportHTML(benchmark::State& state) {
    Export(state, BatchFormat::HTML, bench::CppCorpus());
}
void ExportRTF(benchmark::State& state) {
    Export(state, BatchFormat::RTF, bench::CppCorpus());
}
void ExportHTMLUtf8(benchmark::State& state) {
    Export(state, BatchFormat::HTML, Utf8Corpus());
}
void ExportRTFUtf8(benchmark::State& state) {
    Export(state, BatchFormat::RTF, Utf8Corpus());
}
BENCHMARK(ExportHTML)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportRTF)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportHTMLUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportRTFUtf8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvel

BENCHMARK_MAIN();
