// The batch export window: its refusals, the stored folder and source type, and real runs over
// a small tree, with the run on its own thread and the window's controls disabled meanwhile.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <filesystem>

#include "UiFixture.h"
#include "platform/Registry.h"
#include "ui/BatchExportWindow.h"

namespace morvel::test {
namespace {

namespace fs = std::filesystem;

// Fixture for the batch export window. Control finds a child by its object name and adds a
// non-fatal failure naming it when the child is absent.
class BatchWindowTest : public WindowTest {
protected:
    BatchExportWindow& Batch() { return *Windows().batch; }
    template <class T = QWidget>
    T* Control(const char* name) {
        T* widget = Batch().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Open() {
        Batch().show();
        // processEvents delivers the events pending from show() before the test reads the
        // controls.
        QApplication::processEvents();
    }
    void Choose(const QString& folder, const QString& language) {
        Control<QLineEdit>("DirectoryEdit1")->setText(folder);
        auto* list = Control<QComboBox>("ComboBox1");
        list->setCurrentIndex(list->findText(language));
    }
    // Clicks the button and waits until the run is over.
    void RunWith(const char* button) {
        // The spy is created before the click so that a runFinished signal emitted during the
        // click is not missed.
        QSignalSpy finished(&Batch(), &BatchExportWindow::runFinished);
        QTest::mouseClick(Control<QToolButton>(button), Qt::LeftButton);
        // A refusal returns before any run starts, so the test waits only while Running() is true;
        // otherwise the spy would time out after 20 seconds.
        if (Batch().Running()) {
            ASSERT_TRUE(finished.wait(20000));
        }
        QApplication::processEvents();
    }
    QString StatusText() { return Control<QStatusBar>("StatusBar1")->currentMessage(); }
    // a.cpp and b.h, with sub/c.cpp.
    void MakeTree() {
        fs::create_directories(Path("src/sub").toStdString());
        // a.cpp uses CR LF and the other files use LF, and c.cpp sits in a sub-folder so the
        // sub-folder switch has something to include or skip.
        Write("src/a.cpp", "// first\r\nint a = 1;\r\n");
        Write("src/b.h", "#define B 2\n");
        Write("src/sub/c.cpp", "/* third */ int c;\n");
    }
};

TEST_F(BatchWindowTest, WindowHoldsItsControlsWithTheirCaptions) {
    Open();
    EXPECT_EQ(Batch().windowTitle(), "Batch Export");
    // The captions hold LF breaks, which are turned into CR LF before they are compared.
    auto caption = [&](const char* name) { return Control<QToolButton>(name)->text().replace("\n", "\r\n"); };
    EXPECT_EQ(caption("SpeedButton1"), "Export\r\nto File");
    EXPECT_EQ(caption("SpeedButton3"), "Export\r\nto FTP");
    EXPECT_EQ(caption("SpeedButton4"), "FTP\r\nSettings");
    EXPECT_EQ(caption("SpeedButton2"), "Close");
    EXPECT_EQ(caption("SpeedButton5"), "Disconnect");
    EXPECT_FALSE(Control("SpeedButton5")->isVisible());
    EXPECT_TRUE(Control<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>("RadioGroup1Html")->isChecked());
    EXPECT_EQ(Control<QLabel>("Label4")->text(), "Processing File:");
    EXPECT_EQ(Control<QLabel>("Label5")->text(), "---");
    auto* list = Control<QComboBox>("ComboBox1");
    const Catalogue& catalogue = Main().HighlighterCatalogue();
    ASSERT_EQ(list->count(), static_cast<int>(catalogue.size()));
    for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->itemText(i).toStdString(), catalogue[i].name);
    EXPECT_EQ(list->currentIndex(), 0);  // nothing stored yet
}

TEST_F(BatchWindowTest, RefusalsAndTheGeneralWarning) {
    MakeTree();
    Open();
    auto* list = Control<QComboBox>("ComboBox1");
    struct Case {
        QString folder;
        const char* language;
        const char* kind;
        const char* caption;
        QString text;
    };
    // Each case leaves exactly one box. An empty folder and a file path are both refused as
    // missing directories, no selected language asks for one, and a tree with no Java files gives
    // the search warning.
    const Case cases[] = {
        {QString(), "C++", "error", "No Directory", "The directory you chose does not exist."},
        {Path("src/a.cpp"), "C++", "error", "No Directory", "The directory you chose does not exist."},
        {Path("src"), nullptr, "information", "No Lanuage", "You must specify a language."},
        {Path("src"), "Java", "warning", "File Search Result", "No Java source files found!"},
    };
    for (const Case& c : cases) {
        Control<QLineEdit>("DirectoryEdit1")->setText(c.folder);
        // A null language selects index -1, which means no item.
        list->setCurrentIndex(c.language ? list->findText(c.language) : -1);
        RunWith("SpeedButton1");
        // Take empties the recorded boxes, so each case sees only its own.
        const auto boxes = dialogs.Take();
        ASSERT_EQ(boxes.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(boxes[0].kind, c.kind);
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_EQ(boxes[0].text, c.text);
        // The Close button is enabled again after each refusal.
        EXPECT_TRUE(Control("SpeedButton2")->isEnabled());
    }

    // Choosing "General" warns and selects the first language instead.
    const int general = list->findText("General");
    list->setCurrentIndex(general);
    // setCurrentIndex does not emit activated, which the window reacts to, so the test emits the
    // signal by hand.
    emit list->activated(general);
    const auto boxes = dialogs.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, "warning");
    EXPECT_EQ(boxes[0].caption, "General Format");
    EXPECT_EQ(boxes[0].text, "General Format export is not implemented in this version.");
    // After the warning, the list's first language is selected in place of General.
    EXPECT_EQ(list->currentText(), "68HC11 Assembler");
}

TEST_F(BatchWindowTest, ExportsTheTreeNextToItsSourcesWithTheStoredColours) {
    MakeTree();
    {
        // A comment colour set in the colouring panel, never applied to the editor.
        HighlighterSet set;
        CustomHighlighter* cpp = set.Find("CppHighlighter1");
        for (int i = 0; i < cpp->AttributeCount(); ++i) {
            if (cpp->AttributeAt(i)->Name() == "Comment") cpp->AttributeAt(i)->SetForeground(0x0000FF);
        }
        // The value 0x0000FF stored here is expected in the HTML as #FF0000, with its byte order
        // reversed.
        ASSERT_TRUE(cpp->WriteToRegistry(RootKey::HKEY_CURRENT_USER,
                                         "Software\\The Palvern Team\\Highlighters\\C++"));
    }
    Open();
    Choose(Path("src"), "C++");

    QSignalSpy finished(&Batch(), &BatchExportWindow::runFinished);
    QTest::mouseClick(Control<QToolButton>("SpeedButton1"), Qt::LeftButton);
    // These are checked right after the click, while the run is still going on its thread: every
    // listed control must be disabled.
    for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "ComboBox1",
                             "CheckBox1", "RadioGroup1", "DirectoryEdit1"}) {
        EXPECT_FALSE(Control(name)->isEnabled()) << name;
    }
    // close() is ignored during a run, so the window stays visible.
    Batch().close();  // refused during a run
    EXPECT_TRUE(Batch().isVisible());
    ASSERT_TRUE(finished.wait(20000));
    QApplication::processEvents();

