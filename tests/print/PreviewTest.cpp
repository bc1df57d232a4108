// The print preview control on the offscreen platform (96 pixels per inch): layout by scale
// mode, scroll bars, paging, page events, and painting the same page as the PDF.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "print/PrintJob.h"
#include "ui/PdfExport.h"
#include "ui/PrintPreview.h"

namespace morvel::test {
namespace {

// Line i reads "line i of the preview text", counted from 1.
std::vector<std::string> Lines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i) + " of the preview text");
    return lines;
}

class PreviewTest : public ::testing::Test {
protected:
    PreviewTest() {
        job.SetLines(Lines(63 * 4 + 1));  // 5 pages
        preview.SetPrintJob(&job);
        preview.resize(500, 400);
        preview.show();  // resize events reach shown widgets only
        // Builds the preview once the widget is shown and sized, before each test starts.
        preview.RefreshPreview();
    }
    // Resizes so that the viewport gets the given size.
    void SetClientSize(int width, int height) {
        preview.resize(preview.size() + QSize(width, height) - preview.viewport()->size());
        ASSERT_EQ(preview.viewport()->size(), QSize(width, height));
    }

    PrintJob job;
    PrintPreview preview;
};

// At 96 pixels per inch A4 is 794 x 1122 at 100 percent and 397 x 561 at 50; the virtual size is
// 26 pixels larger in each dimension, as 397 + 26 = 423.
TEST_F(PreviewTest, FiftyPercentOfTheFixedA4SheetOnA96DpiScreen) {
    ASSERT_EQ(preview.logicalDpiX(), 96);
    ASSERT_EQ(preview.logicalDpiY(), 96);
    preview.SetScalePercent(50);
    EXPECT_EQ(preview.ScaleMode(), pscUserScaled);
    EXPECT_EQ(preview.SheetSize(), QSize(397, 561));
    EXPECT_EQ(preview.VirtualSize(), QSize(423, 587));
    preview.SetScalePercent(100);
    EXPECT_EQ(preview.SheetSize(), QSize(794, 1122));
}

// Whole-page mode fits the sheet into the viewport less 26 pixels. In 300 x 900 the width limits
// it to 274 wide and 387 tall, and its 413 pixels with border are centred vertically: y = 12 + 487
// / 2 = 12 + 243 = 255. In 900 x 300 the height limits it to 274, width 194, and x = 12 + 680 / 2
// = 352.
TEST_F(PreviewTest, WholePageFitsTheWindowAndCentresAWideOne) {
    preview.SetScaleMode(pscWholePage);
    SetClientSize(300, 900);  // tall: the width decides
    EXPECT_EQ(preview.SheetSize(), QSize(274, 387));
    EXPECT_EQ(preview.SheetOrigin(), QPoint(12, 12 + (900 - 413) / 2));
    SetClientSize(900, 300);  // wide: the height decides, the sheet is centred
    EXPECT_EQ(preview.SheetSize(), QSize(194, 274));
    EXPECT_EQ(preview.SheetOrigin(), QPoint(12 + (900 - 220) / 2, 12));
    EXPECT_EQ(preview.SheetRect(), QRect(352, 12, 194, 274));
}

