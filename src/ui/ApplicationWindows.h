#pragma once
// The program's windows, created in the program's order: the main window first (its creation
// builds the catalogue), then the about window, the batch export window, the print preview
// window and the FTP settings window.

#include <memory>

namespace morvel {

class AboutWindow;
class BatchExportWindow;
class FtpSettingsWindow;
class DialogService;
class MainWindow;
class PreviewWindow;

struct ApplicationWindows {
    explicit ApplicationWindows(DialogService& dialogs);
    ~ApplicationWindows();
    ApplicationWindows(const ApplicationWindows&) = delete;
    ApplicationWindows& operator=(const ApplicationWindows&) = delete;

    std::unique_ptr<MainWindow> main;
    AboutWindow* about;  // owned by the main window, as the others
    BatchExportWindow* batch;
    PreviewWindow* preview;
    FtpSettingsWindow* ftp;
};

}  // namespace morvel
