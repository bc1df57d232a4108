// morvel-cli: the engine of Morvel for scripts and CI.

#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace morvel::cli {

namespace {

// Printed first by PrintHelp, which follows it with one line per entry of Commands().
constexpr std::string_view usage =
    "Usage: morvel-cli COMMAND [OPTIONS] [ARGUMENTS]\n"
    "       morvel-cli COMMAND --help\n"
    "\n"
    "Commands:\n";

// Aligns the synopses by padding each name to 12 columns: "languages" (9 characters) gets 12 - 9 =
// 3 spaces and "batch" gets 7, so every synopsis starts 14 characters in. A name of 11 or more
// characters gets one space and pushes its synopsis further right.
void PrintHelp() {
    std::cout << usage;
    for (const Command& command : Commands()) {
        // The cap of 11 keeps the subtraction from going below 1, so the padding is never empty
        // and never wraps around as an unsigned value.
        std::cout << "  " << command.name << std::string(12 - std::min<std::size_t>(command.name.size(), 11), ' ')
                  << command.synopsis << '\n';
    }
}

}  // namespace

// The table behind both the help listing and dispatch. Each entry holds a name, a one-line
// synopsis, the function that runs the command and its full help text. The array is a
// function-local static, built on the first call and kept to the end of the program, so the
// returned span stays valid for as long as main uses it. Entries are listed and looked up in this
// order.
std::span<const Command> Commands() {
    static const std::array commands = {
        Command{"languages", "list the languages: index, name and file filter", RunLanguages,
                "Usage: morvel-cli languages\n"
                "Prints one line per language of the catalogue: its index, its name and its file\n"
                "filter, separated by tabs, in catalogue order.\n"},
        Command{"tokens", "print the tokens of a source file", RunTokens,
                "Usage: morvel-cli tokens [--language NAME] FILE\n"
                "Prints one line per token of FILE: LINE<TAB>START<TAB>KIND<TAB>ATTRIBUTE<TAB>TEXT.\n"
                "LINE counts from 1, START is the 0-based byte offset in the line, ATTRIBUTE is the\n"
                "attribute's name or '-', TEXT has \\\\, \\t, \\n, \\r and \\xHH escapes.\n"
                "  --language NAME  use the language of that catalogue name (see 'languages');\n"
                "                   by default the language is chosen by FILE's extension\n"
                "Exit status: 0 done, 1 FILE unreadable, 2 no language or bad usage.\n"},
        Command{"export", "export a source file to an HTML, RTF or PDF document", RunExport,
                "Usage: morvel-cli export [--format html|rtf|pdf] [--language NAME] [--output OUT] FILE\n"
                "Writes FILE as a coloured document, set up as the batch export sets up its exporters\n"
                "(white page, Courier New 10 points in black, no token backgrounds), titled\n"
                "\"Source: \" and FILE's name, in the colours stored for the language in the settings.\n"
                "A UTF-8 file gives a UTF-8 document; any other file is read as Windows-1252.\n"
                "  --format FORMAT  html (the default), rtf or pdf\n"
                "  --language NAME  use the language of that catalogue name (see 'languages');\n"
                "                   by default the language is chosen by FILE's extension\n"
                "  --output OUT     the document's path, '-' for standard output;\n"
                "                   by default FILE followed by .html, .rtf or .pdf\n"
                "PDF is printed as the main window prints: pages of the system's paper size (A4\n"
                "unless PAPERSIZE or /etc/papersize names another) at 300 pixels per inch, margins\n"
                "25/15/25/25 mm, Courier New 10 points, colours on, tab width 8. PDF options:\n"
                "  --line-numbers   print a line number before every line\n"
                "  --no-wrap        cut long lines instead of continuing them on further rows\n"
                "  --no-colors      print the token styles without their colours\n"
                "  --header TEXT    a centred header line; --footer TEXT a centred footer line.\n"
                "                   Macros: $PAGENUM$ $PAGECOUNT$ $TITLE$ $DATE$ $TIME$ $DATETIME$\n"
                "                   $TIMEDATE$, e.g. --footer 'Page $PAGENUM$ of $PAGECOUNT$'\n"
                "  --title TEXT     the value of $TITLE$ and the PDF title (default: FILE's name)\n"
                "The document is written to a temporary file and renamed, so a failure leaves no\n"
                "partial document behind.\n"
                "Exit status: 0 done; 1 FILE unreadable, empty or binary, no or unknown language,\n"
                "or the document cannot be written; 2 bad usage.\n"},
        Command{"batch", "export every file of a language below a folder", RunBatch,
                "Usage: morvel-cli batch [--format html|rtf] --language NAME [--no-subdirs] [--jobs N]\n"
                "                        [--upload [FTP OPTIONS]] DIR\n"
                "Exports every file of the language below DIR next to itself: a.cpp gives a.cpp.html\n"
                "(or a.cpp.rtf), replacing a document of that name. The files are those matching the\n"
                "language's masks (C++: *.cpp;*.h;*.hpp), all matches of one mask across the tree\n"
                "before the next, folders in name order. Documents are set up as in 'export'; each\n"
                "file is exported on its own, so an RTF colour table lists only that file's colours.\n"
                "  --format FORMAT  html (the default), rtf or pdf\n"
                "  --language NAME  the language (see 'languages'); \"General\" cannot be exported\n"
                "  --no-subdirs     search DIR only, not its sub-folders\n"
                "  --jobs N         export N files at a time (default: the number of cores)\n"
                "Shows progress on stderr when it is a terminal, then prints\n"
                "\"Processed N files in S seconds.\" with N the documents written. A file that cannot\n"
                "be read or written, is empty or is binary is reported on stderr and the other files\n"
                "are still exported.\n"
                "\n"
                "Upload (after the export, in one FTP connection):\n"
                "  --upload          send the documents written to the FTP server of the stored\n"
                "                    settings (those of the desktop program's FTP settings window)\n"
                "  --host HOST       --port PORT   --user NAME   --remote-dir FOLDER\n"
                "                    override the stored values (an empty folder means \"/\")\n"
                "  --create-dir      create the remote folder when it is missing\n"
                "  --delete-local    delete each local document once it is uploaded\n"
                "  --tls             explicit FTPS; the server's certificate must be trusted\n"
                "The password comes from the stored settings, the environment variable\n"
                "MORVEL_FTP_PASSWORD, or a prompt on the terminal; never from the command line.\n"
                "Exit status: 0 all exported (and uploaded); 1 a file failed, DIR is missing, the\n"
                "language is unknown, no file was found or the upload failed; 2 bad usage.\n"},
    };
    // The array converts to a span over all four entries.
    return commands;
}

}  // namespace morvel::cli

