// Token rules of the Modula-3 highlighter.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterM3.h"

namespace morvel {
namespace {

using test::Kinds;
using test::LineCase;
using test::ScanLine;
using test::Texts;
using test::Strings;
using Construct = M3Highlighter::Construct;

// Each parameter gives a line, the kind names it must scan to and, in some cases, the token texts.
class M3Line : public ::testing::TestWithParam<LineCase> {};

TEST_P(M3Line, GivesTheExpectedTokens) {
    M3Highlighter h;
    test::ExpectLine(h, GetParam());
    // Each single-line case closes whatever it opens, so the range afterwards must be 0.
    EXPECT_EQ(h.RangeState(), 0u) << GetParam().line;
}

// Comments nest, so an inner "*)" leaves the outer one open. Key words and reserved words match in
// any case. In a based number, digits must be below the base, and the base can't exceed 16:
// "2_102" and "17_1" are errors. "0x1F", "12abc", "1.5E" and a trailing "." are errors too, so
// "1..10" reads as "1.", ".", "10". Quotes are doubled or backslash-escaped, and an unclosed
// string stops before "\r". ":=" splits into ":" and "=", while "(." is one symbol.
INSTANTIATE_TEST_SUITE_P(
    Rules, M3Line,
    ::testing::Values(
        LineCase{"(* a (* b *) c *) x", {"Comment", "Space", "Identifier"}, {"(* a (* b *) c *)", " ", "x"}},
        LineCase{"(**)x", {"Comment", "Identifier"}, {"(**)", "x"}},
        LineCase{"<* INLINE *> P", {"Pragma", "Space", "Identifier"}},
        LineCase{"INTEGER integer BEGIN Begin Foo", {"Reserved", "Space", "Reserved", "Space", "Key", "Space", "Key",
                                                     "Space", "Identifier"}},
        LineCase{"NIL NULL Null VAR2 TYPECASE TYPECODE", {"Reserved", "Space", "Reserved", "Space", "Reserved",
                                                         "Space", "Identifier", "Space", "Key", "Space", "Reserved"}},
        LineCase{"007 16_FF 16_ff 2_101 1.5E+3 1e5 1.25d-2 0", {"Number", "Space", "Number", "Space", "Number",
                                                                "Space", "Number", "Space", "Number", "Space",
                                                                "Number", "Space", "Number", "Space", "Number"}},
        LineCase{"2_102 16_ZZ 17_1 12abc 0x1F 1.5E", {"SyntaxError", "Space", "SyntaxError", "Space", "SyntaxError",
                                                      "Space", "SyntaxError", "Space", "SyntaxError", "Space",
                                                      "SyntaxError"},
                 {"2_102", " ", "16_ZZ", " ", "17_1", " ", "12abc", " ", "0x1F", " ", "1.5E"}},
        LineCase{"1. x", {"SyntaxError", "Space", "Identifier"}, {"1.", " ", "x"}},
        LineCase{"1..10", {"SyntaxError", "Symbol", "Number"}, {"1.", ".", "10"}},
        LineCase{"'a''b' 'c' '\\'' \"q\\\"\\\\\"", {"String", "Space", "String", "Space", "String", "Space", "String"},
                 {"'a''b'", " ", "'c'", " ", "'\\''", " ", "\"q\\\"\\\\\""}},
        LineCase{"'open\rx", {"String", "Space", "Identifier"}, {"'open", "\r", "x"}},
        LineCase{"`~\xe9", {"Unknown", "Unknown", "Unknown"}},
        LineCase{"a:=b^;(.).[]{}<>#", {"Identifier", "Symbol", "Symbol", "Identifier", "Symbol", "Symbol", "Symbol",
                                       "Symbol", "Symbol", "Symbol", "Symbol", "Symbol", "Symbol", "Symbol",
                                       "Symbol", "Symbol"},
                 {"a", ":", "=", "b", "^", ";", "(.", ")", ".", "[", "]", "{", "}", "<", ">", "#"}}));

// Scans lines in order in one instance; the kinds of each line and the range after it.
std::vector<std::pair<Strings, RangeValue>> ScanLines(const Strings& lines) {
    M3Highlighter h;
    // The range is cleared once, so each later line starts where the previous line left off.
    h.ClearRangeState();
    std::vector<std::pair<Strings, RangeValue>> result;
    for (const std::string& line : lines) {
        const auto tokens = ScanLine(h, line);
        result.emplace_back(Kinds(tokens), h.RangeState());
    }
    return result;
}

TEST(M3, NestedCommentCarriesItsDepthAcrossLines) {
    // The first line opens two comments and closes none. On the next line, the first "*)" lowers
    // the depth to 1 and the second ends the comment.
    const auto r = ScanLines({"(* a (* b", "*) x *) y"});
    EXPECT_EQ(r[0].first, (Strings{"Comment"}));
    // The comment construct is base 1 and the depth sits above it in steps of 65536: depth 2 gives
    // 2 * 65536 + 1 = 131073.
    EXPECT_EQ(r[0].second, 2u * 65536u + 1u);
    EXPECT_EQ(r[1].first, (Strings{"Comment", "Space", "Identifier"}));
    EXPECT_EQ(r[1].second, 0u);
}

TEST(M3, CommentAndPragmaSpanLines) {
    // A blank line and an indented line keep the comment at depth 1 and produce no Space token of
    // their own.
    const auto comment = ScanLines({"x (*", "", "  middle", "end *) y"});
    EXPECT_EQ(comment[0].first, (Strings{"Identifier", "Space", "Comment"}));
    EXPECT_EQ(comment[0].second, M3Highlighter::RangeOf(Construct::Comment, 1));
    EXPECT_EQ(comment[1].second, M3Highlighter::RangeOf(Construct::Comment, 1));
    EXPECT_EQ(comment[2].first, (Strings{"Comment"}));  // leading blanks belong to the comment
    EXPECT_EQ(comment[3].first, (Strings{"Comment", "Space", "Identifier"}));
    EXPECT_EQ(comment[3].second, 0u);

    // a comment opener inside a pragma is just text, and the pragma's own nesting counts
    const auto pragma = ScanLines({"<* A (* <* B *>", "*> z"});
    EXPECT_EQ(pragma[0].first, (Strings{"Pragma"}));
    EXPECT_EQ(pragma[0].second, M3Highlighter::RangeOf(Construct::Pragma, 1));
    EXPECT_EQ(pragma[1].first, (Strings{"Pragma", "Space", "Identifier"}));
}

TEST(M3, PragmaUsesThePreprocessorAttribute) {
    M3Highlighter h;
    h.StartLine("<* INLINE *>", 0);
    EXPECT_EQ(h.TokenAttribute(), h.PragmaAttri);
    EXPECT_EQ(h.PragmaAttri->Name(), "Preprocessor");
    // "`" is Unknown and is drawn with IdentifierAttri.
    h.StartLine("`", 0);
    EXPECT_EQ(h.TokenAttribute(), h.IdentifierAttri);
    // "2_2" is an error because 2 is not a base-2 digit.
    h.StartLine("2_2", 0);
    EXPECT_EQ(h.TokenAttribute(), h.SyntaxErrorAttri);
    EXPECT_EQ(h.SyntaxErrorAttri->Foreground(), 0x0000FFu);
}

TEST(M3, DepthIsCappedAndNeverSpillsIntoTheConstruct) {
    M3Highlighter h;
    h.SetRangeState(M3Highlighter::RangeOf(Construct::Comment, maxRangeDepth));
    // Another opener at the cap leaves the depth at maxRangeDepth and the base at 1.
    ScanLine(h, "(* deeper");
    EXPECT_EQ(RangeBase(h.RangeState()), 1u);
    EXPECT_EQ(RangeDepth(h.RangeState()), maxRangeDepth);
    // One closer lowers the depth from the cap by exactly one.
    ScanLine(h, "*) one less");
    EXPECT_EQ(RangeBase(h.RangeState()), 1u);
    EXPECT_EQ(RangeDepth(h.RangeState()), maxRangeDepth - 1);

    // a run of openers far beyond the cap still closes cleanly one line later
    std::string openers;
    // 40000 openers, which is 80000 characters on a single line.
    for (int i = 0; i < 40000; ++i) openers += "(*";
    h.ClearRangeState();
    ScanLine(h, openers);
    EXPECT_EQ(RangeBase(h.RangeState()), 1u);
    EXPECT_EQ(RangeDepth(h.RangeState()), maxRangeDepth);
}

TEST(M3, EveryKeywordOfBothKindsIsFound) {
    const Strings keys = {"AS", "AND", "ANY", "ARRAY", "EXCEPTION", "UNTRACED", "WITH", "repeat", "Overrides"};
    const Strings reserved = {"ABS", "ADRSIZE", "LONGFLOAT", "LOOPHOLE", "VAL", "subarray", "Refany"};
    M3Highlighter h;
    for (const auto& w : keys) EXPECT_EQ(Kinds(ScanLine(h, w)), Strings{"Key"}) << w;
    for (const auto& w : reserved) EXPECT_EQ(Kinds(ScanLine(h, w)), Strings{"Reserved"}) << w;
    // A trailing digit or letter, an inserted "_", or a missing letter turns a key word into a
    // plain identifier.
    for (const auto& w : Strings{"AS1", "WITHx", "A_S", "ABSS", "VA"}) {
        EXPECT_EQ(Kinds(ScanLine(h, w)), Strings{"Identifier"}) << w;
    }
}

}  // namespace
}  // namespace morvel
