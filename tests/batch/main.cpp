// Runs the batch tests with the settings store in a temporary folder of their own.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/TempDir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const morvel::test::TempDir config;
    ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    return RUN_ALL_TESTS();
}
