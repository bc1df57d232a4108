// morvel-cli languages and tokens, run as a user runs them.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "TestSupport.h"
#include "highlight/Catalogue.h"
#include "highlight/HighlighterCpp.h"
#include "highlight/TokenDump.h"

namespace morvel {
namespace {

// Exit status, standard output and standard error of one CLI run.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Stderr goes to a file in the config directory because popen only reads stdout. A process that
// did not exit normally gets status -1.
CliRun RunCli(const std::string& arguments, const test::TempConfig& config) {
    const std::string errPath = config.Dir() + "/stderr";
    const std::string command = std::string(MORVEL_CLI) + " " + arguments + " 2>" + errPath;
    CliRun run{};
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errPath);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

TEST(Cli, TokensPrintsTheSharedDumpForAFileChosenByExtension) {
    test::TempConfig config;
    const std::string path = config.Dir() + "/sample.cpp";
    // The file mixes "\r\n", a lone "\r" and "\n", and has no final newline; the expected dump
    // below splits it into five lines, one at each of those breaks.
    std::ofstream(path, std::ios::binary) << "#include <x>\r\nint main() {\treturn 0; } // \\done\r\n/* a\rb */\n\"\x01\xe9\"";
    const CliRun run = RunCli("tokens " + path, config);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string expected;
    CppHighlighter h;
    DumpTokens(h, {"#include <x>", "int main() {\treturn 0; } // \\done", "/* a", "b */", "\"\x01\xe9\""}, expected);
    EXPECT_EQ(run.out, expected);
    // Each dump line holds the 1-based line number, the column, the kind, the attribute name and
    // the text, separated by tabs. The checks below show that a tab is written as "\t", a
    // backslash is doubled and bytes 0x01 and 0xe9 become "\x01" and "\xe9".
    EXPECT_NE(run.out.find("1\t0\tDirective\tPreprocessor\t#include <x>\n"), std::string::npos);
    EXPECT_NE(run.out.find("2\t12\tSpace\tSpace\t\\t\n"), std::string::npos);
    EXPECT_NE(run.out.find("2\t25\tComment\tComment\t// \\\\done\n"), std::string::npos);
    EXPECT_NE(run.out.find("5\t0\tString\tString\t\"\\x01\\xe9\"\n"), std::string::npos);
}

TEST(Cli, TokensErrors) {
    test::TempConfig config;
    const std::string odd = config.Dir() + "/notes.zzz";
    std::ofstream(odd) << "text\n";
    // An extension that no language claims gives exit status 2 and the message on stderr.
    CliRun run = RunCli("tokens " + odd, config);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Unsupported Source Type\n");

    // --language overrides the choice by extension, so the same file scans as C++.
    run = RunCli("tokens --language C++ " + odd, config);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1\t0\tIdentifier\tIdentifier\ttext\n");

    run = RunCli("tokens --language Cobol " + odd, config);
    EXPECT_EQ(run.status, 2);

    const std::string missing = config.Dir() + "/missing.cpp";
    // A file that cannot be read gives exit status 1, with its path on stderr and nothing on
    // stdout.
    run = RunCli("tokens " + missing, config);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());

    run = RunCli("tokens", config);
    EXPECT_EQ(run.status, 2);
}

TEST(Cli, LanguagesListsTheCatalogue) {
    test::TempConfig config;
    const CliRun run = RunCli("languages", config);
    ASSERT_EQ(run.status, 0);
    HighlighterSet set;
    Catalogue catalogue;
    GetHighlighters(&set, &catalogue, false);
    std::string expected;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // Each output line is the catalogue index, the language name and its default filter,
        // separated by tabs, built from a catalogue filled the same way as in the CLI.
        expected += std::to_string(i) + "\t" + catalogue[i].name + "\t" + catalogue[i].highlighter->DefaultFilter() + "\n";
    }
    EXPECT_EQ(run.out, expected);
}

}  // namespace
}  // namespace morvel
