/*
 * Implements the batch export, which needs no window. A request is checked, the source-type table
 * turns its language into a file mask for the search, and each found file is loaded, exported by a
 * set-up HTML or RTF exporter and saved beside itself. ExportFiles walks the list in order with
 * one shared exporter. ExportFilesParallel gives each worker thread its own highlighter set and
 * exporter, and the workers share only a work index, a stop flag and a mutex around the progress
 * callbacks.
 */
#include "batch/BatchExport.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "export/ExporterHTML.h"
#include "export/ExporterRTF.h"
#include "platform/Errors.h"
#include "platform/FileCollector.h"
#include "platform/TextFile.h"

namespace morvel {

// Rows are matched by exact language name and never by mask, so masks shared by several rows, such
// as *.inc or *.prg, do not conflict; the General row sits at index 13, the value
// generalSourceType is compared against.
const std::array<SourceType, 35> sourceTypes = {{
    {"68HC11 Assembler", "HC11Highlighter1", "*.hc11;*.asm;*.asc"},
    {"ADSP21xx", "ADSP21xxHighlighter1", "*.dsp;*.inc"},
    {"AWK Script", "AWKHighlighter1", "*.awk"},
    {"Baan 4GL", "BaanHighlighter1", "*.cln"},
    {"C++", "CppHighlighter1", "*.cpp;*.h;*.hpp"},
    {"Cache object script", "CacheHighlighter1", "*.mac;*.inc;*.int"},
    {"CA-Clipper", "CACHighlighter1", "*.prg;*.ch;*.inc"},
    {"Cascading Stylesheets", "CssHighlighter1", "*.css"},
    {"Delphi/C++ Builder Form Definitions", "DfmHighlighter1", "*.dfm"},
    {"Fortran", "FortranHighlighter1", "*.for"},
    {"Foxpro", "FoxproHighlighter1", "*.prg"},
    {"Galaxy", "GalaxyHighlighter1", "*.gtv;*.galrep;*.txt"},
    {"Gembase", "DmlHighlighter1", "*.dml;*.gem"},
    {"General", "GeneralHighlighter1", "*.*"},
    {"HP48", "HP48Highlighter1", "*.s;*.sou;*.a;*.hp"},
    {"HTML Document", "HTMLHighlighter1", "*.htm;*.html"},
    {"INI files", "IniHighlighter1", "*.ini"},
    {"Inno Setup scripts", "InnoHighlighter1", "*.iss"},
    {"Java", "JavaHighlighter1", "*.java"},
    {"Javascript", "JScriptHighlighter1", "*.js"},
    {"KIX32", "KixHighlighter1", "*.kix"},
    {"Modelica", "ModelicaHighlighter1", "*.mo"},
    {"Modula 3", "M3Highlighter1", "*.m3"},
    {"MS VBScript", "VBScriptHighlighter1", "*.vbs"},
    {"MS-DOS Batch Language", "BatHighlighter1", "*.bat"},
    {"ObjectPascal", "PasHighlighter1", "*.pas;*.dpr;*.dpk;*.inc"},
    {"Perl", "PerlHighlighter1", "*.pl;*.pm;*.cgi"},
    {"PHP", "PHPHighlighter1", "*.php;*.php3;*.phtml;*.inc"},
    {"Progress", "ProgressHighlighter1", "*.w;*.p;*.i"},
    {"Python", "PythonHighlighter1", "*.py"},
    {"SQL", "SQLHighlighter1", "*.sql"},
    {"Standard ML", "SMLHighlighter1", "*.sml"},
    {"Tcl/Tk", "TclTkHighlighter1", "*.tcl"},
    {"Visual Basic", "VBHighlighter1", "*.bas"},
    {"x86 Assembly Language", "AsmHighlighter1", "*.asm"},
}};

// A linear, case-sensitive search that returns the first row whose language equals the name
// exactly; the pointer points into the static table, so it stays valid and can be compared by
// address.
const SourceType* FindSourceType(std::string_view language) {
    for (const SourceType& row : sourceTypes) {
        if (row.language == language) return &row;
    }
    return nullptr;
}

std::string_view OutputExtension(BatchFormat format) {
    return format == BatchFormat::HTML ? ".html" : ".rtf";
}

// The checks run in order and the first refusal wins: a folder that is missing, empty or not a
// directory is reported before a missing language, so a request failing both gets only the folder
// message.
std::optional<BatchMessage> CheckBatchRequest(const BatchRequest& request) {
    struct stat info;
    if (request.directory.empty() || ::stat(request.directory.c_str(), &info) != 0 ||
        !S_ISDIR(info.st_mode)) {
        return BatchMessage{"The directory you chose does not exist.", "No Directory", MessageIcon::Error};
    }
    if (request.language.empty()) {
        return BatchMessage{"You must specify a language.", "No Lanuage", MessageIcon::Information};
    }
    const SourceType* row = FindSourceType(request.language);
    if (row == &sourceTypes[generalSourceType]) {
        return GeneralNotImplementedMessage();
    }
    if (row == nullptr) {
        return BatchMessage{"Unknown language \"" + request.language + "\".", "Unknown Language",
                            MessageIcon::Error};
    }
    return std::nullopt;
}

BatchMessage GeneralNotImplementedMessage() {
    return {"General Format export is not implemented in this version.", "General Format",
            MessageIcon::Warning};
}

BatchMessage NoFilesFoundMessage(std::string_view language) {
    return {"No " + std::string(language) + " source files found!", "File Search Result",
            MessageIcon::Warning};
}

// An unknown language yields an empty list without any search; otherwise the row's mask, for
// instance "*.cpp;*.h;*.hpp" for C++, goes to the collector, and the paths it finds are moved out
// as the result.
std::vector<std::string> CollectSourceFiles(const BatchRequest& request,
                                            const std::function<void(const std::string&)>& onFolder) {
    const SourceType* row = FindSourceType(request.language);
    if (row == nullptr) return {};
    FileCollector collector;
    collector.InitialDirectory = request.directory;
    collector.FileMask = std::string(row->fileMask);
    collector.DoSubDirectories = request.includeSubdirectories;
    collector.OnFolder = onFolder;
    collector.Collect();
    return std::move(collector.LocatedObjects);
}

std::string BatchSummary(std::size_t files, double seconds) {
    char text[64];
    // %.15g drops trailing zeros: 2.5 prints as "2.5" and 1.0/3 as "0.333333333333333", well
    // within the 64-byte buffer.
    std::snprintf(text, sizeof text, "%.15g", seconds);
    return "Processed " + std::to_string(files) + " files in " + text + " seconds.";
}

void ReadStoredColors(CustomHighlighter& highlighter, std::string_view language) {
    try {
        highlighter.ReadFromRegistry(RootKey::HKEY_CURRENT_USER,
                                     "Software\\The Palvern Team\\Highlighters\\" + std::string(language));
    } catch (const std::exception&) {
        // A damaged or unreadable store leaves the colours the highlighter has.
    }
}

void SetUpBatchExporter(CustomExporter& exporter) {
    exporter.SetColor(0xFFFFFF);
    Font font;
    font.name = "Courier New";
    font.size = 10;
    font.height = -13;
    font.color = 0x000000;
    exporter.SetFont(&font);
    exporter.SetUseBackground(false);
    exporter.SetDocumentForm(true);
    // Only an HTML exporter gets the font size; an RTF exporter is set up by the common calls
    // above alone.
    if (auto* html = dynamic_cast<ExporterHTML*>(&exporter)) {
        html->SetHTMLFontSize(fs03);
    }
}

std::unique_ptr<CustomExporter> MakeBatchExporter(BatchFormat format) {
    std::unique_ptr<CustomExporter> exporter;
    if (format == BatchFormat::HTML) {
        exporter = std::make_unique<ExporterHTML>();
    } else {
        exporter = std::make_unique<ExporterRTF>();
    }
    SetUpBatchExporter(*exporter);
    return exporter;
}

// Only '/' separates folders: "src/a.cpp" gives "Source: a.cpp", and a path without a slash is
// used whole.
std::string SourceTitle(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return "Source: " + std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

namespace {

// Exports one file next to itself; the output path, or a failure.
std::optional<BatchFailure> ExportOne(const std::string& file, CustomExporter& exporter, BatchFormat format,
                                      const BatchOptions& options, std::string& output) {
    // Every error from loading, exporting or saving becomes a BatchFailure, so the caller's loop
    // never sees an exception; output is written only on success.
    try {
        const TextFile text = LoadTextFile(file);
        // A single 0 byte in any line marks the file as binary, and the file is refused before the
        // exporter is touched.
        if (options.refuseBinaryFiles) {
            for (const std::string& line : text.lines) {
                if (std::memchr(line.data(), 0, line.size()) != nullptr) {
                    return BatchFailure{file, file + ": a binary file, not exported"};
                }
            }
        }
        if (options.clearExporterPerFile) exporter.Clear();
        exporter.SetTitle(SourceTitle(file));
        exporter.SetEncoding(text.encoding == TextEncoding::UTF8 ? ExportEncoding::Utf8
                                                                 : ExportEncoding::SingleByte);
        exporter.ExportLines(text.lines);
        // The extension is appended to the full source path, so "dir/a.cpp" is saved as
        // "dir/a.cpp.html" beside it.
        output = file + std::string(OutputExtension(format));
        exporter.SaveToFile(output);
        return std::nullopt;
    } catch (const SilentAbortError&) {
        // The exporter refuses a file without lines.
        return BatchFailure{file,
                            options.refuseBinaryFiles ? file + ": the file is empty, nothing to export" : ""};
    } catch (const std::exception& error) {
        return BatchFailure{file, error.what()};
    }
}

}  // namespace

// One exporter serves every file in list order; progress numbers are list positions counted from
// 1, and each attempted file ends up in exactly one of outputs or failures.
BatchResult ExportFiles(const std::vector<std::string>& files, CustomExporter& exporter, BatchFormat format,
                        const BatchOptions& options, const BatchProgress& progress) {
    BatchResult result;
    result.files = files.size();
    if (progress.onStart) progress.onStart(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (progress.onFile) progress.onFile(i + 1, files[i]);
        std::string output;
        const auto failure = ExportOne(files[i], exporter, format, options, output);
        if (failure) {
            result.failures.push_back(*failure);
        } else {
            result.outputs.push_back(output);
        }
        if (progress.onFileDone) progress.onFileDone(i + 1, files[i], !failure);
        if (failure && options.stopAtFirstFailure) {
            // stopped is set only when files remain: a failure on the last of 5 files (i + 1 == 5)
            // ends the loop with stopped false.
            result.stopped = i + 1 < files.size();
            break;
        }
    }
    return result;
}

BatchResult ExportFilesParallel(const std::vector<std::string>& files, const CustomHighlighter& colors,
                                std::string_view component, BatchFormat format, const BatchOptions& options,
                                const BatchProgress& progress) {
    BatchResult result;
    result.files = files.size();
    if (progress.onStart) progress.onStart(files.size());

    // One slot per file, written only by the worker that took that index, so the slots need no
    // lock; done marks the files actually attempted.
    struct Outcome {
        std::string output;
        std::optional<BatchFailure> failure;
        bool done = false;
    };
    std::vector<Outcome> outcomes(files.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex progressMutex;
    std::size_t finished = 0;
    std::exception_ptr setupError;

    // With several workers, each exporter is reused across unrelated files, so clearing before
    // each file is forced on whatever the caller set.
    BatchOptions workerOptions = options;
    workerOptions.clearExporterPerFile = true;
    auto worker = [&] {
        std::unique_ptr<HighlighterSet> set;
        std::unique_ptr<CustomExporter> exporter;
        // Setup happens inside each worker, so no highlighter set or exporter is shared between
        // threads; a failure keeps only the first exception and raises stop so the other workers
        // leave their loops.
        try {
            set = std::make_unique<HighlighterSet>();
            CustomHighlighter* highlighter = set->Find(component);
            if (highlighter == nullptr)
                throw PlatformError("no highlighter component " + std::string(component));
            highlighter->Assign(colors);
            exporter = MakeBatchExporter(format);
            exporter->SetHighlighter(highlighter);
        } catch (...) {
            const std::lock_guard lock(progressMutex);
            if (!setupError) setupError = std::current_exception();
            stop = true;
            return;
        }
        while (!stop) {
            const std::size_t i = next++;
            if (i >= files.size()) break;
            if (progress.onFile) {
                const std::lock_guard lock(progressMutex);
                progress.onFile(i + 1, files[i]);
            }
            Outcome& outcome = outcomes[i];
            outcome.failure = ExportOne(files[i], *exporter, format, workerOptions, outcome.output);
            outcome.done = true;
            // stop is only checked before the next index is taken, so files that other workers
            // have already begun still finish.
            if (outcome.failure && options.stopAtFirstFailure) stop = true;
            // The finished count and onFileDone are serialised under the mutex, so done counts in
            // completion order, not list order.
            const std::lock_guard lock(progressMutex);
            ++finished;
            if (progress.onFileDone) progress.onFileDone(finished, files[i], !outcome.failure);
        }
    };
    // Workers are capped by the file count, with at least one: jobs 8 and 3 files give 3 workers,
    // and either 0 files or jobs 0 gives 1.
    const int jobs =
        std::max(1, std::min<int>(options.jobs, static_cast<int>(std::max<std::size_t>(files.size(), 1))));
    std::vector<std::thread> threads;
    for (int j = 1; j < jobs; ++j) threads.emplace_back(worker);
    // The calling thread runs one worker itself, so jobs - 1 extra threads are started, and all of
    // them are joined before the outcomes are read.
    worker();
    for (std::thread& thread : threads) thread.join();
    // A setup failure in any worker is rethrown only after every thread has joined, and files
    // exported up to then are not reported.
    if (setupError) std::rethrow_exception(setupError);

    // Outcomes are gathered in list order; a file that no worker reached after a stop marks the
    // run as stopped.
    for (Outcome& outcome : outcomes) {
        if (!outcome.done) {
            result.stopped = true;
        } else if (outcome.failure) {
            result.failures.push_back(std::move(*outcome.failure));
        } else {
            result.outputs.push_back(std::move(outcome.output));
        }
    }
    return result;
}

}  // namespace morvel
