// The main window at start and its documents: open, drop, new, save, quit, help, the line break
// a document is saved with, and the language picked by a file's extension.

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QtTest/QTest>

#include "UiFixture.h"
#include "platform/Errors.h"

namespace morvel::test {
namespace {

// Question asked before a modified document is discarded by quitting.
const char* const question = "Source file has changed, save changes?";

TEST_F(WindowTest, StartsWithCppEditorAndEmptyColouringPanel) {
    EXPECT_EQ(Main().windowTitle(), "Morvel 1.02");
    ASSERT_NE(Editor().Highlighter(), nullptr);
    EXPECT_EQ(Editor().Highlighter()->LanguageName(), "C++");
    // The editor starts with an undo limit of 32 steps.
    EXPECT_EQ(Editor().UndoLimit(), 32);
    EXPECT_EQ(Main().CurrentFileName(), "Untitled");
    EXPECT_EQ(Main().StatusText(), "");
    EXPECT_EQ(Main().Coloring().PanelWidth(), 0);

    auto* languages = Find<QComboBox>("ComboBox1");
    ASSERT_EQ(languages->count(), static_cast<int>(Main().HighlighterCatalogue().size()));
    for (int i = 0; i < languages->count(); ++i) {
        EXPECT_EQ(languages->itemText(i).toStdString(), Main().HighlighterCatalogue()[static_cast<std::size_t>(i)].name);
    }
    // The panel's language list starts with nothing selected even though the editor colours as
    // C++, so the attribute list is empty and the colour controls are disabled.
    EXPECT_EQ(languages->currentText(), "");
    EXPECT_EQ(Find<QComboBox>("ComboBox2")->count(), 0);
    for (const char* name : {"ComboBox3", "ComboBox4"}) {
        auto* colours = Find<QComboBox>(name);
        // Each colour combo lists 42 entries, from clBlack to clNone.
        EXPECT_EQ(colours->count(), 42);
        EXPECT_EQ(colours->itemText(0), "clBlack");
        EXPECT_EQ(colours->itemText(41), "clNone");
        EXPECT_FALSE(colours->isEnabled());
    }
    EXPECT_FALSE(Find<QWidget>("Panel5")->isEnabled());
}

TEST_F(WindowTest, OpenDialogListsLanguagesThenAllFilesSelected) {
    const FileDialogSettings& open = Main().OpenDialog();
    EXPECT_EQ(open.title, "Open Source File");
    // The filter string alternates descriptions and patterns separated by '|'; the C++ entry may
    // be first or come after other entries.
    EXPECT_TRUE(open.filter.startsWith("C++ files (*.cpp,*.h,*.hpp)|*.cpp;*.h;*.hpp|") ||
                open.filter.contains("|C++ files (*.cpp,*.h,*.hpp)|*.cpp;*.h;*.hpp|"));
    EXPECT_TRUE(open.filter.endsWith("All files|*.*|"));
    const QStringList filters = ToNameFilters(open.filter);
    // filterIndex counts from 1 and selects the last filter, All files.
    ASSERT_GE(open.filterIndex, 1);
    ASSERT_LE(open.filterIndex, filters.size());
    // ToNameFilters converts the "*.*" pattern into Qt's "(*)" form.
    EXPECT_EQ(filters[open.filterIndex - 1], "All files (*)");
    EXPECT_EQ(filters.size(), open.filterIndex);
    EXPECT_EQ(Main().SaveDialog().title, "Save Source File");
    EXPECT_EQ(Main().SaveDialog().filter, "All Fles|*.*");
    EXPECT_EQ(Main().SaveDialog().fileName, "Untitled");
}

TEST_F(WindowTest, OpenedFileIsColouredNamedAndSavedBackByteForByte) {
    const std::string bytes = "int main()\n{\n    return 0; /* done */\n}\n";
    const std::string path = Write("hello.cpp", bytes);
    // The scripted dialogs hand out queued paths in order, so the open button receives this path
    // without a real dialog.
    dialogs.openPaths.push_back(QString::fromStdString(path));
    Click("SpeedButton1");
    EXPECT_EQ(Main().CurrentFileName().toStdString(), path);
    EXPECT_EQ(Main().StatusText(), "Source Type:  C++");
    EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentText(), "C++");
    EXPECT_TRUE(Find<QComboBox>("ComboBox3")->isEnabled());
    EXPECT_EQ(Editor().lines(), 4);

