// Page layout and drawing of the print job on the fake canvas, with the fixed A4 sheet:
// text from x 230 to 2239, rows from y 245 while y + 46 <= 3162, 25 pixels per column.
#include <gtest/gtest.h>

#include <map>

#include "FakeCanvas.h"
#include "TestHighlighter.h"
#include "print/PrintJob.h"

namespace morvel::test {
namespace {

// Text area's left edge, first row, row height and column width in printer pixels at 300 pixels
// per inch, as preparation measures them.
constexpr int left = 230;
constexpr int top = 245;
constexpr int lineHeight = 46;
constexpr int charWidth = 25;

// Returns the prefix followed by numbers from 1: "line1", "line2" and so on.
std::vector<std::string> Numbered(int count, const std::string& prefix = "line") {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(prefix + std::to_string(i));
    return lines;
}

// The text drawn on each row, characters placed at their columns; gaps are blanks.
std::map<int, std::string> Rows(const FakeCanvas& canvas) {
    std::map<int, std::string> rows;
    for (const DrawnText& t : canvas.texts) {
        // Only top-aligned texts at or right of the text edge count, which drops header and footer
        // items drawn on the baseline and line numbers placed in the margin.
        if (t.align != TextAlign::Top || t.x < left) continue;
        std::string& row = rows[t.y];
        // Integer division maps x to its column; a text reaching past the row's end pads it with
        // blanks, and a later text at the same columns overwrites an earlier one.
        const std::size_t column = static_cast<std::size_t>((t.x - left) / charWidth);
        if (row.size() < column + t.text.size()) row.resize(column + t.text.size(), ' ');
        row.replace(column, t.text.size(), t.text);
    }
    return rows;
}

class PrintJobTest : public ::testing::Test {
protected:
    // The font is given at 96 pixels per inch and preparation rescales it to the canvas's 300; the
    // screen canvas source supplies the canvas the job measures with to count pages.
    PrintJobTest() {
        job.SetFont({"Courier New", 10, 96});
        job.SetScreenCanvasSource([] { return std::make_unique<FakeCanvas>(); });
    }
    // Prepares on the canvas and draws one page.
    void Paint(int page) {
        // Clearing after preparation keeps only what PaintPage draws for the one page.
        job.PreparePages(canvas);
        canvas.Clear();
        job.PaintPage(canvas, page);
    }

    PrintJob job;
    FakeCanvas canvas;
    TestHighlighter highlighter;
};

TEST_F(PrintJobTest, PreparationMeasuresInPrinterPixels) {
    job.SetLines(Numbered(3));
    // PreparePages still measures when it returns false, as it does without a highlighter or with
    // highlighting turned off.
    EXPECT_FALSE(job.PreparePages(canvas));  // no highlighter
    EXPECT_EQ(job.Font().pixelsPerInch, 300);
    EXPECT_EQ(job.CharWidth(), charWidth);
    EXPECT_EQ(job.LineHeight(), lineHeight);
    EXPECT_EQ(job.ColumnCount(), 80);  // 80 "W" are 2000 wide, 81 would reach 2025 > 2009
    // 80 columns of 25 pixels give a text width of 2000 inside the 2009 available.
    EXPECT_EQ(job.TextWidth(), 2000);
    job.SetHighlighter(&highlighter);
    EXPECT_TRUE(job.PreparePages(canvas));
    job.SetHighlight(false);
    EXPECT_FALSE(job.PreparePages(canvas));
}

TEST_F(PrintJobTest, PagesHoldSixtyThreeRowsAndWrappedRowsCount) {
    job.SetLines(Numbered(130));
    EXPECT_EQ(job.PageCount(), 3);
    EXPECT_EQ(job.FirstLineOfPage(2), 63);
    EXPECT_EQ(job.FirstLineOfPage(3), 126);

    // a line of three rows as row 62 of the page still starts there and runs below the bottom
    std::vector<std::string> lines = Numbered(61);
    // 200 characters wrap into 80 + 80 + 40, three rows.
    lines.push_back(std::string(200, 'x'));
    lines.push_back("next");
    job.SetLines(lines);
    EXPECT_EQ(job.PageCount(), 2);
    EXPECT_EQ(job.FirstLineOfPage(2), 62);
    // Without wrap each line is one row, so all 63 lines fit on one page; reassigning the same
    // font makes the job count pages again.
    job.SetWrap(false);
    job.SetFont(job.Font());
    EXPECT_EQ(job.PageCount(), 1);
}

TEST_F(PrintJobTest, EmptyDocumentHasOnePageWithHeaderAndFooter) {
    // An empty job has one page; its only drawn text is the footer with both placeholders as 1.
    EXPECT_EQ(job.PageCount(), 1);
    job.Footer().AddItem("$PAGENUM$/$PAGECOUNT$", nullptr, taCenter, 1);
    Paint(1);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].text, "1/1");
}

