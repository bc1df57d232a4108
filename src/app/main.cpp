// The desktop program: the application object, the windows in their order, the event loop.
// A file named on the command line (as a desktop's "Open with" passes it) is opened like a file
// dropped on the editor.

#include <QCommandLineParser>
#include <QCoreApplication>

#include <string_view>

#include "ui/ApplicationWindows.h"
#include "ui/Dialogs.h"
#include "ui/ErrorHandler.h"
#include "ui/Icons.h"
#include "ui/MainWindow.h"

namespace {

void DescribeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Morvel: colour source code and export it to HTML, RTF and printed pages."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A source file to open (optional)."),
                                 QStringLiteral("[file]"));
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version answer without opening a display.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h" || arg == "--help-all" || arg == "--version" || arg == "-v") {
            QCoreApplication core(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("Morvel"));
            QCoreApplication::setApplicationVersion(QStringLiteral("1.02"));
            QCommandLineParser parser;
            DescribeOptions(parser);
            parser.process(core);  // prints and exits
            return 0;
        }
    }

    morvel::MorvelApplication app(argc, argv);
    morvel::MorvelApplication::setApplicationName(QStringLiteral("Morvel"));
    morvel::MorvelApplication::setApplicationDisplayName(QStringLiteral("Morvel 1.02"));
    morvel::MorvelApplication::setApplicationVersion(QStringLiteral("1.02"));
    morvel::MorvelApplication::setDesktopFileName(QStringLiteral("morvel"));
    morvel::MorvelApplication::setWindowIcon(morvel::AppIcon());

    QCommandLineParser parser;
    DescribeOptions(parser);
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
