// Token rules of the C++ highlighter.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterCpp.h"

namespace morvel {
namespace {

using test::Kinds;
using test::LineCase;
using test::ScanLine;
using test::Texts;
using test::Strings;
using Range = CppHighlighter::Range;

// A fresh C++ highlighter for each case, starting in the Normal range.
class CppLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CppLine, GivesTheExpectedTokens) {
    CppHighlighter h;
    test::ExpectLine(h, GetParam());
}

// Keywords match case-sensitively, and "__int8" is a Key. Operators take the longest match ("<<=",
// "->", "..."), while ".." is two Symbols. ".5" is a Symbol followed by a Number, "12.34.56" is
// one Number, and "1.5e+10" splits at the sign. An unterminated string runs to the line end,
// "\r\n" is one Space token, and a comment inside a directive splits it into Directive and Comment
// tokens.
INSTANTIATE_TEST_SUITE_P(
    Rules, CppLine,
    ::testing::Values(
        LineCase{"if while If WHILE if2 __int8 int",
                 {"Key", "Space", "Key", "Space", "Identifier", "Space", "Identifier", "Space", "Identifier", "Space",
                  "Key", "Space", "Key"}},
        LineCase{"reinterpret_cast", {"Key"}},
        LineCase{"a<<=b", {"Identifier", "Symbol", "Identifier"}, {"a", "<<=", "b"}},
        LineCase{"a->b", {"Identifier", "Symbol", "Identifier"}, {"a", "->", "b"}},
        LineCase{"x...y", {"Identifier", "Symbol", "Identifier"}, {"x", "...", "y"}},
        LineCase{"x..y", {"Identifier", "Symbol", "Symbol", "Identifier"}},
        LineCase{"1..2", {"Number", "Symbol", "Symbol", "Number"}, {"1", ".", ".", "2"}},
        LineCase{".5", {"Symbol", "Number"}},
        LineCase{"0x1F 10UL 1.5e10 12.34.56", {"Number", "Space", "Number", "Space", "Number", "Space", "Number"}},
        LineCase{"1.5e+10", {"Number", "Symbol", "Number"}, {"1.5e", "+", "10"}},
        LineCase{"a||b|=c|d", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol", "Identifier"},
                 {"a", "||", "b", "|=", "c", "|", "d"}},
        LineCase{"x>>=1;y::z", {"Identifier", "Symbol", "Number", "Symbol", "Identifier", "Symbol", "Identifier"},
                 {"x", ">>=", "1", ";", "y", "::", "z"}},
        LineCase{"\"a\\\"b\" 'c'", {"String", "Space", "String"}, {"\"a\\\"b\"", " ", "'c'"}},
        LineCase{"\"open", {"String"}},
        LineCase{"$@`\\", {"Unknown", "Unknown", "Unknown", "Unknown"}},
        LineCase{"a\xe9z", {"Identifier", "Unknown", "Identifier"}},
        LineCase{"a\r\nb", {"Identifier", "Space", "Identifier"}, {"a", "\r\n", "b"}},
        LineCase{"x /= 2 // rest", {"Identifier", "Space", "Symbol", "Space", "Number", "Space", "Comment"}},
        LineCase{"#include <x> // c", {"Directive", "Comment"}, {"#include <x> ", "// c"}},
        LineCase{"#if /* c */ X", {"Directive", "Comment", "Directive"}, {"#if ", "/* c */", " X"}},
        LineCase{"#a/*/b", {"Directive", "Comment", "Directive"}, {"#a", "/*/", "b"}}));

// On an empty line AtLineEnd is true straight after StartLine, at column 0. Once the end of "ab"
// is reached, further NextToken calls keep the position at column 2, the line length, and
// TokenAttribute gives nullptr there.
TEST(Cpp, EmptyLineIsAtTheEndAtOnceAndStaysThere) {
    CppHighlighter h;
    h.StartLine("", 1);
    EXPECT_TRUE(h.AtLineEnd());
    EXPECT_EQ(h.TokenStart(), 0);
    h.StartLine("ab", 1);
    h.NextToken();
    EXPECT_TRUE(h.AtLineEnd());
    h.NextToken();
    EXPECT_TRUE(h.AtLineEnd());
    EXPECT_EQ(h.TokenStart(), 2);
    EXPECT_EQ(h.TokenAttribute(), nullptr);
}

// A 300-character run is still one token, so identifier length has no cap at this size.
TEST(Cpp, LongIdentifierIsOneToken) {
    CppHighlighter h;
    const auto tokens = ScanLine(h, std::string(300, 'q'));
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].kind, "Identifier");
}

TEST(Cpp, ZeroByteInsideALineIsOneUnknownToken) {
    CppHighlighter h;
    const std::string line("a\0b", 3);
    const auto tokens = ScanLine(h, line);
    EXPECT_EQ(Kinds(tokens), (Strings{"Identifier", "Unknown", "Identifier"}));
    // ScanLine has stepped to the line end, so no token is current and the attribute is nullptr.
    EXPECT_EQ(h.TokenAttribute(), nullptr);
    h.StartLine(line, 1);
    // One NextToken moves from "a" to the zero byte, whose attribute is InvalidAttri.
    h.NextToken();
    EXPECT_EQ(h.TokenAttribute(), h.InvalidAttri);
    // inside a comment and a directive the byte stops the run but is not lost
    h.SetRangeState(static_cast<RangeValue>(Range::BlockComment));
    EXPECT_EQ(Texts(ScanLine(h, std::string("x\0y*/z", 6))), (Strings{"x", std::string("\0", 1), "y*/", "z"}));
    EXPECT_EQ(Texts(ScanLine(h, std::string("#a\0b", 4))), (Strings{"#a", std::string("\0", 1), "b"}));
}

