// Token rules of the AWK highlighter.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterAWK.h"

namespace morvel {
namespace {

using test::Kinds;
using test::LineCase;
using test::ScanLine;
using test::Texts;
using test::Strings;

// Each LineCase holds a line, the token kinds it must scan into and, in some cases, the exact
// token texts, which ExpectLine checks against the highlighter.
class AWKLine : public ::testing::TestWithParam<LineCase> {};

// A new highlighter is built for every case, so no range state from an earlier line can leak into
// the next case.
TEST_P(AWKLine, GivesTheExpectedTokens) {
    AWKHighlighter h;
    test::ExpectLine(h, GetParam());
}

// The cases show that keywords match case-sensitively ("begin" is an Identifier), that "next file"
// with any run of spaces is one Key while a tab or a longer word splits it, that "$1" is one
// Symbol while "$1x" splits into "$", "1" and "x", and that "&&" and "||" are Symbols while a
// single "&" or "|" is an Identifier.
INSTANTIATE_TEST_SUITE_P(
    Rules, AWKLine,
    ::testing::Values(
        LineCase{"BEGIN END begin", {"Key", "Space", "Key", "Space", "Identifier"}},
        LineCase{"printf NR nr Printf", {"InternalFunction", "Space", "SystemValue", "Space", "Identifier", "Space",
                                         "Identifier"}},
        LineCase{"atan2(x)", {"Identifier", "Number", "Identifier", "Identifier", "Identifier"},
                 {"atan", "2", "(", "x", ")"}},
        LineCase{"next file;", {"Key", "Symbol"}, {"next file", ";"}},
        LineCase{"next   file", {"Key"}},
        LineCase{"next files", {"Key", "Space", "Identifier"}, {"next", " ", "files"}},
        LineCase{"next\tfile", {"Key", "Space", "Identifier"}, {"next", "\t", "file"}},
        LineCase{"nextfile", {"Identifier"}},
        LineCase{"$1 $1x $NF $", {"Symbol", "Space", "Identifier", "Number", "Identifier", "Space", "Identifier",
                                  "SystemValue", "Space", "Identifier"},
                 {"$1", " ", "$", "1", "x", " ", "$", "NF", " ", "$"}},
        LineCase{"\"a\\\"b\" x", {"String", "Space", "Identifier"}, {"\"a\\\"b\"", " ", "x"}},
        LineCase{"'abc'", {"Identifier"}},
        LineCase{"'ab\"c", {"String", "Identifier"}, {"'ab\"", "c"}},
        LineCase{"\"a\tb\"", {"Identifier", "Space", "Identifier", "Identifier"}, {"\"a", "\t", "b", "\""}},
        LineCase{"x && y & z || w | v", {"Identifier", "Space", "Symbol", "Space", "Identifier", "Space", "Identifier",
                                         "Space", "Identifier", "Space", "Symbol", "Space", "Identifier", "Space",
                                         "Identifier", "Space", "Identifier"}},
        LineCase{"a[i]", {"Identifier", "Identifier", "Identifier", "Identifier"}},
        LineCase{"a?b:c ?:", {"Identifier", "Identifier", "Identifier", "Symbol", "Identifier", "Space", "Symbol"}},
        LineCase{"i++ j-- k+=1 l-=2 m-n", {"Identifier", "Symbol", "Space", "Identifier", "Symbol", "Space", "Identifier",
                                           "Symbol", "Number", "Space", "Identifier", "Symbol", "Number", "Space",
                                           "Identifier", "Symbol", "Identifier"},
                 {"i", "++", " ", "j", "--", " ", "k", "+=", "1", " ", "l", "-=", "2", " ", "m", "-", "n"}},
        LineCase{"a!=b!~c!d%=e*f/=g<=h>i==j^=k", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol",
                                                 "Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol",
                                                 "Identifier", "Symbol", "Identifier", "Symbol", "Identifier",
                                                 "Symbol", "Identifier", "Symbol", "Identifier"},
                 {"a", "!=", "b", "!~", "c", "!", "d", "%=", "e", "*", "f", "/=", "g", "<=", "h", ">", "i", "==", "j",
                  "^=", "k"}},
        LineCase{"x_y, {;}.~@\xe9", {"Identifier", "Symbol", "Identifier", "Symbol", "Space", "Symbol", "Symbol",
                                     "Symbol", "Symbol", "Symbol", "Symbol", "Symbol"}},
        LineCase{"x # note", {"Identifier", "Space", "Comment"}}));

// StandardAttribute maps only some standard kinds: comment, keyword and whitespace get their
// attributes, while identifier and string give nullptr. WordChars leaves out '_' but holds digits.
TEST(AWK, AttributesWordCharsAndAZeroByte) {
    AWKHighlighter h;
    EXPECT_EQ(h.StandardAttribute(AttrComment), h.CommentAttri);
    EXPECT_EQ(h.StandardAttribute(AttrKeyword), h.KeyAttri);
    EXPECT_EQ(h.StandardAttribute(AttrWhitespace), h.SpaceAttri);
    EXPECT_EQ(h.StandardAttribute(AttrIdentifier), nullptr);
    EXPECT_EQ(h.StandardAttribute(AttrString), nullptr);
    EXPECT_EQ(h.CommentAttri->Foreground(), 0xFF0000u);
    EXPECT_EQ(h.SysVarAttri->Name(), "System value");
    EXPECT_FALSE(h.WordChars().test('_'));
    EXPECT_TRUE(h.WordChars().test('7'));
    // there is no Unknown kind: a 0 byte inside the line is a symbol
    const auto tokens = ScanLine(h, std::string("a\0b", 3));
    EXPECT_EQ(Kinds(tokens), (Strings{"Identifier", "Symbol", "Identifier"}));
    // StartLine scans the first token at once, so TokenAttribute can be read straight after it;
    // here the token is "length", which gets the internal-function attribute.
    h.StartLine("length", 0);
    EXPECT_EQ(h.TokenAttribute(), h.InterFuncAttri);
}

}  // namespace
}  // namespace morvel
