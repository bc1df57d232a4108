// morvel-cli export --format pdf: one source file printed through the print job into a PDF, with
// the main window's print settings.

#include <unistd.h>

#include <QBuffer>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "batch/BatchExport.h"
#include "cli/Cli.h"
#include "highlight/Catalogue.h"
#include "platform/TextFile.h"
#include "print/PrintJob.h"
#include "ui/PdfExport.h"
#include "ui/PdfPrinter.h"

namespace morvel::cli {

namespace {

// Holds the parsed PDF export arguments. titleGiven tells an explicit empty --title apart from no
// --title, and wrap and colors default on, so their flags can only turn them off.
struct PdfOptions {
    std::string language;
    std::string output;
    std::string file;
    std::string title;
    bool titleGiven = false;
    std::string header;
    std::string footer;
    bool lineNumbers = false;
    bool wrap = true;
    bool colors = true;
};

// The main window's print job settings: Courier New 10 points, colours on, tab width 8, the
// default margins, Arial 10 points for header and footer.
void SetUpPrintJob(PrintJob& job, const PdfOptions& options) {
    // Header and footer share one Arial 10 font; each text, when given, is added as one centred
    // item.
    const CanvasFont hfFont("Arial", 10);
    job.Header().SetDefaultFont(hfFont);
    job.Footer().SetDefaultFont(hfFont);
    job.SetColors(options.colors);
    job.SetTabWidth(8);
    job.SetColor(clWhite);
    job.SetWrap(options.wrap);
    job.SetLineNumbers(options.lineNumbers);
    if (!options.header.empty()) job.Header().AddItem(options.header, nullptr, taCenter, 1);
    if (!options.footer.empty()) job.Footer().AddItem(options.footer, nullptr, taCenter, 1);
}

// Loops because write may accept fewer bytes than asked: for 10000 bytes, a first write of 4096
// leaves 5904 for the next call. An interrupted call (EINTR) is retried; any other error returns
// false and leaves errno for the caller.
bool WriteStdout(const QByteArray& bytes) {
    const char* data = bytes.constData();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

// Only the first --format that is followed by a value decides: "--format pdf a.c" gives true and
// "a.c --format rtf" gives false. A --format given as the last argument is not looked at.
bool WantsPdf(Args args) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--format") return args[i + 1] == "pdf";
    }
    return false;
}

int RunExportPdf(Args args) {
    PdfOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--format" || arg == "--language" || arg == "--output" ||
                                arg == "--title" || arg == "--header" || arg == "--footer";
        if (takesValue && i + 1 >= args.size()) {
            PrintError(arg + " needs a value");
            return exitUsage;
        }
        if (arg == "--format") {
            // The value is skipped unread, because WantsPdf already chose PDF from the first
            // --format.
            ++i;
        } else if (arg == "--language") {
            options.language = args[++i];
        } else if (arg == "--output") {
            options.output = args[++i];
        } else if (arg == "--title") {
            options.title = args[++i];
            options.titleGiven = true;
        } else if (arg == "--header") {
            options.header = args[++i];
        } else if (arg == "--footer") {
            options.footer = args[++i];
        } else if (arg == "--line-numbers") {
            options.lineNumbers = true;
        } else if (arg == "--no-wrap") {
            options.wrap = false;
        } else if (arg == "--no-colors") {
            options.colors = false;
        } else if (arg.starts_with("--") || !options.file.empty()) {
            PrintError("unexpected argument '" + arg + "' (see morvel-cli export --help)");
            return exitUsage;
        } else {
            options.file = arg;
        }
    }
    if (options.file.empty()) {
        PrintError("export needs a FILE (see morvel-cli export --help)");
        return exitUsage;
    }

    HighlighterSet set;
    CustomHighlighter* highlighter = ChooseHighlighter(set, options.language, options.file);
    if (highlighter == nullptr) {
        PrintError(options.language.empty()
                       ? options.file + ": no language for this file's extension; choose one with --language"
                       : "unknown language '" + options.language + "' (see morvel-cli languages)");
        return exitFailure;
    }
    ReadStoredColors(*highlighter, highlighter->LanguageName());

    const TextFile text = LoadTextFile(options.file);
    if (text.lines.empty()) {
        PrintError(options.file + ": the file is empty, nothing to export");
        return exitFailure;
    }
    for (const std::string& line : text.lines) {
        if (std::memchr(line.data(), 0, line.size()) != nullptr) {
            PrintError(options.file + ": a binary file, not exported");
            return exitFailure;
        }
    }

    // Drawing needs a Qt application; the offscreen platform needs no display. Qt's notes about
    // the desktop session it does not have are no business of a command-line user.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only critical and fatal messages reach stderr; debug, info and warning messages are dropped.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
    });
    // These are static because QGuiApplication keeps references to argc and argv, which must stay
    // valid while the application object lives.
    static int argc = 1;
    static char name[] = "morvel-cli";
    static char* argv[] = {name, nullptr};
    // The application is created after the environment variable and the message handler are set,
    // so both are in place when it starts.
    QGuiApplication application(argc, argv);

    PrintJob job;
    SetUpPrintJob(job, options);
    // Without --title, the title is the bare file name, e.g. "src/main.c" gives "main.c"; an
    // explicit empty --title stays empty.
    job.SetTitle(options.titleGiven ? options.title
                                    : std::filesystem::path(options.file).filename().string());
    job.AssignEditor(text.lines, highlighter, CanvasFont("Courier New", 10), 8);
    // Progress is shown only on a terminal. \r lets each page overwrite the previous line, and a
    // newline closes that line after printing.
    if (isatty(STDERR_FILENO)) {
        job.SetOnPrintStatus([](PrintJob& sender, PrintStatus status, int page, bool&) {
            if (status == psPage)
                std::fprintf(stderr, "\rmorvel-cli: page %d of %d", page, sender.PageCount());
        });
    }
    const QPageSize pageSize = PdfPrinter::SystemPageSize();
    // For "-", the whole PDF is rendered into memory first and then written out, so standard
    // output receives only the finished document.
    if (options.output == "-") {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PrintToPdf(job, buffer, text.encoding, pageSize);
        if (isatty(STDERR_FILENO)) std::fputc('\n', stderr);
        if (!WriteStdout(buffer.data())) {
            PrintError(std::string("cannot write to standard output: ") + std::strerror(errno));
            return exitFailure;
        }
        return exitOk;
    }
    // The default output appends ".pdf" to the full input name, so "a.c" becomes "a.c.pdf"; this
    // branch returns exitOk without checking for a write error.
    PrintToPdf(job, options.output.empty() ? options.file + ".pdf" : options.output, text.encoding, pageSize);
    if (isatty(STDERR_FILENO)) std::fputc('\n', stderr);
    return exitOk;
}

}  // namespace morvel::cli