TEST_F(PrintJobTest, PageCountIsZeroWithoutScreenCanvas) {
    // Without a screen canvas source the job reports zero pages.
    job.SetScreenCanvasSource({});
    job.SetLines(Numbered(3));
    EXPECT_EQ(job.PageCount(), 0);
}

TEST_F(PrintJobTest, AssigningLinesHighlighterOrFontRecountsPages) {
    job.SetLines(Numbered(10));
    EXPECT_EQ(job.PageCount(), 1);
    job.SetLines(Numbered(70));
    EXPECT_EQ(job.PageCount(), 2);
    job.SetFont({"Courier New", 20, 96});  // height 83 + leading 8: 32 rows per page
    // 70 lines at 32 rows a page need 32 + 32 + 6, three pages.
    EXPECT_EQ(job.PageCount(), 3);
}

TEST_F(PrintJobTest, AssignEditorExpandsWithThePreviousTabWidth) {
    job.SetTabWidth(4);
    // The tab in "a\tb" expands with the width already set, 4, so "a" is followed by three blanks;
    // only then does the job take the editor's 8.
    job.AssignEditor({"a\tb"}, &highlighter, {"Courier New", 12, 96}, 8);
    EXPECT_EQ(job.Lines()[0], "a   b");
    EXPECT_EQ(job.TabWidth(), 8);
    EXPECT_EQ(job.Highlighter(), &highlighter);
    EXPECT_EQ(job.Font().size, 12);
}

TEST_F(PrintJobTest, PageFillsTheTextAreaAndDrawsItsLinesAtTheirRows) {
    job.SetLines(Numbered(70));
    job.SetHighlighter(&highlighter);
    job.SetColor(clAqua);
    std::vector<std::pair<int, int>> printed;
    job.SetOnPrintLine([&](PrintJob&, int line, int page) { printed.emplace_back(line, page); });
    job.SetPageOffset(10);
    job.SetLineOffset(100);
    Paint(2);
    ASSERT_FALSE(canvas.shapes.empty());
    EXPECT_EQ(canvas.shapes[0].kind, DrawnShape::Fill);
    EXPECT_EQ(canvas.shapes[0].rect, (Rect{230, 245, 2239, 3162}));
    EXPECT_EQ(canvas.shapes[0].brush.color, clAqua);
    const auto rows = Rows(canvas);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.at(top), "line64");
    EXPECT_EQ(rows.at(top + 6 * lineHeight), "line70");
    ASSERT_EQ(printed.size(), 7u);
    EXPECT_EQ(printed.front(), std::make_pair(64, 2));  // neither offset is added
    EXPECT_EQ(printed.back(), std::make_pair(70, 2));
}

// "int " plus 100 "a" keeps 76 of them on row one; 200 "b" split 80, 80, 40; twenty 9-letter words
// joined by blanks make 199 characters, split at 80 and 160, where columns 79 and 159 are blanks
// since word i starts at 10 * i.
TEST_F(PrintJobTest, WrappedHighlightedLineLosesAndRepeatsNoCharacter) {
    const std::string word(100, 'a');
    const std::string longWord(200, 'b');
    std::string spaced;
    for (int i = 0; i < 20; ++i) spaced += (i ? " " : "") + std::string("abcdefghi");
    job.SetLines({"int " + word, longWord, spaced});
    job.SetHighlighter(&highlighter);
    Paint(1);
    const auto rows = Rows(canvas);
    const std::vector<std::string> expected = {
        "int " + word.substr(0, 76), word.substr(76),  // break 80 inside the word
        longWord.substr(0, 80),      longWord.substr(80, 80),
        longWord.substr(160),  // two breaks inside one token
        spaced.substr(0, 80),        spaced.substr(80, 80),
        spaced.substr(160),  // rows end with their space
    };
    ASSERT_EQ(rows.size(), expected.size());
    int y = top;
    for (const std::string& row : expected) {
        EXPECT_EQ(rows.at(y), row) << "row at " << y;
        y += lineHeight;
    }
    // Every piece is drawn with a per-character advance table.
    for (const DrawnText& t : canvas.texts) EXPECT_TRUE(t.advances);
}

