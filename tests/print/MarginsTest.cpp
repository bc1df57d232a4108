// Margins, printer metrics, tab expansion and break positions: the arithmetic under the layout.
#include <gtest/gtest.h>

#include "FakeCanvas.h"
#include "print/PrintJob.h"
#include "print/PrintMargins.h"
#include "print/PrinterInfo.h"

namespace morvel::test {
namespace {

// Without a printer the info falls back to a fixed sheet at 300 pixels per inch whose parts add
// up: 65 + 2358 + 58 = 2481 wide and 50 + 3407 + 50 = 3507 high.
TEST(PrinterInfoTest, WithoutPrinterUsesTheFixedA4Sheet) {
    PrinterInfo info;
    EXPECT_EQ(info.PhysicalWidth(), 2481);
    EXPECT_EQ(info.PhysicalHeight(), 3507);
    EXPECT_EQ(info.PrintableWidth(), 2358);
    EXPECT_EQ(info.PrintableHeight(), 3407);
    EXPECT_EQ(info.LeftOffset(), 65);
    EXPECT_EQ(info.RightOffset(), 58);
    EXPECT_EQ(info.TopOffset(), 50);
    EXPECT_EQ(info.BottomOffset(), 50);
    EXPECT_EQ(info.XPixelsPerInch(), 300);
    EXPECT_EQ(info.YPixelsPerInch(), 300);
    EXPECT_FLOAT_EQ(info.XPixelsPerMM(), 300 / 25.4f);
}

TEST(PrinterInfoTest, ReadsThePrinterLazilyAndAgainOnRefresh) {
    FakePrinter printer;
    printer.metrics = PrinterMetrics{5100, 6600, 4900, 6400, 100, 90, 600, 600};
    // Right and bottom offsets are derived from the printer's values: 5100 - 4900 - 100 = 100 and
    // 6600 - 6400 - 90 = 110.
    PrinterInfo info(&printer);
    EXPECT_EQ(info.RightOffset(), 100);
    EXPECT_EQ(info.BottomOffset(), 110);
    EXPECT_EQ(info.PixelsFromLeft(10), 136);    // 236.22 - 100
    EXPECT_EQ(info.PixelsFromBottom(10), 126);  // 236.22 - 110
    // Metrics are cached at the first read, so a change at the printer shows only after Refresh;
    // once the printer reports no metrics, Refresh falls back to the fixed sheet.
    printer.metrics->xPixelsPerInch = 300;
    EXPECT_EQ(info.XPixelsPerInch(), 600);  // still the values read before
    info.Refresh();
    EXPECT_EQ(info.XPixelsPerInch(), 300);
    printer.metrics.reset();
    info.Refresh();
    EXPECT_EQ(info.PhysicalWidth(), 2481);
}

TEST(PrintMarginsTest, DefaultsOnTheFixedA4SheetGiveTheDocumentedDeviceValues) {
    PrintMargins margins;
    PrinterInfo info;
    FakeCanvas canvas;
    margins.ComputeForPage(canvas, 1, info, false, false, 0);
    // Device values are measured inside the printable area: the 2.5 cm left margin is 25 * 300 /
    // 25.4 = 295 pixels, less the 65-pixel offset gives 230; the 1.5 cm right margin is 177
    // pixels, so the right edge is 2358 - (177 - 58) = 2239.
    EXPECT_EQ(margins.DeviceLeft(), 230);
    EXPECT_EQ(margins.DeviceRight(), 2239);
    EXPECT_EQ(margins.DeviceTop(), 245);
    EXPECT_EQ(margins.DeviceBottom(), 3162);
    EXPECT_EQ(margins.DeviceHeader(), 127);
    EXPECT_EQ(margins.DeviceFooter(), 3280);
    EXPECT_EQ(margins.DeviceHFInternalMargin(), 6);
    EXPECT_EQ(margins.DeviceLeftHFTextIndent(), 254);
    EXPECT_EQ(margins.DeviceRightHFTextIndent(), 2215);
    EXPECT_EQ(margins.DeviceGutter(), 0);
}

// Lengths are converted only when read or written, so changing the unit never changes a stored
// length: 1 inch reads back as 25.4 mm and 2.54 cm.
TEST(PrintMarginsTest, UnitSystemConvertsOnlyOnReadingAndWriting) {
    PrintMargins margins;
    margins.SetUnitSystem(usInch);
    margins.SetLeft(1);
    margins.SetUnitSystem(usMM);
    EXPECT_DOUBLE_EQ(margins.Left(), 25.4);
    margins.SetUnitSystem(usCM);
    EXPECT_DOUBLE_EQ(margins.Left(), 2.54);
    EXPECT_DOUBLE_EQ(margins.Right(), 1.5);
    margins.SetUnitSystem(muThousandthsOfInches);
    margins.SetTop(1000);
    margins.SetUnitSystem(usMM);
    EXPECT_DOUBLE_EQ(margins.Top(), 25.4);
}

TEST(PrintMarginsTest, AssignCopiesLengthsUnitAndMirroring) {
    PrintMargins source;
    source.SetUnitSystem(usCM);
    source.SetGutter(1);
    source.SetMirrorMargins(true);
    PrintMargins copy;
    copy.Assign(source);
    EXPECT_EQ(copy.UnitSystem(), usCM);
    EXPECT_TRUE(copy.MirrorMargins());
    EXPECT_DOUBLE_EQ(copy.Gutter(), 1);
    // Left was never set on the source, so 2.5 is the default left margin read in centimetres.
    EXPECT_DOUBLE_EQ(copy.Left(), 2.5);
}

TEST(PrintMarginsTest, MirroredMarginsPutTheGutterOnTheBindingSide) {
    PrintMargins margins;
    margins.SetMirrorMargins(true);
    margins.SetGutter(5);
    PrinterInfo info;
    FakeCanvas canvas;
    margins.ComputeForPage(canvas, 1, info, false, false, 0);
    // With mirroring, odd pages add the gutter to the left margin, 25 + 5 = 30 mm, and even pages
    // add it to the 15 mm right margin; the 5 mm gutter is 5 * 300 / 25.4 = 59 pixels.
    EXPECT_EQ(margins.DeviceLeft(), info.PixelsFromLeft(30));
    EXPECT_EQ(margins.DeviceRight(), 2358 - info.PixelsFromRight(15));
    EXPECT_EQ(margins.DeviceGutter(), 59);
    margins.ComputeForPage(canvas, 2, info, false, false, 0);
    EXPECT_EQ(margins.DeviceLeft(), info.PixelsFromLeft(15));
    EXPECT_EQ(margins.DeviceRight(), 2358 - info.PixelsFromRight(30));
    margins.ComputeForPage(canvas, 3, info, false, false, 0);
    EXPECT_EQ(margins.DeviceLeft(), info.PixelsFromLeft(30));
}

TEST(PrintMarginsTest, LineNumbersOutsideTheMarginNarrowTheTextAndMoveTheLeftIndent) {
    PrintMargins margins;
    PrinterInfo info;
    FakeCanvas canvas;
    canvas.SetFont({"Courier New", 10, 300});
    margins.ComputeForPage(canvas, 1, info, true, false, 130);
    EXPECT_EQ(margins.DeviceLeft(), 230 + 5 * 25);  // "130: "
    EXPECT_EQ(margins.DeviceLeftHFTextIndent(), 254 + 5 * 25);
    margins.ComputeForPage(canvas, 1, info, true, true, 130);
    EXPECT_EQ(margins.DeviceLeft(), 230);
}

TEST(PrintJobTextTest, TabsExpandToTheNextMultipleOfTheTabWidth) {
    struct Case {
        const char* line;
        int tabWidth;
        const char* expected;
    };
    // Each tab pads up to the next multiple of the width, a full tab when the text already ends on
    // one, and a width of 0 behaves like 1.
    const Case cases[] = {
        {"a\tb", 8, "a       b"},
        {"12345678\tx", 8, "12345678        x"},
        {"ab\t\tc", 4, "ab      c"},
        {"a\tb", 1, "a b"},
        {"a\t\tb", 0, "a  b"},
        {"no tabs", 8, "no tabs"},
        {"\t", 3, "   "},
    };
    for (const Case& c : cases) EXPECT_EQ(PrintJob::ExpandTabs(c.line, c.tabWidth), c.expected) << c.line;
}

TEST(PrintJobTextTest, BreakPositionsPreferBlanksThenClosersThenCutEveryColumn) {
    struct Case {
        std::string line;
        std::vector<int> expected;
    };
    // Each value is the index where the next row starts, so no row is longer than 10 characters,
    // and a line of at most 10 characters needs no break.
    const Case cases[] = {
        {"short", {}},
        {std::string(10, 'x'), {}},
        {std::string(20, 'x'), {10}},
        {std::string(25, 'x'), {10, 20}},
        {"aaaa bbbb cccc dddd", {10}},         // the space at 10 ends the first row
        {"aa,bb-cc dd,ee-ff gg hh", {9, 18}},  // the last break character within reach
        {"aaaaaaa.bbbbbbbb", {8}},             // no blank: the full stop
        {"aaaaaaaaaaaa bbb", {10}},            // a stretch without any: cut at 10
        {"ab cdefghijklmnopqrstu", {10, 20}},  // the blank set fails after its first break
        {"f(a);g(b);h(c);i(d);", {10}},
    };
    for (const Case& c : cases) EXPECT_EQ(PrintJob::BreakPositions(c.line, 10), c.expected) << c.line;
}

}  // namespace
}  // namespace morvel::test
