/*
 * Creates the main window first, then the four other windows with the main window passed to each,
 * and finally hands each window to the one that opens it.
 */
#include "ui/ApplicationWindows.h"

#include "ui/AboutWindow.h"
#include "ui/BatchExportWindow.h"
#include "ui/FtpSettingsWindow.h"
#include "ui/MainWindow.h"
#include "ui/PreviewWindow.h"

namespace morvel {

ApplicationWindows::ApplicationWindows(DialogService& dialogs)
    : main(std::make_unique<MainWindow>(dialogs)),
      about(new AboutWindow(dialogs, main.get())),
      batch(new BatchExportWindow(*main)),
      preview(new PreviewWindow(main.get())),
      ftp(new FtpSettingsWindow(main->Errors(), main.get())) {
    // The links are set only after every member exists, since the member initialisers run in
    // declaration order.
    main->SetAboutWindow(about);
    main->SetBatchWindow(batch);
    main->SetPreviewWindow(preview);
    batch->SetFtpSettingsWindow(ftp);
}

ApplicationWindows::~ApplicationWindows() = default;

}  // namespace morvel
