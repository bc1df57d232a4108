// Header and footer layout on the fake canvas with the default margins of the fixed A4 sheet:
// header rule at y 127, footer rule at 3280, internal margin 6, text indents 254 and 2215.
#include <gtest/gtest.h>

#include "FakeCanvas.h"
#include "print/PrintHeaderFooter.h"
#include "print/PrintMargins.h"

namespace morvel::test {
namespace {

class HeaderFooterTest : public ::testing::Test {
protected:
    // Margins are computed once for page 1 of the fixed A4 sheet, which yields the device
    // positions listed at the top of the file; the clock is fixed so that date and time macros
    // give the same text on every run.
    HeaderFooterTest() {
        margins.ComputeForPage(canvas, 1, info, false, false, 0);
        header.SetClockTexts(
            [] { return std::make_pair(std::string("15/12/2026"), std::string("03:04:05")); });
    }
    // PrepareForRun must run before LineCount, FrameHeight or PrintOn; it records the page count
    // and the title that the macros expand from.
    void Prepare(HeaderFooter& part, int pageCount = 1) {
        part.PrepareForRun(canvas, pageCount, "title", margins);
    }
    std::vector<DrawnText> Texts() const { return canvas.texts; }

    FakeCanvas canvas;
    PrinterInfo info;
    PrintMargins margins;
    Header header;
    Footer footer;
    CanvasFont small{"Arial", 10, 300};  // height 42, ascent 33
    CanvasFont large{"Arial", 20, 300};  // height 83, ascent 66
};

TEST_F(HeaderFooterTest, LinesAreRenumberedWithoutGaps) {
    // The line numbers given to AddItem only order the lines: 5 and 9 become 1 and 2, and items on
    // the same line keep the order they were added in.
    header.AddItem("second", &small, taLeftJustify, 9);
    header.AddItem("first", &small, taLeftJustify, 5);
    header.AddItem("also first", &small, taRightJustify, 5);
    Prepare(header);
    EXPECT_EQ(header.LineCount(), 2);
    EXPECT_EQ(header.Item(0).text, "first");
    EXPECT_EQ(header.Item(0).lineNumber, 1);
    EXPECT_EQ(header.Item(1).lineNumber, 1);
    EXPECT_EQ(header.Item(2).text, "second");
    EXPECT_EQ(header.Item(2).lineNumber, 2);
    // The frame height is the sum of the line heights plus the internal margin above and below: 42
    // + 42 + 2 * 6 = 96.
    EXPECT_EQ(header.FrameHeight(), 42 + 42 + 2 * 6);
    EXPECT_EQ(canvas.saveDepth, 0);
}

TEST_F(HeaderFooterTest, ItemsOfOneLineShareTheBaselineOfTheLargestAscent) {
    header.AddItem("big", &large, taLeftJustify, 1);
    header.AddItem("small", &small, taRightJustify, 1);
    header.AddItem("below", &small, taCenter, 2);
    Prepare(header);
    EXPECT_EQ(header.Line(0).lineHeight, 83);
    EXPECT_EQ(header.Line(0).maxAscent, 66);
    EXPECT_EQ(header.FrameHeight(), 83 + 42 + 12);
    header.PrintOn(canvas, 1);
    // The header frame ends on the header rule at 127, so its top is 127 - 137 = -10; the second
    // line's baseline lies one first-line height lower, plus its own ascent of 33.
    const int frameTop = 127 - header.FrameHeight();
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].y, frameTop + 6 + 66);
    EXPECT_EQ(texts[1].y, frameTop + 6 + 66);
    EXPECT_EQ(texts[2].y, frameTop + 6 + 83 + 33);
    EXPECT_EQ(texts[0].x, 254);
    // Right-justified text ends at the right indent, 2215 - 5 * 25 = 2090 for five glyphs of width
    // 25; centred text starts halfway between the left indent and that value, (254 + 2090) / 2 =
    // 1172.
    EXPECT_EQ(texts[1].x, 2215 - 5 * 25);
    EXPECT_EQ(texts[2].x, (254 + 2215 - 5 * 25) / 2);
    for (const DrawnText& t : texts) {
        EXPECT_EQ(t.align, TextAlign::Baseline);
        EXPECT_EQ(t.brush.style, BrushStyle::Clear);
    }
    // PrintOn draws with baseline alignment and a clear brush, but must hand the canvas back with
    // its alignment restored.
    EXPECT_EQ(canvas.TextAlignment(), TextAlign::Top);
}

