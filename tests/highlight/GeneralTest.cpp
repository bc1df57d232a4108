// Token rules and properties of the General highlighter.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterGeneral.h"
#include "platform/Registry.h"

namespace morvel {
namespace {

using test::Kinds;
using test::ScanLine;
using test::Texts;
using Strings = std::vector<std::string>;
using Range = GeneralHighlighter::Range;

// Adds to the shared line case the comment styles to switch on before scanning and the range
// expected once the line is done. An empty texts list is not checked, and rangeAfter defaults to
// Normal.
struct LineCase {
    CommentStyles comments;
    const char* line;
    Strings kinds;
    Strings texts = {};  // empty: not checked
    Range rangeAfter = Range::Normal;
};

class GeneralLine : public ::testing::TestWithParam<LineCase> {};

// A new highlighter per case starts from its default range. Checking RangeState afterwards shows
// whether an unclosed comment carries over to the next line.
TEST_P(GeneralLine, GivesTheExpectedTokens) {
    GeneralHighlighter h;
    h.SetComments(GetParam().comments);
    const auto tokens = ScanLine(h, GetParam().line);
    EXPECT_EQ(Kinds(tokens), GetParam().kinds) << GetParam().line;
    if (!GetParam().texts.empty()) {
        EXPECT_EQ(Texts(tokens), GetParam().texts) << GetParam().line;
    }
    EXPECT_EQ(static_cast<Range>(h.RangeState()), GetParam().rangeAfter) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, GeneralLine,
    ::testing::Values(
        // as the main window configures it: no comment forms but "//"
        LineCase{0, "(* x *)", {"Symbol", "Unknown", "Space", "Identifier", "Space", "Unknown", "Unknown"}},
        LineCase{0, "// x", {"Comment"}},
        LineCase{0, "{ x }", {"Symbol", "Space", "Identifier", "Space", "Unknown"}},
        LineCase{0, "#123 #", {"String", "Space", "String"}},
        LineCase{0, "'abc' \"d\"", {"String", "Space", "Unknown", "Identifier", "Unknown"}},
        LineCase{0, "'''x' 'a''b'", {"String", "Space", "String", "String"}, {"'''x'", " ", "'a'", "'b'"}},
        LineCase{0, "'open\rx", {"String", "Identifier"}, {"'open\r", "x"}},
        LineCase{0, "0x1F $FF 1.5e3 1..2", {"Number", "Space", "Number", "Space", "Number", "Space", "Number", "Unknown",
                                            "Unknown", "Number"},
                 {"0x1F", " ", "$FF", " ", "1.5e3", " ", "1", ".", ".", "2"}},
        LineCase{0, "12x3G", {"Number", "Identifier"}, {"12x3", "G"}},
        LineCase{0, "a;b /c (.", {"Identifier", "Symbol", "Identifier", "Space", "Symbol", "Identifier", "Space",
                                  "Symbol", "Unknown"}},
        // the comment forms switched on
        LineCase{csCStyle, "a /*/ b", {"Identifier", "Space", "Comment", "Space", "Identifier"}, {"a", " ", "/*/", " ", "b"}},
        LineCase{csCStyle, "a /* b", {"Identifier", "Space", "Comment"}, {}, Range::CComment},
        LineCase{csAnsiStyle, "(*)", {"Comment"}, {}, Range::AnsiComment},
        LineCase{csAnsiStyle, "(* a *) (.", {"Comment", "Space", "Symbol"}, {"(* a *)", " ", "(."}},
        LineCase{csPasStyle, "{ a } b {c", {"Comment", "Space", "Identifier", "Space", "Comment"}, {}, Range::PasComment},
        LineCase{csAsmStyle, "mov a ; note\rmore", {"Identifier", "Space", "Identifier", "Space", "Comment"},
                 {"mov", " ", "a", " ", "; note\rmore"}},
        LineCase{csBasStyle, "x;y", {"Identifier", "Comment"}}));

// The range state carries from one ScanLine call to the next. After "(* a" its raw value is 1, and
// the next line stays comment until "*)", after which the range is Normal again.
TEST(General, AnsiCommentContinuesOnTheNextLine) {
    GeneralHighlighter h;
    h.SetComments(csAnsiStyle);
    h.ClearRangeState();
    EXPECT_EQ(Kinds(ScanLine(h, "(* a")), Strings{"Comment"});
    EXPECT_EQ(h.RangeState(), 1u);
    EXPECT_EQ(Texts(ScanLine(h, "b *) c")), (Strings{"b *)", " ", "c"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);
}

TEST(General, OpenCommentGoesOnFromTheRunPositionAfterALineBreak) {
    // A break byte inside an open comment is its own token; the comment then resumes after it,
    // without scanning the start of the line again.
    GeneralHighlighter h;
    h.SetComments(csPasStyle | csCStyle);
    EXPECT_EQ(Texts(ScanLine(h, "x { a\rb } y")), (Strings{"x", " ", "{ a", "\r", "b }", " ", "y"}));
    EXPECT_EQ(Texts(ScanLine(h, "x /* a\n\nb */ y")), (Strings{"x", " ", "/* a", "\n", "\n", "b */", " ", "y"}));
    h.SetRangeState(static_cast<RangeValue>(Range::CComment));
    // A NUL byte is split off as its own token inside an open comment, just as CR and LF are.
    EXPECT_EQ(Texts(ScanLine(h, std::string("\0a*/", 4))), (Strings{std::string("\0", 1), "a*/"}));
    h.SetRangeState(0);  // behaves like Normal
    EXPECT_EQ(Kinds(ScanLine(h, "a")), Strings{"Identifier"});
}

// SetDetectPreprocessor notifies listeners only when the value changes. Once it is on, a line
// starting with '#' is one Preprocessor token. With double quotes as the string delimiter, a
// single quote is Unknown and reports SymbolAttri. SetKeyWords upper-cases the caller's vector and
// notifies, keywords then match without regard to case, and SetComments notifies too.
TEST(General, PreprocessorStringDelimAndKeyWords) {
    struct Listener {
        int calls = 0;
        void Changed(CustomHighlighter&) { ++calls; }
    } listener;
    GeneralHighlighter h;
    h.AddChangeListener(&listener, &Listener::Changed);

    h.SetDetectPreprocessor(true);
    h.SetDetectPreprocessor(true);  // no change, no repaint
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(Kinds(ScanLine(h, "#define X 1")), Strings{"Preprocessor"});
    h.StartLine("#x", 0);
    EXPECT_EQ(h.TokenAttribute(), h.PreprocessorAttri);

    h.SetStringDelim(StringDelim::sdDoubleQuote);
    EXPECT_EQ(Kinds(ScanLine(h, "\"a b\" 'c'")), (Strings{"String", "Space", "Unknown", "Identifier", "Unknown"}));
    h.StartLine("'", 0);
    EXPECT_EQ(h.TokenAttribute(), h.SymbolAttri);  // Unknown is drawn as a symbol

    Strings words = {"begin", "End"};
    h.SetKeyWords(words);
    EXPECT_EQ(words, (Strings{"BEGIN", "END"}));
    EXPECT_EQ(listener.calls, 2);
    EXPECT_EQ(Kinds(ScanLine(h, "Begin x end")), (Strings{"Key", "Space", "Identifier", "Space", "Key"}));
    EXPECT_TRUE(h.IsKeywordText("end"));

    h.SetComments(csCStyle);
    EXPECT_EQ(listener.calls, 3);
}

TEST(General, IdentifierCharsAreTheWordChars) {
    GeneralHighlighter h;
    // The default identifier characters are bytes 33 to 255.
    EXPECT_EQ(h.IdentifierChars(), bytes::Range(33, 255));
    h.SetIdentifierChars("zab_a");
    // Stored sorted and without duplicates: "zab_a" becomes "_abz".
    EXPECT_EQ(h.IdentifierChars(), "_abz");
    EXPECT_TRUE(h.WordChars().test('z'));
    EXPECT_FALSE(h.WordChars().test('c'));
    // words are still letters, digits and "_"
    EXPECT_EQ(Texts(ScanLine(h, "cat-9")), (Strings{"cat", "-", "9"}));
}

// WriteToRegistry stores the keyword list with the attribute colours, and a second instance reads
// it back upper-cased together with the comment background.
TEST(General, KeyWordsTravelWithTheColoursThroughTheRegistry) {
    test::TempConfig config;
    const std::string key = "Software\\Test\\Highlighters\\General";
    GeneralHighlighter a;
    Strings words = {"alpha"};
    a.SetKeyWords(words);
    a.CommentAttri->SetBackground(0x00FF00);
    ASSERT_TRUE(a.WriteToRegistry(RootKey::HKEY_CURRENT_USER, key));
    GeneralHighlighter b;
    ASSERT_TRUE(b.ReadFromRegistry(RootKey::HKEY_CURRENT_USER, key));
    EXPECT_EQ(b.KeyWords().Words(), Strings{"ALPHA"});
    EXPECT_EQ(b.CommentAttri->Background(), 0x00FF00u);
}

}  // namespace
}  // namespace morvel
