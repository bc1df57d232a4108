// Token rules of the FoxPro, Cache object script and CA-Clipper highlighters.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterCAC.h"
#include "highlight/HighlighterCache.h"
#include "highlight/HighlighterFoxpro.h"

namespace morvel {
namespace {

using test::Kinds;
using test::LineCase;
using test::ScanLine;
using test::Texts;
using test::Strings;

// Each case goes through test::ExpectLine on the same highlighter. The cases pin down these rules:
// "DELE" and "DELETE" are keywords but "DELET" is not; a dotted word such as ".x" splits into a
// one-byte Symbol and an Identifier; "*" is a comment only at the start of the line; "&&" comments
// out the rest of the line; a "{^...}" date is one String.
TEST(Foxpro, LineRules) {
    FoxproHighlighter h;
    const LineCase cases[] = {
        {"IF .T. .AND. x", {"Key", "Space", "Symbol", "Space", "Symbol", "Space", "Identifier"},
         {"IF", " ", ".T.", " ", ".AND.", " ", "x"}},
        {".and. .or. .not. .f. .x", {"Symbol", "Space", "Symbol", "Space", "Symbol", "Space", "Symbol", "Space",
                                     "Symbol", "Identifier"}},
        {"DELE DELETE DELET", {"Key", "Space", "Key", "Space", "Identifier"}},
        {"* whole line", {"Comment"}},
        {"a * b && note", {"Identifier", "Space", "Symbol", "Space", "Identifier", "Space", "Comment"}},
        {"{^2003-01-01}", {"String"}},
        {"@ 1,2 SAY \"\"\"x\" 'y'", {"Key", "Space", "Number", "Symbol", "Number", "Space", "Key", "Space", "String",
                                     "Space", "String"},
         {"@", " ", "1", ",", "2", " ", "SAY", " ", "\"\"\"x\"", " ", "'y'"}},
        {"x<<=1>=2==3", {"Identifier", "Symbol", "Number", "Symbol", "Number", "Symbol", "Number"},
         {"x", "<<=", "1", ">=", "2", "==", "3"}},
        {"1.5E3 1..2 #$\\`}", {"Number", "Space", "Number", "Symbol", "Symbol", "Number", "Space", "Unknown",
                               "Unknown", "Unknown", "Unknown", "Unknown"}},
    };
    // Because the cases are scanned one after another, each one also checks that no state from the
    // previous line changes the next line's tokens.
    for (const LineCase& c : cases) test::ExpectLine(h, c);
    // In the line cases above "#" is scanned as Unknown, so this check shows that the kind and the
    // attribute are chosen separately.
    h.StartLine("#", 1);
    EXPECT_EQ(h.TokenAttribute(), h.IdentifierAttri);  // unknown bytes look like identifiers
}

// These cases show that column 0 decides the first word: with no leading space it is a Label, and
// digits count too ("123"). With a leading space it is a command. The command word must end at a
// word boundary, since "setx" is an Identifier. "$", "$$" and "$$$" give Function, UserFunction
// and Macro, and a second command can follow after two spaces.
TEST(Cache, CommandsAndArguments) {
    CacheHighlighter h;
    const LineCase cases[] = {
        {"label set x=1", {"Label", "Space", "Key", "Space", "Identifier", "Symbol", "Number"}},
        {"label quit  set x=1", {"Label", "Space", "Key", "Space", "Key", "Space", "Identifier", "Symbol", "Number"}},
        {" s y=$piece(a,1)+$$name+$$$NAME", {"Space", "Key", "Space", "Identifier", "Symbol", "Function", "Symbol",
                                             "Identifier", "Symbol", "Number", "Symbol", "Symbol", "UserFunction",
                                             "Symbol", "Macro"}},
        {" d ##class(A).B() @ind", {"Space", "Key", "Space", "Class", "Symbol", "Identifier", "Symbol", "Symbol",
                                    "Identifier", "Symbol", "Symbol", "Space", "Indirect"},
         {" ", "d", " ", "##class", "(", "A", ")", ".", "B", "(", ")", " ", "@ind"}},
        {"   #define X 1", {"Space", "Preprocessor", "Space", "Key", "Space", "Number"}},
        {" w x #y", {"Space", "Key", "Space", "Identifier", "Space", "Symbol", "Identifier"}},
        {" ;; text", {"Space", "EmbeddedText"}},
        {" ; note", {"Space", "Comment"}},
        {"123 q", {"Label", "Space", "Key"}},
        {" q:x", {"Space", "Key", "Symbol", "Key"}},  // the flag stays set: "x" is a command
        {" setx", {"Space", "Identifier"}},
        {" ^$job", {"Space", "Key"}},
    };
    for (const LineCase& c : cases) test::ExpectLine(h, c);
}

// A nested "(a)" does not end the embedded part, so the whole "(select (a) from t)" comes out as
// one token.
TEST(Cache, EmbeddedSqlCountsBracketsAcrossLines) {
    CacheHighlighter h;
    // The range is cleared so that the first scan starts from a known state.
    h.ClearRangeState();
    EXPECT_EQ(Texts(ScanLine(h, " &sql(select (a) from t) q")),
              (Strings{" ", "&sql", "(select (a) from t)", " ", "q"}));
    // This second scan starts from the range the first one left, and the third token is still
    // Embedded.
    EXPECT_EQ(Kinds(ScanLine(h, " &sql(select (a) from t) q"))[2], "Embedded");
    // Only the low four bits hold the Range value. The bits above carry other state, such as the
    // bracket depth checked below.
    EXPECT_EQ(static_cast<CacheHighlighter::Range>(RangeBase(h.RangeState()) & 0xF),
              CacheHighlighter::Range::AfterCommand);

    h.ClearRangeState();
    // "&html<" opens an embedded HTML part, and "<tr>" adds one bracket level, so the line ends
    // with the part still open.
    ScanLine(h, " &html<table <tr>");
    const RangeValue open = h.RangeState();
    EXPECT_EQ(static_cast<CacheHighlighter::Range>(RangeBase(open) & 0xF), CacheHighlighter::Range::EmbeddedHTML);
    // The bracket depth travels in the range: the same line gives the same tokens from it.
    const auto next = ScanLine(h, "</tr>> x");
    // Restoring the saved range and rescanning must give exactly the same tokens, so the scan
    // depends only on the range value.
    h.SetRangeState(open);
    EXPECT_EQ(ScanLine(h, "</tr>> x"), next);
    // "</tr>>" closes the nested "<tr>" and then the outer "<", so the embedded part ends and " x"
    // is scanned as ordinary tokens.
    EXPECT_EQ(Texts(next), (Strings{"</tr>>", " ", "x"}));
}

// Keywords match in any case. "*" is a comment at the start of a line but an operator between
// operands, and ":=" gives two Symbols. A directive token keeps its trailing space, and "_x"
// splits into Unknown and Identifier.
TEST(CAClipper, LineRulesAndBlockComment) {
    CACHighlighter h;
    const LineCase cases[] = {
        {"RETURN return", {"Key", "Space", "Key"}},
        {"* note", {"Comment"}},
        {"x := a * b", {"Identifier", "Space", "Symbol", "Symbol", "Space", "Identifier", "Space", "Symbol", "Space",
                        "Identifier"}},
        {"#include \"std.ch\"", {"Directive", "String"}, {"#include ", "\"std.ch\""}},
        {"#define A // c", {"Directive", "Comment"}},
        {"_x", {"Unknown", "Identifier"}},
        {"\"''a\" 'b'", {"String", "Space", "String"}, {"\"''a\"", " ", "'b'"}},
        {"1.5e3 1..2", {"Number", "Space", "Number", "Symbol", "Symbol", "Number"}},
    };
    for (const LineCase& c : cases) test::ExpectLine(h, c);
    // After ordinary lines the range is 2. The block comment below sets it to 1 and returns it to
    // 2 once the comment closes.
    EXPECT_EQ(h.RangeState(), 2u);  // Normal
    h.ClearRangeState();
    ScanLine(h, "a /* open");
    EXPECT_EQ(h.RangeState(), 1u);
    EXPECT_EQ(Texts(ScanLine(h, "still */ b")), (Strings{"still */", " ", "b"}));
    EXPECT_EQ(h.RangeState(), 2u);
    // A lone "+" is drawn with the operator attribute, unlike the Unknown bytes of the other two
    // highlighters.
    h.StartLine("+", 1);
    EXPECT_EQ(h.TokenAttribute(), h.OperatorAttri);
}

}  // namespace
}  // namespace morvel
