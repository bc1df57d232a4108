// The Qt canvas and PDF output, read back with poppler's pdftotext, pdfinfo and pdftoppm.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>

#include "highlight/HighlighterCpp.h"
#include "print/PrintJob.h"
#include "ui/PdfExport.h"
#include "ui/QtCanvas.h"

namespace morvel::test {
namespace {

// Runs a command-line tool and returns its standard output. A failed start, no finish within 60
// seconds or a non-zero exit code records a non-fatal test failure with the tool's error output
// and returns an empty string, so the caller's later checks fail as well.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Removes every whitespace byte, so text read back through pdftotext does not depend on its column
// layout or line breaks. The lambda takes unsigned char because std::isspace is undefined for
// negative char values.
std::string WithoutBlanks(std::string text) {
    std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
    return text;
}

// A C++ text with comments, strings, keywords and lines too long for one row.
std::vector<std::string> SampleSource(int functions) {
    std::vector<std::string> lines = {"// sample for the print tests", "#include <cstdio>"};
    for (int i = 0; i < functions; ++i) {
        const std::string n = std::to_string(i);
        lines.push_back("/* function " + n + " */");
        lines.push_back("int function" + n + "(int value) {");
        lines.push_back("\tconst char* text = \"value of function " + n + "\";");
        // This line runs past 80 columns, so each function yields one wrapped line with blanks
        // where a row may break.
        lines.push_back("\treturn value * " + n + " + compute_something_long(value, " + n +
                        ", another_argument_with_a_long_name, yet_another_argument_to_fill_the_row);");
        lines.push_back("}");
    }
    // Longer than two rows of 80 columns and without any blank, so wrapping has to break inside a
    // single token.
    lines.push_back(std::string(190, 'x') + "_identifier_without_any_break_character");
    return lines;
}

// Gives the highlighter's keyword, comment and string attributes distinct colours, with yellow
// behind strings, and adds a centred footer whose page placeholders the job fills in on each page.
class PdfTest : public ::testing::Test {
protected:
    PdfTest() {
        highlighter.KeyAttri->SetForeground(clBlue);
        highlighter.CommentAttri->SetForeground(clGreen);
        highlighter.StringAttri->SetForeground(clRed);
        highlighter.StringAttri->SetBackground(clYellow);
        job.SetTitle("sample.cpp");
        job.SetColors(true);
        job.Footer().AddItem("Page $PAGENUM$ of $PAGECOUNT$", nullptr, taCenter, 1);
    }
    QString PdfPath() const { return dir.filePath("out.pdf"); }

    QTemporaryDir dir;
    CppHighlighter highlighter;
    PrintJob job;
};

TEST_F(PdfTest, EveryPageAndEveryCharacterReachesThePdf) {
    const auto lines = SampleSource(30);
    // The last argument is the tab width; Lines() then holds the job's tab-expanded text.
    job.AssignEditor(lines, &highlighter, {"Courier New", 10}, 8);
    ASSERT_TRUE(
        PrintToPdf(job, PdfPath().toStdString(), TextEncoding::Windows1252, QPageSize(QPageSize::A4)));
    EXPECT_EQ(job.ColumnCount(), 80);  // a 10-point monospace font on the default margins

    // pdfinfo pads its field names with blanks, so the matches include that spacing; the page
    // count it reports must equal the job's.
    const QString info = RunTool("pdfinfo", {PdfPath()});
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1").arg(job.PageCount())))
        << info.toStdString();
    EXPECT_GT(job.PageCount(), 2);
    EXPECT_TRUE(info.contains("Title:           sample.cpp")) << info.toStdString();

    // Builds the expected text from the job's own page breaks: each page's lines run from its
    // first line up to the next page's first line, or to the end for the last page, followed by
    // that page's footer without blanks.
    std::string expected;
    for (int page = 1; page <= job.PageCount(); ++page) {
        const int first = job.FirstLineOfPage(page);
        const int end =
            page < job.PageCount() ? job.FirstLineOfPage(page + 1) : static_cast<int>(lines.size());
        for (int i = first; i < end; ++i) expected += job.Lines()[i];
        expected += "Page" + std::to_string(page) + "of" + std::to_string(job.PageCount());
    }
    const QString text = RunTool("pdftotext", {"-layout", PdfPath(), "-"});
    // Both sides lose their whitespace, so wrapped rows and -layout spacing compare equal to the
    // joined source lines.
    EXPECT_EQ(WithoutBlanks(text.toStdString()), WithoutBlanks(expected));
    // the row ends with the last blank within 80 columns, and the next starts at the left edge
    EXPECT_TRUE(text.contains(
        "(value, 0,\nanother_argument_with_a_long_name, yet_another_argument_to_fill_the_row);"))
        << text.left(2000).toStdString();
}

TEST_F(PdfTest, RenderedPageShowsTheTokenColours) {
    job.AssignEditor(SampleSource(3), &highlighter, {"Courier New", 10}, 8);
    ASSERT_TRUE(
        PrintToPdf(job, PdfPath().toStdString(), TextEncoding::Windows1252, QPageSize(QPageSize::A4)));
    // Renders only page one into page.png; RunTool checks its exit status.
    RunTool("pdftoppm",
            {"-r", "100", "-png", "-f", "1", "-l", "1", "-singlefile", PdfPath(), dir.filePath("page")});
    QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width(), 827);  // A4 at 100 pixels per inch
    // Counts pixels near each attribute colour; green accepts a lower channel bound than the 200
    // used for the others. Yellow must reach far more pixels because it fills the area behind
    // strings rather than glyph strokes alone.
    int blue = 0, green = 0, red = 0, yellow = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++blue;
            if (c.green() > 100 && c.red() < 60 && c.blue() < 60) ++green;
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
            if (c.red() > 200 && c.green() > 200 && c.blue() < 60) ++yellow;
        }
    }
    EXPECT_GT(blue, 50);
    EXPECT_GT(green, 50);
    EXPECT_GT(red, 50);
    EXPECT_GT(yellow, 500);
    // nothing is drawn left of the left margin (230 + 65 printer pixels, 98 at 100 pixels per inch)
    for (int y = 0; y < page.height(); ++y) {
        // Columns 0 to 94 must be pure white, a few pixels inside the 98 computed above.
        for (int x = 0; x < 95; ++x) ASSERT_EQ(page.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    }
}

