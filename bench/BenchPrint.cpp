// Pages per second of PDF output: 100,000 lines of C++ printed through the print job into a PDF
// with the main window's print settings (colours on, Courier New 10 points, A4 at 300 pixels per
// inch), and the page layout alone.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>

#include "BenchCorpus.h"
#include "highlight/HighlighterCpp.h"
#include "print/PrintJob.h"
#include "ui/PdfExport.h"
#include "ui/QtCanvas.h"

namespace morvel::bench {
namespace {

// Built once: the lines of an 8 MB corpus cut to the first 100,000, or all of them if the corpus
// has fewer; both benchmarks print these same lines.
const std::vector<std::string>& HundredThousandLines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> corpus = CppCorpus(8u << 20);
        corpus.resize(std::min<std::size_t>(corpus.size(), 100000));
        return corpus;
    }();
    return lines;
}

// Gives the keyword, comment, string and directive attributes their print colours, turns colours
// on, adds a centred page footer and hands the lines and highlighter to the job; each benchmark
// calls it once before its loop.
void SetUp(PrintJob& job, CppHighlighter& highlighter) {
    highlighter.KeyAttri->SetForeground(clNavy);
    highlighter.CommentAttri->SetForeground(clGreen);
    highlighter.StringAttri->SetForeground(clMaroon);
    highlighter.DirecAttri->SetForeground(clTeal);
    job.SetColors(true);
    job.SetTitle("bench.cpp");
    job.Footer().AddItem("Page $PAGENUM$ of $PAGECOUNT$", nullptr, taCenter, 1);
    job.AssignEditor(HundredThousandLines(), &highlighter, CanvasFont("Courier New", 10), 8);
}

// Each iteration writes the whole job as a PDF into a fresh in-memory buffer, so no file writing
// is timed; pages and bytes add up over all iterations.
void BM_PdfOutput(benchmark::State& state) {
    CppHighlighter highlighter;
    PrintJob job;
    SetUp(job, highlighter);
    std::int64_t pages = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PrintToPdf(job, buffer, TextEncoding::Windows1252, QPageSize(QPageSize::A4));
        pages += job.PageCount();
        bytes += buffer.size();
    }
    // kIsRate divides the page total by the measured time, which is wall-clock time here because
    // of UseRealTime: 3 iterations of 2,000 pages in 6 s give 1,000 pages/s.
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
    state.counters["pages"] = static_cast<double>(job.PageCount());
    state.counters["lines"] = static_cast<double>(job.Lines().size());
    // Bytes are summed over the iterations, so dividing by the iteration count gives the average
    // PDF size of one run in millions of bytes.
    state.counters["PDF MB"] = static_cast<double>(bytes) / state.iterations() / 1e6;
}
BENCHMARK(BM_PdfOutput)->Unit(benchmark::kSecond)->UseRealTime();

void BM_PageLayout(benchmark::State& state) {
    CppHighlighter highlighter;
    PrintJob job;
    SetUp(job, highlighter);
    // The layout is measured on a Qt canvas and no PDF is written, so this times page preparation
    // apart from output.
    QtCanvas canvas;
    std::int64_t pages = 0;
    for (auto _ : state) {
        job.SetHighlighter(&highlighter);  // ranges are computed again as after loading a file
        job.PreparePages(canvas);
        pages += job.PageCount();
    }
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PageLayout)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace morvel::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
