// The main window's export and print commands and the print preview window.

#include <QCheckBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <filesystem>

#include "UiFixture.h"
#include "print/PrintJob.h"
#include "ui/PreviewWindow.h"
#include "ui/PrintPreview.h"

namespace morvel::test {
namespace {

namespace fs = std::filesystem;

// Fixture for export and preview: opens source files, exports through the main window with a
// queued answer for the save dialog, and reaches preview widgets by object name, recording a
// failure when one is missing.
class ExportPrintTest : public WindowTest {
protected:
    void OpenSource(const std::string& name, const std::string& text) {
        Main().OpenDropped({QString::fromStdString(Write(name, text))});
    }
    // Exports through the save dialog, which answers with path.
    void ExportAs(const char* format, const QString& path) {
        // format is the object name of the radio button that selects the output kind; the queued
        // path is what the save dialog answers when SpeedButton2 is clicked.
        Find<QRadioButton>(format)->setChecked(true);
        dialogs.savePaths.push_back(path);
        Click("SpeedButton2");
    }
    PreviewWindow& Preview() { return *Windows().preview; }
    template <class T = QWidget>
    T* PreviewControl(const char* name) {
        T* widget = Preview().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

TEST_F(ExportPrintTest, ExportWritesTheChosenFormatWithItsTitleAndExtension) {
    OpenSource("main.cpp", "int main() { return 0; }  // done\n");
    // A path without an extension gets the format's own extension, and the HTML title names the
    // file actually written.
    ExportAs("RadioGroup1Html", Path("report"));
    const std::string html = ReadAll(Path("report.html").toStdString());
    EXPECT_NE(html.find("<title>Source: report.html</title>"), std::string::npos);
    EXPECT_EQ(Main().SaveDialog().filter, "HTML Document (*.htm,*.html)|*.htm;*.html");  // kept for Save

    ExportAs("RadioGroup1Html", Path("report.txt"));  // any extension is used as it is
    EXPECT_NE(ReadAll(Path("report.txt").toStdString()).find("<title>Source: report.txt</title>"),
              std::string::npos);

    ExportAs("RadioGroup1Rtf", Path("doc"));
    EXPECT_TRUE(ReadAll(Path("doc.rtf").toStdString()).starts_with("{\\rtf1"));
    EXPECT_EQ(Main().SaveDialog().filter, "Rich Text Format (*.rtf)|*.rtf");

    ExportAs("RadioGroup1Pdf", Path("printed"));
    EXPECT_TRUE(ReadAll(Path("printed.pdf").toStdString()).starts_with("%PDF-"));
    EXPECT_TRUE(dialogs.boxes.empty());

    dialogs.savePaths.push_back(std::nullopt);  // cancelled: nothing happens
    Click("SpeedButton2");
    // Five save dialogs were opened: four exports and the cancelled one.
    EXPECT_EQ(dialogs.saveDialogs, 5);
}

// A file whose extension has no highlighter, or an empty file, produces no export file and no
// message box.
TEST_F(ExportPrintTest, AnUncolouredOrEmptyDocumentIsRefusedSilently) {
    OpenSource("notes.unknown", "plain text\n");
    ExportAs("RadioGroup1Html", Path("notes"));
    EXPECT_FALSE(fs::exists(Path("notes.html").toStdString()));

    OpenSource("empty.cpp", "");
    ExportAs("RadioGroup1Rtf", Path("empty"));
    EXPECT_FALSE(fs::exists(Path("empty.rtf").toStdString()));
    EXPECT_TRUE(dialogs.boxes.empty());

    // A folder that cannot be written to is an error the user sees.
    OpenSource("main.cpp", "int x;\n");
    ExportAs("RadioGroup1Html", Path("missing/folder/out"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, "error");
}

// The tooltip follows Qt's default printer; when none is reported the button is disabled as well.
TEST_F(ExportPrintTest, PrintButtonHintNamesThePrinter) {
    auto* button = Find<QToolButton>("SpeedButton7");
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolTip(), "No Printer");
    } else {
        EXPECT_EQ(button->toolTip(), "Print on " + printer.printerName());
    }
}

// 200 lines give at least three pages; Click on SpeedButton8 returns only once the preview has
// closed, so the checks are queued with a zero-delay timer to run while it is open.
TEST_F(ExportPrintTest, PreviewPagesScalesAndSwitchesColour) {
    std::string text;
    for (int i = 1; i <= 200; ++i) text += "int line" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    OpenSource("long.cpp", text);
    bool checked = false;
    QTimer::singleShot(0, &Preview(), [&] {
        PrintPreview& preview = Preview().Preview();
        EXPECT_EQ(Preview().windowTitle(), "Print Preview");
        EXPECT_EQ(preview.ScalePercent(), 50);
        EXPECT_EQ(preview.PrintJob(), &Main().PrintJob1());
        EXPECT_EQ(Main().PrintJob1().Title(), "Palvern Exporter Source File");
        EXPECT_EQ(Preview().StatusText(), " Page: 1");
        const int pages = Main().PrintJob1().PageCount();
        ASSERT_GE(pages, 3);
        // Judging by the page shown, SpeedButton3 moves to the next page, 4 to the last, 2 to the
        // previous and 1 to the first.
        QTest::mouseClick(PreviewControl<QToolButton>("SpeedButton3"), Qt::LeftButton);
        EXPECT_EQ(Preview().StatusText(), " Page: 2");
        QTest::mouseClick(PreviewControl<QToolButton>("SpeedButton4"), Qt::LeftButton);
        EXPECT_EQ(Preview().StatusText(), " Page: " + QString::number(pages));
        QTest::mouseClick(PreviewControl<QToolButton>("SpeedButton2"), Qt::LeftButton);
        EXPECT_EQ(Preview().StatusText(), " Page: " + QString::number(pages - 1));
        QTest::mouseClick(PreviewControl<QToolButton>("SpeedButton1"), Qt::LeftButton);
        EXPECT_EQ(Preview().StatusText(), " Page: 1");

        // The slider sets the scale directly, and the label beside it shows the new percentage.
        PreviewControl<QSlider>("TrackBar1")->setValue(10);
        EXPECT_EQ(PreviewControl<QLabel>("Label1")->text(), "10%");
        EXPECT_EQ(preview.ScalePercent(), 10);

        // Unchecking the colour box switches the shared print job to monochrome, and SpeedButton5
        // then closes the preview.
        QTest::mouseClick(PreviewControl<QCheckBox>("CheckBox1"), Qt::LeftButton);
        EXPECT_FALSE(Main().PrintJob1().Colors());  // also for later printing
        checked = true;
        QTest::mouseClick(PreviewControl<QToolButton>("SpeedButton5"), Qt::LeftButton);
    });
    Click("SpeedButton8");
    EXPECT_TRUE(checked);
    EXPECT_FALSE(Preview().isVisible());
    EXPECT_FALSE(Main().PrintJob1().Colors());
    // Shown again: the scale stays, the page is the first one.
    QTimer::singleShot(0, &Preview(), [&] {
        EXPECT_EQ(Preview().Preview().ScalePercent(), 10);
        EXPECT_EQ(Preview().StatusText(), " Page: 1");
        EXPECT_FALSE(PreviewControl<QCheckBox>("CheckBox1")->isChecked());
        Preview().close();
    });
    Click("SpeedButton8");
}

}  // namespace
}  // namespace morvel::test