// Dispatches the first argument to a command and turns the command's result, or an escaping
// std::exception, into the exit status.
int main(int argc, char** argv) {
    using namespace morvel::cli;
    // argv[0], the program's own path, is left out, so args[0] is the command name.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Running with no arguments shows the help but exits with exitUsage, because nothing was asked
    // for. An explicit help request exits with exitOk.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp();
        return args.empty() ? exitUsage : exitOk;
    }
    // The name must match exactly. The first matching entry runs, and the loop returns from
    // inside, so only an unmatched name reaches the error below.
    for (const Command& command : Commands()) {
        if (command.name == args[0]) {
            // rest covers every argument after the command name and is what the command receives.
            const Args rest(args.data() + 1, args.size() - 1);
            // A --help or -h anywhere among the arguments wins over running the command, even
            // after other options. For example, "export --format pdf -h" prints export's help and
            // exits 0.
            for (const std::string& arg : rest) {
                if (arg == "--help" || arg == "-h") {
                    std::cout << command.help;
                    return exitOk;
                }
            }
            // A command reports expected failures through its return value. Any std::exception
            // that escapes is printed and mapped to exitFailure. Exceptions of other types are not
            // caught here.
            try {
                return command.run(rest);
            } catch (const std::exception& error) {
                PrintError(error.what());
                return exitFailure;
            }
        }
    }
    // An unknown command is a usage error, not a failure of the command.
    PrintError("unknown command '" + args[0] + "' (see morvel-cli --help)");
    return exitUsage;
}