// The file first holds "old"; after an aborted run it must keep that content and be the only file
// in the folder.
TEST_F(PdfTest, AbortedRunLeavesTheFileAsItWas) {
    {
        QFile existing(PdfPath());
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("old");
    }
    job.AssignEditor(SampleSource(30), &highlighter, {"Courier New", 10}, 8);
    job.SetOnPrintStatus(
        [](PrintJob&, PrintStatus status, int page, bool& abort) { abort = status == psPage && page == 2; });
    EXPECT_FALSE(
        PrintToPdf(job, PdfPath().toStdString(), TextEncoding::Windows1252, QPageSize(QPageSize::A4)));
    QFile result(PdfPath());
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), "old");
    EXPECT_EQ(dir.path(), QDir(dir.path()).absolutePath());
    // Only the original file may remain, so the run leaves no other output file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.pdf"});
}

// A folder that does not exist makes PrintToPdf throw PlatformError rather than return false.
TEST_F(PdfTest, UnwritableFolderIsAPlatformError) {
    job.AssignEditor({"int x;"}, &highlighter, {"Courier New", 10}, 8);
    EXPECT_THROW(PrintToPdf(job, dir.filePath("missing/out.pdf").toStdString(), TextEncoding::Windows1252,
                            QPageSize(QPageSize::A4)),
                 PlatformError);
}

// Decode returns one character per encoded sequence and fills offsets with each character's first
// byte. By default each byte is one character, giving 0, 1, 2; under UTF-8 the two-byte sequence
// at byte 1 is one character, so "z" starts at byte 3, and the invalid byte at 4 becomes the
// replacement character.
TEST(QtCanvasTest, DecodesBytesByEncodingOneCharacterPerSequence) {
    QtCanvas canvas;
    std::vector<int> offsets;
    EXPECT_EQ(canvas.Decode("a\x80\xE9", &offsets), QString::fromUtf8("a\u20AC\u00E9"));
    EXPECT_EQ(offsets, (std::vector<int>{0, 1, 2}));
    canvas.SetEncoding(TextEncoding::UTF8);
    EXPECT_EQ(canvas.Decode("a\xC3\xA9z\xFF", &offsets), QString::fromUtf8("a\u00E9z\uFFFD"));
    EXPECT_EQ(offsets, (std::vector<int>{0, 1, 3, 4}));
}

// A 10-point font at 300 pixels per inch has an em of 10 / 72 * 300 = 41.67 pixels; a monospace
// advance of 0.6 em rounds to 25, so four "W" measure 100.
TEST(QtCanvasTest, MonospaceMetricsAtPrinterResolution) {
    QtCanvas canvas;
    canvas.SetFont({"Courier New", 10, 300});
    const TextMetrics metrics = canvas.Metrics();
    EXPECT_EQ(metrics.averageCharWidth, 25);  // 0.6 em of 41.67 pixels
    EXPECT_EQ(canvas.TextWidth("WWWW"), 100);
    // Height is exactly ascent plus descent, with no leading, and must lie within 2 of 47.
    EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);
    EXPECT_NEAR(metrics.height, 47, 2);
}

}  // namespace
}  // namespace morvel::test