// In whole-page mode the vertical bar counts pages, 1 to 5 with a page step of one, and no
// horizontal bar shows.
TEST_F(PreviewTest, ScrollBarsFollowTheScaleMode) {
    preview.SetScaleMode(pscWholePage);
    SetClientSize(400, 300);
    EXPECT_FALSE(preview.horizontalScrollBar()->isVisibleTo(&preview));
    EXPECT_EQ(preview.verticalScrollBar()->minimum(), 1);
    EXPECT_EQ(preview.verticalScrollBar()->maximum(), 5);
    EXPECT_EQ(preview.verticalScrollBar()->pageStep(), 1);

    // Page-width mode fits 400 - 26 = 374 pixels of width; the vertical bar then scrolls pixels,
    // up to 529 + 26 - 300 = 255, with one viewport height per page step.
    preview.SetScaleMode(pscPageWidth);
    EXPECT_EQ(preview.SheetSize(), QSize(374, 529));
    EXPECT_FALSE(preview.horizontalScrollBar()->isVisibleTo(&preview));
    EXPECT_EQ(preview.verticalScrollBar()->maximum(), 529 + 26 - 300);
    EXPECT_EQ(preview.verticalScrollBar()->pageStep(), 300);

    // At 50 percent the virtual width 423 exceeds the 400 viewport, so the horizontal bar scrolls
    // 23 pixels.
    preview.SetScalePercent(50);
    EXPECT_TRUE(preview.horizontalScrollBar()->isVisibleTo(&preview));
    EXPECT_TRUE(preview.horizontalScrollBar()->isEnabled());
    EXPECT_EQ(preview.horizontalScrollBar()->maximum(), 423 - 400);
    preview.SetScalePercent(10);  // fits: the bars stay, disabled
    EXPECT_TRUE(preview.horizontalScrollBar()->isVisibleTo(&preview));
    EXPECT_FALSE(preview.horizontalScrollBar()->isEnabled());
    EXPECT_FALSE(preview.verticalScrollBar()->isEnabled());
}

// Setting the percent that is already stored still leaves whole-page mode and sizes the sheet at
// 75 percent: 794 * 75 / 100 = 595 by 841.
TEST_F(PreviewTest, SettingTheCurrentPercentOnlyLeavesWholePageMode) {
    preview.SetScalePercent(75);
    preview.SetScaleMode(pscWholePage);
    const QSize wholePage = preview.SheetSize();
    preview.SetScalePercent(75);
    EXPECT_EQ(preview.ScaleMode(), pscUserScaled);
    EXPECT_EQ(preview.ScalePercent(), 75);
    EXPECT_NE(preview.SheetSize(), wholePage);
    EXPECT_EQ(preview.SheetSize(), QSize(794 * 75 / 100, 1122 * 75 / 100));
}

// RefreshPreview keeps both mode and percent; after page-width mode this 500 x 400 widget reports
// 100 percent.
TEST_F(PreviewTest, RefreshKeepsModeAndPercent) {
    preview.SetScalePercent(40);
    preview.RefreshPreview();
    EXPECT_EQ(preview.ScaleMode(), pscUserScaled);
    EXPECT_EQ(preview.ScalePercent(), 40);
    preview.SetScaleMode(pscPageWidth);
    preview.RefreshPreview();
    EXPECT_EQ(preview.ScaleMode(), pscPageWidth);
    EXPECT_EQ(preview.ScalePercent(), 100);
}

// Every navigation call emits OnPreviewPage with the resulting page, even when the page does not
// change. ShowNextPage on page 5 reports 5 again and ShowPreviousPage on page 1 reports 1, five
// signals in all, the last being 2.
TEST_F(PreviewTest, NavigationStaysInsideTheDocumentAndAlwaysReports) {
    QSignalSpy pages(&preview, &PrintPreview::OnPreviewPage);
    preview.ShowLastPage();
    preview.ShowNextPage();
    EXPECT_EQ(preview.PageNumber(), 5);
    preview.ShowFirstPage();
    preview.ShowPreviousPage();
    EXPECT_EQ(preview.PageNumber(), 1);
    preview.ShowNextPage();
    ASSERT_EQ(pages.count(), 5);
    EXPECT_EQ(pages.at(0).at(0).toInt(), 5);
    EXPECT_EQ(pages.at(1).at(0).toInt(), 5);
    EXPECT_EQ(pages.at(4).at(0).toInt(), 2);

    preview.SetPrintJob(nullptr);  // unbounded without a job; ShowLastPage keeps the page
    // Without a job the page moves from 2 to 3 to 4 unchecked, and all three calls report, giving
    // 8 signals.
    preview.ShowNextPage();
    preview.ShowNextPage();
    preview.ShowLastPage();
    EXPECT_EQ(preview.PageNumber(), 4);
    EXPECT_EQ(pages.count(), 8);
}

