// Token rules of the web script highlighters: CSS, JavaScript and PHP.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestSupport.h"
#include "highlight/HighlighterCss.h"
#include "highlight/HighlighterJScript.h"
#include "highlight/HighlighterPHP.h"

namespace morvel {
namespace {

using test::Kinds;
using test::ScanLine;
using test::Texts;
using Strings = std::vector<std::string>;

// Selects which highlighter Make builds for a case.
enum class Lang { Css, JScript, PHP };

// Every case goes through the common Scanner interface. The nullptr after the switch is reached
// only for a value outside the three enumerators.
std::unique_ptr<Scanner> Make(Lang lang) {
    switch (lang) {
        case Lang::Css: return std::make_unique<CssHighlighter>();
        case Lang::JScript: return std::make_unique<JScriptHighlighter>();
        case Lang::PHP: return std::make_unique<PHPHighlighter>();
    }
    return nullptr;
}

// Like LineCase, with the language added, so one parameterised suite can cover all three
// highlighters.
struct WebCase {
    Lang lang;
    const char* line;
    Strings kinds;
    Strings texts = {};  // empty: not checked
};

class WebLine : public ::testing::TestWithParam<WebCase> {};

// A new highlighter per case with a cleared range, so no state leaks from an earlier line.
TEST_P(WebLine, GivesTheExpectedTokens) {
    auto h = Make(GetParam().lang);
    h->ClearRangeState();
    const auto tokens = ScanLine(*h, GetParam().line);
    EXPECT_EQ(Kinds(tokens), GetParam().kinds) << GetParam().line;
    if (!GetParam().texts.empty()) {
        EXPECT_EQ(Texts(tokens), GetParam().texts) << GetParam().line;
    }
}

// CSS keywords match in any case, and the hyphen in font-family is a separate Unknown token
// between two keys. A unit after a number is a Key ("1.5" then "pt"), and "$ab" and "#FF0000" are
// numbers. A backslash does not keep a single-quoted string open, double quotes do not open
// strings, and the braces come out as String tokens ("{12", "}").
INSTANTIATE_TEST_SUITE_P(
    Css, WebLine,
    ::testing::Values(
        WebCase{Lang::Css, "color: #FF0000;", {"Key", "Unknown", "Space", "Number", "Unknown"},
                {"color", ":", " ", "#FF0000", ";"}},
        WebCase{Lang::Css, "COLOR font-family colour", {"Key", "Space", "Key", "Unknown", "Key", "Space", "Identifier"}},
        WebCase{Lang::Css, "1.5pt 2..3 $ab 1e5", {"Number", "Key", "Space", "Number", "Unknown", "Unknown", "Number",
                                                  "Space", "Number", "Space", "Number"},
                {"1.5", "pt", " ", "2", ".", ".", "3", " ", "$ab", " ", "1e5"}},
        WebCase{Lang::Css, "'a\\'b'", {"String", "Identifier", "String"}, {"'a\\'", "b", "'"}},
        WebCase{Lang::Css, "'''x' '' \"q\"", {"String", "Space", "String", "Space", "Unknown", "Identifier", "Unknown"},
                {"'''x'", " ", "''", " ", "\"", "q", "\""}},
        WebCase{Lang::Css, "p{12 }(a/b)", {"Identifier", "String", "Space", "String", "Symbol", "Identifier", "Symbol",
                                           "Identifier", "Symbol"},
                {"p", "{12", " ", "}", "(", "a", "/", "b", ")"}}));

INSTANTIATE_TEST_SUITE_P(
    JScript, WebLine,
    ::testing::Values(
        WebCase{Lang::JScript, "Document document DOCUMENT documents", {"Key", "Space", "Key", "Space", "Key", "Space",
                                                                         "Identifier"}},
        WebCase{Lang::JScript, "a * b %= c", {"Identifier", "Space", "Space", "Space", "Identifier", "Space", "Space",
                                              "Space", "Identifier"},
                {"a", " ", "*", " ", "b", " ", "%=", " ", "c"}},
        WebCase{Lang::JScript, "\"a\\\"b", {"String", "Identifier"}, {"\"a\\\"", "b"}},
        WebCase{Lang::JScript, "\"\"\"x\" 'y' 'open", {"String", "Space", "String", "Space", "String"},
                {"\"\"\"x\"", " ", "'y'", " ", "'open"}},
        WebCase{Lang::JScript, "x->y ... a&&b|=c ++d", {"Identifier", "Symbol", "Identifier", "Space", "Symbol",
                                                        "Space", "Identifier", "Symbol", "Identifier", "Symbol",
                                                        "Identifier", "Space", "Symbol", "Identifier"},
                {"x", "->", "y", " ", "...", " ", "a", "&&", "b", "|=", "c", " ", "++", "d"}},
        WebCase{Lang::JScript, "#12 $1F ?@ x//c", {"String", "Space", "Number", "Space", "Unknown", "Unknown", "Space",
                                                   "Identifier", "Comment"}},
        WebCase{Lang::JScript, "a/=b/c", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier"}},
        WebCase{Lang::JScript, "/*/ x */ y", {"Comment", "Space", "Identifier"}, {"/*/ x */", " ", "y"}}));

// "$name" is a Variable and "@" an InvalidSymbol. Unlike CSS and JScript, a backslash escapes the
// quote here, so "a\"b" is one string and 'c\' stays open. Operators take the longest match ("<<="
// before "<<"), "#" starts a comment, and a backslash, a backtick and byte 0xE9 are each Unknown.
INSTANTIATE_TEST_SUITE_P(
    PHP, WebLine,
    ::testing::Values(
        WebCase{Lang::PHP, "$name @f(0x1F, 1..5)", {"Variable", "Space", "InvalidSymbol", "Identifier", "Symbol",
                                                    "Number", "Symbol", "Space", "Number", "Symbol", "Symbol",
                                                    "Number", "Symbol"},
                {"$name", " ", "@", "f", "(", "0x1F", ",", " ", "1", ".", ".", "5", ")"}},
        WebCase{Lang::PHP, "__FILE__ Echo ECHO echos", {"Key", "Space", "Key", "Space", "Key", "Space", "Identifier"}},
        WebCase{Lang::PHP, "\"a\\\"b\" 'c\\'", {"String", "Space", "String"},
                {"\"a\\\"b\"", " ", "'c\\'"}},
        WebCase{Lang::PHP, "a<<=b<=c<<d=>e>>f->g!=h", {"Identifier", "Symbol", "Identifier", "Symbol", "Identifier",
                                                       "Symbol", "Identifier", "Symbol", "Identifier", "Symbol",
                                                       "Identifier", "Symbol", "Identifier", "Symbol", "Identifier"},
                {"a", "<<=", "b", "<=", "c", "<<", "d", "=>", "e", ">>", "f", "->", "g", "!=", "h"}},
        WebCase{Lang::PHP, "x # note", {"Identifier", "Space", "Comment"}},
        WebCase{Lang::PHP, "\\`\xe9", {"Unknown", "Unknown", "Unknown"}}));

// Lines scanned in turn in one instance.
Strings KindsOfLines(Scanner& h, const Strings& lines) {
    // The range is cleared once, then carried from line to line as an editor would; "|" marks each
    // line end.
    Strings all;
    h.ClearRangeState();
    for (const std::string& line : lines) {
        for (const auto& k : Kinds(ScanLine(h, line))) all.push_back(k);
        all.push_back("|");
    }
    return all;
}

TEST(WebScript, BlockCommentsSpanLines) {
    for (Lang lang : {Lang::Css, Lang::JScript, Lang::PHP}) {
        auto h = Make(lang);
        EXPECT_EQ(KindsOfLines(*h, {"a /*", "", "  */ b"}),
                  (Strings{"Identifier", "Space", "Comment", "|", "|", "Comment", "Space", "Identifier", "|"}))
            << h->LanguageName();
    }
}

// A block comment whose continuation began on a CR or LF inside a line never moved on.
TEST(WebScript, BlockCommentContinuationsMoveOnOverLineBreakBytes) {
    for (Lang lang : {Lang::Css, Lang::JScript, Lang::PHP}) {
        auto h = Make(lang);
        h->ClearRangeState();
        const auto tokens = ScanLine(*h, "/* a\r\nb\rc\n*/ d");
        EXPECT_EQ(Texts(tokens), (Strings{"/* a", "\r\n", "b", "\r", "c", "\n", "*/", " ", "d"})) << h->LanguageName();
        EXPECT_EQ(h->RangeState(), 0u) << h->LanguageName();
    }
}

// Both the double-quoted string (with its escaped quote) and the single-quoted one stay open
// across the line break. Range 99 is not a state PHP uses, yet "x" still scans as an Identifier
// and the range resets to 0.
TEST(WebScript, PhpStringsSpanLinesAndKeepTheirEscapes) {
    PHPHighlighter h;
    EXPECT_EQ(KindsOfLines(h, {"$a = \"open \\\" still", "more\" . 'x", "y' + 1"}),
              (Strings{"Variable", "Space", "Symbol", "Space", "String", "|", "String", "Space", "Symbol", "Space",
                       "String", "|", "String", "Space", "Symbol", "Space", "Number", "|"}));
    h.SetRangeState(99);
    EXPECT_EQ(Kinds(ScanLine(h, "x")), Strings{"Identifier"});
    EXPECT_EQ(h.RangeState(), 0u);
}

// Unknown bytes take a different attribute per language: CSS and PHP use IdentifierAttri, JScript
// uses StringAttri.
TEST(WebScript, UnknownBytesUseTheLanguagesAttribute) {
    CssHighlighter css;
    css.StartLine(":", 0);
    EXPECT_EQ(css.TokenAttribute(), css.IdentifierAttri);
    JScriptHighlighter js;
    js.StartLine("?", 0);
    EXPECT_EQ(js.TokenAttribute(), js.StringAttri);
    PHPHighlighter php;
    php.StartLine("`", 0);
    EXPECT_EQ(php.TokenAttribute(), php.IdentifierAttri);
}

}  // namespace
}  // namespace morvel
