// Shows each window of the desktop program with a source file loaded and writes a picture of
// each: morvel_screenshots SOURCE-FILE OUTPUT-FOLDER. Run by scripts/screenshots.sh under Xvfb.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "ui/AboutWindow.h"
#include "ui/BatchExportWindow.h"
#include "ui/ApplicationWindows.h"
#include "ui/ColoringPanel.h"
#include "ui/Dialogs.h"
#include "ui/EditorControl.h"
#include "ui/ErrorHandler.h"
#include "ui/FindReplaceDialog.h"
#include "ui/FtpSettingsWindow.h"
#include "ui/Icons.h"
#include "ui/MainWindow.h"
#include "ui/PreviewWindow.h"

namespace {

// Runs a nested event loop for a fixed time, 400 ms by default, so pending show, layout and paint
// events are handled before a picture is taken.
void Settle(int milliseconds = 400) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Waits first, then writes the widget's pixels to folder/name. It returns false and reports on
// stderr when the file cannot be written. It prints the path on stdout when the write succeeds.
bool Save(QWidget& widget, const QString& folder, const char* name) {
    Settle();
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    morvel::MorvelApplication app(argc, argv);
    // Exit code 2 is kept for a wrong call, apart from 1 for a picture that could not be written.
    if (argc != 3) {
        std::fprintf(stderr, "usage: morvel_screenshots SOURCE-FILE OUTPUT-FOLDER\n");
        return 2;
    }
    morvel::MorvelApplication::setApplicationName(QStringLiteral("Morvel"));
    morvel::MorvelApplication::setApplicationDisplayName(QStringLiteral("Morvel 1.02"));
    morvel::MorvelApplication::setWindowIcon(morvel::AppIcon());
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    // The result is not checked; if the folder cannot be made, every Save fails and the exit code
    // becomes 1.
    QDir().mkpath(folder);

    morvel::QtDialogs dialogs;
    morvel::ApplicationWindows windows(dialogs);
    morvel::MainWindow& main = *windows.main;
    main.resize(980, 640);
    main.show();
    Settle();
    // The window is shown and settled first; then the file is opened, the coloring panel toggled
    // and the cursor moved to the start before the picture.
    main.OpenDropped({source});
    main.Coloring().Toggle();
    main.Editor().setCursorPosition(0, 0);
    // Save is put before "&& ok" in every later step, so a failed picture never keeps the
    // remaining ones from being taken.
    bool ok = Save(main, folder, "main-window.png");

    main.FindDialog().Execute();
    // The text is set after Execute, so the picture shows the dialog with a filled search field.
    main.FindDialog().findChild<QLineEdit*>(QStringLiteral("FindText"))->setText(QStringLiteral("highlighter"));
    ok = Save(main.FindDialog(), folder, "find-dialog.png") && ok;
    main.FindDialog().hide();

    main.ReplaceDialog().Execute();
    main.ReplaceDialog().findChild<QLineEdit*>(QStringLiteral("FindText"))->setText(QStringLiteral("colour"));
    main.ReplaceDialog().findChild<QLineEdit*>(QStringLiteral("ReplaceText"))->setText(QStringLiteral("color"));
    ok = Save(main.ReplaceDialog(), folder, "replace-dialog.png") && ok;
    main.ReplaceDialog().hide();

    windows.about->show();
    ok = Save(*windows.about, folder, "about-window.png") && ok;
    windows.about->hide();

    // The batch window after a run over a copy of the source file.
    QTemporaryDir tree;
    // Two copies give the run more than one file.
    QFile::copy(source, tree.filePath(QStringLiteral("first.cpp")));
    QFile::copy(source, tree.filePath(QStringLiteral("second.cpp")));
    morvel::BatchExportWindow& batch = *windows.batch;
    batch.show();
    batch.findChild<QLineEdit*>(QStringLiteral("DirectoryEdit1"))->setText(tree.path());
    auto* languages = batch.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    languages->setCurrentIndex(languages->findText(QStringLiteral("C++")));
    // The loop is connected before the run starts so runFinished cannot be missed. If the run ends
    // inside ExportToFile, Running() is false and no waiting is done.
    QEventLoop run;
    QObject::connect(&batch, &morvel::BatchExportWindow::runFinished, &run, &QEventLoop::quit);
    batch.ExportToFile();
    if (batch.Running()) run.exec();
    ok = Save(batch, folder, "batch-window.png") && ok;
    batch.hide();

    morvel::FtpSettingsWindow& ftp = *windows.ftp;
    // The fields are filled before show, so the first paint already shows them.
    ftp.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("ftp.example.org"));
    ftp.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("21"));
    ftp.findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QStringLiteral("alice"));
    ftp.findChild<QLineEdit*>(QStringLiteral("Edit4"))->setText(QStringLiteral("password"));
    ftp.findChild<QLineEdit*>(QStringLiteral("Edit5"))->setText(QStringLiteral("/pub/morvel"));
    ftp.show();
    ok = Save(ftp, folder, "ftp-settings.png") && ok;
    ftp.hide();

    // The preview is modal: its picture is taken while it is shown.
    QTimer::singleShot(0, windows.preview, [&] {
        ok = Save(*windows.preview, folder, "print-preview.png") && ok;
        windows.preview->close();
    });
    main.ShowPrintPreview();
    // Returns 0 only if every picture was written.
    return ok ? 0 : 1;
}
