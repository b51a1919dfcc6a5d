/*
 * Checks how GlContext::Choose settles on GlApi::Core33 or GlApi::Es30 from a boolean flag and the
 * CS_GLES environment variable. Each table row puts the variable into a known state, calls Choose
 * and compares the answer, and the fixture clears the variable afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/GlContext.h"
#include "support/NamedCases.h"

namespace {

using engine::GlApi;
using engine::GlContext;

struct ChoiceCase {
    const char* name;
    bool flag;
    std::optional<std::string> environment;  // CS_GLES; none: unset
    GlApi expected;
};

class GlContextChoiceTest : public testing::TestWithParam<ChoiceCase> {
protected:
    // The environment belongs to the whole process, so a value left behind would reach tests that
    // run later in it.
    void TearDown() override { unsetenv("CS_GLES"); }
};

TEST_P(GlContextChoiceTest, TheFlagOrTheEnvironmentAsksForEs) {
    const ChoiceCase& c = GetParam();
    if (c.environment) {
        // The final 1 makes setenv replace a value inherited from the shell.
        setenv("CS_GLES", c.environment->c_str(), 1);
    } else {
        // Needed even before the first row: a CS_GLES exported by the calling shell could
        // otherwise turn the Default row into Es30.
        unsetenv("CS_GLES");
    }
    EXPECT_EQ(GlContext::Choose(c.flag), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlContextChoiceTest,
                         testing::Values(ChoiceCase{"Default", false, std::nullopt, GlApi::Core33},
                                         ChoiceCase{"Flag", true, std::nullopt, GlApi::Es30},
                                         ChoiceCase{"EnvironmentOne", false, "1", GlApi::Es30},
                                         ChoiceCase{"EnvironmentYes", false, "yes", GlApi::Es30},
                                         ChoiceCase{"EnvironmentZero", false, "0", GlApi::Core33},
                                         ChoiceCase{"EnvironmentEmpty", false, "", GlApi::Core33},
                                         // The flag wins over an environment that says no.
                                         ChoiceCase{"FlagOverZero", true, "0", GlApi::Es30}),
                         [](const testing::TestParamInfo<ChoiceCase>& info) {
                             // gtest accepts just letters, digits and underscores here, and the
                             // names must be unique within the suite.
                             return std::string(info.param.name);
                         });

}  // namespace
