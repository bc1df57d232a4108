// morvel-cli: the engine of Morvel for scripts and CI.

#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace morvel::cli {

namespace {

constexpr std::string_view usage =
    "Usage: morvel-cli COMMAND [OPTIONS] [ARGUMENTS]\n"
    "       morvel-cli COMMAND --help\n"
    "\n"
    "Commands:\n";

void PrintHelp() {
    std::cout << usage;
    for (const Command& command : Commands()) {
        std::cout << "  " << command.name << std::string(12 - std::min<std::size_t>(command.name.size(), 11), ' ')
                  << command.synopsis << '\n';
    }
}

}  // namespace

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
    };
    return commands;
}

}  // namespace morvel::cli

int main(int argc, char** argv) {
    using namespace morvel::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp();
        return args.empty() ? exitUsage : exitOk;
    }
    for (const Command& command : Commands()) {
        if (command.name == args[0]) {
            const Args rest(args.data() + 1, args.size() - 1);
            for (const std::string& arg : rest) {
                if (arg == "--help" || arg == "-h") {
                    std::cout << command.help;
                    return exitOk;
                }
            }
            try {
                return command.run(rest);
            } catch (const std::exception& error) {
                PrintError(error.what());
                return exitFailure;
            }
        }
    }
    PrintError("unknown command '" + args[0] + "' (see morvel-cli --help)");
    return exitUsage;
}