    EXPECT_TRUE(dialogs.boxes.empty());
    // Each output takes the source name with .html appended and is written beside its source,
    // including the one in sub/.
    for (const char* output : {"src/a.cpp.html", "src/b.h.html", "src/sub/c.cpp.html"}) {
        EXPECT_TRUE(fs::exists(Path(output).toStdString())) << output;
    }
    const std::string html = ReadAll(Path("src/a.cpp.html").toStdString());
    EXPECT_NE(html.find("<title>Source: a.cpp</title>"), std::string::npos);
    EXPECT_NE(html.find("#FF0000"), std::string::npos) << "the stored comment colour";
    EXPECT_TRUE(StatusText().startsWith("Processed 3 files in ")) << StatusText().toStdString();
    EXPECT_TRUE(StatusText().endsWith(" seconds."));
    EXPECT_EQ(Control<QLabel>("Label5")->text(), "---");
    // After the run the bar is back at 0, but its maximum keeps the file count, 3.
    EXPECT_EQ(Control<QProgressBar>("ProgressBar1")->value(), 0);
    EXPECT_EQ(Control<QProgressBar>("ProgressBar1")->maximum(), 3);
    EXPECT_TRUE(Control("SpeedButton1")->isEnabled());
    EXPECT_TRUE(Control("ComboBox1")->isEnabled());

