/*
 * These tests cover the platform text-file layer: splitting and joining lines, picking the line
 * break and encoding to save with, converting between Windows-1252 and UTF-8, loading raw bytes
 * and writing files atomically. The table tests print each input with PrintToString on failure so
 * that control and high bytes stay readable. File tests run inside a TempDir and use FileCount to
 * check that an atomic write leaves no temporary file beside its target. The last test forks a
 * child with a file size limit, so the write fails part-way without limiting the test process
 * itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "TempDir.h"
#include "platform/TextFile.h"

namespace morvel::test {

namespace {

using ::testing::HasSubstr;
using Lines = std::vector<std::string>;

// Counts only the direct entries of the folder, not recursively; tests compare it with the number
// of files they created to detect a leftover temporary file.
std::size_t FileCount(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(TextFile, SplitLinesAtEveryKindOfBreak) {
    // A lone CR, a lone LF and CR LF each end one line, and a final break adds no empty line after
    // it, so "\r\n" gives one empty line while "" gives none.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"\n", {""}},
        {"\r", {""}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb", {"a", "b"}},  // last line without a break is kept
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR is two breaks
        {"one\ntwo\r\nthree\rfour", {"one", "two", "three", "four"}},
        {std::string("nul\0byte\n", 9), {std::string("nul\0byte", 8)}},
        {"end\r", {"end"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(c.text), c.lines) << "text: " << ::testing::PrintToString(c.text);
    }
}

TEST(TextFile, LineBreakToSaveWith) {
    const struct {
        std::string text;
        LineBreak expected;
    } cases[] = {
        {"a\nb\n", LineBreak::LF},     {"a\r\nb\r\n", LineBreak::CRLF}, {"a\rb\r", LineBreak::CRLF},
        {"a\nb\r\n", LineBreak::CRLF}, {"no break", LineBreak::LF},     {"", LineBreak::LF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DetectLineBreak(c.text), c.expected) << ::testing::PrintToString(c.text);
    }
    // JoinLines ends every line with the break, the last one included, so an empty list gives an
    // empty string and not a lone break.
    EXPECT_EQ(JoinLines({"a", "", "b"}, LineBreak::LF), "a\n\nb\n");
    EXPECT_EQ(JoinLines({"a"}, LineBreak::CRLF), "a\r\n");
    EXPECT_EQ(JoinLines({}, LineBreak::CRLF), "");
}

TEST(TextFile, EncodingIsUtf8OnlyForValidUtf8WithHighBytes) {
    const struct {
        std::string text;
        TextEncoding expected;
    } cases[] = {
        {"", TextEncoding::Windows1252},
        {"plain ASCII\r\n", TextEncoding::Windows1252},
        {"caf\xC3\xA9", TextEncoding::UTF8},
        {"euro \xE2\x82\xAC, emoji \xF0\x9F\x98\x80", TextEncoding::UTF8},
        {"caf\xE9", TextEncoding::Windows1252},             // Latin-1 byte alone
        {"\xC0\xAF", TextEncoding::Windows1252},            // overlong '/'
        {"\xE0\x80\xAF", TextEncoding::Windows1252},        // overlong, three bytes
        {"\xED\xA0\x80", TextEncoding::Windows1252},        // surrogate
        {"\xF4\x90\x80\x80", TextEncoding::Windows1252},    // above U+10FFFF
        {"cut \xE2\x82", TextEncoding::Windows1252},        // sequence cut off at the end
        {"\xC3\xA9 then \x80", TextEncoding::Windows1252},  // valid start, stray byte later
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DetectEncoding(c.text), c.expected) << ::testing::PrintToString(c.text);
    }
}

TEST(TextFile, Windows1252ConvertsBothWays) {
    EXPECT_EQ(Windows1252ToUtf8("\x80 \x9F \xE9 \x81"), "\xE2\x82\xAC \xC5\xB8 \xC3\xA9 \xC2\x81");
    EXPECT_EQ(Windows1252ToCodePoint(0x99), U'\u2122');
    EXPECT_EQ(Utf8ToWindows1252("\xE2\x82\xAC\xC3\xA9 \xE2\x98\x83 \xFF"), "\x80\xE9 ? ?");
    // The round trip over all 256 byte values requires every byte to convert to valid UTF-8 and
    // back to itself, so no byte is lost in either direction.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToWindows1252(utf8), all);
}

TEST(TextFile, LoadKeepsEveryByteAndNamesTheFileOnError) {
    // Loading must keep zero and high bytes unchanged; on failure the message quotes the path and
    // carries the system error text, and a folder path fails as well.
    TempDir dir;
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    WriteAll(dir.File("bytes.bin"), all);
    EXPECT_EQ(LoadFileBytes(dir.File("bytes.bin")), all);

    const std::string missing = dir.File("missing.c");
    try {
        LoadFileBytes(missing);
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"" + missing + "\""));
        EXPECT_THAT(error.what(), HasSubstr("No such file or directory"));
    }
    EXPECT_THROW(LoadFileBytes(dir.Path()), PlatformError);  // a folder
}

TEST(TextFile, LoadedFileSavesBackWithItsBreak) {
    TempDir dir;
    const struct {
        std::string content;
        std::string saved;
        TextEncoding encoding;
    } cases[] = {
        {"int a;\nint b;\n", "int a;\nint b;\n", TextEncoding::Windows1252},
        {"x\r\ny\r\n", "x\r\ny\r\n", TextEncoding::Windows1252},
        {"x\ry", "x\r\ny\r\n", TextEncoding::Windows1252},  // a file with a CR is saved with CR LF
        {"caf\xC3\xA9\nlast", "caf\xC3\xA9\nlast\n", TextEncoding::UTF8},  // the last line gets a break
        {"", "", TextEncoding::Windows1252},
    };
    for (const auto& c : cases) {
        // The same path is reused for every case; WriteAll overwrites the previous content before
        // each load.
        const std::string path = dir.File("source.txt");
        WriteAll(path, c.content);
        const TextFile file = LoadTextFile(path);
        EXPECT_EQ(file.encoding, c.encoding);
        WriteFileAtomic(path, JoinLines(file.lines, file.lineBreak));
        EXPECT_EQ(ReadAll(path), c.saved) << ::testing::PrintToString(c.content);
    }
}

TEST(TextFile, AtomicWriteReplacesContentKeepsModeAndFollowsLinks) {
    TempDir dir;
    const std::string path = dir.File("notes.c");
    WriteAll(path, "old content");
    // Setting an unusual mode first shows that the replacement takes over the old file's
    // permission bits instead of the creation defaults.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    WriteFileAtomic(path, "new");
    EXPECT_EQ(ReadAll(path), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    const std::string link = dir.File("link.c");
    // The link target is relative, so the write has to resolve it to notes.c in the same folder;
    // the link itself must stay a link afterwards.
    std::filesystem::create_symlink("notes.c", link);
    WriteFileAtomic(link, "through the link");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadAll(path), "through the link");

    // A known umask of 022 makes the expected 0644 independent of the caller's mask; the previous
    // mask is restored right after the write.
    const mode_t mask = ::umask(022);
    WriteFileAtomic(dir.File("fresh.c"), "");
    ::umask(mask);
    ASSERT_EQ(::stat(dir.File("fresh.c").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(FileCount(dir.Path()), 3u);  // no temporary file left behind
}

TEST(TextFile, FailedAtomicWriteLeavesNothingBehind) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    try {
        // Writing onto a folder must fail, name the path in quotes and leave the folder standing;
        // afterwards the folder is the only entry.
        WriteFileAtomic(dir.File("folder"), "x");
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"" + dir.File("folder") + "\""));
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
    EXPECT_THROW(WriteFileAtomic(dir.File("no/such/folder.c"), "x"), PlatformError);
    EXPECT_EQ(FileCount(dir.Path()), 1u);
}

// A write that runs out of room half-way (here: a file size limit in a child process) must leave
// the old file whole and no temporary file.
TEST(TextFile, WriteCutShortKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir.File("big.txt");
    const std::string old(10000, 'o');
    WriteAll(path, old);
    // The size limit is set only in the child, so the test process keeps writing normally; the
    // child's exit code reports whether WriteFileAtomic threw.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // SIGXFSZ would otherwise end the child when the write passes the limit; ignoring it turns
        // the overrun into a failing write.
        std::signal(SIGXFSZ, SIG_IGN);
        // 4096 bytes is well below the 20000 being written, so the write cannot complete.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            WriteFileAtomic(path, std::string(20000, 'n'));
        } catch (const PlatformError&) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Exit 0 means PlatformError was thrown and 1 means the call returned normally; ending by a
    // signal fails the WIFEXITED check.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-short write reported no error";
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(FileCount(dir.Path()), 1u);
}

}  // namespace

}  // namespace morvel::test
