// Token rules of the 68HC11, x86 and ADSP-21xx assembly highlighters.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterADSP21xx.h"
#include "highlight/HighlighterAsm.h"
#include "highlight/HighlighterHC11.h"
#include "platform/Registry.h"

namespace morvel {
namespace {

using test::Kinds;
using test::ScanLine;
using test::Texts;
using test::ExpectLine;
using test::LineCase;
using test::Strings;

// ---------------------------------------------------------------- 68HC11

class HC11Line : public ::testing::TestWithParam<LineCase> {};

// Each case gets its own highlighter, so the label, opcode and operand field position always
// starts at the first field.
TEST_P(HC11Line, GivesTheExpectedTokens) {
    HC11Highlighter h;
    ExpectLine(h, GetParam());
}

// The fields decide the kinds: a word at column 0 is a label, the next word is matched as an
// opcode, and text after the operand's closing space becomes a Comment (" load"). "NOP extra"
// shows that an opcode without an operand turns the rest into a comment. Lowercase "ldaa" is not a
// Key, "*" opens a whole-line comment only at column 0, "$" and "%" prefix numbers, and "$FFz"
// stops the number at "z".
INSTANTIATE_TEST_SUITE_P(
    Rules, HC11Line,
    ::testing::Values(
        LineCase{"LOOP LDAA #$10 load", {"Identifier", "Space", "Key", "Space", "Symbol", "Number", "Comment"},
                 {"LOOP", " ", "LDAA", " ", "#", "$10", " load"}},
        LineCase{"NOP extra", {"Key", "Comment"}, {"NOP", " extra"}},
        LineCase{"  ldaa x", {"Space", "Identifier", "Space", "Identifier"}},
        LineCase{"* whole line", {"Comment"}},
        LineCase{" BRA *+2 back", {"Space", "Key", "Space", "Symbol", "Unknown", "Number", "Comment"}},
        LineCase{"LDAA*", {"Key", "Comment"}},
        LineCase{"X EQU 5", {"Identifier", "Space", "Directive", "Space", "Number"}},
        LineCase{"  END done", {"Space", "Directive", "Comment"}},
        LineCase{" LDD %1010,$FFz", {"Space", "Key", "Space", "Number", "Symbol", "Number", "Identifier"},
                 {" ", "LDD", " ", "%1010", ",", "$FF", "z"}},
        LineCase{" FCC \"a b\" c", {"Space", "Key", "Space", "String", "Comment"}},
        LineCase{" FCC 'x'''' y", {"Space", "Key", "Space", "String", "String"}, {" ", "FCC", " ", "'x'", "''' y"}},
        LineCase{"a(b),c:d;e", {"Identifier", "Symbol", "Identifier", "Symbol", "Symbol", "Identifier", "Symbol",
                                "Identifier", "Symbol", "Identifier"}},
        LineCase{"@!\x90", {"Unknown", "Unknown", "Unknown"}}));

// Scanning " X" after " NOP" gives Space and Identifier, not a comment, because the field position
// starts again at each StartLine.
TEST(HC11, FieldsStartAfreshOnEveryLineAndAfterABreak) {
    HC11Highlighter h;
    ScanLine(h, " NOP");
    EXPECT_EQ(Kinds(ScanLine(h, " X")), (Strings{"Space", "Identifier"}));
    // a line break inside the line text also starts the fields again
    EXPECT_EQ(Kinds(ScanLine(h, " NOP\n X")), (Strings{"Space", "Key", "Space", "Space", "Identifier"}));
    // "\r\n" gives the same kinds list as "\n", so the pair is scanned as one Space token.
    EXPECT_EQ(Kinds(ScanLine(h, " NOP\r\n X")), (Strings{"Space", "Key", "Space", "Space", "Identifier"}));
    // an open "'" string ends the fields: the space after the next word is no comment
    EXPECT_EQ(Kinds(ScanLine(h, " LDAA 'x\n Y")), (Strings{"Space", "Key", "Space", "String", "Space", "Space",
                                                           "Identifier"}));
}

// Unknown tokens such as "@" report the identifier attribute, and directives such as "ORG" report
// DirecAttri.
TEST(HC11, UnknownUsesTheIdentifierAttributeAndDirectivesThePreprocessorOne) {
    HC11Highlighter h;
    h.StartLine("@", 1);
    EXPECT_EQ(h.TokenAttribute(), h.IdentifierAttri);
    h.StartLine("ORG", 1);
    EXPECT_EQ(h.TokenAttribute(), h.DirecAttri);
}

// ---------------------------------------------------------------- x86

class AsmLine : public ::testing::TestWithParam<LineCase> {};

// A fresh x86 highlighter for each case.
TEST_P(AsmLine, GivesTheExpectedTokens) {
    AsmHighlighter h;
    ExpectLine(h, GetParam());
}

// Mnemonics match case-insensitively (MOV, Mov), "fld1" is a Key and "fld2" is not, numbers take a
// trailing "h" or a fraction, single quotes open no string, and a doubled double quote stays
// inside a string. ";", "#" and "//" start comments, a single "/" is a Symbol, two-character
// comparisons are one token, and brackets, other punctuation and high bytes all come out as
// Identifier.
INSTANTIATE_TEST_SUITE_P(
    Rules, AsmLine,
    ::testing::Values(
        LineCase{"mov eax, 1 ; comment", {"Key", "Space", "Identifier", "Identifier", "Space", "Number", "Space",
                                          "Comment"}},
        LineCase{"MOV Mov movs f2xm1 F2XM1 fld1 fld2", {"Key", "Space", "Key", "Space", "Key", "Space", "Key", "Space",
                                                        "Key", "Space", "Key", "Space", "Identifier"}},
        LineCase{"0FFh 1.5 12abH", {"Number", "Space", "Number", "Space", "Number"}},
        LineCase{"'a'", {"Symbol", "Identifier", "Symbol"}},
        LineCase{"\"str\" \"\"\"q\"", {"String", "Space", "String"}, {"\"str\"", " ", "\"\"\"q\""}},
        LineCase{"# c", {"Comment"}},
        LineCase{"a // c", {"Identifier", "Space", "Comment"}},
        LineCase{"a/b", {"Identifier", "Symbol", "Identifier"}},
        LineCase{"<> <= < >= >", {"Symbol", "Space", "Symbol", "Space", "Symbol", "Space", "Symbol", "Space", "Symbol"},
                 {"<>", " ", "<=", " ", "<", " ", ">=", " ", ">"}},
        LineCase{"[bx+si]", {"Identifier", "Identifier", "Symbol", "Identifier", "Identifier"}},
        LineCase{"!$%?@\\|~`\xff", {"Identifier", "Identifier", "Identifier", "Identifier", "Identifier", "Identifier",
                                    "Identifier", "Identifier", "Identifier", "Identifier"}}));

// Every one-byte line from 0 to 255 is scanned; the streamed c gives the failing byte value in the
// test output.
TEST(Asm, NoByteIsUnknown) {
    AsmHighlighter h;
    for (int c = 0; c < 256; ++c) {
        const std::string line(1, static_cast<char>(c));
        for (const auto& t : ScanLine(h, line)) EXPECT_NE(t.kind, "Unknown") << c;
    }
}

TEST(Asm, MnemonicHashUsesLowTenBitsOfTheUnsignedSum) {
    // h = h * 7 + v: "aaa" is (1 * 7 + 1) * 7 + 1 = 57; a long word wraps without harm
    EXPECT_EQ(AsmHighlighter::KeywordHashOf("aaa"), 57u);
    // The hash folds case, so a mnemonic typed in either case lands in the same slot.
    EXPECT_EQ(AsmHighlighter::KeywordHashOf("punpckhbw"), AsmHighlighter::KeywordHashOf("PUNPCKHBW"));
    // A 40-letter word makes the running sum grow far past ten bits; keeping only the low ten bits
    // holds the result under 1024.
    EXPECT_LT(AsmHighlighter::KeywordHashOf(std::string(40, 'z')), 1024u);
}

// ---------------------------------------------------------------- ADSP-21xx

class ADSPLine : public ::testing::TestWithParam<LineCase> {};

// A fresh ADSP-21xx highlighter for each case.
TEST_P(ADSPLine, GivesTheExpectedTokens) {
    ADSP21xxHighlighter h;
    ExpectLine(h, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ADSPLine,
    ::testing::Values(
        LineCase{"ax0 AX0 ax9 Ax1_ mr2", {"Register", "Space", "Register", "Space", "Identifier", "Space", "Identifier",
                                          "Space", "Register"}},
        LineCase{"if ne jump lbl", {"Key", "Space", "Condition", "Space", "Key", "Space", "Identifier"}},
        LineCase{"IF Forever flag_in FLAG_OUT", {"Key", "Space", "Condition", "Space", "Register", "Space",
                                                 "Register"}},
        LineCase{"h#1F", {"Number", "Number"}, {"h", "#1F"}},
        LineCase{"b#012", {"Number", "Identifier", "Number"}, {"b", "#01", "2"}},
        LineCase{"b#101;", {"Number", "Number", "Unknown"}, {"b", "#101", ";"}},
        LineCase{"h b hx #", {"Identifier", "Space", "Identifier", "Space", "Identifier", "Space", "Unknown"}},
        LineCase{"$1fz 0x1F 1..2", {"Number", "Identifier", "Space", "Number", "Space", "Number", "Unknown", "Unknown",
                                    "Number"},
                 {"$1f", "z", " ", "0x1F", " ", "1", ".", ".", "2"}},
        LineCase{"ax0 = dm(i0, m1); ! load", {"Register", "Space", "Unknown", "Space", "Register", "Unknown", "Register",
                                             "Unknown", "Space", "Register", "Unknown", "Unknown", "Space", "Comment"}},
        LineCase{"'ab' '''c'", {"String", "Space", "String"}},
        LineCase{"a/b {c} d /* e */ f", {"Identifier", "Symbol", "Identifier", "Space", "Comment", "Space", "Identifier",
                                         "Space", "Comment", "Space", "Identifier"}},
        LineCase{"> }", {"Symbol", "Space", "Symbol"}}));

TEST(ADSP, CommentsAndPrefixesCarryTheirRange) {
    ADSP21xxHighlighter h;
    using Range = ADSP21xxHighlighter::Range;
    // Clearing first makes the first scanned line start in the Normal range.
    h.ClearRangeState();
    ScanLine(h, "x { open");
    // An unclosed "{" leaves the range open after the line, so the following lines are comment
    // text until "}".
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::BraceComment);
    EXPECT_EQ(Kinds(ScanLine(h, "still")), (Strings{"Comment"}));
    EXPECT_EQ(Kinds(ScanLine(h, "end } ax0")), (Strings{"Comment", "Space", "Register"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);

    ScanLine(h, "/* open");
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::BlockComment);
    EXPECT_EQ(Texts(ScanLine(h, "\rx */ y")), (Strings{"\r", "x */", " ", "y"}));

    // the range after "h" only lasts for the "#" token
    h.StartLine("h#1", 1);
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::HexNumber);
    // NextToken scans the "#1" token, and the range is Normal again once that token has been read.
    h.NextToken();
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::Normal);
}

TEST(ADSP, UnusedAttributesAreListedAndStored) {
    ADSP21xxHighlighter h;
    Strings names;
    // AttributeAt is indexed from 0 to AttributeCount() - 1; the expected list has 11 names,
    // including "Null" and "Unknown word".
    for (int i = 0; i < h.AttributeCount(); ++i) names.push_back(h.AttributeAt(i)->Name());
    EXPECT_EQ(names, (Strings{"Comment", "Condition", "Identifier", "Null", "Number", "Register", "Reserved word",
                              "Space", "String", "Symbol", "Unknown word"}));
    // hcUserSettings is tested as a bit inside the Capabilities mask.
    EXPECT_TRUE(h.Capabilities() & hcUserSettings);
}

// Writes highlighter settings into the current user's registry so that ListUserSettings and
// ApplyUserSettings have something to read.
class ADSPUserSettings : public ::testing::Test {
protected:
    // Stores one element's colours and flags. Bold, Italic and Underline use three different
    // spellings of false, which the apply test expects all to read as off. ASSERT_TRUE inside a
    // void helper only returns from the helper; the calling test keeps running.
    static void WriteElement(const std::string& element, int foreground) {
        Registry r(RootKey::HKEY_CURRENT_USER);
        ASSERT_TRUE(r.OpenKey("\\Software\\Quenby\\DurUZE\\1.0\\Editor\\Highlight\\" + element, true));
        r.WriteInteger("Foreground Color", foreground);
        r.WriteInteger("Background Color", 15);
        r.WriteString("Bold", "False");
        r.WriteString("Italic", "0");
        r.WriteString("Underline", "false");
        r.WriteString("Default Foreground", "False");
        r.WriteString("Default Background", "true");
    }
    // Creates just the Editor key, with no per-element values under it.
    static void AddVersion() {
        Registry r(RootKey::HKEY_CURRENT_USER);
        ASSERT_TRUE(r.OpenKey("\\SOFTWARE\\Quenby\\DURUZE\\1.0\\Editor", true));
    }
    test::TempConfig config;
};

// Without the key, ListUserSettings leaves the list untouched and index 0 fails. Once the key
// exists, the list is replaced by {"Editor"} and "kept" is dropped. Index 1 and -1 fall outside
// that one-entry list and fail.
TEST_F(ADSPUserSettings, ListIsLeftAloneWithoutTheKeyAndApplyFailsOutsideIt) {
    ADSP21xxHighlighter h;
    Strings list = {"kept"};
    h.ListUserSettings(list);
    EXPECT_EQ(list, Strings{"kept"});
    EXPECT_FALSE(h.ApplyUserSettings(0));
    AddVersion();
    h.ListUserSettings(list);
    EXPECT_EQ(list, Strings{"Editor"});
    EXPECT_FALSE(h.ApplyUserSettings(1));
    EXPECT_FALSE(h.ApplyUserSettings(-1));
}

// Six elements are written first and "BinaryNumber" is left out, so the first apply fails and the
// comment and identifier attributes must keep their built-in values.
TEST_F(ADSPUserSettings, AppliesAllEightOrRestoresThem) {
    ADSP21xxHighlighter h;
    AddVersion();
    for (const char* e : {"Comment", "Identifier", "Reserved word", "Whitespace", "Symbol", "Condition"}) WriteElement(e, 9);
    // "BinaryNumber" is missing: everything imported so far is undone
    EXPECT_FALSE(h.ApplyUserSettings(0));
    EXPECT_EQ(h.CommentAttri->Foreground(), 0x808000u);
    EXPECT_EQ(h.CommentAttri->Style(), FontStyles(fsItalic));
    EXPECT_EQ(h.IdentifierAttri->Foreground(), clNone);

    WriteElement("BinaryNumber", 12);
    EXPECT_TRUE(h.ApplyUserSettings(0));
    EXPECT_EQ(h.CommentAttri->Foreground(), 0x0000FFu);
    EXPECT_EQ(h.CommentAttri->Background(), clWindow);
    // An empty FontStyles shows that none of the three flag spellings switched a style on.
    EXPECT_EQ(h.CommentAttri->Style(), FontStyles());
    EXPECT_EQ(h.NumberAttri->Foreground(), 0xFF0000u);
    EXPECT_EQ(h.RegisterAttri->Foreground(), 0x0000FFu);  // from "Symbol"
    EXPECT_EQ(h.StringAttri->Foreground(), clNone);       // not imported
}

}  // namespace
}  // namespace morvel