// In whole-page mode dragging the thumb to 3 changes the page at once and shows a shared hint
// label reading "Page: 3" whose right edge lies 4 pixels inside the widget's right edge.
TEST_F(PreviewTest, WholePageThumbChangesPagesLiveWithAHint) {
    preview.SetScaleMode(pscWholePage);
    QSignalSpy pages(&preview, &PrintPreview::OnPreviewPage);
    preview.VerticalScroll(PrintPreview::scThumbTrack, 3);
    EXPECT_EQ(preview.PageNumber(), 3);
    ASSERT_NE(PrintPreview::ScrollHint(), nullptr);
    EXPECT_TRUE(PrintPreview::ScrollHint()->isVisible());
    EXPECT_EQ(PrintPreview::ScrollHint()->text(), "Page: 3");
    EXPECT_EQ(PrintPreview::ScrollHint()->geometry().right() + 1,
              preview.mapToGlobal(QPoint(preview.width() - 4, 0)).x());
    EXPECT_EQ(preview.verticalScrollBar()->value(), 3);
    // Ending the scroll hides the hint; the drag and its end have reported 2 pages by now.
    preview.VerticalScroll(PrintPreview::scEndScroll);
    EXPECT_FALSE(PrintPreview::ScrollHint()->isVisible());
    EXPECT_EQ(pages.count(), 2);

    // The bar's own actions move by page: a single step goes to 4, the maximum gives 5 and a
    // further page step stays at 5; scTop returns to page 1 with offset 0. Each of these four
    // actions reports once, 6 signals in all.
    preview.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(preview.PageNumber(), 4);
    preview.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    preview.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(preview.PageNumber(), 5);
    preview.VerticalScroll(PrintPreview::scTop);
    EXPECT_EQ(preview.PageNumber(), 1);
    EXPECT_EQ(preview.ScrollPosition().y(), 0);
    EXPECT_EQ(pages.count(), 6);
}

// At 100 percent the virtual area is 794 + 26 by 1122 + 26 in a 400 x 300 viewport, and
// ScrollPosition is the negated offset. A line is a tenth of the viewport and a page half: line
// down gives 30, page down adds 150 for 180, the bottom is 1148 - 300 = 848, and sideways one line
// takes 100 back to 60.
TEST_F(PreviewTest, ScrollingMovesByTenthsAndHalvesAndStopsAtTheEdges) {
    SetClientSize(400, 300);
    preview.SetScalePercent(100);  // 820 x 1148 virtual
    QSignalSpy pages(&preview, &PrintPreview::OnPreviewPage);
    preview.VerticalScroll(PrintPreview::scLineDown);
    EXPECT_EQ(preview.ScrollPosition().y(), -30);
    preview.VerticalScroll(PrintPreview::scPageDown);
    EXPECT_EQ(preview.ScrollPosition().y(), -180);
    EXPECT_EQ(preview.verticalScrollBar()->value(), 180);
    preview.VerticalScroll(PrintPreview::scBottom);
    EXPECT_EQ(preview.ScrollPosition().y(), 300 - 1148);
    preview.HorizontalScroll(PrintPreview::scThumbTrack, 100);
    EXPECT_EQ(preview.ScrollPosition().x(), -100);
    preview.HorizontalScroll(PrintPreview::scLineUp);
    EXPECT_EQ(preview.ScrollPosition().x(), -60);
    preview.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(preview.ScrollPosition().x(), 0);
    EXPECT_EQ(pages.count(), 0);  // scrolling within a page changes no page

    preview.SetScaleMode(pscPageWidth);  // nothing to scroll sideways
    preview.HorizontalScroll(PrintPreview::scBottom);
    EXPECT_EQ(preview.ScrollPosition().x(), 0);
    preview.SetScaleMode(pscWholePage);  // ignored in whole-page mode
    preview.HorizontalScroll(PrintPreview::scBottom);
    EXPECT_EQ(preview.ScrollPosition().x(), 0);
}

