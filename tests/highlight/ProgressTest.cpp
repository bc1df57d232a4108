// Token rules of the Progress highlighter.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterProgress.h"

namespace morvel {
namespace {

using test::Kinds;
using test::LineCase;
using test::ScanLine;
using test::Texts;
using test::Strings;
using Kind = ProgressHighlighter::Kind;
using Range = ProgressHighlighter::Range;

// Builds a range value the way the tests expect the highlighter to store it: the range in the low
// part and the nesting depth in multiples of 65536 above it. For example, Packed(Range::Comment,
// 1) is 65536 plus the value of Comment. The default depth of 0 gives the bare range value, which
// is what a closed line compares against.
RangeValue Packed(Range range, unsigned depth = 0) { return depth * 65536u + static_cast<unsigned>(range); }

TEST(Progress, LineRules) {
    const LineCase cases[] = {
        {"DEFINE VARIABLE myvar AS INTEGER.",
         {"Key", "Space", "NonReservedKey", "Space", "Identifier", "Space", "Key", "Space", "DataType", "Symbol"}},
        {"can-find(first customer) on-frame window-close",
         {"Key", "Symbol", "Key", "Space", "Identifier", "Symbol", "Space", "NonReservedKey", "Space", "Event"}},
        {"foo = 12 + y2.", {"Identifier", "Space", "Symbol", "Space", "Number", "Space", "Symbol", "Space", "Identifier",
                          "Symbol"}},
        {"\"a'b\" 'c\"d' \"open", {"String", "Space", "String", "Space", "String"}, {"\"a'b\"", " ", "'c\"d'", " ", "\"open"}},
        {"{include.i} {&x} {&a{&b}c}", {"Include", "Space", "Preprocessor", "Space", "Preprocessor"},
         {"{include.i}", " ", "{&x}", " ", "{&a{&b}c}"}},
        {"{ foo {1", {"Unknown", "Space", "Identifier", "Space", "Unknown", "Number"}},
        {"foo/bar /* c /* d */ e */ baz", {"Identifier", "Symbol", "Identifier", "Space", "Comment", "Space", "Identifier"}},
        {"foo\rbar\nbaz", {"Identifier", "Unknown", "Identifier", "Unknown", "Identifier"}},
        {"&IF DEFINED(x) &THEN", {"Preprocessor"}},
        {"$%!,;|", {"Unknown", "Unknown", "Unknown", "Unknown", "Unknown", "Unknown"}},
        {"-foo", {"Symbol", "Identifier"}},
    };
    for (const LineCase& c : cases) {
        // A fresh highlighter for each case, so a range left open by one case cannot change how
        // the next case is scanned.
        ProgressHighlighter h;

        test::ExpectLine(h, c);
        // Every case, including the unclosed "\"open" string and "{ foo {1", must leave the range
        // Normal. So neither a string nor a stray brace carries on to the next line.
        EXPECT_EQ(h.RangeState(), Packed(Range::Normal)) << c.line;
    }
}

TEST(Progress, KeywordListFillsWithoutDuplicatesAndIgnoresCase) {
    // WordKind is called on the class, with no instance or dialect. The mixed-case inputs check
    // that the lookup ignores case.
    EXPECT_EQ(ProgressHighlighter::WordKind("FOR"), Kind::Key);
    EXPECT_EQ(ProgressHighlighter::WordKind("_view-ref"), Kind::Key);
    EXPECT_EQ(ProgressHighlighter::WordKind("Y-Of"), Kind::NonReservedKey);
    EXPECT_EQ(ProgressHighlighter::WordKind("u10"), Kind::Event);
    EXPECT_EQ(ProgressHighlighter::WordKind("u1"), Kind::Event);
    EXPECT_EQ(ProgressHighlighter::WordKind("u11"), Kind::Identifier);  // digits are not equated
    EXPECT_EQ(ProgressHighlighter::WordKind("widget-handle"), Kind::DataType);
    // "can-find" is a Key in the first line rule, but with an underscore it is only an Identifier:
    // hyphen and underscore are not treated as the same.
    EXPECT_EQ(ProgressHighlighter::WordKind("can_find"), Kind::Identifier);
}

TEST(Progress, NestedCommentSpansLinesWithItsDepth) {
    ProgressHighlighter h;
    // Start from range 0 so that the depth counted below comes only from this line's openers.
    h.ClearRangeState();
    EXPECT_EQ(Kinds(ScanLine(h, "foo /* outer /* inner")), (Strings{"Identifier", "Space", "Comment"}));
    // Two openers and no closer: the literal is depth 2 times 65536 plus base 4. Writing it as a
    // literal rather than through Packed pins the packing layout itself.
    EXPECT_EQ(h.RangeState(), 2u * 65536u + 4u);
    // An empty line gives no tokens and leaves the depth and range exactly as they were.
    EXPECT_EQ(Kinds(ScanLine(h, "")), Strings{});
    EXPECT_EQ(h.RangeState(), 2u * 65536u + 4u);
    // One closer brings the depth from 2 down to 1, so the whole line, text after the closer
    // included, is still one comment token.
    EXPECT_EQ(Texts(ScanLine(h, "still */ more")), Strings{"still */ more"});
    EXPECT_EQ(h.RangeState(), Packed(Range::Comment, 1));
    // The second closer reaches depth 0. The comment token ends right after it and the rest is
    // scanned as normal code.
    EXPECT_EQ(Texts(ScanLine(h, "end */ y")), (Strings{"end */", " ", "y"}));
    EXPECT_EQ(h.RangeState(), Packed(Range::Normal));
}

TEST(Progress, ContinuedConstructsMoveOnOverLineBreakBytes) {
    // Standing on a CR or LF inside a line, a continued include, preprocessor block or comment
    // gives that byte as one token and goes on after it, keeping its range.
    const struct {
        Range range;
        const char* kind;
    } cases[] = {{Range::Include, "Include"}, {Range::PreprocessorBlock, "Preprocessor"}, {Range::Comment, "Comment"}};
    for (const auto& c : cases) {
        ProgressHighlighter h;
        // Depth 1, so a single matching closer ends the construct.
        h.SetRangeState(Packed(c.range, 1));
        const auto tokens = ScanLine(h, "\r\n{a\rb}}*/ z");
        // ASSERT stops the case here, so the index reads below never run on a short token list.
        ASSERT_GE(tokens.size(), 4u) << c.kind;
        EXPECT_EQ(Texts(tokens)[0], "\r");
        EXPECT_EQ(Texts(tokens)[1], "\n");
        EXPECT_EQ(tokens[0].kind, "Unknown");
        EXPECT_EQ(tokens[2].kind, c.kind);
        // The CR token's range afterwards is still the continued range with depth 1: the break
        // byte does not end or change the construct.
        EXPECT_EQ(tokens[0].rangeAfter, Packed(c.range, 1));
        EXPECT_EQ(h.RangeState(), Packed(Range::Normal)) << c.kind;
    }
    // A 0 byte inside the line likewise.
    ProgressHighlighter h;
    h.SetRangeState(Packed(Range::Include, 3));
    // Built with an explicit length of 2 because a plain "\0a" literal would be cut off at the
    // zero byte.
    EXPECT_EQ(Kinds(ScanLine(h, std::string("\0a", 2))), (Strings{"Unknown", "Include"}));
    // Neither the zero byte nor "a" closes anything, so depth 3 stays as it was.
    EXPECT_EQ(h.RangeState(), Packed(Range::Include, 3));
}

TEST(Progress, IncludeAndPreprocessorBlockKeepTheirDepth) {
    ProgressHighlighter h;
    h.ClearRangeState();
    // "{inc.i" opens an include at depth 1, and the inner "{&y" opens a second brace at depth 2.
    // The whole line is one Include token.
    EXPECT_EQ(Kinds(ScanLine(h, "{inc.i &x={&y")), Strings{"Include"});
    EXPECT_EQ(h.RangeState(), Packed(Range::Include, 2));
    // The two closing braces bring the depth from 2 to 0, and the text after them is normal again.
    EXPECT_EQ(Texts(ScanLine(h, "}} x")), (Strings{"}}", " ", "x"}));
    EXPECT_EQ(h.RangeState(), Packed(Range::Normal));
    // "{&" opens a preprocessor block rather than an include, at depth 1.
    EXPECT_EQ(Kinds(ScanLine(h, "{&a")), Strings{"Preprocessor"});
    EXPECT_EQ(h.RangeState(), Packed(Range::PreprocessorBlock, 1));
}

TEST(Progress, PreprocessorLineContinuesAfterTilde) {
    ProgressHighlighter h;
    h.ClearRangeState();
    // A trailing tilde keeps the directive open, so the range is PreprocessorLine with no depth.
    EXPECT_EQ(Kinds(ScanLine(h, "&GLOBAL-DEFINE x ~")), Strings{"Preprocessor"});
    EXPECT_EQ(h.RangeState(), Packed(Range::PreprocessorLine));
    EXPECT_EQ(Kinds(ScanLine(h, "  for each ~")), Strings{"Preprocessor"});
    EXPECT_EQ(h.RangeState(), Packed(Range::PreprocessorLine));
    // A line without a trailing tilde is still preprocessor text, but it ends the continuation.
    EXPECT_EQ(Kinds(ScanLine(h, "  end")), Strings{"Preprocessor"});
    EXPECT_EQ(h.RangeState(), Packed(Range::Normal));
    // Once the continuation has ended, the same word scans as an ordinary keyword.
    EXPECT_EQ(Kinds(ScanLine(h, "end")), Strings{"Key"});

    // An empty line ends it.
    EXPECT_EQ(Kinds(ScanLine(h, "&a ~")), Strings{"Preprocessor"});
    // An empty line gives no tokens and still closes the continuation, unlike the nested comment
    // above, whose range survives an empty line.
    EXPECT_EQ(Kinds(ScanLine(h, "")), Strings{});
    EXPECT_EQ(h.RangeState(), Packed(Range::Normal));
}

TEST(Progress, RangeStateRoundTripsAndCapsTheDepth) {
    ProgressHighlighter h;
    h.SetRangeState(Packed(Range::Comment, 5));
    EXPECT_EQ(h.RangeState(), Packed(Range::Comment, 5));
    // PreprocessorLine carries no depth, so the depth given to SetRangeState is dropped when the
    // value is read back.
    h.SetRangeState(Packed(Range::PreprocessorLine, 5));  // no depth for this range
    EXPECT_EQ(h.RangeState(), Packed(Range::PreprocessorLine));
    h.ClearRangeState();
    EXPECT_EQ(h.RangeState(), 0u);

    // A very deep nesting saturates rather than spilling into other bits.
    h.ClearRangeState();
    // 40000 openers on one line. The expected depth is maxRangeDepth with the base still Comment,
    // so the count stops at the cap instead of carrying into the range bits.
    std::string deep;
    for (int i = 0; i < 40000; ++i) deep += "/*";
    ScanLine(h, deep);
    EXPECT_EQ(RangeBase(h.RangeState()), static_cast<unsigned>(Range::Comment));
    EXPECT_EQ(RangeDepth(h.RangeState()), maxRangeDepth);

    // Progress returns no standard attribute for the comment and whitespace keys.
    EXPECT_EQ(h.StandardAttribute(AttrComment), nullptr);
    EXPECT_EQ(h.StandardAttribute(AttrWhitespace), nullptr);
    h.ClearRangeState();
    // "$" scans as an Unknown token, which takes the symbol attribute rather than an attribute of
    // its own.
    h.StartLine("$", 0);
    EXPECT_EQ(h.TokenAttribute(), h.SymbolAttri);
    EXPECT_EQ(h.LanguageName(), "Progress");
}

}  // namespace
}  // namespace morvel
