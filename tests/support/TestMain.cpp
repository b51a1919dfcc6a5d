#include <gtest/gtest.h>

#include <stdlib.h>

int main(int argc, char** argv) {
    // The services' addresses point nowhere unless a test gives its own (see tests/CMakeLists).
    setenv("XDG_CONFIG_HOME", CS_TEST_CONFIG_DIR, 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
