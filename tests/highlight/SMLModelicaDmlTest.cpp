// Token rules of the Standard ML, Modelica and GEMBASE highlighters.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestSupport.h"
#include "highlight/HighlighterDml.h"
#include "highlight/HighlighterModelica.h"
#include "highlight/HighlighterSML.h"

namespace morvel {
namespace {

using test::Kinds;
using test::ScanLine;
using test::Texts;
using test::ExpectLine;
using test::LineCase;
using test::Strings;

// Scans the lines in order in one instance; the kinds of each line.
std::vector<Strings> ScanLines(CustomHighlighter& h, const Strings& lines) {
    // Clearing first means a range left open by an earlier call on the same instance does not
    // reach the first line, which lets one test run several ScanLines calls on one highlighter.
    h.ClearRangeState();
    std::vector<Strings> result;
    for (const std::string& line : lines) result.push_back(Kinds(ScanLine(h, line)));
    return result;
}

// ---------------------------------------------------------------- Standard ML

class SMLLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(SMLLine, GivesTheExpectedTokens) {
    // A fresh highlighter for each parameter, so no range carries from one case into the next.
    SMLHighlighter h;
    ExpectLine(h, GetParam());
}

// Some cases pin edge rules. A character literal with two characters fails as "#\"a" and leaves
// its last quote to open a string. "(*)" does not close the comment it opens. A backslash does not
// escape a double quote, so "\"a\\\"" ends the string before "b".
INSTANTIATE_TEST_SUITE_P(
    Rules, SMLLine,
    ::testing::Values(
        LineCase{"fun f x = x + 1",
                 {"Key", "Space", "Identifier", "Space", "Identifier", "Space", "Operator", "Space", "Identifier",
                  "Space", "Operator", "Space", "Number"}},
        LineCase{"VAL Val val valx structure", {"Key", "Space", "Key", "Space", "Key", "Space", "Identifier", "Space", "Key"}},
        LineCase{"#\"a\" #\"ab\"", {"Character", "Space", "SyntaxError", "Identifier", "String"},
                 {"#\"a\"", " ", "#\"a", "b", "\""}},
        LineCase{"#x #\" #\"'\"", {"SyntaxError", "Space", "SyntaxError", "Space", "SyntaxError", "String"},
                 {"#x", " ", "#\"", " ", "#\"", "'\""}},
        LineCase{"(* note *) x (*open", {"Comment", "Space", "Identifier", "Space", "Comment"},
                 {"(* note *)", " ", "x", " ", "(*open"}},
        LineCase{"(*) still open", {"Comment"}},
        LineCase{"(a)", {"Identifier", "Identifier", "Unknown"}},
        LineCase{"\"a\\\"b\"", {"String", "Identifier", "String"}, {"\"a\\\"", "b", "\""}},
        LineCase{"\"\"\"x\" 'c'", {"String", "Space", "String"}, {"\"\"\"x\"", " ", "'c'"}},
        LineCase{"'''x", {"String", "String"}, {"''", "'x"}},
        LineCase{"x::xs @ ys ^ z : t", {"Identifier", "Operator", "Identifier", "Space", "Operator", "Space",
                                        "Identifier", "Space", "Operator", "Space", "Identifier", "Space", "Symbol",
                                        "Space", "Identifier"}},
        LineCase{"1.5e10 0x1F 1..2", {"Number", "Space", "Number", "Space", "Number", "Symbol", "Symbol", "Number"}},
        LineCase{"a,b;c.d", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol", "Identifier"}},
        LineCase{"!$%&?[\\]`{|}\xa3", {"Unknown", "Unknown", "Unknown", "Unknown", "Unknown", "Unknown", "Unknown",
                                       "Unknown", "Unknown", "Unknown", "Unknown", "Unknown", "Unknown"}}));

TEST(SML, CommentEndsWithItsLine) {
    // The comment opened on the first line is not continued on the second.
    SMLHighlighter h;
    const auto lines = ScanLines(h, {"(* open", "x *) y"});
    // "*)" on the second line is read as an operator "*" and an unknown ")", and at the end the
    // range is 0.
    EXPECT_EQ(lines[1], (Strings{"Identifier", "Space", "Operator", "Unknown", "Space", "Identifier"}));
    EXPECT_EQ(h.RangeState(), 0u);
}

TEST(SML, WithoutBasisColonsAreSymbolsAndAtIsAnIdentifier) {
    SMLHighlighter h;
    // Basis is on by default.
    EXPECT_TRUE(h.Basis());
    h.SetBasis(false);
    // With Basis off, "::" splits into two Symbols, and "@" and "^" scan as Identifiers instead of
    // Operators.
    ExpectLine(h, {"x::y@z^w", {"Identifier", "Symbol", "Symbol", "Identifier", "Identifier", "Identifier",
                                "Identifier", "Identifier"}});
}

TEST(SML, CharacterLiteralTakesOnlyItsByteSet) {
    SMLHighlighter h;
    // 163 is allowed, 162 and the backquote are not
    ExpectLine(h, {"#\"\xa3\"", {"Character"}});
    // A byte that is not allowed breaks the literal: "#\"" is a SyntaxError, the byte is Unknown,
    // and the closing quote starts a String.
    ExpectLine(h, {"#\"\xa2\"", {"SyntaxError", "Unknown", "String"}});
    ExpectLine(h, {"#\"`\"", {"SyntaxError", "Unknown", "String"}});
}

// ---------------------------------------------------------------- Modelica

class ModelicaLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ModelicaLine, GivesTheExpectedTokens) {
    // A fresh highlighter for each parameter.
    ModelicaHighlighter h;
    ExpectLine(h, GetParam());
}

// Keywords are case sensitive: "Real" is a Key but "real" and "REAL" are not. A "#" directive
// takes the rest of its line, the "//" comment included. A backslash escapes the quote inside a
// double-quoted string, unlike in SML.
INSTANTIATE_TEST_SUITE_P(
    Rules, ModelicaLine,
    ::testing::Values(
        LineCase{"Real real REAL der nondiscrete", {"Key", "Space", "Identifier", "Space", "Identifier", "Space", "Key",
                                                    "Space", "Key"}},
        LineCase{"a->b<<=c", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier"}, {"a", "->", "b", "<<=", "c"}},
        LineCase{"!= %= *= == ^= &&|| ++ -- :: >>= <= ...", {"Symbol", "Space", "Symbol", "Space", "Symbol", "Space",
                                                              "Symbol", "Space", "Symbol", "Space", "Symbol", "Symbol",
                                                              "Space", "Symbol", "Space", "Symbol", "Space", "Symbol",
                                                              "Space", "Symbol", "Space", "Symbol", "Space", "Symbol"}},
        LineCase{"x..y", {"Identifier", "Symbol", "Symbol", "Identifier"}},
        LineCase{"(a,b);@[]{}~", {"Symbol", "Identifier", "Symbol", "Identifier", "Symbol", "Symbol", "Symbol",
                                  "Symbol", "Symbol", "Symbol", "Symbol", "Symbol"}},
        LineCase{"$?\\`\x80", {"Unknown", "Unknown", "Unknown", "Unknown", "Unknown"}},
        LineCase{"#include x // y", {"Directive"}},
        LineCase{"a / b /= c // rest", {"Identifier", "Space", "Symbol", "Space", "Identifier", "Space", "Symbol",
                                       "Space", "Identifier", "Space", "Comment"}},
        LineCase{"/* c */ x", {"Comment", "Space", "Identifier"}},
        LineCase{"\"a\\\"b\" c", {"String", "Space", "Identifier"}, {"\"a\\\"b\"", " ", "c"}},
        LineCase{"\"a\\nb\" c", {"String", "Space", "Identifier"}, {"\"a\\nb\"", " ", "c"}},
        LineCase{"'q' 1.5e3", {"String", "Space", "Number"}}));

TEST(Modelica, StringsAndCommentsRunOnOverLineEnds) {
    ModelicaHighlighter h;
    using Range = ModelicaHighlighter::Range;
    // a string with an escaped quote goes on past that quote, to the next line
    auto lines = ScanLines(h, {"s = \"say \\\"hi", "there\" ;"});
    // The escaped quote does not end the string. The string carries over the line end and closes
    // at the first quote of the next line.
    EXPECT_EQ(lines[1], (Strings{"String", "Space", "Symbol"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);

    // a double quote closing the line leaves the string open: the next line is string to its quote
    h.ClearRangeState();
    // A lone double quote at the end of a line is its own token and leaves DoubleQuoteString open.
    EXPECT_EQ(Texts(ScanLine(h, "x \"")), (Strings{"x", " ", "\""}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::DoubleQuoteString);
    EXPECT_EQ(Texts(ScanLine(h, "all of this\" y")), (Strings{"all of this\"", " ", "y"}));

    // A single-quoted string stays open across an empty line and closes on the third line.
    lines = ScanLines(h, {"'open", "", "still' x"});
    EXPECT_EQ(lines[2], (Strings{"String", "Space", "Identifier"}));

    lines = ScanLines(h, {"a /* one", "two", "three */ b"});
    // A line wholly inside a block comment is one Comment token.
    EXPECT_EQ(lines[1], (Strings{"Comment"}));
    EXPECT_EQ(lines[2], (Strings{"Comment", "Space", "Identifier"}));
}

TEST(Modelica, OpenConstructStandingOnALineBreakGivesTheBreakItsOwnToken) {
    ModelicaHighlighter h;
    using Range = ModelicaHighlighter::Range;
    for (Range r : {Range::SingleQuoteString, Range::DoubleQuoteString, Range::BlockComment}) {
        // The range is set directly, so each construct is already open when the line starts with
        // CR LF.
        h.SetRangeState(static_cast<RangeValue>(r));
        const auto tokens = ScanLine(h, "\r\nab");
        // CR LF together form one Space token; the rest of the line stays in the open construct.
        EXPECT_EQ(Texts(tokens), (Strings{"\r\n", "ab"}));
        EXPECT_EQ(Kinds(tokens), (Strings{"Space", (r == Range::BlockComment ? "Comment" : "String")}));
        h.SetRangeState(static_cast<RangeValue>(r));
        // With the construct still open, an empty line reports its end at once.
        h.StartLine("", 1);
        EXPECT_TRUE(h.AtLineEnd());
    }
}

// ---------------------------------------------------------------- GEMBASE

class DmlLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(DmlLine, GivesTheExpectedTokens) {
    // A fresh highlighter for each parameter.
    DmlHighlighter h;
    ExpectLine(h, GetParam());
}

// The keywords depend on context. "TO" is a Key only after ADD and "IN" only after FIND. A word
// after a slash can be a Qualifier, and after a percent sign a Special. "!" starts a comment only
// when just whitespace comes before it; elsewhere it is a Symbol. "Log10" and "Log1" are plain
// Identifiers, while "Atan2" and "Atan" are Functions.
INSTANTIATE_TEST_SUITE_P(
    Rules, DmlLine,
    ::testing::Values(
        LineCase{"ADD x TO y", {"Key", "Space", "Identifier", "Space", "Key", "Space", "Identifier"}},
        LineCase{"to x in y", {"Identifier", "Space", "Identifier", "Space", "Identifier", "Space", "Identifier"}},
        LineCase{"find x in y", {"Key", "Space", "Identifier", "Space", "Key", "Space", "Identifier"}},
        LineCase{"find x to y", {"Key", "Space", "Identifier", "Space", "Identifier", "Space", "Identifier"}},
        LineCase{"x/Status %Status Status", {"Identifier", "Symbol", "Qualifier", "Space", "Unknown", "Special",
                                             "Space", "Identifier"}},
        LineCase{"/Break1 /Break0 /Breakx Break0", {"Symbol", "Qualifier", "Space", "Symbol", "Qualifier", "Space",
                                                    "Symbol", "Identifier", "Space", "Identifier"}},
        LineCase{"Log10 Log1 Atan2 Atan", {"Identifier", "Space", "Identifier", "Space", "Function", "Space", "Function"}},
        LineCase{"/Exit %Exit Exit /Nobell /Len %Text %Form Form", {"Symbol", "Qualifier", "Space", "Unknown", "Key",
                                                                    "Space", "Key", "Space", "Symbol", "Function",
                                                                    "Space", "Symbol", "Qualifier", "Space", "Unknown",
                                                                    "Special", "Space", "Unknown", "Special", "Space",
                                                                    "Form"}},
        LineCase{"%Account /Account MENU_BLOCK end_form heading_form",
                 {"Unknown", "Special", "Space", "Symbol", "Identifier", "Space", "Block", "Space", "Form", "Space",
                  "Qualifier"}},
        LineCase{"Ascii2x", {"Identifier"}},
        LineCase{"  ! a comment", {"Space", "Comment"}},
        LineCase{"\t!x", {"Space", "Comment"}},
        LineCase{"x ! y", {"Identifier", "Space", "Symbol", "Space", "Identifier"}},
        LineCase{"#var_1 \"str\" 1.5..2", {"Variable", "Space", "String", "Space", "Number", "Symbol", "Number"},
                 {"#var_1", " ", "\"str\"", " ", "1.5", "..", "2"}},
        LineCase{"a.) <> <= >= @@ $|", {"Identifier", "Symbol", "Space", "Symbol", "Space", "Symbol", "Space", "Symbol",
                                        "Space", "Symbol", "Space", "Unknown", "Unknown"}},
        LineCase{"(a,b)=c", {"Symbol", "Identifier", "Symbol", "Identifier", "Symbol", "Symbol", "Identifier"}}));

TEST(Dml, AddAndFindContextCarriesToTheNextLine) {
    DmlHighlighter h;
    using Range = DmlHighlighter::Range;
    // "Add" on the first line leaves the AfterAdd range, so "To" on the second line is a Key. That
    // "To" ends the context, so on the third line "To" is an Identifier.
    const auto lines = ScanLines(h, {"Add x", "  To y", "To z"});
    EXPECT_EQ(lines[1], (Strings{"Space", "Key", "Space", "Identifier"}));
    EXPECT_EQ(lines[2], (Strings{"Identifier", "Space", "Identifier"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);

    // after a percent sign Add is a special variable and leaves the range alone
    h.ClearRangeState();
    // After "%" the word Add scans as a special variable and does not open the AfterAdd range.
    ScanLine(h, "x %Add");
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);
    // Find sets its own range, AfterFind, which tests the IN pairing.
    ScanLine(h, "Find a");
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::AfterFind);
}

// A word at the start of a line has nothing before it: the slash or percent sign that ended the
// line before does not count.
TEST(Dml, WordAtTheStartOfALineIsInNoContext) {
    DmlHighlighter h;
    using Range = DmlHighlighter::Range;
    // "x/" ending the line does not make "Status" on the next line a Qualifier.
    const auto slash = ScanLines(h, {"x/", "Status"});
    EXPECT_EQ(slash[1], (Strings{"Identifier"}));
    // After "x%", "Add" at the start of the next line is still a Key and opens AfterAdd.
    const auto percent = ScanLines(h, {"x%", "Add y"});
    EXPECT_EQ(percent[1], (Strings{"Key", "Space", "Identifier"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::AfterAdd);
    // A slash alone on the line before does not turn "Exit" into a Qualifier, so it stays a Key.
    const auto exitWord = ScanLines(h, {"/", "Exit"});
    EXPECT_EQ(exitWord[1], (Strings{"Key"}));
}

TEST(Dml, UnknownBytesUseTheSymbolAttribute) {
    DmlHighlighter h;
    h.StartLine("$", 1);
    // TokenKind returns an int, so the enum is cast to compare.
    EXPECT_EQ(h.TokenKind(), static_cast<int>(DmlHighlighter::Kind::Unknown));
    // An Unknown token uses the symbol attribute.
    EXPECT_EQ(h.TokenAttribute(), h.SymbolAttri);
}

}  // namespace
}  // namespace morvel