// Plain text without wrap is cut at 80 characters and drawn without advances; a highlighted line
// runs on past the right edge in full.
TEST_F(PrintJobTest, WithoutWrapPlainLinesAreCutButHighlightedLinesRunOn) {
    const std::string line(100, 'x');
    job.SetLines({line});
    job.SetWrap(false);
    Paint(1);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].text, std::string(80, 'x'));
    EXPECT_FALSE(canvas.texts[0].advances);

    job.SetHighlighter(&highlighter);
    Paint(1);
    EXPECT_EQ(Rows(canvas).at(top), line);

    job.SetWrap(true);  // plain text wraps every 80 characters
    job.SetHighlighter(nullptr);
    Paint(1);
    // The wrapped second row holds the remaining 20 characters.
    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[1].y, top + lineHeight);
    EXPECT_EQ(canvas.texts[1].text, std::string(20, 'x'));
}

// 3000 characters go out in pieces of at most 1024 advances, 1024, 1024 and 952, each starting
// 1024 columns further right; advanceOverrun stays false.
TEST_F(PrintJobTest, LongTokensAreDrawnInPiecesOfTheAdvanceTable) {
    job.SetLines({std::string(3000, 'q')});
    job.SetWrap(false);
    job.SetHighlighter(&highlighter);
    Paint(1);
    EXPECT_FALSE(canvas.advanceOverrun);
    EXPECT_EQ(canvas.longestRun, 1024u);
    ASSERT_EQ(canvas.texts.size(), 3u);
    EXPECT_EQ(canvas.texts[1].x, left + 1024 * charWidth);
    EXPECT_EQ(canvas.texts[2].x, left + 2048 * charWidth);
    EXPECT_EQ(Rows(canvas).at(top), std::string(3000, 'q'));
}

// With colours on each token takes its attribute's foreground, background and style; "x", whose
// attribute foreground is clNone, and "+", with no attribute, take the font colour maroon, and "x"
// the job colour silver behind it.
TEST_F(PrintJobTest, TokenColoursFollowTheAttributesOnlyWithColors) {
    job.SetLines({"int x+y /*c*/"});
    job.SetHighlighter(&highlighter);
    CanvasFont font{"Courier New", 10, 96, clMaroon};
    job.SetFont(font);
    job.SetColor(clSilver);
    job.SetColors(true);
    Paint(1);
    std::map<std::string, DrawnText> byText;
    for (const DrawnText& t : canvas.texts) byText[t.text] = t;
    EXPECT_EQ(byText["int"].font.color, clNavy);
    EXPECT_EQ(byText["int"].brush.color, clYellow);
    EXPECT_TRUE(byText["int"].font.style.Contains(fsBold));
    EXPECT_EQ(byText["x"].font.color, clMaroon);  // clNone: the base colour
    EXPECT_EQ(byText["x"].brush.color, clSilver);
    EXPECT_EQ(byText["+"].font.color, clMaroon);  // no attribute
    EXPECT_TRUE(byText["+"].font.style.Empty());
    EXPECT_EQ(byText["/*c*/"].font.color, clGreen);
    EXPECT_TRUE(byText["/*c*/"].font.style.Contains(fsItalic));

    // With colours off every text takes the font colour and the job colour while attribute styles
    // such as bold remain; afterwards the canvas holds the job font again, at 300 pixels per inch.
    job.SetColors(false);
    Paint(1);
    for (const DrawnText& t : canvas.texts) {
        EXPECT_EQ(t.font.color, clMaroon) << t.text;
        EXPECT_EQ(t.brush.color, clSilver) << t.text;
    }
    EXPECT_TRUE(canvas.texts[0].font.style.Contains(fsBold));
    EXPECT_EQ(canvas.Font(), (CanvasFont{"Courier New", 10, 300, clMaroon}));  // the canvas font comes back
}