    // Typing and then undoing returns to the loaded text. Saving a named file opens no dialog and
    // writes the original LF bytes back unchanged.
    Type("x");
    ASSERT_TRUE(Editor().Modified());
    Editor().undo();
    Click("SpeedButton6");
    EXPECT_EQ(dialogs.saveDialogs, 0);
    EXPECT_FALSE(Editor().Modified());
    EXPECT_EQ(ReadAll(path), bytes);
}

TEST_F(WindowTest, CancelledOpenKeepsTheDocument) {
    const std::string path = Write("a.cpp", "a\n");
    Main().OpenDropped({QString::fromStdString(path)});
    // std::nullopt makes the open dialog return as cancelled.
    dialogs.openPaths.push_back(std::nullopt);
    Click("SpeedButton1");
    EXPECT_EQ(Main().CurrentFileName().toStdString(), path);
    // The editor shows the text without the file's final line break; saving puts the break back.
    EXPECT_EQ(Editor().text(), "a");
}

TEST_F(WindowTest, DroppingSeveralFilesOpensOnlyTheFirst) {
    const std::string first = Write("first.cpp", "first\n");
    const std::string second = Write("second.cpp", "second\n");
    // The third path does not exist, but only the first path is opened, so the third is never
    // read.
    Main().OpenDropped({QString::fromStdString(first), QString::fromStdString(second), Path("third.cpp")});
    EXPECT_EQ(Main().CurrentFileName().toStdString(), first);
    EXPECT_EQ(Editor().text(), "first");
}

TEST_F(WindowTest, FilesDroppedOnTheEditorOpenTheFirst) {
    const std::string first = Write("drop1.cpp", "dropped\n");
    const std::string second = Write("drop2.cpp", "other\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(first)), QUrl::fromLocalFile(QString::fromStdString(second))});
    QWidget* target = Editor().viewport();
    const QPointF at(20, 20);
    // The drag enter must be accepted before the drop is delivered to the editor's viewport.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    EXPECT_EQ(Main().CurrentFileName().toStdString(), first);
    EXPECT_EQ(Editor().text(), "dropped");
    EXPECT_EQ(Main().StatusText(), "Source Type:  C++");
}

TEST_F(WindowTest, OpeningOverUnsavedEditsDoesNotAskAndKeepsTheModifiedFlag) {
    Type("draft");
    const std::string path = Write("b.cpp", "other\n");
    // Opening a file over unsaved edits asks nothing and leaves Modified true, so the quit that
    // follows still asks.
    Main().OpenDropped({QString::fromStdString(path)});
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(Editor().text(), "other");
    EXPECT_TRUE(Editor().Modified());
    // Answering Cancel to the quit question keeps the window open.
    dialogs.answers.push_back(Answer::Cancel);
    Click("SpeedButton5");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, question);
    EXPECT_EQ(dialogs.boxes[0].caption, "Source file has changed.");
    EXPECT_TRUE(Main().isVisible());
}

TEST_F(WindowTest, FailedLoadShowsTheErrorAndLeavesTheDocument) {
    Type("kept");
    // Errors().Run catches the failed load and shows a single error box that names the file.
    Main().Errors().Run([&] { Main().OpenDropped({Path("missing.cpp")}); });
    const auto boxes = dialogs.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, "error");
    EXPECT_TRUE(boxes[0].text.contains("missing.cpp")) << boxes[0].text.toStdString();
    EXPECT_EQ(Editor().text(), "kept");
    EXPECT_EQ(Main().CurrentFileName(), "Untitled");
}

