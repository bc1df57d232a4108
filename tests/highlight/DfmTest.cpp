// Token rules of the form-file highlighter.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterDfm.h"

namespace morvel {
namespace {

using test::Kinds;
using test::LineCase;
using test::ScanLine;
using test::Texts;
using test::Strings;
using Range = DfmHighlighter::Range;

// The fixture is parameterised: each LineCase in the instantiation below runs on a new
// DfmHighlighter.
class DfmLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(DfmLine, GivesTheExpectedTokens) {
    DfmHighlighter h;
    test::ExpectLine(h, GetParam());
}

// "object" and "end" are keywords in any case, but only as whole words ("objects" and "ending" are
// not). A "#13" character code is its own String token, and a quoted string treats a doubled quote
// as part of the string. "1.5" splits into the Numbers "1." and "5", a CR ends an unclosed string,
// and a "}" without a "{" is an Identifier.
INSTANTIATE_TEST_SUITE_P(
    Rules, DfmLine,
    ::testing::Values(
        LineCase{"object Form1: TForm1", {"Key", "Space", "Identifier", "Unknown", "Space", "Identifier"}},
        LineCase{"end END End OBJECT oBjEcT", {"Key", "Space", "Key", "Space", "Key", "Space", "Key", "Space", "Key"}},
        LineCase{"ending objects ends1 e o Eof", {"Identifier", "Space", "Identifier", "Space", "Identifier", "Space",
                                                  "Identifier", "Space", "Identifier", "Space", "Identifier"}},
        LineCase{"END.", {"Key", "Symbol"}},
        LineCase{"'It''s' #13#10 'a'", {"String", "Space", "String", "String", "Space", "String"},
                 {"'It''s'", " ", "#13", "#10", " ", "'a'"}},
        LineCase{"1.5 $00FF 1E5 2..3", {"Number", "Number", "Space", "Number", "Space", "Number", "Space", "Number",
                                        "Symbol", "Symbol", "Number"},
                 {"1.", "5", " ", "$00FF", " ", "1E5", " ", "2", ".", ".", "3"}},
        LineCase{"'open\rx", {"String", "Space", "Identifier"}, {"'open", "\r", "x"}},
        LineCase{"a=(1,2)<[x]>/", {"Identifier", "Symbol", "Symbol", "Number", "Symbol", "Number", "Symbol", "Symbol",
                                   "Symbol", "Identifier", "Symbol", "Symbol", "Symbol"}},
        LineCase{"{ note } x", {"Comment", "Space", "Identifier"}},
        LineCase{"} x", {"Identifier", "Space", "Identifier"}},
        LineCase{"+-*@", {"Unknown", "Unknown", "Unknown", "Unknown"}}));

// The range left after each line records whether a brace comment is still open. A line without "}"
// stays in BraceComment, and a "}" ends the comment token and returns to Normal.
TEST(Dfm, BraceCommentSpansLines) {
    DfmHighlighter h;
    h.ClearRangeState();
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);
    EXPECT_EQ(Kinds(ScanLine(h, "x { note")), (Strings{"Identifier", "Space", "Comment"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::BraceComment);
    EXPECT_EQ(Kinds(ScanLine(h, "still")), (Strings{"Comment"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::BraceComment);
    EXPECT_EQ(Kinds(ScanLine(h, "} x")), (Strings{"Comment", "Space", "Identifier"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);
}

TEST(Dfm, BraceCommentGoesOnFromTheRunPositionAfterALineBreak) {
    // A CR inside the line ends the comment token; the comment then resumes after it, and the
    // text before the break is never scanned a second time.
    DfmHighlighter h;
    // The CR ends the comment token but not the comment, so "two }" is still a Comment.
    const auto tokens = ScanLine(h, "a { one\rtwo } b");
    EXPECT_EQ(Texts(tokens), (Strings{"a", " ", "{ one", "\r", "two }", " ", "b"}));
    EXPECT_EQ(Kinds(tokens), (Strings{"Identifier", "Space", "Comment", "Space", "Comment", "Space", "Identifier"}));
    // When a line starts inside a comment, both "\n" and a 0 byte become tokens of their own
    // before the comment goes on with "x}".
    h.SetRangeState(static_cast<RangeValue>(Range::BraceComment));
    EXPECT_EQ(Texts(ScanLine(h, std::string("\n\0x}", 4))), (Strings{"\n", std::string("\0", 1), "x}"}));
}

// A range of 0 gives the same tokens as Normal, so "object" is still read as a keyword.
TEST(Dfm, ZeroRangeBehavesLikeNormal) {
    DfmHighlighter h;
    h.SetRangeState(0);
    EXPECT_EQ(Kinds(ScanLine(h, "object x")), (Strings{"Key", "Space", "Identifier"}));
}

TEST(Dfm, SymbolAttributeIsRegisteredButNotAProperty) {
    DfmHighlighter h;
    // Seven attributes are registered, and the one named "Symbol" is among them. "=" gets that
    // attribute, while an Unknown byte such as "@" is drawn with the identifier attribute.
    EXPECT_EQ(h.AttributeCount(), 7);
    h.StartLine("=", 0);
    ASSERT_NE(h.TokenAttribute(), nullptr);
    EXPECT_EQ(h.TokenAttribute()->Name(), "Symbol");
    h.StartLine("@", 0);
    EXPECT_EQ(h.TokenAttribute(), h.IdentifierAttri);
}

}  // namespace
}  // namespace morvel