TEST_F(PrintJobTest, PagesStartWithTheRangeStoredForTheirFirstLine) {
    std::vector<std::string> lines = Numbered(62);
    lines.push_back("/* opened on page one");
    lines.push_back("still inside */ int");
    job.SetLines(lines);
    job.SetHighlighter(&highlighter);
    job.SetColors(true);
    Paint(2);
    ASSERT_GE(canvas.texts.size(), 3u);
    EXPECT_EQ(canvas.texts[0].text, "still inside */");
    EXPECT_EQ(canvas.texts[0].font.color, clGreen);
    EXPECT_EQ(canvas.texts.back().text, "int");
}

TEST_F(PrintJobTest, LineNumbersEndAtTheLeftEdgeInsideOrOutsideTheMargin) {
    // Numbers take five columns, so text starts at 230 + 5 * 25 = 355 and (2239 - 355) / 25 = 75
    // columns fit; each number with its colon and blank ends where its text starts.
    job.SetLines(Numbered(130));
    job.SetLineNumbers(true);
    Paint(1);
    EXPECT_EQ(job.ColumnCount(), 75);  // (2239 - 355) / 25
    const DrawnText& number = canvas.texts[0];
    EXPECT_EQ(number.text, "1: ");
    EXPECT_EQ(number.x + 3 * charWidth, 355);
    EXPECT_EQ(canvas.texts[1].x, 355);

    job.SetLineNumbersInMargin(true);
    job.SetLineOffset(99);
    Paint(1);
    EXPECT_EQ(canvas.texts[0].text, "100: ");
    EXPECT_EQ(canvas.texts[0].x, left - 5 * charWidth);
    EXPECT_EQ(canvas.texts[0].font.color, clBlack);
    EXPECT_EQ(canvas.texts[1].x, left);
}

TEST_F(PrintJobTest, HeaderAndFooterShowPageNumbersWithPageOffsetOverTheRun) {
    // 694 lines fill 12 pages. Header and footer items are drawn on the baseline, and "$pagenum$"
    // in lower case is filled in as well.
    job.SetLines(Numbered(63 * 11 + 1));  // 12 pages
    job.Footer().AddItem("Page $pagenum$ of $PAGECOUNT$", nullptr, taRightJustify, 1);
    job.SetTitle("demo.cpp");
    job.Header().AddItem("$TITLE$", nullptr, taLeftJustify, 1);
    Paint(4);
    std::vector<std::string> texts;
    for (const DrawnText& t : canvas.texts)
        if (t.align == TextAlign::Baseline) texts.push_back(t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"demo.cpp", "Page 4 of 12"}));
    // The page offset shifts the shown page number, 4 + 2 = 6 written as VI, but not the page
    // count.
    job.SetPageOffset(2);
    job.Footer().SetRomanNumbers(true);
    Paint(4);
    EXPECT_EQ(canvas.texts.back().text, "Page VI of 12");
}

// Prints on a fake printer with the fixed A4 metrics, logging each status as "doc n" or "page n";
// the callback aborts when a page status matches abortBefore, which at 0 never happens since pages
// start at 1.
class PrintRunTest : public PrintJobTest {
protected:
    PrintRunTest() {
        printer.metrics = PrinterInfo::FixedA4();
        job.SetPrinter(&printer);
        job.SetTitle("Palvern Exporter Source File");
        job.SetLines(Numbered(63 * 4 + 1));  // 5 pages
        job.SetOnPrintStatus([this](PrintJob&, PrintStatus status, int page, bool& abort) {
            statuses.push_back((status == psDocument ? "doc " : "page ") + std::to_string(page));
            abort = status == psPage && page == abortBefore;
        });
    }
    FakePrinter printer;
    std::vector<std::string> statuses;
    int abortBefore = 0;
};