    // Without sub-folders, as RTF.
    Control<QCheckBox>("CheckBox1")->setChecked(false);
    Control<QRadioButton>("RadioGroup1Rtf")->setChecked(true);
    RunWith("SpeedButton1");
    EXPECT_TRUE(fs::exists(Path("src/a.cpp.rtf").toStdString()));
    EXPECT_FALSE(fs::exists(Path("src/sub/c.cpp.rtf").toStdString()));
    EXPECT_TRUE(StatusText().startsWith("Processed 2 files in "));
}

TEST_F(BatchWindowTest, AFailedFileStopsTheRunWithItsError) {
    MakeTree();
    // An output that cannot be written: a folder stands in its place.
    fs::create_directories(Path("src/b.h.html").toStdString());
    Open();
    Choose(Path("src"), "C++");
    RunWith("SpeedButton1");
    const auto boxes = dialogs.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, "error");
    EXPECT_TRUE(boxes[0].text.contains("b.h.html")) << boxes[0].text.toStdString();
    EXPECT_TRUE(fs::exists(Path("src/a.cpp.html").toStdString()));  // written before the failure
    // A failed run leaves the status bar empty instead of showing a count.
    EXPECT_TRUE(StatusText().isEmpty());
    EXPECT_TRUE(Control("SpeedButton1")->isEnabled());

    // An empty file stops the run without a message.
    fs::remove(Path("src/b.h.html").toStdString());
    // Emptying a.cpp, with the blocking folder gone, ends the run silently: no box and no status
    // text.
    Write("src/a.cpp", "");
    RunWith("SpeedButton1");
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(StatusText().isEmpty());
}

TEST_F(BatchWindowTest, TheFolderAndSourceTypeAreStoredWhenTheWindowCloses) {
    MakeTree();
    Open();
    Choose(Path("src"), "C++");
    // SpeedButton2 closes the window, and closing stores the folder and the combo index under the
    // program's registry key.
    QTest::mouseClick(Control<QToolButton>("SpeedButton2"), Qt::LeftButton);
    EXPECT_FALSE(Batch().isVisible());
    {
        Registry registry;
        ASSERT_TRUE(registry.OpenKey("software\\The Palvern Team\\Morvel", false));
        EXPECT_EQ(registry.ReadString("LastBatchDir"), Path("src").toStdString());
        // The source type is stored as the combo index, not as its name.
        EXPECT_EQ(registry.ReadInteger("LastSourceType"), Control<QComboBox>("ComboBox1")->findText("C++"));
    }
    // The next program start shows them; closing with nothing selected stores -1.
    ApplicationWindows next(dialogs);
    next.main->show();
    next.batch->show();
    QApplication::processEvents();
    EXPECT_EQ(next.batch->findChild<QLineEdit*>("DirectoryEdit1")->text(), Path("src"));
    auto* list = next.batch->findChild<QComboBox*>("ComboBox1");
    EXPECT_EQ(list->currentText(), "C++");
    // Index -1, meaning nothing selected, is stored as it is when the window closes.
    list->setCurrentIndex(-1);
    next.batch->close();
    Registry registry;
    ASSERT_TRUE(registry.OpenKey("software\\The Palvern Team\\Morvel", false));
    EXPECT_EQ(registry.ReadInteger("LastSourceType"), -1);
}

}  // namespace
}  // namespace morvel::test
