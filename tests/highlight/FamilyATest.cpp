// Token rules of the family A highlighters: Visual Basic, VBScript, MS-DOS batch and Kix.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestSupport.h"
#include "highlight/HighlighterVB.h"

namespace morvel {
namespace {

using test::Kinds;
using test::ScanLine;
using test::Texts;
using Strings = std::vector<std::string>;

std::unique_ptr<CustomHighlighter> Create(const std::string& language) {
    if (language == "VB") return std::make_unique<VBHighlighter>();
    if (language == "VBScript") return std::make_unique<VBScriptHighlighter>();
    return nullptr;
}

struct LineCase {
    const char* language;
    std::string line;
    Strings kinds;
    Strings texts = {};  // empty: not checked
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.language << ": " << c.line; }

class FamilyALine : public ::testing::TestWithParam<LineCase> {};

TEST_P(FamilyALine, GivesTheExpectedTokens) {
    const LineCase& c = GetParam();
    auto h = Create(c.language);
    ASSERT_NE(h, nullptr);
    h->ClearRangeState();
    const auto tokens = ScanLine(*h, c.line);
    EXPECT_EQ(Kinds(tokens), c.kinds);
    if (!c.texts.empty()) {
        EXPECT_EQ(Texts(tokens), c.texts);
    }
    // No member carries anything over to the next line.
    EXPECT_EQ(h->RangeState(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    VisualBasic, FamilyALine,
    ::testing::Values(
        LineCase{"VB", "Dim x As String", {"Key", "Space", "Identifier", "Space", "Key", "Space", "Key"}},
        LineCase{"VB", "DIM dim Dim createobject CreateObject xor2",
                 {"Key", "Space", "Key", "Space", "Key", "Space", "Key", "Space", "Key", "Space", "Identifier"}},
        LineCase{"VB", "\"a\"\"b\"", {"String", "String"}, {"\"a\"", "\"b\""}},
        LineCase{"VB", "\"\"\"\"x", {"String", "Identifier"}, {"\"\"\"\"", "x"}},
        LineCase{"VB", "\"\"\"", {"String"}},
        LineCase{"VB", "\"open", {"String"}},
        LineCase{"VB", "\"a\r\nb", {"String", "Space", "Identifier"}, {"\"a\r", "\n", "b"}},
        LineCase{"VB", "#1/1/2000# #1/1", {"String", "Space", "String"}, {"#1/1/2000#", " ", "#1/1"}},
        LineCase{"VB", "#1\nx", {"String", "Identifier"}, {"#1\n", "x"}},
        LineCase{"VB", "1.5E3 1..2 12e", {"Number", "Space", "Number", "Space", "Number"}},
        LineCase{"VB", "$!?@", {"Unknown", "Unknown", "Unknown", "Unknown"}},
        LineCase{"VB", "a<=b<>c<d>=e>f", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol",
                                           "Identifier", "Symbol", "Identifier", "Symbol", "Identifier"},
                 {"a", "<=", "b", "<>", "c", "<", "d", ">=", "e", ">", "f"}},
        LineCase{"VB", "x = y & \"s\" ' note \"q\"",
                 {"Identifier", "Space", "Symbol", "Space", "Identifier", "Space", "Symbol", "Space", "String", "Space",
                  "Comment"}},
        LineCase{"VB", "Rem is a keyword", {"Identifier", "Space", "Key", "Space", "Identifier", "Space",
                                            "Identifier"}},
        LineCase{"VB", "a\xe9_b", {"Identifier", "Unknown", "Identifier"}},
        LineCase{"VB", std::string("a\0b", 3), {"Identifier", "Unknown", "Identifier"}}));

INSTANTIATE_TEST_SUITE_P(
    VBScript, FamilyALine,
    ::testing::Values(
        LineCase{"VBScript", "@ $", {"Identifier", "Space", "Identifier"}},
        LineCase{"VBScript", "Byval BYVAL byref", {"Key", "Space", "Key", "Space", "Key"}},
        LineCase{"VBScript", "Rem x = 1", {"Key", "Space", "Identifier", "Space", "Symbol", "Space", "Number"}},
        LineCase{"VBScript", "Dim abs ' c", {"Key", "Space", "Identifier", "Space", "Comment"}}));

TEST(VB, UnknownBytesAreDrawnLikeIdentifiers) {
    VBHighlighter h;
    h.StartLine("?", 1);
    EXPECT_EQ(h.TokenKind(), static_cast<int>(VBHighlighter::Kind::Unknown));
    EXPECT_EQ(h.TokenAttribute(), h.IdentifierAttri);
    EXPECT_EQ(h.StandardAttribute(AttrString), h.StringAttri);
    EXPECT_EQ(h.StandardAttribute(AttrWhitespace), h.SpaceAttri);
    VBScriptHighlighter s;
    s.StartLine("?", 1);
    EXPECT_EQ(s.TokenKind(), static_cast<int>(VBHighlighter::Kind::Identifier));
    EXPECT_EQ(s.LanguageName(), "MS VBScript");
    EXPECT_EQ(s.DefaultFilter(), "VBScript files (*.vbs)|*.vbs");
    EXPECT_EQ(h.DefaultFilter(), "Visual Basic files (*.bas)|*.bas");
}

}  // namespace
}  // namespace morvel
