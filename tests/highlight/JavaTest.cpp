// Token rules of the Java highlighter.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterJava.h"

namespace morvel {
namespace {

using test::Kinds;
using test::LineCase;
using test::ScanLine;
using test::Texts;
using test::Strings;
using Range = JavaHighlighter::Range;

// Each parameter gives a line, the kind names it must scan to and, in some cases, the token texts.
class JavaLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(JavaLine, GivesTheExpectedTokens) {
    JavaHighlighter h;
    test::ExpectLine(h, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, JavaLine,
    ::testing::Values(
        LineCase{"String If if null $value _x1 synchronized",
                 {"Identifier", "Space", "Identifier", "Space", "Key", "Space", "Key", "Space", "Identifier", "Space",
                  "Identifier", "Space", "Key"}},
        LineCase{"a$b $if", {"Identifier", "Space", "Identifier"}},
        LineCase{"a, b", {"Identifier", "Invalid", "Space", "Identifier"}},
        LineCase{"#@\\`\x7f\xe9", {"Invalid", "Invalid", "Unknown", "Unknown", "Unknown", "Unknown"}},
        LineCase{"x>>>=2", {"Identifier", "Symbol", "Number"}, {"x", ">>>=", "2"}},
        LineCase{"a>>>b>>=c>>d>=e>f", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol",
                                       "Identifier", "Symbol", "Identifier", "Symbol", "Identifier"},
                 {"a", ">>>", "b", ">>=", "c", ">>", "d", ">=", "e", ">", "f"}},
        LineCase{"a<<=b<<c<=d", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol", "Identifier"},
                 {"a", "<<=", "b", "<<", "c", "<=", "d"}},
        LineCase{"a||b|=c&&d&=e", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol",
                                   "Identifier", "Symbol", "Identifier"},
                 {"a", "||", "b", "|=", "c", "&&", "d", "&=", "e"}},
        LineCase{"i++ +=--", {"Identifier", "Symbol", "Space", "Symbol", "Symbol"}, {"i", "++", " ", "+=", "--"}},
        LineCase{"5-3 0x1FL 1e-5 10u", {"Number", "Space", "Number", "Space", "Number", "Space", "Number",
                                        "Identifier"}},
        LineCase{"1..2", {"Number", "Symbol", "Symbol", "Number"}},
        LineCase{"\"a\\\"b\" x", {"String", "Space", "Identifier"}, {"\"a\\\"b\"", " ", "x"}},
        LineCase{"'\\'' '\\\\' c", {"String", "Space", "String", "Space", "Identifier"}},
        LineCase{"\"C:\\\\\" + x", {"String", "Space", "Symbol", "Space", "Identifier"}},
        LineCase{"\"\"\"a\" b", {"String", "Space", "Identifier"}, {"\"\"\"a\"", " ", "b"}},
        LineCase{"\"open\r\nx", {"String", "Space", "Identifier"}, {"\"open\r", "\n", "x"}},
        LineCase{"x /= 2 / y // rest", {"Identifier", "Space", "Symbol", "Space", "Number", "Space", "Symbol", "Space",
                                        "Identifier", "Space", "Comment"}},
        LineCase{"/* a */ b /** d */", {"Comment", "Space", "Identifier", "Space", "Documentation"}},
        LineCase{"/**/ x", {"Comment", "Space", "Identifier"}}));

// Scans lines in order in one instance, recording the kinds and the range after each line.
std::vector<std::pair<Strings, Range>> ScanLines(const Strings& lines) {
    // A fresh instance, cleared so that the first line starts in Normal, then each line starts in
    // the range the one before left.
    JavaHighlighter h;
    h.ClearRangeState();
    std::vector<std::pair<Strings, Range>> result;
    for (const std::string& line : lines) {
        const auto tokens = ScanLine(h, line);
        result.emplace_back(Kinds(tokens), static_cast<Range>(h.RangeState()));
    }
    return result;
}

TEST(Java, DocumentationCommentSpansLines) {
    const auto r = ScanLines({"/**", " * Sums. */ int", "", "x"});
    EXPECT_EQ(r[0].first, (Strings{"Documentation"}));
    EXPECT_EQ(r[0].second, Range::DocComment);
    EXPECT_EQ(r[1].first, (Strings{"Documentation", "Space", "Key"}));
    EXPECT_EQ(r[1].second, Range::Normal);
    // After the empty third line, "x" scans as an ordinary identifier.
    EXPECT_EQ(r[3].first, (Strings{"Identifier"}));
}

TEST(Java, BlockCommentSpansLinesAndLineBreaksStayTheirOwnTokens) {
    JavaHighlighter h;
    h.SetRangeState(static_cast<RangeValue>(Range::BlockComment));
    const auto tokens = ScanLine(h, "\r\nb */ c");
    EXPECT_EQ(Kinds(tokens), (Strings{"Space", "Comment", "Space", "Identifier"}));
    EXPECT_EQ(Texts(tokens), (Strings{"\r\n", "b */", " ", "c"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);
}

TEST(Java, UnsetRangeIsReadAsNormal) {
    JavaHighlighter h;
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);
    // An Unset range is scanned as Normal, and the line leaves Normal behind.
    h.SetRangeState(static_cast<RangeValue>(Range::Unset));
    EXPECT_EQ(Kinds(ScanLine(h, "int x")), (Strings{"Key", "Space", "Identifier"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);
}

TEST(Java, AttributesOfTheKinds) {
    JavaHighlighter h;
    // 0xE9 scans as Unknown in the case list, yet it is drawn with InvalidAttri here.
    h.StartLine("\xe9,", 1);
    EXPECT_EQ(h.TokenAttribute(), h.InvalidAttri);
    // The "," that follows is of kind Invalid and uses the same attribute.
    h.NextToken();
    EXPECT_EQ(h.TokenKind(), static_cast<int>(JavaHighlighter::Kind::Invalid));
    EXPECT_EQ(h.TokenAttribute(), h.InvalidAttri);
    EXPECT_EQ(h.InvalidAttri->Name(), "Invalid symbol");
    EXPECT_EQ(h.SpaceAttri->Foreground(), clWindow);
    // "$" counts as a word character, matching the identifier rule that accepts "$value".
    EXPECT_TRUE(h.WordChars()['$']);
    EXPECT_EQ(h.DefaultFilter(), "Java files (*.java)|*.java");
}

}  // namespace
}  // namespace morvel
