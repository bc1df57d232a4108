// Token rules of the family A highlighters: Visual Basic, VBScript, MS-DOS batch and Kix.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestSupport.h"
#include "highlight/HighlighterBat.h"
#include "highlight/HighlighterKix.h"
#include "highlight/HighlighterVB.h"

namespace morvel {
namespace {

using test::Kinds;
using test::ScanLine;
using test::Texts;
using Strings = std::vector<std::string>;

// Maps a language name to a new highlighter. An unknown name gives nullptr, which ASSERT_NE in the
// test turns into a fatal failure.
std::unique_ptr<CustomHighlighter> Create(const std::string& language) {
    if (language == "VB") return std::make_unique<VBHighlighter>();
    if (language == "VBScript") return std::make_unique<VBScriptHighlighter>();
    if (language == "Bat") return std::make_unique<BatHighlighter>();
    if (language == "Kix") return std::make_unique<KixHighlighter>();
    return nullptr;
}

// This local case type adds the language that picks the highlighter. It is declared here instead
// of using the shared test::LineCase.
struct LineCase {
    const char* language;
    std::string line;
    Strings kinds;
    Strings texts = {};  // empty: not checked
};

// gtest finds this PrintTo through the namespace of LineCase. A failing case then prints its
// language and line instead of raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.language << ": " << c.line; }

class FamilyALine : public ::testing::TestWithParam<LineCase> {};

TEST_P(FamilyALine, GivesTheExpectedTokens) {
    const LineCase& c = GetParam();
    auto h = Create(c.language);
    ASSERT_NE(h, nullptr);
    // The range is cleared before scanning, so every case starts from the same state whatever the
    // constructor set.
    h->ClearRangeState();
    const auto tokens = ScanLine(*h, c.line);
    EXPECT_EQ(Kinds(tokens), c.kinds);
    // Texts are compared only for cases that list them, so most cases check kinds alone.
    if (!c.texts.empty()) {
        EXPECT_EQ(Texts(tokens), c.texts);
    }
    // No member carries anything over to the next line.
    EXPECT_EQ(h->RangeState(), 0u);
}

// These cases pin down the VB rules. "\"a\"\"b\"" gives two String tokens, but four quotes in a
// row are one. A CR or LF that ends an open string or "#" date stays inside that token. "Rem" is
// an Identifier while "is" is a Key. A byte above 127 and a 0 byte are both Unknown.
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

// VBScript differs from VB: "@" and "$" come out as Identifier instead of Unknown, "Rem" is a
// keyword but the rest of the line is still scanned as code, and "abs" is not a keyword.
INSTANTIATE_TEST_SUITE_P(
    VBScript, FamilyALine,
    ::testing::Values(
        LineCase{"VBScript", "@ $", {"Identifier", "Space", "Identifier"}},
        LineCase{"VBScript", "Byval BYVAL byref", {"Key", "Space", "Key", "Space", "Key"}},
        LineCase{"VBScript", "Rem x = 1", {"Key", "Space", "Identifier", "Space", "Symbol", "Space", "Number"}},
        LineCase{"VBScript", "Dim abs ' c", {"Key", "Space", "Identifier", "Space", "Comment"}}));

// "rem" starts a comment in any case, even as the prefix of "REMARK:" and after leading spaces.
// Otherwise a leading "r" is split off and the rest is scanned from the next byte, so "rset" gives
// "r" and the Key "set". "%1" and "%10" are single Variables, while "%%f" and "%PATH%" give
// separate "%" tokens. "1.2.3" is one Number, and CR LF is one Space token.
INSTANTIATE_TEST_SUITE_P(
    Batch, FamilyALine,
    ::testing::Values(
        LineCase{"Bat", "rem hello", {"Comment"}},
        LineCase{"Bat", "REMARK: x", {"Comment"}},
        LineCase{"Bat", "  Rem", {"Space", "Comment"}},
        LineCase{"Bat", "rset", {"Identifier", "Key"}, {"r", "set"}},
        LineCase{"Bat", "run", {"Identifier", "Identifier"}, {"r", "un"}},
        LineCase{"Bat", "re", {"Identifier", "Identifier"}, {"r", "e"}},
        LineCase{"Bat", "for %%f in (*.txt) do echo %%f",
                 {"Key", "Space", "Variable", "Variable", "Identifier", "Space", "Key", "Space", "Unknown",
                  "Unknown", "Unknown", "Identifier", "Unknown", "Space", "Key", "Space", "Key", "Space", "Variable",
                  "Variable", "Identifier"}},
        LineCase{"Bat", ":: note", {"Comment"}},
        LineCase{"Bat", ":label", {"Identifier", "Identifier"}, {":", "label"}},
        LineCase{"Bat", "%1 %PATH% %10x", {"Variable", "Space", "Variable", "Identifier", "Variable", "Space",
                                           "Variable", "Identifier"},
                 {"%1", " ", "%", "PATH", "%", " ", "%10", "x"}},
        LineCase{"Bat", "\"a b\"", {"Unknown", "Identifier", "Space", "Identifier", "Unknown"}},
        LineCase{"Bat", "IF ErrorLevel 1.2.3 GOTO end", {"Key", "Space", "Key", "Space", "Number", "Space", "Key",
                                                         "Space", "Identifier"}},
        LineCase{"Bat", "Echo x\r\nrem", {"Key", "Space", "Identifier", "Space", "Comment"}, {"Echo", " ", "x",
                                                                                              "\r\n", "rem"}}));

// A "$" variable keeps its underscore, but an "@" macro stops before it, as "@my" and "_macro"
// show. Either quote starts a string, and an unclosed string takes the LF into its token. "1..5"
// splits into four tokens while "2." is one Number. ";" comments out the rest of the line.
INSTANTIATE_TEST_SUITE_P(
    Kix, FamilyALine,
    ::testing::Values(
        LineCase{"Kix", "$user_name = @USERID", {"Variable", "Space", "Unknown", "Space", "Miscellaneous"},
                 {"$user_name", " ", "=", " ", "@USERID"}},
        LineCase{"Kix", "@my_macro", {"Miscellaneous", "Identifier"}, {"@my", "_macro"}},
        LineCase{"Kix", "\"it's\" 'say \"hi\"'", {"String", "Space", "String"}},
        LineCase{"Kix", "'open\nx", {"String", "Identifier"}, {"'open\n", "x"}},
        LineCase{"Kix", "1..5 1.5E3 2.", {"Number", "Unknown", "Unknown", "Number", "Space", "Number", "Space",
                                         "Number"},
                 {"1", ".", ".", "5", " ", "1.5E3", " ", "2."}},
        LineCase{"Kix", "COOKIE1 COOKIE7 cookie cls CLS", {"Key", "Space", "Key", "Space", "Identifier", "Space",
                                                           "Key", "Space", "Key"}},
        LineCase{"Kix", "? \"x\"", {"Key", "Space", "String"}},
        LineCase{"Kix", "#13#10x ; done", {"String", "String", "Identifier", "Space", "Comment"},
                 {"#13", "#10", "x", " ", "; done"}},
        LineCase{"Kix", "(+)", {"Unknown", "Unknown", "Unknown"}}));

// Batch has no string attribute, so the AttrString lookup gives nullptr. A quote is scanned as
// Unknown yet drawn with the identifier attribute, and the colours are compared as raw values.
TEST(Bat, AttributesAndTheirDefaults) {
    BatHighlighter h;
    EXPECT_EQ(h.StandardAttribute(AttrString), nullptr);
    EXPECT_EQ(h.StandardAttribute(AttrKeyword), h.KeyAttri);
    EXPECT_EQ(h.KeyAttri->Name(), "Key");
    EXPECT_EQ(h.CommentAttri->Foreground(), 0x800000u);
    EXPECT_EQ(h.VariableAttri->Foreground(), 0x008000u);
    h.StartLine("\"", 1);
    EXPECT_EQ(h.TokenAttribute(), h.IdentifierAttri);
    EXPECT_EQ(h.AttributeCount(), 6);
}

// "=" keeps the Unknown kind but is drawn with the identifier attribute. The attribute count still
// includes a Symbol attribute.
TEST(Kix, UnknownBytesAreDrawnLikeIdentifiersAndSymbolIsOffered) {
    KixHighlighter h;
    h.StartLine("=", 1);
    EXPECT_EQ(h.TokenKind(), static_cast<int>(KixHighlighter::Kind::Unknown));
    EXPECT_EQ(h.TokenAttribute(), h.IdentifierAttri);
    EXPECT_EQ(h.AttributeCount(), 9);
    EXPECT_EQ(h.LanguageName(), "KIX32");
}

// The same "?" gives the Unknown kind in VB but the Identifier kind in VBScript. Both use the
// identifier attribute for drawing.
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