// The preview notices the job's destruction and drops its pointer, then paints a small placeholder
// sheet: white inside, a black outline near the sheet origin and the workspace colour around it.
TEST_F(PreviewTest, DestroyingTheJobLeavesThePlaceholderSheet) {
    auto other = std::make_unique<PrintJob>();
    preview.SetPrintJob(other.get());
    other.reset();
    EXPECT_EQ(preview.PrintJob(), nullptr);
    const QImage image = preview.viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));  // inside the small sheet
    EXPECT_EQ(image.pixelColor(12, 30), QColor(Qt::black));  // its outline
    EXPECT_EQ(image.pixelColor(60, 60), QtCanvas::ToQColor(clAppWorkSpace));
}

// Bounding box of the dark pixels of an image region.
QRect InkBox(const QImage& image, const QRect& region) {
    // Coordinates are relative to the region's top-left; the box stays empty when no pixel has a
    // gray value below 128.
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) box |= QRect(x - region.left(), y - region.top(), 1, 1);
        }
    }
    return box;
}

// Compares the preview of the last page at 100 percent with that page rendered from the PDF at 96
// pixels per inch, so one PDF pixel matches one screen pixel.
TEST_F(PreviewTest, PaintsTheSamePageAsThePdf) {
    job.Header().AddItem("$TITLE$", nullptr, taRightJustify, 1);
    job.SetTitle("preview");
    SetClientSize(900, 1200);
    preview.RefreshPreview();
    preview.ShowLastPage();
    const QImage screen = preview.viewport()->grab().toImage();
    const QRect sheet = preview.SheetRect();
    ASSERT_EQ(sheet.size(), QSize(794, 1122));
    // Black two pixels beyond the sheet's bottom-right corner is its shadow.
    EXPECT_EQ(screen.pixelColor(sheet.right() + 2, sheet.bottom() + 2), QColor(Qt::black));  // shadow
    EXPECT_EQ(screen.pixelColor(5, 5), QtCanvas::ToQColor(clAppWorkSpace));

    QTemporaryDir dir;
    ASSERT_TRUE(PrintToPdf(job, dir.filePath("p.pdf").toStdString(), TextEncoding::Windows1252,
                           QPageSize(QPageSize::A4)));
    QProcess render;
    // Page 5 is the last of the 253 lines; only the end of the process is checked here.
    render.start("pdftoppm", {"-r", "96", "-png", "-f", "5", "-l", "5", "-singlefile", dir.filePath("p.pdf"),
                              dir.filePath("page")});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage paper(dir.filePath("page.png"));
    ASSERT_FALSE(paper.isNull());

    // inside the outline: the page's header rule, its text and line on both
    const QRect inside = sheet.adjusted(2, 2, -2, -2);
    const QRect screenInk = InkBox(screen, inside);
    // The rendered page starts at the sheet's corner, so the same 2-pixel inset gives coordinates
    // comparable with the screen's sheet-relative box.
    const QRect paperInk = InkBox(paper, QRect(2, 2, inside.width(), inside.height()));
    ASSERT_FALSE(screenInk.isEmpty());
    // Both boxes cover the header rule, the title and the page's line; each edge must agree within
    // 2 pixels.
    EXPECT_NEAR(screenInk.left(), paperInk.left(), 2);
    EXPECT_NEAR(screenInk.top(), paperInk.top(), 2);
    EXPECT_NEAR(screenInk.right(), paperInk.right(), 2);
    EXPECT_NEAR(screenInk.bottom(), paperInk.bottom(), 2);
}

}  // namespace
}  // namespace morvel::test
