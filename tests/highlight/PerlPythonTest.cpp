// Token rules of the Perl and Python highlighters.

#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "highlight/HighlighterPerl.h"
#include "highlight/HighlighterPython.h"

namespace morvel {
namespace {

using test::Kinds;
using test::LineCase;
using test::ScanLine;
using test::Texts;
using test::Strings;

// Builds a fresh highlighter per case and requires range 0 afterwards, so no case may leave a
// construct open across lines.
template <class H>
void Check(const LineCase& c) {
    H h;

    test::ExpectLine(h, c);
    EXPECT_EQ(h.RangeState(), 0u);
}

class PerlLine : public ::testing::TestWithParam<LineCase> {};
TEST_P(PerlLine, GivesTheExpectedTokens) { Check<PerlHighlighter>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Rules, PerlLine,
    ::testing::Values(
        LineCase{"$ARGV @INC %INC $argv $count %ENV",
                 {"Variable", "Space", "Variable", "Space", "Variable", "Space", "Identifier", "Space", "Identifier",
                  "Space", "Identifier"}},
        LineCase{"$FORMAT_LINE_BREAK_CHARACTERS", {"Variable"}},
        LineCase{"$_ $0 $& $$ $^W $^Z $^", {"Variable", "Space", "Variable", "Space", "Variable", "Space", "Variable",
                                           "Space", "Variable", "Space", "Identifier", "Symbol", "Identifier",
                                           "Space", "Variable"},
                 {"$_", " ", "$0", " ", "$&", " ", "$$", " ", "$^W", " ", "$", "^", "Z", " ", "$^"}},
        LineCase{"$ {", {"Identifier", "Space", "Symbol"}},
        LineCase{"${name}", {"Identifier", "Symbol", "Identifier", "Symbol"}, {"$", "{", "name", "}"}},
        LineCase{"print Print eq strict xor", {"Key", "Space", "Identifier", "Space", "Operator", "Space", "Pragma",
                                               "Space", "Operator"}},
        LineCase{"x= x y", {"Symbol", "Space", "Identifier", "Space", "Identifier"}, {"x=", " ", "x", " ", "y"}},
        LineCase{"x", {"Symbol"}},
        LineCase{"%= % ", {"Symbol", "Space", "Identifier", "Space"}},
        LineCase{"1..10 ... .5 .foo .=", {"Number", "Symbol", "Number", "Space", "Symbol", "Space", "Number", "Space",
                                          "Symbol", "Identifier", "Space", "Symbol"},
                 {"1", "..", "10", " ", "...", " ", ".5", " ", ".", "foo", " ", ".="}},
        LineCase{"0x1F 1e-5 1-e5 5-3 1_000", {"Number", "Space", "Number", "Symbol", "Number", "Space", "Number",
                                              "Space", "Number", "Symbol", "Number", "Space", "Number"},
                 {"0x1F", " ", "1e", "-", "5", " ", "1-e5", " ", "5", "-", "3", " ", "1_000"}},
        LineCase{"\"a\\\"b\" y", {"String", "Space", "Identifier"}},
        LineCase{"\"C:\\\\\" . $d", {"String", "Space", "Number", "Space", "Identifier"}},
        LineCase{"'a\\'b'", {"String", "Identifier", "String"}, {"'a\\'", "b", "'"}},
        LineCase{"\"\"\"x\" y", {"String", "Space", "Identifier"}, {"\"\"\"x\"", " ", "y"}},
        LineCase{"\"open\nz", {"String", "Identifier"}, {"\"open\n", "z"}},
        LineCase{"<=> <<= ||= &&= **= <= << ** -> => =~ !~ ::",
                 {"Symbol", "Space", "Symbol", "Space", "Symbol", "Space", "Symbol", "Space", "Symbol", "Space",
                  "Symbol", "Space", "Symbol", "Space", "Symbol", "Space", "Symbol", "Space", "Symbol", "Space",
                  "Symbol", "Space", "Symbol", "Space", "Symbol"}},
        LineCase{"a # note", {"Identifier", "Space", "Comment"}},
        LineCase{"`ls`\xe9", {"Unknown", "Identifier", "Unknown", "Unknown"}},
        LineCase{"Abc9_x", {"Identifier"}},
        LineCase{"$a%b", {"Identifier"}}));

class PythonLine : public ::testing::TestWithParam<LineCase> {};
TEST_P(PythonLine, GivesTheExpectedTokens) { Check<PythonHighlighter>(GetParam()); }

// Keywords match in any case, but "self" is not one. Triple quotes are not treated as one
// delimiter, so """doc""" scans as """doc" followed by "", and a doubled quote in 'it''s' splits
// it into two strings. "$" starts a hex Number, so "$g" gives "$" and "g". ".)", "<>" and "@" are
// Symbols, while "!", "%", "?", "\", "`", "|" and "~" are Unknown.
INSTANTIATE_TEST_SUITE_P(
    Rules, PythonLine,
    ::testing::Values(
        LineCase{"def DEF range len Print self", {"Key", "Space", "Key", "Space", "Key", "Space", "Key", "Space", "Key",
                                                  "Space", "Identifier"}},
        LineCase{"\"\"\"doc\"\"\"", {"String", "String"}, {"\"\"\"doc\"", "\"\""}},
        LineCase{"'''a''' 'b'", {"String", "String", "Space", "String"}, {"'''a'", "''", " ", "'b'"}},
        LineCase{"\"\"\"open", {"String"}},
        LineCase{"'it''s'", {"String", "String"}, {"'it'", "'s'"}},
        LineCase{"'a\\'b'", {"String", "Identifier", "String"}, {"'a\\'", "b", "'"}},
        LineCase{"$1F $g", {"Number", "Space", "Number", "Identifier"}, {"$1F", " ", "$", "g"}},
        LineCase{"1..2 1.5e3", {"Number", "Symbol", "Number", "Space", "Number"}, {"1", "..", "2", " ", "1.5e3"}},
        LineCase{"f(.) a<>b", {"Identifier", "Symbol", "Symbol", "Space", "Identifier", "Symbol", "Identifier"},
                 {"f", "(", ".)", " ", "a", "<>", "b"}},
        LineCase{"!%?\\`|~", {"Unknown", "Unknown", "Unknown", "Unknown", "Unknown", "Unknown", "Unknown"}},
        LineCase{"@dec x # c", {"Symbol", "Identifier", "Space", "Identifier", "Space", "Comment"}}));

TEST(Perl, AttributesAndWordCharacters) {
    PerlHighlighter h;
    // 0xE9 is drawn with InvalidAttri, whose name is "Illegal char".
    h.StartLine("\xe9", 1);
    EXPECT_EQ(h.TokenAttribute(), h.InvalidAttri);
    EXPECT_EQ(h.InvalidAttri->Name(), "Illegal char");
    EXPECT_EQ(h.AttributeCount(), 11);
    EXPECT_EQ(h.StandardAttribute(AttrString), h.StringAttri);
    const CharSet chars = h.WordChars();
    // "$", "%", "@" and "_" all count as word characters, while "[" and "-" do not.
    EXPECT_TRUE(chars['$'] && chars['%'] && chars['@'] && chars['_']);
    EXPECT_FALSE(chars['['] || chars['-']);
}

TEST(Python, UnknownIsDrawnLikeSymbolsAndSomeStandardAttributesAreMissing) {
    PythonHighlighter h;
    h.StartLine("!", 1);
    EXPECT_EQ(h.TokenKind(), static_cast<int>(PythonHighlighter::Kind::Unknown));
    // An Unknown token is drawn with SymbolAttri.
    EXPECT_EQ(h.TokenAttribute(), h.SymbolAttri);
    // There are no standard identifier or string attributes, even though StringAttri exists with
    // foreground 0xFF0000.
    EXPECT_EQ(h.StandardAttribute(AttrIdentifier), nullptr);
    EXPECT_EQ(h.StandardAttribute(AttrString), nullptr);
    EXPECT_EQ(h.StandardAttribute(AttrComment), h.CommentAttri);
    EXPECT_EQ(h.StandardAttribute(AttrKeyword), h.KeyAttri);
    EXPECT_EQ(h.StandardAttribute(AttrWhitespace), h.SpaceAttri);
    EXPECT_EQ(h.StringAttri->Foreground(), 0xFF0000u);
}

}  // namespace
}  // namespace morvel
