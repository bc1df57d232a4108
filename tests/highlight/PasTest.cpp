// Token rules of the Object Pascal highlighter.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterPas.h"

namespace morvel {
namespace {

using test::Kinds;
using test::LineCase;
using test::ScanLine;
using test::Texts;
using test::Strings;
using Range = PasHighlighter::Range;

// Each parameter gives a line, the kind names it must scan to and, in some cases, the token texts.
class PasLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(PasLine, GivesTheExpectedTokens) {
    PasHighlighter h;
    test::ExpectLine(h, GetParam());
}

// Keywords match in any case, but "begin2" and "end_" are identifiers. "read" and "index" are keys
// only inside a property, while "default" always is. With D4 syntax on, "overload" and
// "reintroduce" are keys. "#13" is a character String and "#$0D" splits into "#" and a hex Number.
// A quote doubled inside a string stays in the string, and an unclosed one runs to the end of the
// line. "(." and ".)" are symbols, and "|" is Unknown.
INSTANTIATE_TEST_SUITE_P(
    Rules, PasLine,
    ::testing::Values(
        LineCase{"begin BEGIN Begin begin2 end_ _", {"Key", "Space", "Key", "Space", "Key", "Space", "Identifier", "Space",
                                                     "Identifier", "Space", "Identifier"}},
        LineCase{"read default index", {"Identifier", "Space", "Key", "Space", "Identifier"}},
        LineCase{"overload reintroduce implements", {"Key", "Space", "Key", "Space", "Identifier"}},
        LineCase{"x:=$FF;", {"Identifier", "Symbol", "Number", "Symbol"}, {"x", ":=", "$FF", ";"}},
        LineCase{"#13#10", {"String", "String"}, {"#13", "#10"}},
        LineCase{"#$0D", {"String", "Number"}, {"#", "$0D"}},
        LineCase{"'it''s' 'open", {"String", "Space", "String"}, {"'it''s'", " ", "'open"}},
        LineCase{"1..10", {"Number", "Symbol", "Number"}, {"1", "..", "10"}},
        LineCase{"1.5e3", {"Number"}},
        LineCase{"(**) x", {"Comment", "Space", "Identifier"}, {"(**)", " ", "x"}},
        LineCase{"{a}b//c", {"Comment", "Identifier", "Comment"}, {"{a}", "b", "//c"}},
        LineCase{"a<>b<=c>=d(.e.)@@f@g", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol",
                                          "Identifier", "Symbol", "Identifier", "Symbol", "Symbol", "Identifier",
                                          "Symbol", "Identifier"},
                 {"a", "<>", "b", "<=", "c", ">=", "d", "(.", "e", ".)", "@@", "f", "@", "g"}},
        LineCase{"|\x7f\xe9", {"Unknown", "Unknown", "Unknown"}},
        LineCase{"a\r\nb", {"Identifier", "Space", "Identifier"}, {"a", "\r\n", "b"}},
        LineCase{"x/y+z", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier"}}));

// Scans lines in order in one instance; gives the kinds of each line and the range after it.
std::vector<std::pair<Strings, Range>> ScanLines(PasHighlighter& h, std::initializer_list<const char*> lines) {
    std::vector<std::pair<Strings, Range>> result;
    // The reset comes first, so each call starts in Normal whatever range the instance held
    // before.
    h.ClearRangeState();
    for (const char* line : lines) {
        const auto tokens = ScanLine(h, line);
        result.emplace_back(Kinds(tokens), static_cast<Range>(h.RangeState()));
    }
    return result;
}

TEST(Pas, PropertyWordsAreKeywordsUntilSemicolonOrEnd) {
    PasHighlighter h;
    // "property" opens the Property range, inside which "read", "write" and "implements" are keys.
    const auto lines = ScanLines(h, {"property Name: string read FName", "  write SetName implements X;", "read"});
    EXPECT_EQ(lines[0].first, (Strings{"Key", "Space", "Identifier", "Symbol", "Space", "Key", "Space", "Key", "Space",
                                       "Identifier"}));
    // The first line ends without ";", so the property range is still open.
    EXPECT_EQ(lines[0].second, Range::Property);
    EXPECT_EQ(lines[1].first, (Strings{"Space", "Key", "Space", "Identifier", "Space", "Key", "Space", "Identifier",
                                       "Symbol"}));
    EXPECT_EQ(lines[1].second, Range::Normal);
    // The ";" closed the property, so "read" on its own is an identifier again.
    EXPECT_EQ(lines[2].first, Strings{"Identifier"});

    // With D4 syntax off, "overload" is no key and "implements" stays an identifier even inside a
    // property. "end" still closes the property range.
    h.SetD4syntax(false);
    h.ClearRangeState();
    EXPECT_EQ(Kinds(ScanLine(h, "overload")), Strings{"Identifier"});
    EXPECT_EQ(Kinds(ScanLine(h, "property implements end")), (Strings{"Key", "Space", "Identifier", "Space", "Key"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);
}

TEST(Pas, CommentsSpanLinesAndDoNotNest) {
    PasHighlighter h;
    // "(*)" opens a paren comment whose ")" does not close it. "*)" does close it, and the "{"
    // after it opens a brace comment.
    auto lines = ScanLines(h, {"x (*)", "still *) y {", "{ nested { }z", ""});
    EXPECT_EQ(lines[0].first, (Strings{"Identifier", "Space", "Comment"}));
    EXPECT_EQ(lines[0].second, Range::ParenComment);
    EXPECT_EQ(lines[1].first, (Strings{"Comment", "Space", "Identifier", "Space", "Comment"}));
    EXPECT_EQ(lines[1].second, Range::BraceComment);
    // Brace comments don't nest: the inner "{" is comment text and the first "}" ends the comment.
    EXPECT_EQ(lines[2].first, (Strings{"Comment", "Identifier"}));
    EXPECT_EQ(lines[2].second, Range::Normal);

    // A comment range standing on a line break gives the break's own token and moves on.
    h.SetRangeState(static_cast<RangeValue>(Range::BraceComment));
    // After "}", the trailing "\n" is a second Space token, and the range is Normal.
    const auto tokens = ScanLine(h, "\r\nab}\n");
    EXPECT_EQ(Kinds(tokens), (Strings{"Space", "Comment", "Space"}));
    EXPECT_EQ(Texts(tokens), (Strings{"\r\n", "ab}", "\n"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);

    // "(*" right at the end of the line is a token of its own and leaves the comment open.
    h.ClearRangeState();
    EXPECT_EQ(Texts(ScanLine(h, "a(*")), (Strings{"a", "(*"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::ParenComment);
}

TEST(Pas, AsmBlockShowsAsAssemblerUntilEnd) {
    PasHighlighter h;
    h.ClearRangeState();
    std::vector<std::string> kinds;
    // Scans one line in the range the previous call left, recording each kind name. It also checks
    // that every Asm token is drawn with AsmAttri.
    auto collect = [&](const char* line) {
        h.StartLine(line, 1);
        kinds.clear();
        while (!h.AtLineEnd()) {
            kinds.emplace_back(h.TokenKindName(h.TokenKind()));
            if (h.TokenKind() == static_cast<int>(PasHighlighter::Kind::Asm)) {
                EXPECT_EQ(h.TokenAttribute(), h.AsmAttri);
            }
            h.NextToken();
        }
    };
    collect("asm");
    EXPECT_EQ(kinds, Strings{"Key"});
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::AsmBlock);
    collect("mov eax, 'a' { note } 12 (* x");
    // Inside an asm block, words, the comma, the quoted 'a' and the number 12 are all Asm tokens.
    // Only comments keep their own kind, and "(*" leaves AsmParenComment open.
    EXPECT_EQ(kinds, (Strings{"Asm", "Space", "Asm", "Asm", "Space", "Asm", "Space", "Comment", "Space", "Asm",
                              "Space", "Comment"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::AsmParenComment);
    // "*)" returns the range to the asm block, and "end" ends the block with a Key.
    collect("*) end;");
    EXPECT_EQ(kinds, (Strings{"Comment", "Space", "Key", "Symbol"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);
}

TEST(Pas, PropertiesOfTheHighlighter) {
    PasHighlighter h;
    EXPECT_EQ(h.LanguageName(), "ObjectPascal");
    EXPECT_EQ(h.RangeState(), static_cast<RangeValue>(Range::Normal));
    // The filter counts as stored only after it has been set.
    EXPECT_FALSE(h.DefaultFilterStored());
    h.SetDefaultFilter("Pascal (*.pp)|*.pp");
    EXPECT_TRUE(h.DefaultFilterStored());
    EXPECT_EQ(h.Capabilities(), hcRegistry | hcUserSettings);
    EXPECT_TRUE(h.D4syntax());
    // The vertical bar is Unknown, drawn with the symbol attribute.
    h.StartLine("|", 0);
    EXPECT_EQ(h.TokenAttribute(), h.SymbolAttri);
    // Unset is treated like Normal.
    h.SetRangeState(0);
    EXPECT_EQ(Kinds(ScanLine(h, "a{")), (Strings{"Identifier", "Comment"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::BraceComment);
}

}  // namespace
}  // namespace morvel
