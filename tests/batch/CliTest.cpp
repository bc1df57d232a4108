// morvel-cli export and batch, run as a user runs them.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "batch/BatchExport.h"
#include "highlight/Catalogue.h"
#include "platform/TempDir.h"
#include "platform/TextFile.h"

namespace morvel {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TempDir;
using test::WriteAll;

// status is the exit code, or -1 when the process did not exit normally; err holds what the run
// wrote to stderr.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// The arguments are pasted into a shell command line as they are; stdout is read through the pipe
// while stderr goes to a file in dir, so only one stream has to be drained.
CliRun RunCli(const std::string& arguments, const TempDir& dir) {
    const std::string errPath = dir.File("stderr.txt");
    const std::string command = std::string(MORVEL_CLI) + " " + arguments + " 2>" + errPath;
    CliRun run{};
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    // pclose waits for the child, so the stderr file is complete before it is read.
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadAll(errPath);
    fs::remove(errPath);
    return run;
}

// What the batch window's exporter writes for the file, in the stored colours.
std::string LibraryDocument(const std::string& path, BatchFormat format) {
    // Builds the expected bytes in-process on the batch window's path: stored C++ colours, an
    // exporter for the format, the title from SourceTitle and the lines from LoadTextFile.
    HighlighterSet set;
    ReadStoredColors(*set.Find("CppHighlighter1"), "C++");
    auto exporter = MakeBatchExporter(format);
    exporter->SetHighlighter(set.Find("CppHighlighter1"));
    exporter->SetTitle(SourceTitle(path));
    exporter->ExportLines(LoadTextFile(path).lines);
    return std::string(exporter->Buffer());
}

TEST(CliExport, WritesTheBatchWindowsDocument) {
    TempDir dir;
    const std::string source = dir.File("demo.cpp");
    // CRLF line ends, a multi-byte UTF-8 sequence and the quoted <&> test line splitting, the
    // encoding choice and HTML escaping at once.
    WriteAll(source, "// caf\xC3\xA9\r\nint main() { return \"<&>\"[0]; }\r\n");
    for (const auto& [name, format] :
         {std::pair{"html", BatchFormat::HTML}, std::pair{"rtf", BatchFormat::RTF}}) {
        // Without --output the document lands beside the source, named by adding a dot and the
        // format name, as in demo.cpp.html.
        const CliRun run = RunCli(std::string("export --format ") + name + " " + source, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string document = ReadAll(source + "." + name);
        EXPECT_EQ(document, LibraryDocument(source, format));
        EXPECT_NE(document.find(format == BatchFormat::HTML ? "caf&eacute;" : "caf\\u233?"),
                  std::string::npos);

        const CliRun toStdout = RunCli(std::string("export --format ") + name + " --output - " + source, dir);
        EXPECT_EQ(toStdout.status, 0);
        EXPECT_EQ(toStdout.out, document);
    }
    // No --format is given and the expected bytes are the HTML export, so HTML is the default; the
    // .x ending of the output name does not pick the format.
    const CliRun named = RunCli("export --language C++ --output " + dir.File("out.x") + " " + source, dir);
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(ReadAll(dir.File("out.x")), ReadAll(source + ".html"));
}

// Exit status 1 marks file and input problems, 2 usage errors; absent names a document that must
// not be left behind.
TEST(CliExport, BadInputNamesTheFileAndLeavesNoDocument) {
    TempDir dir;
    WriteAll(dir.File("empty.cpp"), "");
    // The length argument keeps the embedded NUL that a plain literal would cut off.
    WriteAll(dir.File("binary.cpp"), std::string("int\0", 4));
    WriteAll(dir.File("notes.zzz"), "text\n");
    WriteAll(dir.File("good.cpp"), "int x;\n");
    struct Case {
        std::string arguments;
        int status;
        std::string message;
        std::string absent;  // a document that must not exist afterwards
    } cases[] = {
        {"export " + dir.File("missing.cpp"), 1, dir.File("missing.cpp"), dir.File("missing.cpp.html")},
        {"export " + dir.File("empty.cpp"), 1, dir.File("empty.cpp") + ": the file is empty",
         dir.File("empty.cpp.html")},
        {"export " + dir.File("binary.cpp"), 1, dir.File("binary.cpp") + ": a binary file",
         dir.File("binary.cpp.html")},
        {"export " + dir.File("notes.zzz"), 1, dir.File("notes.zzz") + ": no language",
         dir.File("notes.zzz.html")},
        {"export --language Klingon " + dir.File("good.cpp"), 1, "unknown language 'Klingon'",
         dir.File("good.cpp.html")},
        {"export --output " + dir.File("no/such/dir.html") + " " + dir.File("good.cpp"), 1,
         dir.File("no/such/dir.html"), dir.File("good.cpp.html")},
        {"export --format pdfx " + dir.File("good.cpp"), 2, "unknown format 'pdfx'",
         dir.File("good.cpp.pdfx")},
        {"export", 2, "export needs a FILE", ""},
        {"export --output", 2, "--output needs a value", ""},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments, dir);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        // Matched as a substring, so the program prefix and any system error text around the path
        // need not be spelled out.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
        if (!c.absent.empty()) {
            EXPECT_FALSE(fs::exists(c.absent)) << c.absent;
        }
    }
}

TEST(CliBatch, ExportsTheTreeReportsBadFilesAndFails) {
    TempDir dir;
    // Five files match: two good ones, an empty header, a NUL-only sub/c.cpp and a good sub/d.hpp,
    // so 3 are processed, 2 fail and the exit status is 1.
    WriteAll(dir.File("a.cpp"), "int a;\n");
    WriteAll(dir.File("b.h"), "int b;\n");
    WriteAll(dir.File("empty.h"), "");
    fs::create_directory(dir.File("sub"));
    WriteAll(dir.File("sub/c.cpp"), std::string("\0\0", 2));
    WriteAll(dir.File("sub/d.hpp"), "int d;\n");

    const CliRun run = RunCli("batch --language C++ --jobs 2 " + dir.Path(), dir);
    EXPECT_EQ(run.status, 1);
    // rfind at position 0 is a starts-with test; the elapsed time varies, so only the text around
    // it is checked.
    EXPECT_EQ(run.out.rfind("Processed 3 files in ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find(" seconds.\n2 of 5 files failed.\n"), std::string::npos) << run.out;
    // Failures in list order: all *.cpp matches of the tree come before the *.h ones.
    EXPECT_EQ(run.err, "morvel-cli: " + dir.File("sub/c.cpp") + ": a binary file, not exported\n" +
                           "morvel-cli: " + dir.File("empty.h") + ": the file is empty, nothing to export\n");
    for (const char* name : {"a.cpp.html", "b.h.html", "sub/d.hpp.html"})
        EXPECT_TRUE(fs::exists(dir.File(name)));
    EXPECT_EQ(ReadAll(dir.File("b.h.html")), LibraryDocument(dir.File("b.h"), BatchFormat::HTML));

    const CliRun shallow = RunCli("batch --format rtf --language C++ --no-subdirs " + dir.Path(), dir);
    EXPECT_NE(shallow.out.find("Processed 2 files in "), std::string::npos) << shallow.out;
    EXPECT_FALSE(fs::exists(dir.File("sub/d.hpp.rtf")));
    EXPECT_TRUE(fs::exists(dir.File("a.cpp.rtf")));
}

// A missing path and a plain file get the same directory message, a folder holding only x.txt has
// no C++ sources, and --jobs 0 is a usage error with status 2.
TEST(CliBatch, RefusalsBeforeTheRun) {
    TempDir dir;
    WriteAll(dir.File("x.txt"), "x\n");
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {"batch --language C++ " + dir.File("missing"), 1, "The directory you chose does not exist."},
        {"batch --language C++ " + dir.File("x.txt"), 1, "The directory you chose does not exist."},
        {"batch " + dir.Path(), 1, "You must specify a language."},
        {"batch --language General " + dir.Path(), 1,
         "General Format export is not implemented in this version."},
        {"batch --language Klingon " + dir.Path(), 1, "Unknown language \"Klingon\"."},
        {"batch --language C++ " + dir.Path(), 1, "No C++ source files found!"},
        {"batch --language C++ --jobs 0 " + dir.Path(), 2, "--jobs needs a number"},
        {"batch --language C++ --format pdf " + dir.Path(), 2, "unknown format 'pdf'"},
        {"batch --language C++", 2, "batch needs a DIR"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments, dir);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
        // Empty stdout shows no summary was printed, so the run stopped before any export.
        EXPECT_EQ(run.out, "") << c.arguments;
    }
}

}  // namespace
}  // namespace morvel