TEST_F(HeaderFooterTest, FramesFollowTheFrameTypes) {
    header.AddItem("x", &small, taLeftJustify, 1);
    footer.AddItem("x", &small, taLeftJustify, 1);
    Prepare(header);
    Prepare(footer);
    const int height = 42 + 12;

    header.PrintOn(canvas, 1);  // the default: a rule at the lower edge
    ASSERT_EQ(canvas.shapes.size(), 1u);
    EXPECT_EQ(canvas.shapes[0].kind, DrawnShape::Line);
    // The default rule runs across the page margins, 230 to 2239, at the header position, and
    // nothing else is drawn.
    EXPECT_EQ(canvas.shapes[0].rect, (Rect{230, 127, 2239, 127}));

    canvas.Clear();
    footer.SetFrameTypes(ftShaded);
    footer.PrintOn(canvas, 1);
    ASSERT_EQ(canvas.shapes.size(), 1u);
    EXPECT_EQ(canvas.shapes[0].kind, DrawnShape::Rectangle);
    // A footer frame hangs below its rule at 3280, so its first baseline is 3280 + 6 + 33.
    EXPECT_EQ(canvas.shapes[0].rect, (Rect{230, 3280, 2239, 3280 + height}));
    EXPECT_EQ(canvas.shapes[0].pen.style, PenStyle::Clear);
    EXPECT_EQ(canvas.shapes[0].brush, (Brush{clSilver, BrushStyle::Solid}));
    EXPECT_EQ(canvas.texts[0].y, 3280 + 6 + 33);

    canvas.Clear();
    header.SetFrameTypes(ftBox | ftLine);
    header.SetLineColor(clRed);
    header.PrintOn(canvas, 1);
    ASSERT_EQ(canvas.shapes.size(), 2u);
    // The box and the rule both use the configured line colour; the box is drawn first and with a
    // clear brush, so the text stays visible.
    EXPECT_EQ(canvas.shapes[0].rect, (Rect{230, 127 - height, 2239, 127}));
    EXPECT_EQ(canvas.shapes[0].pen, (Pen{clRed, PenStyle::Solid, 1}));
    EXPECT_EQ(canvas.shapes[0].brush.style, BrushStyle::Clear);
    EXPECT_EQ(canvas.shapes[1].kind, DrawnShape::Line);

    canvas.Clear();
    header.SetFrameTypes({});
    header.PrintOn(canvas, 1);
    EXPECT_TRUE(canvas.shapes.empty());
    EXPECT_EQ(canvas.texts.size(), 1u);
}

TEST_F(HeaderFooterTest, EmptyHeaderDrawsNothingAtAll) {
    header.SetFrameTypes(ftBox | ftShaded | ftLine);
    Prepare(header);
    // With no items the frame height is -1 and nothing is drawn, even with every frame type
    // switched on.
    EXPECT_EQ(header.FrameHeight(), -1);
    header.PrintOn(canvas, 1);
    EXPECT_TRUE(canvas.shapes.empty());
    EXPECT_TRUE(canvas.texts.empty());
}

TEST_F(HeaderFooterTest, MirrorPositionSwapsLeftAndRightOnEvenPages) {
    header.SetMirrorPosition(true);
    header.AddItem("ab", &small, taLeftJustify, 1);
    header.AddItem("mid", &small, taCenter, 1);
    Prepare(header);
    // Mirroring applies on even pages only: on page 2 the left-justified item moves to the right
    // indent, 2215 - 2 * 25, the centred item stays put, and page 3 is laid out normally again.
    header.PrintOn(canvas, 2);
    header.PrintOn(canvas, 3);
    const auto texts = Texts();
    EXPECT_EQ(texts[0].x, 2215 - 50);
    EXPECT_EQ(texts[1].x, (254 + 2215 - 75) / 2);
    EXPECT_EQ(texts[2].x, 254);
    EXPECT_EQ(texts[3].x, texts[1].x);
}

