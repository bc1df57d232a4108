// morvel-cli export: one source file to one HTML or RTF document, set up as the batch export does.

#include <cstring>
#include <functional>
#include <iostream>

#include "batch/BatchExport.h"
#include "cli/Cli.h"
#include "export/ExporterHTML.h"
#include "export/ExporterRTF.h"
#include "highlight/Catalogue.h"
#include "platform/TextFile.h"

namespace morvel::cli {

namespace {

// What a format writer gets: the loaded file and its highlighter, which holds the user's colours.
struct ExportInput {
    // These are references, so an input must not outlive the TextFile and highlighter it was built
    // from; RunExport builds it as a temporary for its single write call.
    const TextFile& text;
    CustomHighlighter& highlighter;
    std::string title;
};

// Takes the finished document's bytes: writes them to the output.
using DocumentSink = std::function<void(std::string_view document)>;

// Runs a text exporter set up as the batch window's and hands its document to the sink.
void ExportWith(CustomExporter& exporter, const ExportInput& input, const DocumentSink& sink) {
    // The batch setup is applied first; this file's highlighter, title and encoding are then set
    // on top of it.
    SetUpBatchExporter(exporter);
    exporter.SetHighlighter(&input.highlighter);
    exporter.SetTitle(input.title);
    // Only UTF-8 input gets a UTF-8 document; every other detected encoding is exported as
    // single-byte.
    exporter.SetEncoding(input.text.encoding == TextEncoding::UTF8 ? ExportEncoding::Utf8
                                                                   : ExportEncoding::SingleByte);
    exporter.ExportLines(input.text.lines);
    // The sink receives the whole buffer once, after all lines have been exported.
    sink(exporter.Buffer());
}

void WriteHtml(const ExportInput& input, const DocumentSink& sink) {
    ExporterHTML exporter;
    ExportWith(exporter, input, sink);
}

void WriteRtf(const ExportInput& input, const DocumentSink& sink) {
    ExporterRTF exporter;
    ExportWith(exporter, input, sink);
}

struct OutputFormat {
    std::string_view name;       // the --format value
    std::string_view extension;  // appended to FILE for the default output name
    void (*write)(const ExportInput& input, const DocumentSink& sink);
};

// Adding a row here is all that FindFormat and RunExport need to offer another text format.
constexpr OutputFormat outputFormats[] = {
    {"html", ".html", WriteHtml},
    {"rtf", ".rtf", WriteRtf},
};

// The match on the --format value is exact and case-sensitive: "HTML" is not found and becomes a
// usage error.
const OutputFormat* FindFormat(std::string_view name) {
    for (const OutputFormat& format : outputFormats) {
        if (format.name == name) return &format;
    }
    return nullptr;
}

}  // namespace

int RunExport(Args args) {
    // PDF goes to its own parser before any argument is read here, so PDF-only options never reach
    // the unexpected-argument branch.
    if (WantsPdf(args)) return RunExportPdf(args);
    std::string formatName = "html";
    std::string language;
    std::string output;
    std::string file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // This check runs first, so args[++i] never reads past the end; for a repeated option the
        // last value wins.
        if ((arg == "--format" || arg == "--language" || arg == "--output") && !hasValue) {
            PrintError(arg + " needs a value");
            return exitUsage;
        }
        if (arg == "--format") {
            formatName = args[++i];
        } else if (arg == "--language") {
            language = args[++i];
        } else if (arg == "--output") {
            output = args[++i];
        } else if (arg.starts_with("--") || !file.empty()) {
            PrintError("unexpected argument '" + arg + "' (see morvel-cli export --help)");
            return exitUsage;
        } else {
            file = arg;
        }
    }
    if (file.empty()) {
        PrintError("export needs a FILE (see morvel-cli export --help)");
        return exitUsage;
    }
    const OutputFormat* format = FindFormat(formatName);
    if (format == nullptr) {
        PrintError("unknown format '" + formatName + "' (see morvel-cli export --help)");
        return exitUsage;
    }

    HighlighterSet set;
    CustomHighlighter* highlighter = ChooseHighlighter(set, language, file);
    if (highlighter == nullptr) {
        PrintError(language.empty()
                       ? file + ": no language for this file's extension; choose one with --language"
                       : "unknown language '" + language + "' (see morvel-cli languages)");
        return exitFailure;
    }
    // Colours are read under the highlighter's own language name, so an extension match and
    // --language load the same stored colours.
    ReadStoredColors(*highlighter, highlighter->LanguageName());

    const TextFile text = LoadTextFile(file);
    // A file with no lines is refused before any output is written.
    if (text.lines.empty()) {
        PrintError(file + ": the file is empty, nothing to export");
        return exitFailure;
    }
    for (const std::string& line : text.lines) {
        // A single NUL byte in any line marks the whole file as binary.
        if (std::memchr(line.data(), 0, line.size()) != nullptr) {
            PrintError(file + ": a binary file, not exported");
            return exitFailure;
        }
    }
    // Without --output, the extension is appended to the full name: "main.cpp" becomes
    // "main.cpp.html". The value "-" is kept and means standard output.
    const std::string path = output.empty() ? file + std::string(format->extension) : output;
    bool written = true;
    format->write({text, *highlighter, SourceTitle(file)}, [&](std::string_view document) {
        if (output == "-") {
            // written only tracks standard output: it turns false when write or flush leaves the
            // stream in a failed state.
            written = static_cast<bool>(
                std::cout.write(document.data(), static_cast<std::streamsize>(document.size())).flush());
        } else {
            WriteDocumentFile(path, document);
        }
    });
    if (!written) {
        PrintError("cannot write to standard output");
        return exitFailure;
    }
    return exitOk;
}

}  // namespace morvel::cli
