#pragma once
// The batch export to files without any window: checks of the request, the source-type table,
// the file search, and the loop that exports every file next to its source, with progress
// callbacks. The batch window runs it with the main window's highlighter and its own exporters;
// morvel-cli runs it with several workers, each with its own highlighter set and exporter.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/Exporter.h"
#include "highlight/Catalogue.h"

namespace morvel {

// One row of the source-type table: the language, the main window's highlighter component that
// colours its files, and the masks that find them.
struct SourceType {
    std::string_view language;
    std::string_view component;
    std::string_view fileMask;
};

// In catalogue order, which is also the batch window's language index.
extern const std::array<SourceType, 35> sourceTypes;
constexpr int generalSourceType = 13;

const SourceType* FindSourceType(std::string_view language);

enum class BatchFormat { HTML, RTF };

// ".html" or ".rtf": appended to the source's full path to name its output.
std::string_view OutputExtension(BatchFormat format);

struct BatchRequest {
    std::string directory;
    std::string language;  // a catalogue name
    bool includeSubdirectories = true;
    BatchFormat format = BatchFormat::HTML;
};

enum class MessageIcon { Error, Warning, Information };

// A message box the window shows, or the CLI prints.
struct BatchMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
};

// The refusals before a run: no such folder, no language, "General", a language without a
// source type. Nothing when the request can run.
std::optional<BatchMessage> CheckBatchRequest(const BatchRequest& request);
BatchMessage GeneralNotImplementedMessage();
BatchMessage NoFilesFoundMessage(std::string_view language);

// The files of the request's language below its folder, in export order.
std::vector<std::string> CollectSourceFiles(const BatchRequest& request,
                                            const std::function<void(const std::string&)>& onFolder = {});

// "Processed N files in S seconds." with S in up to 15 significant digits.
std::string BatchSummary(std::size_t files, double seconds);

// Loads the user's stored colours of the language into the highlighter; errors are ignored and
// the highlighter keeps the colours it has.
void ReadStoredColors(CustomHighlighter& highlighter, std::string_view language);

// Sets up an exporter as the batch window's exporters are: Color 0xFFFFFF, "Courier New" 13
// pixels (10 points) in black, HTML font size 3, no backgrounds, document form.
void SetUpBatchExporter(CustomExporter& exporter);
std::unique_ptr<CustomExporter> MakeBatchExporter(BatchFormat format);

// The title of a file's document: "Source: " and the name without its folder.
std::string SourceTitle(std::string_view path);

struct BatchOptions {
    // The window stops at the first file that fails; the CLI goes on with the others.
    bool stopAtFirstFailure = true;
    // The CLI refuses files holding a 0 byte, and reports an empty file instead of stopping.
    bool refuseBinaryFiles = false;
    // Clear the exporter before each file, so an RTF colour table lists only the file's own
    // colours. Always so with more than one worker.
    bool clearExporterPerFile = false;
    // More than one: that many workers export files in parallel.
    int jobs = 1;
};

struct BatchFailure {
    std::string file;
    std::string message;  // empty for an empty file in the window's run (a silent stop)
};

struct BatchProgress {
    // Before the files are exported: how many there are.
    std::function<void(std::size_t total)> onStart;
    // Before file number (from 1) is exported. With workers: from the worker, one at a time.
    std::function<void(std::size_t number, const std::string& file)> onFile;
    // After a file, exported or failed; done counts the files finished so far.
    std::function<void(std::size_t done, const std::string& file, bool ok)> onFileDone;
};

struct BatchResult {
    std::vector<std::string> outputs;  // written documents, in list order
    std::vector<BatchFailure> failures;
    std::size_t files = 0;  // found
    bool stopped = false;   // a failure ended the run early
};

// Exports files with one exporter, whose Highlighter is set, in list order.
BatchResult ExportFiles(const std::vector<std::string>& files, CustomExporter& exporter, BatchFormat format,
                        const BatchOptions& options, const BatchProgress& progress = {});

// Exports files with options.jobs workers (at least one). Each worker gets its own highlighter
// set, takes the language's component, copies the colours of colors into it, and exports with
// its own exporter, cleared before each file.
BatchResult ExportFilesParallel(const std::vector<std::string>& files, const CustomHighlighter& colors,
                                std::string_view component, BatchFormat format, const BatchOptions& options,
                                const BatchProgress& progress = {});

}  // namespace morvel