TEST_F(WindowTest, NewAnsweredNoGivesAnUntitledDocumentThatAsksForAName) {
    Main().OpenDropped({QString::fromStdString(Write("c.cpp", "text\n"))});
    Type("more");
    // Answering No discards the edits without saving them.
    dialogs.answers.push_back(Answer::No);
    Click("SpeedButton12");
    EXPECT_EQ(Editor().text(), "");
    EXPECT_EQ(Main().CurrentFileName(), "Untitled");
    EXPECT_EQ(Main().SaveDialog().fileName, "Untitled");
    EXPECT_EQ(Main().StatusText(), "Source Type:  C++");

    // The new document has no name, so saving opens the save dialog, which is cancelled here.
    dialogs.savePaths.push_back(std::nullopt);
    Click("SpeedButton6");
    EXPECT_EQ(dialogs.saveDialogs, 1);
}

TEST_F(WindowTest, NewAnsweredYesSavesACopyEvenWhenTheDialogIsCancelledItStillClears) {
    Type("one");
    // Yes saves under the path the save dialog returns, using CR LF because no file has been
    // loaded.
    dialogs.answers.push_back(Answer::Yes);
    dialogs.savePaths.push_back(Path("copy.txt"));
    Click("SpeedButton12");
    EXPECT_EQ(ReadAll(m_files.File("copy.txt")), "one\r\n");
    EXPECT_EQ(Main().CurrentFileName(), "Untitled");
    EXPECT_EQ(Editor().text(), "");

    Type("two");
    dialogs.answers.push_back(Answer::Yes);
    // Even when the save dialog is cancelled, New still clears the editor.
    dialogs.savePaths.push_back(std::nullopt);
    Click("SpeedButton12");
    EXPECT_EQ(Editor().text(), "");
}

TEST_F(WindowTest, NewAnsweredCancelChangesNothing) {
    Type("stay");
    dialogs.answers.push_back(Answer::Cancel);
    Click("SpeedButton12");
    EXPECT_EQ(Editor().text(), "stay");
    EXPECT_TRUE(Editor().Modified());
}

TEST_F(WindowTest, QuitAsksOnlyWhenModifiedAndClosesAfterYesOrNo) {
    Type("x");
    // Yes with a cancelled save dialog still closes the window.
    dialogs.answers.push_back(Answer::Yes);
    dialogs.savePaths.push_back(std::nullopt);
    Click("SpeedButton5");
    EXPECT_FALSE(Main().isVisible());

    Main().show();
    dialogs.answers.push_back(Answer::No);
    Click("SpeedButton5");
    EXPECT_FALSE(Main().isVisible());

    Main().show();
    // The document is now unmodified, so quitting must ask nothing.
    Editor().SetModified(false);
    // Clears the boxes left over from the earlier questions.
    dialogs.Take();
    Click("SpeedButton5");
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(Main().isVisible());
}

TEST_F(WindowTest, FailedSaveKeepsTheNameAndTheModifiedFlag) {
    Type("x");
    // The folder does not exist, so the write fails and Errors().Run turns the failure into one
    // box.
    dialogs.savePaths.push_back(Path("no-such-folder/out.cpp"));
    Main().Errors().Run([&] { Main().Save(); });
    EXPECT_EQ(dialogs.Take().size(), 1u);
    EXPECT_EQ(Main().CurrentFileName(), "Untitled");
    EXPECT_TRUE(Editor().Modified());
}

TEST_F(WindowTest, SavingUntitledAsUnknownExtensionRemovesTheColouring) {
    Type("text");
    // .c is not among the C++ extensions, so saving under that name removes the highlighter.
    dialogs.savePaths.push_back(Path("notes.c"));
    Click("SpeedButton6");
    EXPECT_EQ(Main().CurrentFileName(), Path("notes.c"));
    EXPECT_EQ(Editor().Highlighter(), nullptr);
    EXPECT_EQ(Main().StatusText(), "Unsupported Source Type");

    Type("more");
    Click("SpeedButton6");  // a named document is written without a dialog
    EXPECT_EQ(dialogs.saveDialogs, 1);
    // "more" is typed at the cursor after "text", and the file gets CR LF because no file was
    // loaded.
    EXPECT_EQ(ReadAll(m_files.File("notes.c")), "textmore\r\n");
}

