/*
 * Exercises the HTML and RTF exporters directly, without the CLI: golden tests compare whole
 * documents with hand-written files in MORVEL_EXPORT_GOLDEN, and smaller tests cut out the body to
 * check markup and escaping rules, range handling, header forms, encodings and file saving. Most
 * tests first call BatchSetup so both formats get the batch window's colour, font and title. They
 * then fill the buffer with ExportLines or ExportLineRange and read it back through Buffer.
 * TestHighlighter supplies the tokens and attributes, and its clearCount shows how often an export
 * restarted it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/Exporter.h"
#include "export/ExporterHTML.h"
#include "export/ExporterRTF.h"
#include "support/TestHighlighter.h"

namespace morvel {
namespace {

namespace fs = std::filesystem;
using test::TestHighlighter;

// Binary mode keeps CR bytes; a missing file reads as an empty string, so a missing golden shows
// up as a mismatch.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits on LF only and keeps any CR on its line; a final LF adds no empty line, so "a\n\nb\n"
// gives {"a", "", "b"} and empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Compares with a hand-written document; on a mismatch writes NAME.new.EXT beside it.
void ExpectGolden(const CustomExporter& exporter, const std::string& name) {
    const fs::path expectedPath = fs::path(MORVEL_EXPORT_GOLDEN) / name;
    const std::string expected = ReadFile(expectedPath);
    const std::string actual(exporter.Buffer());
    if (actual != expected) {
        fs::path newPath = expectedPath;
        // small.html becomes small.new.html, which keeps the extension for viewers and for the
        // diff command printed below.
        newPath.replace_extension(".new" + expectedPath.extension().string());
        std::ofstream(newPath, std::ios::binary) << actual;
        ADD_FAILURE() << name << " differs; output written to " << newPath << "\n  diff -u " << expectedPath
                      << " " << newPath;
    }
}

// The batch window's set-up of both exporters.
void BatchSetup(CustomExporter& exporter, CustomHighlighter& highlighter, const std::string& title) {
    exporter.SetColor(0xFFFFFF);
    Font font;
    font.name = "Courier New";
    font.size = 10;
    font.height = -13;
    exporter.SetFont(&font);
    exporter.SetUseBackground(false);
    exporter.SetHighlighter(&highlighter);
    exporter.SetDocumentForm(true);
    exporter.SetTitle(title);
}

struct GoldenCase {
    const char* source;
    const char* title;
    // source is the base name shared by the .src input and the .html and .rtf goldens;
    // useBackground switches both exporters to the window colour, and HTML also to the default
    // font size.
    bool useBackground;
};

class GoldenDocuments : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenDocuments, HtmlAndRtfMatchHandWrittenDocuments) {
    const GoldenCase& param = GetParam();
    const auto lines =
        SplitLines(ReadFile(fs::path(MORVEL_EXPORT_GOLDEN) / (std::string(param.source) + ".src")));
    TestHighlighter highlighter;

    ExporterHTML html;
    BatchSetup(html, highlighter, param.title);
    if (param.useBackground) {
        html.SetColor(clWindow);
        html.SetUseBackground(true);
        html.SetHTMLFontSize(fsDefault);
    }
    html.ExportLines(lines);
    ExpectGolden(html, std::string(param.source) + ".html");

    ExporterRTF rtf;
    BatchSetup(rtf, highlighter, param.title);
    if (param.useBackground) {
        rtf.SetColor(clWindow);
        rtf.SetUseBackground(true);
    }
    rtf.ExportLines(lines);
    ExpectGolden(rtf, std::string(param.source) + ".rtf");
}

// The name generator uses source, so the cases show up as small, background and utf8; the
// background title also carries markup characters to escape.
INSTANTIATE_TEST_SUITE_P(Export, GoldenDocuments,
                         ::testing::Values(GoldenCase{"small", "Source: small.cpp", false},
                                           GoldenCase{"background", "bg & <test>", true},
                                           GoldenCase{"utf8", "Source: \xC3\xBC.cpp", false}),
                         [](const auto& info) { return std::string(info.param.source); });

// Body of a one-export document: what lies between the header and the footer.
std::string HtmlBody(ExporterHTML& exporter, const std::vector<std::string>& lines) {
    exporter.ExportLines(lines);
    const std::string out(exporter.Buffer());
    const std::string open = "face=\"Courier New\">";
    const std::size_t start = out.find(open) + open.size();
    // rfind takes the last closing pair, so a body that itself holds font tags is not cut short;
    // for "a + b;" the body is "a + b;\r\n".
    const std::size_t end = out.rfind("</font>\r\n</code></pre>");
    return out.substr(start, end - start);
}

std::string RtfBody(ExporterRTF& exporter, const std::vector<std::string>& lines) {
    exporter.ExportLines(lines);
    const std::string out(exporter.Buffer());
    // A 10-point font shows as \fs20, since RTF font sizes are in half points.
    const std::string open = "\\fs20 ";
    const std::size_t start = out.find(open) + open.size();
    // Everything after that marker except the last byte, the document's closing brace: "\fs20 a +
    // b;\r\n\par }" gives "a + b;\r\n\par ".
    return out.substr(start, out.size() - 1 - start);
}

struct BodyCase {
    const char* name;
    std::vector<std::string> lines;
    const char* html;
    const char* rtf;
};

class TokenMarkup : public ::testing::TestWithParam<BodyCase> {};

TEST_P(TokenMarkup, WritesOnlyTheChangesOfTheAttribute) {
    TestHighlighter highlighter;
    ExporterHTML html;
    BatchSetup(html, highlighter, "t");
    EXPECT_EQ(HtmlBody(html, GetParam().lines), GetParam().html);
    ExporterRTF rtf;
    BatchSetup(rtf, highlighter, "t");
    EXPECT_EQ(RtfBody(rtf, GetParam().lines), GetParam().rtf);
}

INSTANTIATE_TEST_SUITE_P(
    Export, TokenMarkup,
    ::testing::Values(
        BodyCase{"PlainTextHasNoTags", {"a + b;"}, "a + b;\r\n", "a + b;\r\n\\par "},
        BodyCase{"SpacesBetweenKeywordsWriteNothing",
                 {"int   int"},
                 "<font color=\"#000080\"><b>int   int\r\n</b></font>",
                 "\\cf0\\b int   int\r\n\\par "},
        BodyCase{"SpacesBeforeCommentKeepTheKeyword",
                 {"int  // c"},
                 "<font color=\"#000080\"><b>int  </b></font><font color=\"#008000\"><i>// c\r\n</i></font>",
                 "\\cf0\\b int  \\b0\\cf1\\i // c\r\n\\par "},
        BodyCase{"DifferentAttributesWithEqualLooksWriteNothing", {"a(b)"}, "a(b)\r\n", "a(b)\r\n\\par "},
        BodyCase{"PlainThenBold",
                 {"x int"},
                 "x <font color=\"#000080\"><b>int\r\n</b></font>",
                 "x \\cf0\\b int\r\n\\par "},
        BodyCase{"CommentFirstThenPlain",
                 {"// c", "x"},
                 "<font color=\"#008000\"><i>// c\r\n</i></font>x\r\n",
                 "\\cf0\\i // c\r\n\\par \\i0\\cf1 x\r\n\\par "},
        BodyCase{"OneEmptyLineIsOneLineEnd", {""}, "\r\n", "\r\n\\par "},
        BodyCase{"TabIsNotASpace",
                 {"int\tx"},
                 "<font color=\"#000080\"><b>int</b></font>\tx\r\n",
                 "\\cf0\\b int\\b0\\cf1 \tx\r\n\\par "},
        BodyCase{"ReservedCharacters", {"a\\{}<&>b"}, "a\\{}&lt;&amp;&gt;b\r\n", "a\\\\\\{\\}<&>b\r\n\\par "},
        // Windows-1252: é and © have entities, ä (228) has none and stays one byte.
        BodyCase{
            "SingleByteCharacters", {"\xE9\xA9\xE4"}, "&eacute;&copy;\xE4\r\n", "\xE9\xA9\xE4\r\n\\par "},
        // Not UTF-8 (a lone continuation byte), so every byte is a Windows-1252 character.
        BodyCase{"InvalidUtf8IsSingleByte",
                 {"\xC3\xA9", "\xA9"},
                 "\xC3&copy;\r\n&copy;\r\n",
                 "\xC3\xA9\r\n\\par \xA9\r\n\\par "},
        BodyCase{"Utf8CharacterSplitOverTokens",
                 {"x\xC3\xA9y\xE2\x82\xAC"},
                 "x&eacute;y\xE2\x82\xAC\r\n",
                 "x\\u233?y\\u8364?\r\n\\par "}),
    [](const auto& info) { return std::string(info.param.name); });

// A refusal throws SilentAbortError and leaves the previous buffer in place; positions are
// {column, line}, 1-based, so {9,1} and {20,1} both clamp to column 4, one past the end of abc,
// giving an empty range.
TEST(Export, RefusalsKeepThePreviousBuffer) {
    TestHighlighter highlighter;
    ExporterHTML html;
    BatchSetup(html, highlighter, "t");
    const std::vector<std::string> lines = {"abc", "defg"};
    html.ExportLines(lines);
    const std::string before(html.Buffer());

    EXPECT_THROW(html.ExportLines({}), SilentAbortError);
    EXPECT_THROW(html.ExportLineRange(lines, {1, 3}, {1, 5}), SilentAbortError);   // start beyond the list
    EXPECT_THROW(html.ExportLineRange(lines, {1, 2}, {1, 1}), SilentAbortError);   // start after stop
    EXPECT_THROW(html.ExportLineRange(lines, {3, 1}, {3, 1}), SilentAbortError);   // empty one-line range
    EXPECT_THROW(html.ExportLineRange(lines, {9, 1}, {20, 1}), SilentAbortError);  // clamped to (4, 1)
    EXPECT_EQ(html.Buffer(), before);

    ExporterRTF noHighlighter;
    EXPECT_THROW(noHighlighter.ExportLines(lines), SilentAbortError);
    EXPECT_EQ(noHighlighter.BufferSize(), 0u);
}

TEST(Export, LineRangeCutsAndClamps) {
    TestHighlighter highlighter;
    ExporterHTML html;
    BatchSetup(html, highlighter, "t");
    const std::vector<std::string> lines = {"xyz", "abcdefg", "hij"};
    auto body = [&] {
        const std::string out(html.Buffer());
        const std::size_t start = out.find("Courier New\">") + 13;
        return out.substr(start, out.rfind("</font>\r\n</code>") - start);
    };
    // The stop column is exclusive: columns 3 to 5 of abcdefg give cd.
    html.ExportLineRange(lines, {3, 2}, {5, 2});
    EXPECT_EQ(body(), "cd\r\n");
    // A stop past the end clamps to the end of the last line, here bcdefg and hij.
    html.ExportLineRange(lines, {2, 2}, {100, 100});
    EXPECT_EQ(body(), "bcdefg\r\nhij\r\n");
    // Column 0 is taken as the line start, and stop {2,3} keeps only the h of hij.
    html.ExportLineRange(lines, {0, 1}, {2, 3});
    EXPECT_EQ(body(), "xyz\r\nabcdefg\r\nh\r\n");
    // Every export restarts the highlighter from a cleared range.
    EXPECT_EQ(highlighter.clearCount, 3);
}

TEST(Export, HtmlHeaderVariants) {
    TestHighlighter highlighter;
    ExporterHTML html;
    BatchSetup(html, highlighter, "");
    EXPECT_EQ(html.Title(), "Untitled");
    // fs07 adds size=7 to the font tag, after a double space.
    html.SetHTMLFontSize(fs07);
    html.ExportLines(std::vector<std::string>{"x"});
    EXPECT_NE(html.Buffer().find("<code><font  size=7 face=\"Courier New\">x\r\n"), std::string::npos);

    html.SetCreateHTMLFragment(true);
    html.ExportLines(std::vector<std::string>{"x"});
    EXPECT_EQ(html.Buffer(),
              "<pre>\r\n<code><font  size=7 face=\"Courier New\">x\r\n</font>\r\n</code></pre>\r\n");
}

// The clipboard form's four offsets point at what they name, with and without the wrapper.
TEST(Export, HtmlClipboardFormOffsets) {
    TestHighlighter highlighter;
    // No BatchSetup here, so no font is set and no face= attribute appears.
    for (const bool fragment : {false, true}) {
        ExporterHTML html;
        html.SetHighlighter(&highlighter);
        html.SetCreateHTMLFragment(fragment);
        html.ExportLines(std::vector<std::string>{"int a; // \"c\"", "x"});
        const std::string out(html.Buffer());
        auto number = [&](const std::string& key) {
            // Reads the number after "Key:"; stoul stops at the first non-digit, so the
            // 10-character window may run into the CR.
            return std::stoul(out.substr(out.find(key + ":") + key.size() + 1, 10));
        };
        ASSERT_EQ(out.substr(0, 13), "Version:0.9\r\n");
        // The header takes 105 bytes, so the HTML starts there; in fragment form the 20-byte
        // marker comes first, giving StartFragment 105 + 20 = 125, while the full form has 29
        // bytes of wrapper before the marker, giving 154.
        EXPECT_EQ(number("StartHTML"), 105u);
        EXPECT_EQ(out.substr(105, fragment ? 20 : 6), fragment ? "<!--StartFragment-->" : "<html>");
        EXPECT_EQ(number("StartFragment"), fragment ? 125u : 154u);
        EXPECT_EQ(out.substr(number("StartFragment") - 20, 31), "<!--StartFragment--><pre><code>");
        EXPECT_EQ(out.substr(number("EndFragment"), 18), "<!--EndFragment-->");
        EXPECT_EQ(number("EndHTML"), out.size());
        EXPECT_EQ(out.find("face="), std::string::npos);
        EXPECT_EQ(out.ends_with("<!--EndFragment-->"), fragment);
    }
}

// The colour table grows with each first-used colour and is kept across exports: after the comment
// it has one entry, and the keyword then adds a second, written as \cf1.
TEST(Export, RtfColourTableCarriesOverUntilClear) {
    TestHighlighter highlighter;
    ExporterRTF rtf;
    BatchSetup(rtf, highlighter, "t");
    rtf.ExportLines(std::vector<std::string>{"x // c"});
    EXPECT_NE(rtf.Buffer().find("{\\colortbl\\red0\\green128\\blue0;}"), std::string::npos);
    rtf.ExportLines(std::vector<std::string>{"int"});
    EXPECT_NE(rtf.Buffer().find("{\\colortbl\\red0\\green128\\blue0;\\red0\\green0\\blue128;}"),
              std::string::npos);
    EXPECT_NE(rtf.Buffer().find("\\fs20 \\cf1\\b int\r\n"), std::string::npos);

    // Setting the same highlighter keeps the buffer; a different one clears it, and the next
    // export starts with an empty table.
    rtf.SetHighlighter(&highlighter);  // the same one: nothing is cleared
    EXPECT_GT(rtf.BufferSize(), 0u);
    TestHighlighter other;
    rtf.SetHighlighter(&other);
    EXPECT_EQ(rtf.BufferSize(), 0u);
    rtf.ExportLines(std::vector<std::string>{"x"});
    EXPECT_NE(rtf.Buffer().find("{\\colortbl}\r\n"), std::string::npos);
    // ColorIndex gives the existing index for a colour seen before and the next free one for a new
    // colour: clWindow 0, then 0xFFFFFF 1, then clWindow 0 again.
    EXPECT_EQ(rtf.ColorIndex(clWindow), 0);
    EXPECT_EQ(rtf.ColorIndex(0xFFFFFF), 1);
    EXPECT_EQ(rtf.ColorIndex(clWindow), 0);
}

TEST(Export, RtfTitleAndFontNameAreEscaped) {
    TestHighlighter highlighter;
    ExporterRTF rtf;
    BatchSetup(rtf, highlighter, "a{b}\\c.cpp");
    rtf.ExportLines(std::vector<std::string>{"x"});
    EXPECT_NE(rtf.Buffer().find("{\\title a\\{b\\}\\\\c.cpp}}"), std::string::npos);

    Font font;
    font.name = "Mon\xC3\xA9";
    font.size = 12;
    rtf.SetFont(&font);
    rtf.ExportLines(std::vector<std::string>{"\xC3\xA9"});
    EXPECT_NE(rtf.Buffer().find("{\\f0\\fmodern Mon\\u233?;}}"), std::string::npos);
    EXPECT_NE(rtf.Buffer().find("\\fs24 \\u233?"), std::string::npos);
}

TEST(Export, HtmlTitleKeepsMarkupCharactersAsText) {
    TestHighlighter highlighter;
    ExporterHTML html;
    BatchSetup(html, highlighter, "<script>a&b.cpp");
    html.ExportLines(std::vector<std::string>{"x"});
    EXPECT_NE(html.Buffer().find("<title>&lt;script&gt;a&amp;b.cpp</title>"), std::string::npos);
    EXPECT_EQ(html.Buffer().find("<script>"), std::string::npos);
}

TEST(Export, EncodingCanBeForced) {
    TestHighlighter highlighter;
    ExporterHTML html;
    BatchSetup(html, highlighter, "t");
    const std::vector<std::string> lines = {"\xC3\xA9"};
    // SingleByte skips the UTF-8 check: each byte is one character, so the lead byte stays raw and
    // the second gets its entity, and no charset is declared.
    html.SetEncoding(ExportEncoding::SingleByte);
    EXPECT_EQ(HtmlBody(html, lines), "\xC3&copy;\r\n");
    EXPECT_EQ(html.Buffer().find("charset"), std::string::npos);
    html.SetEncoding(ExportEncoding::Utf8);
    EXPECT_EQ(HtmlBody(html, lines), "&eacute;\r\n");
}

// DecodeUtf8 returns the sequence length 1 to 4 with its code point, 0 for bytes that are not
// valid UTF-8 and -1 when the input ends inside a sequence; "\xC3" alone is -1, but "\xC3x" is 0.
TEST(Export, DecodeUtf8) {
    struct Case {
        std::string bytes;
        int length;
        char32_t codePoint;
    } cases[] = {
        {"a", 1, U'a'},
        {"\xC3\xA9", 2, 0xE9},
        {"\xE2\x82\xAC", 3, 0x20AC},
        {"\xF0\x9F\x98\x80", 4, 0x1F600},
        {"\xC0\xAF", 0, 0},
        {"\xE0\x80\xAF", 0, 0},
        {"\xED\xA0\x80", 0, 0},
        {"\xF4\x90\x80\x80", 0, 0},
        {"\x80", 0, 0},
        {"\xC3", -1, 0},
        {"\xE2\x82", -1, 0},
        {"\xC3x", 0, 0},
    };
    for (const Case& c : cases) {
        char32_t codePoint = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes, codePoint), c.length) << c.bytes;
        if (c.length > 0) {
            EXPECT_EQ(codePoint, c.codePoint);
        }
    }
    // A document counts as UTF-8 only with at least one multi-byte sequence and no invalid line;
    // plain ASCII does not count.
    EXPECT_TRUE(IsUtf8Document(std::vector<std::string>{"plain", "caf\xC3\xA9"}));
    EXPECT_FALSE(IsUtf8Document(std::vector<std::string>{"plain ascii"}));
    EXPECT_FALSE(IsUtf8Document(std::vector<std::string>{"caf\xC3\xA9", "\xE9"}));
}

TEST(Export, SaveToFileWritesTheBufferAndFailsCleanly) {
    const fs::path dir = fs::temp_directory_path() / ("morvel-export-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    TestHighlighter highlighter;
    ExporterRTF rtf;
    BatchSetup(rtf, highlighter, "t");
    rtf.ExportLines(std::vector<std::string>{"x"});
    const fs::path target = dir / "out.rtf";
    // The older content is longer, so a leftover tail would show after the shorter save.
    std::ofstream(target) << "an older and much longer document that must be replaced whole";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    rtf.SaveToFile(target.string());
    rtf.SaveToFile(target.string());
    EXPECT_EQ(ReadFile(target), rtf.Buffer());
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A link is written through, and stays a link.
    fs::create_symlink(target, dir / "link.rtf");
    rtf.ExportLines(std::vector<std::string>{"through the link"});
    rtf.SaveToFile((dir / "link.rtf").string());
    EXPECT_TRUE(fs::is_symlink(dir / "link.rtf"));
    EXPECT_EQ(ReadFile(target), rtf.Buffer());
    fs::remove(dir / "link.rtf");

    try {
        rtf.SaveToFile((dir / "missing" / "out.rtf").string());
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find("missing/out.rtf"), std::string::npos) << error.what();
    }
    EXPECT_THROW(rtf.SaveToFile(dir.string()), PlatformError);
    // Only out.rtf remains: the link was removed and neither failed save left a file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary left
    fs::remove_all(dir);
}

}  // namespace
}  // namespace morvel
