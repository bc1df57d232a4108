// morvel-cli export --format pdf, run as a program and read back with poppler.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>

#include "ui/QtCanvas.h"

namespace morvel::test {
namespace {

// Holds the outcome of one CLI run: the exit code, the raw standard output, which carries the PDF
// bytes when exporting to "-", and the standard error as text.
struct Result {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// MORVEL_CLI is the program under test; the wait is capped at 120 seconds before the output is
// collected.
Result RunCli(const QStringList& arguments) {
    QProcess process;
    process.start(MORVEL_CLI, arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// Runs pdftotext in layout mode with "-" as output, so the text arrives on standard output; extra
// options go before the fixed ones, for example "-l 1" to stop after the first page.
QString PdfText(const QString& path, const QStringList& extra = {}) {
    QProcess process;
    process.start("pdftotext", extra + QStringList{"-layout", path, "-"});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the number after "Pages:" in the pdfinfo output; -1 means no such line was printed, for
// example when the file does not exist.
int PdfPages(const QString& path) {
    QProcess process;
    process.start("pdfinfo", {path});
    process.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// Dropping all whitespace lets printed text be compared with the source regardless of layout
// spacing and where lines were wrapped.
std::string WithoutBlanks(std::string text) {
    std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
    return text;
}

// Pages of 400 pairs of lines taking the given rows: a line starts a new page when its first
// row does not fit, with the row height of Courier New 10 points on the default A4 margins.
int ExpectedPages(std::pair<int, int> rows) {
    // The real Qt canvas supplies the line height, so the expected count follows the same font
    // metrics the export uses.
    QtCanvas canvas;
    canvas.SetFont({"Courier New", 10, 300});
    const int lineHeight = canvas.Metrics().height + canvas.Metrics().externalLeading;
    int pages = 1;
    // 245 and 3162 are the DeviceTop and DeviceBottom values that MarginsTest asserts for the
    // default margins on the fixed A4 sheet.
    int y = 245;
    for (int i = 0; i < 800; ++i) {
        if (y + lineHeight > 3162) {
            ++pages;
            y = 245;
        }
        // Even indices are the long code lines and odd ones the comments; with {2, 1} each code
        // line takes two rows and each comment one.
        y += lineHeight * (i % 2 == 0 ? rows.first : rows.second);
    }
    return pages;
}

class CliPdfTest : public ::testing::Test {
protected:
    CliPdfTest() {
        // XDG_CONFIG_HOME is pointed into the temporary folder so that any settings the CLI reads
        // or writes stay there, and PAPERSIZE fixes A4 to match ExpectedPages.
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        qputenv("PAPERSIZE", "a4");
        QFile file(Source());
        file.open(QIODevice::WriteOnly);
        // Writes 800 lines: 400 long code lines that each wrap to two rows at the default width,
        // each followed by a short comment.
        for (int i = 0; i < 400; ++i) {
            const QByteArray n = QByteArray::number(i);
            source += "int f" + n + "(int a) { return a * " + n +
                      " + g(a, b, c, d, e, f, the_quite_long_name_" + n +
                      ", another_quite_long_name, the_last_argument_" + n + "); }\n";
            source += "// comment " + n + "\n";
        }
        file.write(source);
    }
    QString Source() const { return dir.filePath("demo.cpp"); }

    QTemporaryDir dir;
    QByteArray source;
};

TEST_F(CliPdfTest, PrintsEveryCharacterOnNumberedPages) {
    const Result result = RunCli({"export", "--format", "pdf", "--footer", "Page $PAGENUM$ of $PAGECOUNT$",
                                  "--header", "[$TITLE$]", Source()});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    // Without --output the PDF is written next to the source, with ".pdf" appended to the source's
    // full name.
    const QString pdf = Source() + ".pdf";
    const int pages = PdfPages(pdf);
    // 400 wrapped lines of two rows, each followed by a comment
    EXPECT_EQ(pages, ExpectedPages({2, 1}));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %1").arg(pages)));
    EXPECT_TRUE(text.contains("[demo.cpp]"));
    std::string body = WithoutBlanks(text.toStdString());
    // Each footer is removed exactly once, then form feeds and every header, so the remaining text
    // must equal the source without blanks: no character lost, repeated or added.
    for (int page = 1; page <= pages; ++page) {
        const std::string footer = "Page" + std::to_string(page) + "of" + std::to_string(pages);
        const std::size_t at = body.find(footer);
        ASSERT_NE(at, std::string::npos) << footer;
        body.erase(at, footer.size());
    }
    std::erase(body, '\f');
    std::string headers = "[demo.cpp]";
    std::size_t at;
    while ((at = body.find(headers)) != std::string::npos) body.erase(at, headers.size());
    EXPECT_EQ(body, WithoutBlanks(source.toStdString()));
}

TEST_F(CliPdfTest, OptionsReachThePrintJob) {
    const QString wrapped = dir.filePath("wrapped.pdf");
    const QString cut = dir.filePath("cut.pdf");
    const QString numbered = dir.filePath("numbered.pdf");
    ASSERT_EQ(RunCli({"export", "--format", "pdf", "--output", wrapped, Source()}).exitCode, 0);
    ASSERT_EQ(RunCli({"export", "--no-wrap", "--format", "pdf", "--output", cut, Source()}).exitCode, 0);
    ASSERT_EQ(RunCli({"export", "--format", "pdf", "--line-numbers", "--title", "T", "--header", "$TITLE$",
                      "--output", numbered, Source()})
                  .exitCode,
              0);
    // With --no-wrap every line takes one row; wrapping must therefore produce more pages than the
    // cut version.
    EXPECT_EQ(PdfPages(cut), ExpectedPages({1, 1}));
    EXPECT_GT(PdfPages(wrapped), PdfPages(cut));
    // Reads only the first page: the header must be a line made of spaces followed by the title
    // alone, and each source line must carry its number followed by ": ".
    const QString text = PdfText(numbered, {"-l", "1"});
    EXPECT_TRUE(text.contains(QRegularExpression("^ +T$", QRegularExpression::MultilineOption)))
        << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("\\b1: int f0\\(int a\\)")));
    EXPECT_TRUE(text.contains(QRegularExpression("\\b2: // comment 0")));
}

TEST_F(CliPdfTest, WritesToStandardOutput) {
    // "-" as the output sends the PDF to standard output, so the output must start and end like a
    // PDF, and no file may appear next to the source.
    const Result result = RunCli({"export", "--format", "pdf", "--output", "-", Source()});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.startsWith("%PDF-"));
    EXPECT_TRUE(result.out.trimmed().endsWith("%%EOF"));
    EXPECT_FALSE(QFile::exists(Source() + ".pdf"));
}

TEST_F(CliPdfTest, ErrorsLeaveNoDocument) {
    QFile empty(dir.filePath("empty.cpp"));
    empty.open(QIODevice::WriteOnly);
    empty.close();
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    // Input problems exit with 1 and command-line mistakes exit with 2; each message must name the
    // problem, and no case may leave any .pdf in the folder.
    const Case cases[] = {
        {{"export", "--format", "pdf", dir.filePath("empty.cpp")}, 1, "empty"},
        {{"export", "--format", "pdf", dir.filePath("missing.cpp")}, 1, "missing.cpp"},
        {{"export", "--format", "pdf", "--language", "Klingon", Source()}, 1, "unknown language"},
        {{"export", "--format", "pdf", "--output", dir.filePath("no/such/dir/x.pdf"), Source()}, 1, "x.pdf"},
        {{"export", "--format", "pdf", "--header"}, 2, "needs a value"},
        {{"export", "--format", "pdf", "--bogus", Source()}, 2, "--bogus"},
        {{"export", "--format", "pdf"}, 2, "FILE"},
    };
    for (const Case& c : cases) {
        const Result result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList({"*.pdf"}, QDir::Files), QStringList{});
}

}  // namespace
}  // namespace morvel::test