TEST_F(WindowTest, CtrlSSavesWithOtherModifiersButCtrlF4DoesNot) {
    const std::string path = Write("k.cpp", "k\n");
    Main().OpenDropped({QString::fromStdString(path)});
    Editor().setFocus();
    Editor().SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClicks(&Editor(), "1");
    // The file is read back after each key combination to see exactly which ones wrote it.
    QTest::keyClick(&Editor(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(ReadAll(path), "k\n");
    QTest::keyClick(&Editor(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ReadAll(path), "k1\n");
    QTest::keyClicks(&Editor(), "2");
    QTest::keyClick(&Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadAll(path), "k12\n");
    EXPECT_FALSE(Editor().Modified());
}

// The line break a document is saved with: the one of the file loaded last, CR LF otherwise.
TEST_F(WindowTest, LineBreakOfTheSavedFile) {
    Type("typed");
    dialogs.savePaths.push_back(Path("fresh.txt"));
    Click("SpeedButton6");
    EXPECT_EQ(ReadAll(m_files.File("fresh.txt")), "typed\r\n");

    struct Case {
        const char* content;
        const char* saved;
    };
    // A break is added after a last line that lacks one, and a single CR anywhere in the file
    // turns every break into CR LF; an empty last line is kept.
    const Case cases[] = {
        {"a\nb", "a\nb\n"},            // LF kept, a last line gets its break
        {"a\r\nb\r\n", "a\r\nb\r\n"},  // CR LF kept
        {"a\rb\r", "a\r\nb\r\n"},      // any CR gives CR LF
        {"a\nb\r\n", "a\r\nb\r\n"},
        {"", ""},                      // an empty document gives an empty file
        {"a\n\n", "a\n\n"},
    };
    int n = 0;
    // Each case is loaded and then saved in place, so the line break comes from that file.
    for (const Case& c : cases) {
        const std::string path = Write("case" + std::to_string(n++) + ".txt", c.content);
        Main().OpenDropped({QString::fromStdString(path)});
        Main().Save();
        EXPECT_EQ(ReadAll(path), c.saved) << "content: " << c.content;
    }

    // A new document after loading an LF file is saved with LF.
    Main().OpenDropped({QString::fromStdString(Write("lf.txt", "x\n"))});
    dialogs.answers.push_back(Answer::No);
    // SetModified(true) makes NewDocument ask the question, and the queued No discards the
    // document without saving.
    Editor().SetModified(true);
    Main().NewDocument();
    Type("y");
    dialogs.savePaths.push_back(Path("after-lf.txt"));
    Main().Save();
    EXPECT_EQ(ReadAll(m_files.File("after-lf.txt")), "y\n");
}

TEST_F(WindowTest, SingleByteAndUtf8FilesKeepTheirBytes) {
    const std::string latin = "caf\xE9 \x80 \x81\r\n// \xFC\r\n";
    const std::string utf8 = "caf\xC3\xA9 \xE2\x82\xAC\n";
    // Each file is saved back in place and must match byte for byte: the single-byte file keeps
    // its encoding and CR LF, and the UTF-8 file keeps UTF-8 and LF.
    for (const auto& [name, bytes] : {std::pair{"latin.cpp", latin}, std::pair{"utf8.cpp", utf8}}) {
        const std::string path = Write(name, bytes);
        Main().OpenDropped({QString::fromStdString(path)});
        Main().Save();
        EXPECT_EQ(ReadAll(path), bytes) << name;
    }
    // The single-byte document shows its characters, not their bytes.
    Main().OpenDropped({QString::fromStdString(Write("l2.cpp", latin))});
    EXPECT_TRUE(Editor().text().startsWith(QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC")));
}

TEST_F(WindowTest, SingleByteDocumentWithCharactersOutsideItsCodePageIsSavedAsUtf8) {
    const std::string path = Write("w.txt", "caf\xE9\n");
    Main().OpenDropped({QString::fromStdString(path)});
    Editor().SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    Editor().insert(QString::fromUtf8(" \xE2\x86\x92"));  // an arrow has no Windows-1252 byte
    Main().Save();
    // One character outside the code page turns the whole file into UTF-8, so the single byte E9
    // is written as C3 A9.
    EXPECT_EQ(ReadAll(path), "caf\xC3\xA9 \xE2\x86\x92\n");
}

TEST_F(WindowTest, ExtensionPicksTheLanguage) {
    struct Case {
        const char* file;
        const char* language;  // empty: unsupported
    };
    // Matching ignores case, as "X.CPP" shows, and accepts only cpp, h and hpp. The extension
    // comes from the file name alone, so "dir.cpp/readme" has none.
    const Case cases[] = {{"x.cpp", "C++"}, {"x.h", "C++"},  {"x.hpp", "C++"},  {"X.CPP", "C++"},
                          {"x.c", ""},      {"x.cc", ""},    {"x.", ""},        {"noextension", ""},
                          {"dir.cpp/readme", ""}};
    for (const Case& c : cases) {
        Main().ApplyLanguageFor(Path(c.file));
        // An empty language string marks a case that must be unsupported.
        if (*c.language == 0) {
            EXPECT_EQ(Editor().Highlighter(), nullptr) << c.file;
            EXPECT_EQ(Main().StatusText(), "Unsupported Source Type") << c.file;
        } else {
            ASSERT_NE(Editor().Highlighter(), nullptr) << c.file;
            EXPECT_EQ(Editor().Highlighter()->LanguageName(), c.language) << c.file;
            EXPECT_EQ(Main().StatusText(), QStringLiteral("Source Type:  ") + c.language) << c.file;
        }
    }
}

TEST_F(WindowTest, HelpOpensTheDocumentNextToTheProgramOrSaysItIsMissing) {
    Click("SpeedButton10");
    ASSERT_EQ(dialogs.openedDocuments.size(), 1u);
    EXPECT_TRUE(dialogs.openedDocuments[0].endsWith("/morvel_help.html"));
    EXPECT_TRUE(dialogs.boxes.empty());

    // With openDocumentResult set to false, opening the help fails and the window shows one error
    // box instead.
    dialogs.openDocumentResult = false;
    Click("SpeedButton10");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, "error");
    EXPECT_EQ(dialogs.boxes[0].caption, "Error");
    EXPECT_EQ(dialogs.boxes[0].text, "Error Opening \"morvel_help.html\". File may be missing or corrupt.");
}

TEST_F(WindowTest, ErrorHandlerShowsPlatformErrorsAndDropsSilentAborts) {
    // SilentAbortError shows no box, so the only box left comes from the PlatformError, and its
    // caption is the program title.
    Main().Errors().Run([] { throw PlatformError("Cannot open file \"x\". Permission denied"); });
    Main().Errors().Run([] { throw SilentAbortError(); });
    const auto boxes = dialogs.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, "error");
    EXPECT_EQ(boxes[0].caption, "Morvel 1.02");
    EXPECT_EQ(boxes[0].text, "Cannot open file \"x\". Permission denied");
}

TEST_F(WindowTest, ContextMenuOffersTheClipboardCommands) {
    auto* menu = Main().findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* action : menu->actions()) captions << action->text();
    EXPECT_EQ(captions, (QStringList{"Cut", "Copy", "Paste", "Select All", "Undo"}));
    Type("abc");
    // The actions are used by index: 3 is Select All, 0 is Cut and 4 is Undo, and the undo brings
    // the cut text back.
    menu->actions()[3]->trigger();
    EXPECT_EQ(Editor().selectedText(), "abc");
    menu->actions()[0]->trigger();
    EXPECT_EQ(Editor().text(), "");
    menu->actions()[4]->trigger();
    EXPECT_EQ(Editor().text(), "abc");
}

}  // namespace
}  // namespace morvel::test
