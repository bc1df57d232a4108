// Test runner of the desktop program's windows: offscreen, with a settings store of its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "ui/ErrorHandler.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    morvel::MorvelApplication app(argc, argv);
    morvel::MorvelApplication::setApplicationDisplayName(QStringLiteral("Morvel 1.02"));
    return RUN_ALL_TESTS();
}
