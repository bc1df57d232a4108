#include "ui/ApplicationWindows.h"

#include "ui/AboutWindow.h"
#include "ui/MainWindow.h"

namespace morvel {

ApplicationWindows::ApplicationWindows(DialogService& dialogs)
    : main(std::make_unique<MainWindow>(dialogs)), about(new AboutWindow(dialogs, main.get())) {
    main->SetAboutWindow(about);
}

ApplicationWindows::~ApplicationWindows() = default;

}  // namespace morvel
