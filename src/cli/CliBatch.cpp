// morvel-cli batch: every source file of one language below a folder, exported next to itself.

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <iostream>
#include <thread>

#include "batch/BatchExport.h"
#include "cli/Cli.h"
#include "highlight/Catalogue.h"

namespace morvel::cli {

// Parses the arguments, checks the request, exports the collected files in parallel and then
// optionally uploads the outputs. Usage errors return exitUsage; refusals and export failures
// return exitFailure.
int RunBatch(Args args) {
    BatchRequest request;
    std::string formatName = "html";
    // hardware_concurrency may return 0, and max keeps the job count at one or more.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    UploadArgs upload;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string uploadError;
        // Upload options are tried first, so --host, --port and the rest never reach the
        // unexpected-argument branch. A true result with a non-empty error means a value was
        // missing.
        if (ParseUploadOption(args, i, upload, uploadError)) {
            if (!uploadError.empty()) {
                PrintError(uploadError);
                return exitUsage;
            }
            continue;
        }
        const bool hasValue = i + 1 < args.size();
        // This check runs before the dispatch, so args[++i] below never reads past the end.
        if ((arg == "--format" || arg == "--language" || arg == "--jobs") && !hasValue) {
            PrintError(arg + " needs a value");
            return exitUsage;
        }
        if (arg == "--format") {
            formatName = args[++i];
        } else if (arg == "--language") {
            request.language = args[++i];
        } else if (arg == "--no-subdirs") {
            request.includeSubdirectories = false;
        } else if (arg == "--jobs") {
            const std::string& value = args[++i];
            // The whole value must be a number from 1 to 256: "8" passes, while "0", "300" and
            // "4x" are refused.
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
            if (error != std::errc() || end != value.data() + value.size() || jobs < 1 || jobs > 256) {
                PrintError("--jobs needs a number from 1 to 256");
                return exitUsage;
            }
        } else if (arg.starts_with("--") || !request.directory.empty()) {
            PrintError("unexpected argument '" + arg + "' (see morvel-cli batch --help)");
            return exitUsage;
        } else {
            request.directory = arg;
        }
    }
    if (request.directory.empty()) {
        PrintError("batch needs a DIR (see morvel-cli batch --help)");
        return exitUsage;
    }
    // The format is resolved after the loop, so the last --format given wins.
    if (formatName == "html") {
        request.format = BatchFormat::HTML;
    } else if (formatName == "rtf") {
        request.format = BatchFormat::RTF;
    } else {
        PrintError("unknown format '" + formatName + "' (batch writes html or rtf)");
        return exitUsage;
    }

    if (const auto refusal = CheckBatchRequest(request)) {
        PrintError(request.directory + ": " + refusal->text);
        return exitFailure;
    }
    // The result is dereferenced unchecked, so this line has to stay after the CheckBatchRequest
    // refusal.
    const SourceType& sourceType = *FindSourceType(request.language);
    HighlighterSet set;
    CustomHighlighter* colors = set.Find(sourceType.component);
    if (colors == nullptr) {
        PrintError("the language '" + request.language + "' has no highlighter in this version");
        return exitFailure;
    }
    ReadStoredColors(*colors, request.language);

    // The timing starts before the files are collected, so the summary includes that scan.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> files = CollectSourceFiles(request);
    if (files.empty()) {
        PrintError(request.directory + ": " + NoFilesFoundMessage(request.language).text);
        return exitFailure;
    }

    BatchOptions options;
    options.stopAtFirstFailure = false;
    options.refuseBinaryFiles = true;
    options.clearExporterPerFile = true;
    options.jobs = jobs;
    BatchProgress progress;
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    // Runs for each finished file. "\r\x1b[K" returns to the start of the line and clears it, so
    // the counter overwrites itself, e.g. "3/10 src/a.cpp"; this happens only when stderr is a
    // terminal.
    progress.onFileDone = [&](std::size_t done, const std::string& file, bool ok) {
        if (!ok) return;  // failures are reported below, in list order
        if (terminal) std::cerr << "\r\x1b[K" << done << '/' << files.size() << ' ' << file << std::flush;
    };
    const BatchResult result =
        ExportFilesParallel(files, *colors, sourceType.component, request.format, options, progress);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Clears the last progress line before the failure list and summary are printed.
    if (terminal) std::cerr << "\r\x1b[K" << std::flush;

    for (const BatchFailure& failure : result.failures) PrintError(failure.message);
    std::cout << BatchSummary(result.outputs.size(), seconds) << '\n';
    if (!result.failures.empty()) {
        std::cout << result.failures.size() << " of " << files.size() << " files failed.\n";
    }
    // The upload runs even when some exports failed, using only the outputs that were written. Any
    // export failure still makes the exit code exitFailure, whatever the upload returned.
    const int uploaded = upload.enabled ? UploadOutputs(upload, result.outputs) : exitOk;
    return result.failures.empty() ? uploaded : exitFailure;
}

}  // namespace morvel::cli
