// The desktop program: the application object, the windows in their order, the event loop.
// A file named on the command line (as a desktop's "Open with" passes it) is opened like a file
// dropped on the editor.

#include <QCommandLineParser>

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

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Morvel: colour source code and export it to HTML, RTF and printed pages."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A source file to open (optional)."),
                                 QStringLiteral("[file]"));
    parser.process(app);

    morvel::QtDialogs dialogs;
    morvel::ApplicationWindows windows(dialogs);
    app.SetErrorHandler(&windows.main->Errors());
    windows.main->show();
    if (!parser.positionalArguments().isEmpty()) {
        windows.main->Errors().Run([&] { windows.main->OpenDropped(parser.positionalArguments()); });
    }
    const int result = morvel::MorvelApplication::exec();
    app.SetErrorHandler(nullptr);
    return result;
}