TEST_F(HeaderFooterTest, MacrosExpandFromTheCapturedRun) {
    header.AddItem("$DATETIME$|$timedate$|$TITLE$|$PAGENUM$ of $PAGECOUNT$", &small, taLeftJustify, 1);
    header.SetRomanNumbers(true);
    // Lower-case macro names expand too and $timedate$ puts the time first; roman numbers apply to
    // the page number only, so page 1994 prints as MCMXCIV while the count stays 12.
    Prepare(header, 12);
    header.PrintOn(canvas, 1994);
    EXPECT_EQ(canvas.texts[0].text, "15/12/2026 03:04:05|03:04:05 15/12/2026|title|MCMXCIV of 12");
}

TEST(MacroTest, ExpansionKeepsUnknownCandidatesAndUnclosedDollars) {
    // Page 4 of 12, roman numbers off, then the title, date and time texts the macros expand to.
    MacroValues values{4, 12, false, "t.cpp", "d", "h"};
    struct Case {
        const char* text;
        const char* expected;
    };
    // A $ starts a macro only when a known name follows before the next $: in "$X$PAGENUM$" the
    // unknown X is kept and its closing $ opens PAGENUM; text made only of blanks becomes empty.
    const Case cases[] = {
        {"Page $PAGENUM$ of $PAGECOUNT$", "Page 4 of 12"},
        {"Page $pagenum$ of $PageCount$", "Page 4 of 12"},
        {"costs $5, or $6", "costs $5, or $6"},
        {"$X$PAGENUM$", "$X4"},
        {"$$TITLE$", "$t.cpp"},
        {"$DATE$ $TIME$", "d h"},
        {"end $", "end $"},
        {" \t ", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandMacros(c.text, values), c.expected) << c.text;
    values.romanNumbers = true;
    EXPECT_EQ(ExpandMacros("Page $PAGENUM$ of $PAGECOUNT$", values), "Page IV of 12");
}

TEST(MacroTest, RomanNumerals) {
    // Above 3999 the M is simply repeated, and zero or negative numbers give an empty string.
    const std::pair<int, const char*> cases[] = {{1994, "MCMXCIV"},   {4, "IV"},       {9, "IX"}, {40, "XL"},
                                                 {3999, "MMMCMXCIX"}, {5000, "MMMMM"}, {0, ""},   {-3, ""}};
    for (const auto& [number, expected] : cases) EXPECT_EQ(RomanNumeral(number), expected) << number;
}

TEST_F(HeaderFooterTest, AssignCopiesItemsAndSettingsAndFontResolutionKeepsPoints) {
    header.AddItem("a", nullptr, taCenter, 3);
    header.SetRomanNumbers(true);
    header.SetFrameTypes(ftBox);
    footer.AddItem("old", nullptr, taLeftJustify, 1);
    // Assign copies the kind as well, so the footer reports Header afterwards, and the footer's
    // old item is replaced rather than kept.
    footer.Assign(header);
    EXPECT_EQ(footer.Kind(), HeaderFooterKind::Header);
    ASSERT_EQ(footer.Count(), 1);
    EXPECT_EQ(footer.Item(0).text, "a");
    EXPECT_EQ(footer.Item(0).alignment, taCenter);
    EXPECT_EQ(footer.Item(0).lineNumber, 3);
    EXPECT_TRUE(footer.RomanNumbers());
    EXPECT_EQ(footer.FrameTypes(), FrameTypes(ftBox));

    // Only the pixel height follows the new resolution: 10 points at 600 per inch is 10 * 600 / 72
    // = 83.3, stored as 83. The header's own item still reports 96.
    footer.SetItemFontResolution(600);
    EXPECT_EQ(footer.Item(0).font.size, 10);
    EXPECT_EQ(footer.Item(0).font.Height(), -83);
    EXPECT_EQ(header.Item(0).font.pixelsPerInch, 96);
}

}  // namespace
}  // namespace morvel::test