// Scans lines in order in one instance, recording the kinds and the range after each line.
std::vector<std::pair<Strings, Range>> ScanLines(const Strings& lines) {
    CppHighlighter h;
    // Clearing first makes the first line start in the Normal range.
    h.ClearRangeState();
    std::vector<std::pair<Strings, Range>> result;
    for (const std::string& line : lines) {
        const auto tokens = ScanLine(h, line);
        result.emplace_back(Kinds(tokens), static_cast<Range>(h.RangeState()));
    }
    return result;
}

TEST(Cpp, BlockCommentSpansLines) {
    const auto r = ScanLines({"a /* open", "b */ c"});
    EXPECT_EQ(r[0].second, Range::BlockComment);
    EXPECT_EQ(r[1].first, (Strings{"Comment", "Space", "Identifier"}));
    EXPECT_EQ(r[1].second, Range::Normal);
}

TEST(Cpp, DirectiveContinuationAndItsEnd) {
    // A trailing backslash carries the directive into the next line, which is all Directive and
    // ends Normal; an empty line also ends the continuation.
    const auto r = ScanLines({"#define X \\", "  more", "#define Y \\", "", "z"});
    EXPECT_EQ(r[0].second, Range::DirectiveContinued);
    EXPECT_EQ(r[1].first, (Strings{"Directive"}));
    EXPECT_EQ(r[1].second, Range::Normal);
    EXPECT_EQ(r[2].second, Range::DirectiveContinued);
    EXPECT_EQ(r[3].second, Range::Normal);  // an empty line ends it
    EXPECT_EQ(r[4].first, (Strings{"Identifier"}));
}

TEST(Cpp, DirectiveCommentSpanningLinesReturnsToTheDirective) {
    const auto r = ScanLines({"#define A /* one", "two */ B", "c"});
    EXPECT_EQ(r[0].first, (Strings{"Directive", "Comment"}));
    EXPECT_EQ(r[0].second, Range::DirectiveComment);
    EXPECT_EQ(r[1].first, (Strings{"Comment", "Directive"}));
    EXPECT_EQ(r[1].second, Range::Normal);
    EXPECT_EQ(r[2].first, (Strings{"Identifier"}));
}

TEST(Cpp, ContinuedDirectiveLineStartingWithACommentHasNoEmptyToken) {
    CppHighlighter h;
    // Setting the range by hand stands for a previous line that ended with a backslash.
    h.SetRangeState(static_cast<RangeValue>(Range::DirectiveContinued));
    const auto tokens = ScanLine(h, "/* c */ x");
    // The comment is the first token, with no zero-length Directive token before it.
    EXPECT_EQ(Texts(tokens), (Strings{"/* c */", " x"}));
    h.SetRangeState(static_cast<RangeValue>(Range::DirectiveContinued));
    EXPECT_EQ(Kinds(ScanLine(h, "// c")), (Strings{"Comment"}));
    // A line comment runs to the end of the line, so the continuation ends and the range is
    // Normal.
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);
}

TEST(Cpp, InlineAssembler) {
    // "asm {" enters AsmBlock, words and operands inside are Asm tokens while comments stay
    // Comment, and "}" returns to Normal.
    const auto block = ScanLines({"asm {", "  mov ax, 1 /* c */", "} x"});
    EXPECT_EQ(block[0].first, (Strings{"Key", "Space", "Symbol"}));
    EXPECT_EQ(block[0].second, Range::AsmBlock);
    EXPECT_EQ(block[1].first, (Strings{"Space", "Asm", "Space", "Asm", "Asm", "Space", "Asm", "Space", "Comment"}));
    EXPECT_EQ(block[2].first, (Strings{"Symbol", "Space", "Identifier"}));
    EXPECT_EQ(block[2].second, Range::Normal);

    // "_asm" without a brace starts a one-statement asm run that ends at ';', which is a Symbol,
    // after which "y" is scanned as C++ again.
    const auto statement = ScanLines({"_asm mov ax, 1; y"});
    EXPECT_EQ(statement[0].first,
              (Strings{"Key", "Space", "Asm", "Space", "Asm", "Asm", "Space", "Asm", "Symbol", "Space", "Identifier"}));
    EXPECT_EQ(statement[0].second, Range::Normal);

    // A comment opened after "__asm" keeps AsmStatementComment across the break, and the asm
    // statement resumes once the comment closes.
    const auto comment = ScanLines({"__asm /* a", "b */ nop;"});
    EXPECT_EQ(comment[0].second, Range::AsmStatementComment);
    EXPECT_EQ(comment[1].first, (Strings{"Comment", "Space", "Asm", "Symbol"}));
}

TEST(Cpp, AsmTokensUseTheAssemblerAttribute) {
    CppHighlighter h;
    // The range is set before StartLine because StartLine scans the first token straight away, in
    // whatever range is current.
    h.SetRangeState(static_cast<RangeValue>(Range::AsmBlock));
    h.StartLine("nop", 1);
    EXPECT_EQ(h.TokenKind(), static_cast<int>(CppHighlighter::Kind::Asm));
    EXPECT_EQ(h.TokenAttribute(), h.AsmAttri);
}

}  // namespace
}  // namespace morvel
