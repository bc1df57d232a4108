// Token rules of the HTML highlighter.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "highlight/HighlighterHTML.h"

namespace morvel {
namespace {

using test::Kinds;
using test::ScanLine;
using test::Texts;
using test::Strings;
using Range = HTMLHighlighter::Range;

using HtmlCase = test::LineCase;

// Each parameter gives a line, the kind names it must scan to and, in some cases, the token texts.
class HtmlLine : public ::testing::TestWithParam<HtmlCase> {};

// A fresh highlighter per case means no range carries over from an earlier case.
TEST_P(HtmlLine, GivesTheExpectedTokens) {
    HTMLHighlighter h;
    test::ExpectLine(h, GetParam());
}

// Tag names match in any case. "H7" and "Zq" are undefined keys, and a name longer than any known
// one is an identifier. After "=" a value is Value, quoted or not, while a quoted word without "="
// is String. In text, "&x;" and "&amp" stay Text, but "&divide" counts as an entity. A tab, not a
// blank, makes a Space token. "<!-->" closes at its own ">".
INSTANTIATE_TEST_SUITE_P(
    Rules, HtmlLine,
    ::testing::Values(
        HtmlCase{"<B>Hi</B>", {"Symbol", "Key", "Symbol", "Text", "Symbol", "Key", "Symbol"},
                 {"<", "B", ">", "Hi", "<", "/B", ">"}},
        HtmlCase{"<h1><H1><H7><Zq><blockquotexyzzyqq>", {"Symbol", "Key", "Symbol", "Symbol", "Key", "Symbol", "Symbol",
                                                        "UndefKey", "Symbol", "Symbol", "UndefKey", "Symbol",
                                                        "Symbol", "Identifier", "Symbol"}},
        HtmlCase{"</BLOCKQUOTE><!DOCTYPE html>", {"Symbol", "Key", "Symbol", "Symbol", "Key", "Space", "Identifier",
                                                  "Symbol"}},
        HtmlCase{"<H1x>", {"Symbol", "Key", "Identifier", "Symbol"}, {"<", "H1", "x", ">"}},
        HtmlCase{"<a href=\"x.html\" name=top \"q\">",
                 {"Symbol", "Key", "Space", "Identifier", "Symbol", "Value", "Space", "Identifier", "Symbol", "Value",
                  "Space", "String", "Symbol"},
                 {"<", "a", " ", "href", "=", "\"x.html\"", " ", "name", "=", "top", " ", "\"q\"", ">"}},
        HtmlCase{"a &copy; b &COPY;&x; &amp", {"Text", "Ampersand", "Text", "Ampersand", "Text"},
                 {"a ", "&copy;", " b ", "&COPY;", "&x; &amp"}},
        HtmlCase{"&lt;&gt;", {"Ampersand", "Ampersand"}},
        HtmlCase{"&divide x", {"Ampersand", "Text"}},
        HtmlCase{"one two\tthree  four", {"Text", "Space", "Text"}, {"one two", "\t", "three  four"}},
        HtmlCase{"<!-->after", {"Comment", "Comment", "Text"}, {"<!--", ">", "after"}},
        HtmlCase{"<% x %>y", {"Asp", "Asp", "Text"}, {"<%", " x %>", "y"}},
        HtmlCase{"<p &amp; x>", {"Symbol", "Key", "Space", "Ampersand", "Text"}, {"<", "p", " ", "&amp;", " x>"}},
        HtmlCase{"<-x>", {"Symbol", "Identifier", "Symbol"}, {"<", "-x", ">"}},
        HtmlCase{"<a\tb>", {"Symbol", "Key", "Space", "Identifier", "Symbol"}}));

TEST(Html, AfterClearingALineOfWordsAndSpacesIsOneTextToken) {
    HTMLHighlighter h;
    // "<a" leaves the range inside a tag, and the reset below drops it back to Text.
    ScanLine(h, "<a");
    h.ClearRangeState();
    EXPECT_EQ(h.RangeState(), static_cast<RangeValue>(Range::Text));
    EXPECT_EQ(Kinds(ScanLine(h, "just some words here")), Strings{"Text"});
}

TEST(Html, CommentsScriptsAndTagsContinueOnLaterLines) {
    HTMLHighlighter h;
    h.ClearRangeState();
    // "<!--" opens a comment that runs over the following lines.
    EXPECT_EQ(Kinds(ScanLine(h, "x <!-- open")), (Strings{"Text", "Comment", "Comment"}));
    // Markup such as "<b>" inside an open comment is only comment text.
    EXPECT_EQ(Kinds(ScanLine(h, "still <b> inside")), Strings{"Comment"});
    // An empty line gives no tokens and leaves the comment open.
    EXPECT_EQ(Kinds(ScanLine(h, "")), Strings{});
    // The dashes must stand before the ">" on the same line.
    EXPECT_EQ(Kinds(ScanLine(h, ">")), Strings{"Comment"});
    EXPECT_EQ(h.RangeState(), static_cast<RangeValue>(Range::Comment));
    EXPECT_EQ(Texts(ScanLine(h, "--> done")), (Strings{"-->", " done"}));

    // "<%" opens an ASP block that a "%>" on a later line closes, leaving " y" as text.
    EXPECT_EQ(Kinds(ScanLine(h, "<% if x")), (Strings{"Asp", "Asp"}));
    EXPECT_EQ(Texts(ScanLine(h, "%> y")), (Strings{"%>", " y"}));

    // An unclosed tag carries its range on, so "src" on the next line is an attribute name and
    // "pic.png" its value. The ">" then returns the range to Text.
    EXPECT_EQ(Kinds(ScanLine(h, "<img")), (Strings{"Symbol", "Key"}));
    EXPECT_EQ(Kinds(ScanLine(h, "  src=")), (Strings{"Space", "Identifier", "Symbol"}));
    EXPECT_EQ(Kinds(ScanLine(h, "pic.png>")), (Strings{"Value", "Symbol"}));
    EXPECT_EQ(h.RangeState(), static_cast<RangeValue>(Range::Text));
}

// A line inside a tag that spans lines and starts with an "&" that begins no entity used to
// end at once, so it vanished from the editor and from every export.
TEST(Html, ALineStartingInATagWithAStrayAmpersandIsScannedWhole) {
    HTMLHighlighter h;
    h.ClearRangeState();
    ScanLine(h, "<td");
    // This "&" begins no entity, so the whole line, blanks and "=" included, becomes one Text
    // token rather than attribute tokens.
    auto tokens = ScanLine(h, "& width=2>");
    EXPECT_EQ(Texts(tokens), Strings{"& width=2>"});
    EXPECT_EQ(Kinds(tokens), Strings{"Text"});

    // The ">" of the previous line ended the tag, so "<td" opens a new one here.
    ScanLine(h, "<td");
    tokens = ScanLine(h, "&nbsp;x");
    EXPECT_EQ(Kinds(tokens), (Strings{"Ampersand", "Text"}));
}

TEST(Html, AttributesUseTheirOwnColours) {
    HTMLHighlighter h;
    EXPECT_EQ(h.StandardAttribute(AttrString), nullptr);
    EXPECT_EQ(h.StandardAttribute(AttrKeyword), h.KeyAttri);
    EXPECT_EQ(h.KeyAttri->Foreground(), 0xFF0080u);
    EXPECT_EQ(h.ASPAttri->Background(), 0x00FFFFu);
    // This line ends still inside the tag. A quoted token that starts the next line is then drawn
    // with the value attribute.
    ScanLine(h, "<a \"q\"");
    h.StartLine("\"q\"", 1);
    EXPECT_EQ(h.TokenAttribute(), h.ValueAttri);
}

}  // namespace
}  // namespace morvel
