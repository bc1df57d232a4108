// Token rules of the Fortran highlighter.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterFortran.h"

namespace morvel {
namespace {

using test::Kinds;
using test::LineCase;
using test::ScanLine;
using test::Texts;
using test::Strings;

// Each parameter is a test::LineCase: the line to scan, the expected token kinds and, in some
// cases, the expected token texts.
class FortranLine : public ::testing::TestWithParam<LineCase> {};

// A new highlighter for each case keeps range state from one line out of the next;
// test::ExpectLine scans the line and checks the kinds, and the texts when they are given.
TEST_P(FortranLine, GivesTheExpectedTokens) {
    FortranHighlighter h;
    test::ExpectLine(h, GetParam());
}

// In these cases a dotted operator such as .and. or .gt. is one symbol whatever its case, but an
// unknown word (.XOR.) or an unclosed one (.EQ) leaves the dot as a lone symbol. An upper-case C
// in the first column makes the whole line a comment, even CALL, while a lower-case c or an
// indented C is an identifier. 0x1F is one number but 0x1A stops before the A, and a colon is
// Unknown.
INSTANTIATE_TEST_SUITE_P(
    Rules, FortranLine,
    ::testing::Values(
        LineCase{".gt. .GT. .eq. .TRUE. .False. .ne.", {"Symbol", "Space", "Symbol", "Space", "Symbol", "Space",
                                                        "Symbol", "Space", "Symbol", "Space", "Symbol"}},
        LineCase{"x.and.y", {"Identifier", "Symbol", "Identifier"}, {"x", ".and.", "y"}},
        LineCase{".XOR.", {"Symbol", "Identifier", "Symbol"}, {".", "XOR", "."}},
        LineCase{".EQ", {"Symbol", "Identifier"}, {".", "EQ"}},
        LineCase{"C comment line", {"Comment"}},
        LineCase{"c = 1", {"Identifier", "Space", "Symbol", "Space", "Number"}},
        LineCase{" C = 1", {"Space", "Identifier", "Space", "Symbol", "Space", "Number"}},
        LineCase{"CALL x", {"Comment"}},
        LineCase{"x = 1 ! note", {"Identifier", "Space", "Symbol", "Space", "Number", "Space", "Comment"}},
        LineCase{"1.5e3 1..2", {"Number", "Space", "Number", "Symbol", "Symbol", "Number"},
                 {"1.5e3", " ", "1", ".", ".", "2"}},
        LineCase{"2f 0x1F 0x1A", {"Number", "Space", "Number", "Space", "Number", "Identifier"},
                 {"2f", " ", "0x1F", " ", "0x1", "A"}},
        LineCase{"INTEGER integer Integer subroutine structure stucture", {"Key", "Space", "Key", "Space", "Key",
                                                                        "Space", "Key", "Space", "Key", "Space", "Key"}},
        // digits weigh nothing in the hash but count in the length: end2 is no keyword
        LineCase{"integers end2 enddo", {"Identifier", "Space", "Identifier", "Space", "Key"}},
        LineCase{"a:b", {"Identifier", "Unknown", "Identifier"}},
        LineCase{"a<<=b<<c<=d<e", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol", "Identifier",
                                   "Symbol", "Identifier"},
                 {"a", "<<=", "b", "<<", "c", "<=", "d", "<", "e"}},
        LineCase{"a>>=b>>c>=d>e==f=g", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol",
                                        "Identifier", "Symbol", "Identifier", "Symbol", "Identifier", "Symbol",
                                        "Identifier"},
                 {"a", ">>=", "b", ">>", "c", ">=", "d", ">", "e", "==", "f", "=", "g"}},
        LineCase{"'it' \"\"\"x\" \"a\"\"b\"", {"String", "Space", "String", "Space", "String", "String"},
                 {"'it'", " ", "\"\"\"x\"", " ", "\"a\"", "\"b\""}},
        // an open string takes a CR or LF it stops at, but not the end of the line
        LineCase{"'open\rx", {"String", "Identifier"}, {"'open\r", "x"}},
        LineCase{"\"open", {"String"}},
        LineCase{"(a,b)%c;d*e+f-g/h", {"Symbol", "Identifier", "Symbol", "Identifier", "Symbol", "Symbol", "Identifier",
                                       "Symbol", "Identifier", "Symbol", "Identifier", "Symbol", "Identifier",
                                       "Symbol", "Identifier", "Symbol", "Identifier"}}));

// The Fortran highlighter has seven attributes, and an Unknown token has none of its own: scanning
// ':' from the start of a line reports IdentifierAttri. The keyword and whitespace ids map to
// KeyAttri and SpaceAttri, and the file filter names only *.for.
TEST(Fortran, AttributesAndStandardAttributes) {
    FortranHighlighter h;
    EXPECT_EQ(h.AttributeCount(), 7);
    EXPECT_EQ(h.KeyAttri->Name(), "Reserved word");
    EXPECT_EQ(h.StandardAttribute(AttrKeyword), h.KeyAttri);
    EXPECT_EQ(h.StandardAttribute(AttrWhitespace), h.SpaceAttri);
    h.StartLine(":", 0);
    EXPECT_EQ(h.TokenAttribute(), h.IdentifierAttri);  // Unknown is drawn like an identifier
    EXPECT_EQ(h.DefaultFilter(), "Fortran Files (*.for)|*.for");
}

}  // namespace
}  // namespace morvel