TEST_F(PrintRunTest, PrintsEveryPageBetweenTwoDocumentNotifications) {
    // The document status comes before the first page with 1 and after the last with 5; the
    // printer gets a new page between pages, four for five, and takes the doc title as its
    // document name. All pages draw on one canvas, so the top row shows the last page's only line,
    // "line253", over page four's.
    job.SetDocTitle("spooled");
    job.PrintDocument();
    EXPECT_EQ(statuses,
              (std::vector<std::string>{"doc 1", "page 1", "page 2", "page 3", "page 4", "page 5", "doc 5"}));
    EXPECT_EQ(printer.log,
              (std::vector<std::string>{"begin spooled", "newpage", "newpage", "newpage", "newpage", "end"}));
    EXPECT_EQ(Rows(printer.canvas).at(top), "line253");
}

TEST_F(PrintRunTest, AbortBeforePageTwoAbandonsTheDocument) {
    // The page 2 status sets abort, so the printer gets abort instead of end after one new page,
    // page two is never drawn, and the closing document status still reports 5.
    abortBefore = 2;
    job.PrintDocument();
    EXPECT_EQ(statuses, (std::vector<std::string>{"doc 1", "page 1", "page 2", "doc 5"}));
    EXPECT_EQ(printer.log,
              (std::vector<std::string>{"begin Palvern Exporter Source File", "newpage", "abort"}));
    EXPECT_EQ(Rows(printer.canvas).size(), 63u);  // page one only
}

TEST_F(PrintRunTest, ReversedRangeDrawsNothingButOpensAndClosesTheDocument) {
    // A start page above the end page draws nothing, yet the document is begun and ended, its
    // statuses carrying the start and then the end page.
    job.PrintPages(2, 1);
    EXPECT_EQ(statuses, (std::vector<std::string>{"doc 2", "doc 1"}));
    EXPECT_EQ(printer.log, (std::vector<std::string>{"begin Palvern Exporter Source File", "end"}));
    EXPECT_TRUE(printer.canvas.texts.empty());
}

TEST_F(PrintRunTest, PrintingWithoutPrinterIsAnError) {
    // Printing with no printer throws PlatformError.
    job.SetPrinter(nullptr);
    EXPECT_THROW(job.PrintDocument(), PlatformError);
}

}  // namespace
}  // namespace morvel::test

namespace morvel::test {
namespace {

// The first x of every drawn text of the row at y, with its text.
std::vector<std::pair<int, std::string>> Drawn(const FakeCanvas& canvas, int y) {
    // Only top-aligned texts are taken, which leaves out header and footer items.
    std::vector<std::pair<int, std::string>> drawn;
    for (const auto& t : canvas.texts) {
        if (t.y == y && t.align == TextAlign::Top) drawn.emplace_back(t.x, t.text);
    }
    return drawn;
}

TEST_F(PrintJobTest, Utf8CharactersTakeOneColumnAndAreDrawnWhole) {
    // "é" is two bytes, which the test highlighter makes two one-byte tokens.
    const std::string e = "\xC3\xA9";
    // Columns count characters, not bytes: in the first line "x" sits in column 3. In the third,
    // 78 "a" and two "é" fill 80 columns, so the third "é" and "zz" open the next row, three rows
    // below the top since the second line took row 1.
    job.SetLines({e + e + " x", "\t" + e + "\ty", std::string(78, 'a') + e + e + e + "zz"});
    job.SetHighlighter(&highlighter);
    Paint(1);
    const auto first = Drawn(canvas, top);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back(), std::make_pair(left + 3 * charWidth, std::string("x")));
    EXPECT_EQ(first.front(), std::make_pair(left, e));  // the whole character, not its first byte
    // tabs stop at character columns: "é" in column 8, "y" in column 16
    const auto second = Drawn(canvas, top + lineHeight);
    EXPECT_EQ(second.back(), std::make_pair(left + 16 * charWidth, std::string("y")));
    // 80 columns a row: the row breaks after the second "é", not after 80 bytes
    const auto third = Drawn(canvas, top + 3 * lineHeight);
    ASSERT_FALSE(third.empty());
    EXPECT_EQ(third.front(), std::make_pair(left, e));
    EXPECT_EQ(third.back().second, "zz");
    // "zz" follows the one-column "é" at column 1.
    EXPECT_EQ(third.back().first, left + charWidth);
}

}  // namespace
}  // namespace morvel::test
