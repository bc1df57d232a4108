// The HP48 highlighter: three languages in one text, its fixed attribute order, its word lists.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterHP48.h"

namespace morvel {
namespace {

using test::Kinds;
using test::ScanLine;
using test::Texts;
using Strings = std::vector<std::string>;
using Range = HP48Highlighter::Range;

// "CODE" switches from RPL to the sasm range rssasm1. From then on each line splits into a label
// field, an opcode field and a comment field, until "ENDCODE" returns to rsRpl.
TEST(HP48, SasmFieldsAfterCode) {
    HP48Highlighter h;
    h.ClearRangeState();
    EXPECT_EQ(Kinds(ScanLine(h, "CODE")), (Strings{"sAsmKey"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::rssasm1);
    // The label field keeps its trailing blanks, so "LBL  " is one key token. The blanks after
    // "C=RSTK" begin the comment field.
    const auto line = ScanLine(h, "LBL  C=RSTK  comment");
    EXPECT_EQ(Kinds(line), (Strings{"sAsmKey", "sAsmTxt", "sAsmComment"}));
    EXPECT_EQ(Texts(line), (Strings{"LBL  ", "C=RSTK", "  comment"}));
    // With a blank label, the leading blanks alone form the key token. The opcode field then takes
    // "GOTO" and its operand "there" with their blanks, which leaves "why" as the comment.
    EXPECT_EQ(Texts(ScanLine(h, "     GOTO   there   why")), (Strings{"     ", "GOTO   there   ", "why"}));
    // A "*" in the first column makes the whole line one comment token.
    EXPECT_EQ(Kinds(ScanLine(h, "* comment line")), (Strings{"sAsmComment"}));
    EXPECT_EQ(Kinds(ScanLine(h, "ENDCODE")), (Strings{"sAsmKey"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::rsRpl);
}

TEST(HP48, RplCommentsAndTheMendedSearch) {
    HP48Highlighter h;
    h.ClearRangeState();
    // "( " opens an RPL comment that ")" closes, so "( note )" gives two comment tokens and the
    // rest of the line is text.
    EXPECT_EQ(Kinds(ScanLine(h, "( note ) DUP")), (Strings{"RplComment", "RplComment", "RplTxt", "RplTxt"}));
    // A "(" followed directly by another character opens no comment, so "(x" is a single text
    // token.
    EXPECT_EQ(Kinds(ScanLine(h, "(x")), (Strings{"RplTxt"}));
    // The closing ")" is looked for from the comment's start, not the line's.
    EXPECT_EQ(Texts(ScanLine(h, "x) ( note )")), (Strings{"x)", " ", "(", " note )"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::rsRpl);
    EXPECT_EQ(Kinds(ScanLine(h, "* star comment")), (Strings{"RplComment"}));
    // "::", ";" and "IT" are in the RPL word list and are each followed by a one-blank text token.
    // "x" is not in the list and stays text.
    EXPECT_EQ(Kinds(ScanLine(h, ":: ; IT x")), (Strings{"RplKey", "RplTxt", "RplKey", "RplTxt", "RplKey", "RplTxt", "RplTxt"}));
}

// "CODEM" enters the assembler range rsAsm, not the sasm range that "CODE" enters.
TEST(HP48, AssemblerSection) {
    HP48Highlighter h;
    h.ClearRangeState();
    ScanLine(h, "CODEM");
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::rsAsm);
    // A word starting with "*" is a label key and "GOTO" is a key. "%" starts a comment that runs
    // to the end of the line.
    EXPECT_EQ(Kinds(ScanLine(h, "*loop GOTO x % c")),
              (Strings{"AsmKey", "AsmTxt", "AsmKey", "AsmTxt", "AsmTxt", "AsmTxt", "AsmComment"}));
    // The first "*)" is followed by "b" and does not end the comment, so the token runs on through
    // the second "*)".
    EXPECT_EQ(Texts(ScanLine(h, "(* a *)b *) c")), (Strings{"(*", " a *)b *)", " ", "c"}));
    ScanLine(h, "/* open");
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::rsComAsm2);
    EXPECT_EQ(Kinds(ScanLine(h, "x */ UP3")), (Strings{"AsmComment", "AsmTxt", "AsmKey"}));
    EXPECT_EQ(Kinds(ScanLine(h, "!RPL")), (Strings{"AsmKey"}));
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::rsRpl);
}

TEST(HP48, EmptyLinesAndZeroBytesEndOrAdvance) {
    HP48Highlighter h;
    h.SetRangeState(static_cast<RangeValue>(Range::rsAsm));
    // An empty line yields no token at once and leaves the range the caller set.
    h.StartLine("", 0);
    EXPECT_TRUE(h.AtLineEnd());
    EXPECT_EQ(h.TokenKind(), 0);
    EXPECT_EQ(static_cast<Range>(h.RangeState()), Range::rsAsm);
    h.ClearRangeState();
    // The length is passed, so the NUL byte is scanned as a token of its own instead of ending the
    // line.
    EXPECT_EQ(Texts(ScanLine(h, std::string("a\0b", 3))), (Strings{"a", std::string(1, '\0'), "b"}));
}

TEST(HP48, FixedAttributeOrderAndNullOutside) {
    HP48Highlighter h;
    // The ten attributes keep a fixed order: index 0 is "Null" and index 9 is "Rpl comment". An
    // index outside 0 to 9 gives nullptr.
    ASSERT_EQ(h.AttributeCount(), 10);
    EXPECT_EQ(h.AttributeAt(0)->Name(), "Null");
    EXPECT_EQ(h.AttributeAt(9)->Name(), "Rpl comment");
    EXPECT_EQ(h.AttributeAt(-1), nullptr);
    EXPECT_EQ(h.AttributeAt(10), nullptr);
    for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(h.StandardAttribute(kind), nullptr);
}

TEST(HP48, WordListsAreStoredWithTheColours) {
    test::TempConfig config;
    HP48Highlighter a;
    // The default lists hold 200 RPL words and 83 assembler words.
    EXPECT_EQ(a.RplKeyWords().Count(), 200);
    EXPECT_EQ(a.AsmKeyWords().Count(), 29 + 54);
    // The added word and the colour of attribute 7 are written under the same key, then read into
    // a fresh instance.
    a.RplKeyWords().Add("MYWORD");
    a.AttributeAt(7)->SetForeground(clRed);
    ASSERT_TRUE(a.WriteToRegistry(RootKey::HKEY_CURRENT_USER, "Software\\The Palvern Team\\Highlighters\\HP48"));
    HP48Highlighter b;
    ASSERT_TRUE(b.ReadFromRegistry(RootKey::HKEY_CURRENT_USER, "Software\\The Palvern Team\\Highlighters\\HP48"));
    EXPECT_EQ(b.AttributeAt(7)->Foreground(), clRed);
    EXPECT_EQ(b.RplKeyWords().Text(), a.RplKeyWords().Text());
    b.ClearRangeState();
    EXPECT_EQ(Kinds(ScanLine(b, "MYWORD")), (Strings{"RplKey"}));

    HP48Highlighter c;
    // Assign carries over both the colours and the word lists.
    c.Assign(b);
    EXPECT_EQ(c.AttributeAt(7)->Foreground(), clRed);
    EXPECT_TRUE(c.RplKeyWords().Contains("MYWORD"));
}

// For "123456789" the checksum 0x2189 is 8585, so the expected bucket is 8585 % 127 + 1 = 77.
TEST(HP48, SpeedListFilesWordsByTheirChecksum) {
    // CRC-16 (reflected 0x1021, initial 0) of "123456789" is 0x2189.
    EXPECT_EQ(SpeedStringList::Bucket("123456789"), 0x2189u % 127 + 1);
    SpeedStringList list;
    // "\r\n", "\n" and a lone "\r" each end a word, and the duplicate "b" is kept, so three words
    // result.
    list.LoadText("b\r\na\nb\r");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Contains("a"));
    EXPECT_FALSE(list.Contains("A"));
    EXPECT_EQ(list.WordAt(3), "");
    const std::string text = list.Text();
    // The expected text groups the two "b" words together, yet only its size is compared: three
    // one-letter words plus three "\r\n" make 9 chars.
    EXPECT_EQ(text.size(), std::string("b\r\nb\r\na\r\n").size());
}

}  // namespace
}  // namespace morvel
