// The desktop program: the application object, the windows in their order, the event loop.

#include "ui/ApplicationWindows.h"
#include "ui/Dialogs.h"
#include "ui/ErrorHandler.h"
#include "ui/Icons.h"
#include "ui/MainWindow.h"

int main(int argc, char** argv) {
    morvel::MorvelApplication app(argc, argv);
    morvel::MorvelApplication::setApplicationName(QStringLiteral("Morvel"));
    morvel::MorvelApplication::setApplicationDisplayName(QStringLiteral("Morvel 1.02"));
    morvel::MorvelApplication::setApplicationVersion(QStringLiteral("1.02"));
    morvel::MorvelApplication::setDesktopFileName(QStringLiteral("morvel"));
    morvel::MorvelApplication::setWindowIcon(morvel::AppIcon());

    morvel::QtDialogs dialogs;
    morvel::ApplicationWindows windows(dialogs);
    app.SetErrorHandler(&windows.main->Errors());
    windows.main->show();
    const int result = morvel::MorvelApplication::exec();
    app.SetErrorHandler(nullptr);
    return result;
}
