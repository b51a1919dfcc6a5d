/*
 * Opens the C library by its soname and calls a function looked up in it, then asks for a library
 * that does not exist and checks the reported problem.
 */
#include "engine/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

TEST(SharedLibraryTest, AnOpenLibraryGivesItsFunctionsAndNullForNamesItLacks) {
    std::string problem;
    const auto libc = SharedLibrary::Open("libc.so.6", &problem);
    ASSERT_NE(libc, nullptr) << problem;
    EXPECT_TRUE(problem.empty());
    using Length = size_t (*)(const char*);
    // The lookup carries no type, so the cast must match strlen's real signature.
    const auto length = reinterpret_cast<Length>(libc->Symbol("strlen"));
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("seasons"), 7u);
    EXPECT_EQ(libc->Symbol("no_such_function_in_libc"), nullptr);
}

TEST(SharedLibraryTest, ALibraryThatIsNotThereIsNullWithTheLoadersReason) {
    std::string problem;
    EXPECT_EQ(SharedLibrary::Open("libcs-no-such-library.so.9", &problem), nullptr);
    EXPECT_NE(problem.find("libcs-no-such-library.so.9"), std::string::npos) << problem;
    // The problem pointer is optional: failure still returns null.
    EXPECT_EQ(SharedLibrary::Open("libcs-no-such-library.so.9", nullptr), nullptr);
}

}  // namespace
}  // namespace engine
