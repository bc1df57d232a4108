// Token rules and keyword lists of the Tcl/Tk highlighter.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterTclTk.h"
#include "platform/Registry.h"

namespace morvel {
namespace {

using test::Kinds;
using test::LineCase;
using test::ScanLine;
using test::Texts;
using test::Strings;

// Each LineCase is scanned by ExpectLine from a cleared range on a fresh highlighter.
class TclTkLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(TclTkLine, GivesTheExpectedTokens) {
    TclTkHighlighter h;
    test::ExpectLine(h, GetParam());
    // A range of 0 after every case shows that no rule, not even the unclosed "\"abc", carries
    // state to the next line.
    EXPECT_EQ(h.RangeState(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TclTkLine,
    ::testing::Values(
        LineCase{"proc Proc PROC myproc", {"Key", "Space", "Key", "Space", "Key", "Space", "Identifier"}},
        LineCase{"tk_dialog TKERROR TKWAIT pkg_mkindex", {"Key", "Space", "Key", "Space", "Key", "Space", "Key"}},
        LineCase{"# note", {"Comment"}},
        LineCase{"// note", {"Comment"}},
        LineCase{"set x 1 ;# trailing", {"Key", "Space", "Identifier", "Space", "Number", "Space", "Symbol", "Comment"}},
        LineCase{"/path", {"Comment"}},
        LineCase{"#*x /*y", {"Symbol", "Unknown", "Identifier", "Space", "Symbol", "Unknown", "Identifier"}},
        LineCase{"\"abc", {"String"}},
        LineCase{"\"a\\\"b\"", {"String", "Identifier", "String"}, {"\"a\\\"", "b", "\""}},
        LineCase{"\"\"\"x\" \"a\"\"b\"", {"String", "Space", "String", "String"}, {"\"\"\"x\"", " ", "\"a\"", "\"b\""}},
        LineCase{"\"open\nx", {"String", "Identifier"}, {"\"open\n", "x"}},
        LineCase{"1.5e3 1..2 3E", {"Number", "Space", "Number", "Unknown", "Unknown", "Number", "Space", "Number"},
                 {"1.5e3", " ", "1", ".", ".", "2", " ", "3E"}},
        LineCase{"$a(1) {b} [c]", {"Unknown", "Identifier", "Symbol", "Number", "Unknown", "Space", "Symbol",
                                   "Identifier", "Unknown", "Space", "Unknown", "Identifier", "Unknown"}},
        LineCase{"x_1\xe9", {"Identifier", "Unknown"}}));

// An Unknown token is drawn with SymbolAttri. Every byte but the space, up to 255, counts as a
// word character, and the built-in list holds 147 words.
TEST(TclTk, UnknownIsDrawnAsSymbolAndWordCharsAreEveryPrintable) {
    TclTkHighlighter h;
    h.StartLine("$", 0);
    EXPECT_EQ(h.TokenAttribute(), h.SymbolAttri);
    const CharSet chars = h.WordChars();
    EXPECT_FALSE(chars.test(' '));
    EXPECT_TRUE(chars.test('!'));
    EXPECT_TRUE(chars.test(255));
    EXPECT_EQ(h.KeyWords().Words().size(), 147u);
    EXPECT_TRUE(h.IsKeywordText("foreach"));
    EXPECT_FALSE(h.IsKeywordText("myproc"));
}

// SetKeyWords upper-cases the caller's own vector, stores the words sorted and notifies listeners
// once. The new list replaces the old one entirely: "foo" matches FOO regardless of case, and puts
// drops to Identifier.
TEST(TclTk, KeyWordsSetterUpperCasesTheCallersListAndRepaints) {
    struct Listener {
        int calls = 0;
        void Changed(CustomHighlighter&) { ++calls; }
    } listener;
    TclTkHighlighter h;
    h.AddChangeListener(&listener, &Listener::Changed);
    Strings words = {"foo", "Bar"};
    h.SetKeyWords(words);
    EXPECT_EQ(words, (Strings{"FOO", "BAR"}));
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(h.KeyWords().Words(), (Strings{"BAR", "FOO"}));  // sorted
    EXPECT_EQ(Kinds(ScanLine(h, "foo puts")), (Strings{"Key", "Space", "Identifier"}));
}

// Matching ignores case, so MyCmd hits "mycmd". puts is in both lists but comes out as Key because
// the main list is checked first.
TEST(TclTk, SecondKeyWordsAndTheFirstListWins) {
    TclTkHighlighter h;
    Strings second = {"mycmd", "puts"};
    h.SetSecondKeyWords(second);
    EXPECT_EQ(Kinds(ScanLine(h, "MyCmd puts other")), (Strings{"SecondKey", "Space", "Key", "Space", "Identifier"}));
    h.StartLine("mycmd", 0);
    EXPECT_EQ(h.TokenAttribute(), h.SecondKeyAttri);
}

// Words are written as CRLF-terminated lines beside the attribute colours. Reading takes the lines
// as stored, so "gamma" is never upper-cased, and the last line is read even without a CRLF. A
// failed read of a missing key leaves the 147 default words in place.
TEST(TclTk, KeyWordsTravelWithTheColoursThroughTheRegistry) {
    // Points XDG_CONFIG_HOME at a new temporary folder, so the store written here is private to
    // this test.
    test::TempConfig config;
    const std::string key = "Software\\Test\\Highlighters\\Tcl/Tk";
    TclTkHighlighter a;
    Strings words = {"alpha", "beta"};
    a.SetKeyWords(words);
    a.KeyAttri->SetForeground(0x123456);
    ASSERT_TRUE(a.WriteToRegistry(RootKey::HKEY_CURRENT_USER, key));
    {
        Registry registry;
        ASSERT_TRUE(registry.OpenKeyReadOnly(key));
        EXPECT_EQ(registry.ReadString("KeyWords"), "ALPHA\r\nBETA\r\n");
    }

    TclTkHighlighter b;
    ASSERT_TRUE(b.ReadFromRegistry(RootKey::HKEY_CURRENT_USER, key));
    EXPECT_EQ(b.KeyWords().Words(), (Strings{"ALPHA", "BETA"}));
    EXPECT_EQ(b.KeyAttri->Foreground(), 0x123456u);
    EXPECT_EQ(Kinds(ScanLine(b, "beta proc")), (Strings{"Key", "Space", "Identifier"}));

    // stored lines are taken as they stand: a lower-case line matches nothing
    {
        Registry registry;
        ASSERT_TRUE(registry.OpenKey(key, false));
        registry.WriteString("KeyWords", "gamma\r\nDELTA");
    }
    ASSERT_TRUE(b.ReadFromRegistry(RootKey::HKEY_CURRENT_USER, key));
    EXPECT_EQ(Kinds(ScanLine(b, "gamma delta")), (Strings{"Identifier", "Space", "Key"}));

    // a key without the value keeps the list
    TclTkHighlighter c;
    EXPECT_FALSE(c.ReadFromRegistry(RootKey::HKEY_CURRENT_USER, "Software\\Test\\Missing"));
    EXPECT_EQ(c.KeyWords().Words().size(), 147u);
}

}  // namespace
}  // namespace morvel
