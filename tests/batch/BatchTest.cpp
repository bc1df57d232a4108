/*
 * Tests file collection and batch export against real files in temporary folders. The
 * FileCollector tests fix how masks match whole names and the order in which a tree is walked. The
 * BatchExport tests fix the request check messages and the order in which files are processed and
 * numbered. They also cover how empty, missing, binary and blocked files are handled by the
 * stopping run and by the continuing run, and check that several workers write the same documents
 * as one. Paths are compared relative to the temporary folder through Relative.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/BatchExport.h"
#include "highlight/Catalogue.h"
#include "platform/FileCollector.h"
#include "platform/TempDir.h"

namespace morvel {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TempDir;
using test::WriteAll;

// Paths below the folder, in list order.
std::vector<std::string> Relative(const std::vector<std::string>& paths, const TempDir& dir) {
    std::vector<std::string> result;
    // Every path must start with the folder's path, and the separator after it is dropped as well.
    for (const std::string& path : paths) result.push_back(path.substr(dir.Path().size() + 1));
    return result;
}

TEST(FileCollector, MatchesTheWholeNameWithStarAndQuestionMark) {
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"a.cpp", "*.cpp", true},   {"a.cpp.html", "*.cpp", false},
        {"x.html", "*.htm", false}, {"x.htm", "*.htm", true},
        {"ab", "a?", true},         {"a", "a?", false},
        {"A.CPP", "*.cpp", false},  {".cpp", "*.cpp", true},
        {"a.b.c", "*.c", true},     {"aXbXc", "a*b*c", true},
        {"aXbXd", "a*b*c", false},  {"abc", "*", true},
    };
    // Matching is case-sensitive and covers the whole name: a star may match nothing, dots
    // included, and a question mark matches exactly one character.
    for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

TEST(FileCollector, EachMaskWalksTheWholeTreeInNameOrder) {
    TempDir dir;
    for (const char* name : {"a.cpp", "b.h", "C.cpp", ".hidden.cpp", "notes.txt", "x.cpp.html"}) {
        WriteAll(dir.File(name), "x\n");
    }
    fs::create_directories(dir.File("sub/deeper"));
    fs::create_directories(dir.File("a.cpp.d"));  // a folder whose name matches is no file
    WriteAll(dir.File("sub/c.cpp"), "x\n");
    WriteAll(dir.File("sub/deeper/d.hpp"), "x\n");
    fs::create_directory_symlink(dir.File("sub"), dir.File("link"));  // not followed
    fs::create_symlink(dir.File("b.h"), dir.File("e.h"));             // a link to a file counts

    FileCollector collector;
    collector.InitialDirectory = dir.Path();
    collector.FileMask = "*.cpp;*.h;*.hpp";
    std::vector<std::string> folders;
    collector.OnFolder = [&](const std::string& folder) { folders.push_back(folder); };
    collector.Collect();
    // Results come mask by mask, with each mask's root files before its subfolder files. a.cpp
    // comes before C.cpp, so the order is not plain byte order. sub/c.cpp appears only once,
    // because the linked folder is not followed.
    EXPECT_EQ(Relative(collector.LocatedObjects, dir),
              (std::vector<std::string>{".hidden.cpp", "a.cpp", "C.cpp", "sub/c.cpp", "b.h", "e.h",
                                        "sub/deeper/d.hpp"}));
    EXPECT_EQ(folders.size(), 3u * 4u);  // root, a.cpp.d, sub, sub/deeper for each mask

    collector.DoSubDirectories = false;
    collector.FileMask = "*.cpp;a*";
    collector.Collect();
    // Without subfolders, each mask still walks the root on its own. So a.cpp, matched by both
    // masks, is listed twice, and the folder a.cpp.d is not matched by a*.
    EXPECT_EQ(Relative(collector.LocatedObjects, dir),
              (std::vector<std::string>{".hidden.cpp", "a.cpp", "C.cpp", "a.cpp"}));
}

TEST(BatchExport, RequestChecksGiveTheWindowsMessages) {
    TempDir dir;
    WriteAll(dir.File("file.cpp"), "x\n");
    struct Case {
        std::string directory;
        std::string language;
        const char* text;
        const char* caption;
    } cases[] = {
        {dir.File("missing"), "C++", "The directory you chose does not exist.", "No Directory"},
        {"", "C++", "The directory you chose does not exist.", "No Directory"},
        {dir.File("file.cpp"), "C++", "The directory you chose does not exist.", "No Directory"},
        {dir.Path(), "", "You must specify a language.", "No Lanuage"},
        {dir.Path(), "General", "General Format export is not implemented in this version.",
         "General Format"},
        {dir.Path(), "Klingon", "Unknown language \"Klingon\".", "Unknown Language"},
    };
    for (const Case& c : cases) {
        // Each bad request must produce both a message text and a caption. A path to a file is
        // rejected in the same way as a missing folder.
        const auto message = CheckBatchRequest({c.directory, c.language});
        ASSERT_TRUE(message.has_value()) << c.directory << " " << c.language;
        EXPECT_EQ(message->text, c.text);
        EXPECT_EQ(message->caption, c.caption);
    }
    // A request with an existing folder and a known language produces no message.
    EXPECT_FALSE(CheckBatchRequest({dir.Path(), "C++"}).has_value());
    EXPECT_EQ(NoFilesFoundMessage("C++").text, "No C++ source files found!");
    // Seconds are written with up to 15 significant digits and no trailing zeros. So 3.0 prints as
    // 3, and 0.123456789012345678 rounds to 0.123456789012346.
    EXPECT_EQ(BatchSummary(3, 2.5), "Processed 3 files in 2.5 seconds.");
    EXPECT_EQ(BatchSummary(1, 3.0), "Processed 1 files in 3 seconds.");
    EXPECT_EQ(BatchSummary(2, 0.123456789012345678), "Processed 2 files in 0.123456789012346 seconds.");
}

TEST(BatchExport, ProcessesAllMatchesOfOneMaskBeforeTheNext) {
    TempDir dir;
    WriteAll(dir.File("a.cpp"), "int a; // first\n");
    WriteAll(dir.File("b.h"), "int b;\n");
    fs::create_directory(dir.File("sub"));
    WriteAll(dir.File("sub/c.cpp"), "int c;\n");

    const std::vector<std::string> files = CollectSourceFiles({dir.Path(), "C++"});
    // The C++ masks are taken one at a time across the whole tree, so sub/c.cpp comes before b.h.
    // With the third field false, only the root is searched.
    ASSERT_EQ(Relative(files, dir), (std::vector<std::string>{"a.cpp", "sub/c.cpp", "b.h"}));
    EXPECT_EQ(Relative(CollectSourceFiles({dir.Path(), "C++", false}), dir),
              (std::vector<std::string>{"a.cpp", "b.h"}));

    HighlighterSet set;
    auto exporter = MakeBatchExporter(BatchFormat::HTML);
    exporter->SetHighlighter(set.Find("CppHighlighter1"));
    std::vector<std::string> seen;
    BatchProgress progress;
    // Progress numbers start at 1 and follow the order of the list.
    progress.onFile = [&](std::size_t number, const std::string& file) {
        seen.push_back(std::to_string(number) + " " + file.substr(dir.Path().size() + 1));
    };
    const BatchResult result = ExportFiles(files, *exporter, BatchFormat::HTML, {}, progress);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 a.cpp", "2 sub/c.cpp", "3 b.h"}));
    EXPECT_TRUE(result.failures.empty());
    // Each document is written next to its source, with .html appended to the whole file name.
    EXPECT_EQ(Relative(result.outputs, dir),
              (std::vector<std::string>{"a.cpp.html", "sub/c.cpp.html", "b.h.html"}));
    const std::string document = ReadAll(dir.File("sub/c.cpp.html"));
    EXPECT_NE(document.find("<title>Source: c.cpp</title>"), std::string::npos);
    EXPECT_NE(document.find("<body text=\"#000000\" bgcolor=\"#FFFFFF\">"), std::string::npos);
    // The expected text includes the exact spacing and the CRLF line end of the generated HTML.
    EXPECT_NE(document.find("<font  size=3 face=\"Courier New\"><b>int </b>c;\r\n"), std::string::npos)
        << document;

    // The documents of one run match another language's masks in the next.
    EXPECT_EQ(Relative(CollectSourceFiles({dir.Path(), "HTML Document"}), dir),
              (std::vector<std::string>{"a.cpp.html", "b.h.html", "sub/c.cpp.html"}));
}

// A tree with every kind of bad file between two good ones.
struct BadTree {
    TempDir dir;
    std::vector<std::string> files;
    BadTree() {
        WriteAll(dir.File("1-good.cpp"), "int one;\n");
        WriteAll(dir.File("2-empty.cpp"), "");
        // The length argument keeps the NUL byte; a plain string literal would end there.
        WriteAll(dir.File("4-binary.cpp"), std::string("int\0x;\n", 7));
        WriteAll(dir.File("5-blocked.cpp"), "int five;\n");
        fs::create_directory(dir.File("5-blocked.cpp.html"));  // the output cannot replace a folder
        WriteAll(dir.File("6-good.cpp"), "int six;\n");
        // 3-missing.cpp is listed but never written, so every run meets a file that does not
        // exist.
        files = {dir.File("1-good.cpp"),   dir.File("2-empty.cpp"),   dir.File("3-missing.cpp"),
                 dir.File("4-binary.cpp"), dir.File("5-blocked.cpp"), dir.File("6-good.cpp")};
    }
};

TEST(BatchExport, TheWindowsRunStopsAtTheFirstFailure) {
    BadTree tree;
    HighlighterSet set;
    auto exporter = MakeBatchExporter(BatchFormat::HTML);
    exporter->SetHighlighter(set.Find("CppHighlighter1"));
    // Default options give the run that stops at the first failure.
    const BatchResult result = ExportFiles(tree.files, *exporter, BatchFormat::HTML, {});
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(Relative(result.outputs, tree.dir), std::vector<std::string>{"1-good.cpp.html"});
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].file, tree.dir.File("2-empty.cpp"));
    EXPECT_EQ(result.failures[0].message, "");  // the empty file stops the run without a word
    // No file after the failing one is exported.
    EXPECT_FALSE(fs::exists(tree.dir.File("6-good.cpp.html")));
}

TEST(BatchExport, TheCommandLineRunReportsEachFailureAndGoesOn) {
    BadTree tree;
    HighlighterSet set;
    BatchOptions options;
    options.stopAtFirstFailure = false;
    options.refuseBinaryFiles = true;
    // Two workers run at once, yet the failures below are expected in input order.
    options.jobs = 2;
    const BatchResult result = ExportFilesParallel(tree.files, *set.Find("CppHighlighter1"),
                                                   "CppHighlighter1", BatchFormat::HTML, options);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(Relative(result.outputs, tree.dir),
              (std::vector<std::string>{"1-good.cpp.html", "6-good.cpp.html"}));
    ASSERT_EQ(result.failures.size(), 4u);
    // Each message must name its file and contain a phrase for its cause. The blocked file's
    // message names the output path that a folder occupies.
    const char* expected[][2] = {{"2-empty.cpp", "is empty"},
                                 {"3-missing.cpp", "No such file"},
                                 {"4-binary.cpp", "binary"},
                                 {"5-blocked.cpp", "5-blocked.cpp.html"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(result.failures[i].file, tree.dir.File(expected[i][0]));
        EXPECT_NE(result.failures[i].message.find(expected[i][0]), std::string::npos)
            << result.failures[i].message;
        EXPECT_NE(result.failures[i].message.find(expected[i][1]), std::string::npos)
            << result.failures[i].message;
    }
    // With refuseBinaryFiles set, the binary source leaves no document behind.
    EXPECT_FALSE(fs::exists(tree.dir.File("4-binary.cpp.html")));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(tree.dir.Path())) ++entries;
    EXPECT_EQ(entries, 8u);  // five sources, the blocking folder, two documents: no temporary left
}

TEST(BatchExport, WorkersWriteWhatOneWorkerWritesInTheStoredColours) {
    TempDir dir;
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i) {
        const std::string path = dir.File("f" + std::to_string(i) + ".cpp");
        std::string text = "int f" + std::to_string(i) + "() { return " + std::to_string(i) + "; }\n";
        // Every third file gets a comment line and every fourth gets a string, so the files differ
        // in the colours they use: f0 gets both and f1 gets neither.
        if (i % 3 == 0) text += "// comment " + std::to_string(i) + "\n";
        if (i % 4 == 0) text += "const char* s = \"text\";\n";
        WriteAll(path, text);
        files.push_back(path);
    }
    {
        HighlighterSet stored;
        CustomHighlighter& cpp = *stored.Find("CppHighlighter1");
        for (int i = 0; i < cpp.AttributeCount(); ++i) {
            if (cpp.AttributeAt(i)->Name() == "Comment") cpp.AttributeAt(i)->SetForeground(0x0000FF);
        }
        ASSERT_TRUE(
            cpp.WriteToRegistry(RootKey::HKEY_CURRENT_USER, "Software\\The Palvern Team\\Highlighters\\C++"));
    }
    HighlighterSet set;
    CustomHighlighter& colors = *set.Find("CppHighlighter1");
    ReadStoredColors(colors, "C++");

    // Both runs use the same options apart from the worker count, and each returns the documents
    // in output order.
    auto run = [&](int jobs) {
        BatchOptions options;
        options.stopAtFirstFailure = false;
        options.jobs = jobs;
        const BatchResult result =
            ExportFilesParallel(files, colors, "CppHighlighter1", BatchFormat::RTF, options);
        EXPECT_TRUE(result.failures.empty());
        std::vector<std::string> documents;
        for (const std::string& output : result.outputs) documents.push_back(ReadAll(output));
        return documents;
    };
    const std::vector<std::string> single = run(1);
    ASSERT_EQ(single.size(), files.size());
    // Three workers must produce byte-identical documents, in the same order as one worker.
    EXPECT_EQ(run(3), single);
    // Each colour table holds only its own file's colours: the stored comment colour is red.
    EXPECT_NE(single[0].find("{\\colortbl\\red255\\green0\\blue0;\\red0\\green0\\blue0;}"), std::string::npos)
        << single[0];
    // f1 has no comment and no string, so its colour table is empty.
    EXPECT_NE(single[1].find("{\\colortbl}"), std::string::npos) << single[1];
}

}  // namespace
}  // namespace morvel
