// morvel-cli languages, morvel-cli tokens

#include <filesystem>
#include <iostream>

#include "cli/Cli.h"
#include "highlight/Catalogue.h"
#include "highlight/TokenDump.h"
#include "platform/TextFile.h"

namespace morvel::cli {

void PrintError(std::string_view message) { std::cerr << "morvel-cli: " << message << '\n'; }

// An explicit language is looked up by name and never falls back to the extension. Otherwise the
// extension with its dot, e.g. ".cpp", picks the entry, and a name without an extension passes an
// empty string. The catalogue is local, so only the highlighter pointer leaves this function.
CustomHighlighter* ChooseHighlighter(const HighlighterSet& set, std::string_view language, std::string_view fileName) {
    Catalogue catalogue;
    GetHighlighters(&set, &catalogue, false);
    if (!language.empty()) {
        const CatalogueEntry* entry = FindLanguage(catalogue, language);
        return entry != nullptr ? entry->highlighter : nullptr;
    }
    const std::string extension = std::filesystem::path(fileName).extension().string();
    return GetHighlighterFromFileExt(&catalogue, extension);
}

int RunLanguages(Args args) {
    if (!args.empty()) {
        PrintError("languages takes no arguments");
        return exitUsage;
    }
    HighlighterSet set;
    Catalogue catalogue;
    GetHighlighters(&set, &catalogue, false);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // Prints one tab-separated line per entry: catalogue index, name and default file filter.
        std::cout << i << '\t' << catalogue[i].name << '\t' << catalogue[i].highlighter->DefaultFilter() << '\n';
    }
    return exitOk;
}

int RunTokens(Args args) {
    std::string language;
    std::string file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--language" && i + 1 < args.size()) {
            language = args[++i];
        } else if (args[i].starts_with("--language=")) {
            // 11 is the length of "--language=", so "--language=Pascal" gives "Pascal".
            language = args[i].substr(11);
        } else if (args[i].starts_with("-") && args[i] != "-") {
            PrintError("unknown option '" + args[i] + "'");
            return exitUsage;
        } else if (file.empty()) {
            file = args[i];
        } else {
            PrintError("tokens takes one FILE");
            return exitUsage;
        }
    }
    if (file.empty()) {
        PrintError("tokens needs a FILE (see morvel-cli tokens --help)");
        return exitUsage;
    }
    HighlighterSet set;
    CustomHighlighter* highlighter = ChooseHighlighter(set, language, file);
    if (highlighter == nullptr) {
        std::cerr << "Unsupported Source Type\n";
        // An unresolved language is a usage error here, whereas export returns exitFailure for it.
        return exitUsage;
    }
    std::vector<std::string> lines;
    try {
        lines = SplitLines(LoadFileBytes(file));
    } catch (const PlatformError& error) {
        std::cerr << error.what() << '\n';
        return exitFailure;
    }
    std::string out;
    DumpTokens(*highlighter, lines, out);
    std::cout << out;
    // The exit code reflects whether writing the dump to standard output succeeded.
    return std::cout.good() ? exitOk : exitFailure;
}

}  // namespace morvel::cli
