// The editor with a 20 MB C++ file: loading it and painting the first screen coloured, and
// jumping to its end and painting the last screen coloured (every line above it is scanned then).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BenchCorpus.h"
#include "highlight/HighlighterCpp.h"
#include "platform/TextFile.h"
#include "ui/EditorControl.h"

namespace {

// Writes the 20 MB corpus, joined with LF breaks, to one temporary file on the first call and
// returns its path; both benchmarks load that same file, and main removes it after they have run.
const std::string& CorpusFile() {
    static const std::string path = [] {
        const auto& lines = morvel::bench::CppCorpus(20u << 20);
        const std::string file = (std::filesystem::temp_directory_path() / "morvel-bench-20mb.cpp").string();
        morvel::WriteFileAtomic(file, morvel::JoinLines(lines, morvel::LineBreak::LF));
        return file;
    }();
    return path;
}

// Rendering the widget into a pixmap makes it paint its visible screen, colouring included;
// passing the cache key to DoNotOptimize keeps the grab from being dropped as unused.
void PaintScreen(morvel::EditorControl& editor) {
    const QPixmap picture = editor.grab();
    benchmark::DoNotOptimize(picture.cacheKey());
}

void LoadAndFirstScreen(benchmark::State& state) {
    morvel::CppHighlighter cpp;
    const std::string& file = CorpusFile();
    for (auto _ : state) {
        auto editor = std::make_unique<morvel::EditorControl>();
        editor->resize(1000, 700);
        editor->SetHighlighter(&cpp);
        editor->LoadFromFile(file);
        PaintScreen(*editor);
        // Destroying the editor stays out of the measured time, so each iteration times
        // construction, loading and the first paint.
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    // File size in mebibytes; the corpus stops after the file that crosses 20 << 20 bytes, so this
    // reads at or a little above 20.
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
}
BENCHMARK(LoadAndFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

void JumpToEnd(benchmark::State& state) {
    morvel::CppHighlighter cpp;
    for (auto _ : state) {
        // Creating, loading and painting the first screen run untimed; only the jump to the
        // document end and the repaint there are measured.
        state.PauseTiming();
        auto editor = std::make_unique<morvel::EditorControl>();
        editor->resize(1000, 700);
        editor->SetHighlighter(&cpp);
        editor->LoadFromFile(CorpusFile());
        PaintScreen(*editor);
        state.ResumeTiming();
        editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        PaintScreen(*editor);
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(JumpToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps any QT_QPA_PLATFORM the caller already set; it has to be set
    // before the QApplication is built for Qt to read it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(CorpusFile());
    return 0;
}
