/*
 * A DialogService double and a gtest fixture for tests of the program's windows. ScriptedDialogs
 * plays every dialog without showing it: questions and file pickers take their answers from queues
 * the test fills beforehand, and message boxes, beeps and opened documents are recorded for the
 * test to check. WindowTest points XDG_CONFIG_HOME at a fresh temporary folder, builds
 * ApplicationWindows over the scripted dialogs and shows the main window. Its helpers find named
 * widgets under the main window, click buttons, type into the editor and write input files into a
 * second temporary folder.
 */
#pragma once
// Shared pieces of the window tests: a dialog service whose answers the test scripts and whose
// boxes it records, and a fixture with the program's windows over a fresh settings store.

#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>
#include <QtTest/QTest>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../platform/TempDir.h"
#include "ui/ApplicationWindows.h"
#include "ui/ColoringPanel.h"
#include "ui/Dialogs.h"
#include "ui/EditorControl.h"
#include "ui/MainWindow.h"

namespace morvel::test {

// One recorded box; kind is the string set by the method that recorded it, and caption stays empty
// for "message".
struct Box {
    std::string kind;  // "question", "information", "error", "warning", "message"
    QString caption;
    QString text;
};

class ScriptedDialogs : public DialogService {
public:
    // Queues consumed front first; in the path queues a std::nullopt entry makes that dialog
    // return as if cancelled.
    std::deque<Answer> answers;
    std::deque<std::optional<QString>> openPaths;
    std::deque<std::optional<QString>> savePaths;
    std::deque<std::optional<QString>> folders;
    bool openDocumentResult = true;

    // Filled by the calls below; Take empties boxes, while the counters and openedDocuments only
    // grow.
    std::vector<Box> boxes;
    std::vector<QString> openedDocuments;
    int beeps = 0;
    int saveDialogs = 0;
    int openDialogs = 0;

    // The box is recorded before the queue is checked, so an unscripted question still shows up in
    // boxes; it then adds a non-fatal test failure and answers Cancel.
    Answer Question(QWidget*, const QString& caption, const QString& text) override {
        boxes.push_back({"question", caption, text});
        if (answers.empty()) ADD_FAILURE() << "unexpected question: " << text.toStdString();
        const Answer answer = answers.empty() ? Answer::Cancel : answers.front();
        if (!answers.empty()) answers.pop_front();
        return answer;
    }
    void Information(QWidget*, const QString& caption, const QString& text) override {
        boxes.push_back({"information", caption, text});
    }
    void Error(QWidget*, const QString& caption, const QString& text) override {
        boxes.push_back({"error", caption, text});
    }
    void Warning(QWidget*, const QString& caption, const QString& text) override {
        boxes.push_back({"warning", caption, text});
    }
    void Message(QWidget*, const QString& text) override { boxes.push_back({"message", QString(), text}); }
    std::optional<QString> OpenFile(QWidget*, FileDialogSettings& settings) override {
        ++openDialogs;
        return Next(openPaths, settings);
    }
    std::optional<QString> SaveFile(QWidget*, FileDialogSettings& settings) override {
        ++saveDialogs;
        return Next(savePaths, settings);
    }
    // Only the caption is used: a throwaway settings object lets Next name the dialog in its
    // failure message, and the file name it writes there is discarded.
    std::optional<QString> ChooseFolder(QWidget*, const QString& caption, const QString&) override {
        FileDialogSettings settings;
        settings.title = caption;
        return Next(folders, settings);
    }
    void Beep() override { ++beeps; }
    bool OpenDocument(const QString& pathOrUrl) override {
        openedDocuments.push_back(pathOrUrl);
        return openDocumentResult;
    }

    // Swapping hands back every box since the last call and leaves the list empty, so each check
    // sees only new boxes.
    std::vector<Box> Take() {
        std::vector<Box> taken;
        taken.swap(boxes);
        return taken;
    }

private:
    // An empty queue adds a non-fatal failure and returns std::nullopt, like a cancel. A scripted
    // path is also written into settings.fileName; a scripted nullopt leaves settings untouched.
    static std::optional<QString> Next(std::deque<std::optional<QString>>& queue, FileDialogSettings& settings) {
        if (queue.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << settings.title.toStdString();
            return std::nullopt;
        }
        std::optional<QString> path = queue.front();
        queue.pop_front();
        if (path) settings.fileName = *path;
        return path;
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The variable is overwritten before any window is built, so a settings store found
        // through XDG_CONFIG_HOME starts empty in each test.
        setenv("XDG_CONFIG_HOME", m_config.Path().c_str(), 1);
        m_windows = std::make_unique<ApplicationWindows>(dialogs);
        Main().show();
        QApplication::processEvents();
    }
    // Destroys the windows first, while dialogs and both temporary folders still exist.
    void TearDown() override { m_windows.reset(); }

    MainWindow& Main() { return *m_windows->main; }
    ApplicationWindows& Windows() { return *m_windows; }
    EditorControl& Editor() { return Main().Editor(); }
    template <class T = QWidget>
    T* Find(const char* name) {
        T* widget = Main().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Click(const char* button) { QTest::mouseClick(Find<QToolButton>(button), Qt::LeftButton); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = m_files.File(name);
        WriteAll(path, bytes);
        return path;
    }
    QString Path(const std::string& name) const { return QString::fromStdString(m_files.File(name)); }
    // Types text at the end of the document as the user would.
    void Type(const QString& text) {
        Editor().setFocus();
        QTest::keyClicks(&Editor(), text);
    }

    // Declared before m_windows, so it is built before the windows that use it and destroyed after
    // them.
    ScriptedDialogs dialogs;
    TempDir m_files;

private:
    TempDir m_config;
    std::unique_ptr<ApplicationWindows> m_windows;
};

}  // namespace morvel::test
