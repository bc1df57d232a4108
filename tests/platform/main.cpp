// Test runner. With "--registry-writer" the binary is instead one of the writer processes of the
// concurrent registry test (see RegistryTest.cpp).

#include <gtest/gtest.h>

#include <cstring>

namespace morvel::test {
int RunRegistryWriter(int argc, char** argv);
}

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--registry-writer") == 0) {
        return morvel::test::RunRegistryWriter(argc, argv);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
