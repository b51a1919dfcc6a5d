/*
 * Reads the project's parameters from assets and the player's configuration folder. The first call
 * to Instance takes the platform's name from one asset, loads the settings asset named after it
 * and lays the player's file over the result. That result is kept until Reset, so a test must
 * write its files before the first call or reset afterwards. Unusable files lead to absent keys,
 * not to errors, and the typed getters then answer false or 0.
 */
#include "services/parameters/ParameterManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Resources.h"
#include "support/EngineTest.h"
#include "support/EnvGuard.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

namespace {

using projectparams::ParameterConfig;
using projectparams::ParameterManager;

// Assets and the player's configuration folder in scratch folders.
class ParameterManagerTest : public EngineTest {
protected:
    // The members are built before this body runs, so the guard on the variable exists before its
    // value changes and the folders are there to be pointed at.
    ParameterManagerTest() {
        setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
        engine::Resources::SetAssetsDir(assets_.Path());
    }

    void Asset(const std::string& name, const std::string& text) {
        WriteBytes(assets_ / name, text);
    }
    void UserFile(const std::string& text) {
        // The scratch folder starts without the game's subfolder, so it has to be made before the
        // file can be written.
        std::filesystem::create_directories(config_ / "circuit-seasons");
        WriteBytes(config_ / "circuit-seasons" / ParameterManager::kUserFileName, text);
    }
    // Writes the platform asset and the settings asset that its name leads to. The members go in
    // as raw JSON, so the caller supplies the quotes and escapes.
    void Parameters(const std::string& members) {
        Asset("project-plugin-params-current.txt", "Test");
        Asset("project-plugin-params-config-Test.json", "{\"parameters\": {" + members + "}}");
    }

    // Declared first and therefore destroyed last, after both folders.
    EnvGuard xdgConfig_{"XDG_CONFIG_HOME"};
    TempFolder assets_;
    TempFolder config_;
};

// A stored text with its reading as a bool and as an int; the two readings are independent, so "1"
// is an int but not true.
struct LookupCase {
    const char* name;
    const char* value;  // nullptr: the key is absent
    bool asBool;
    int asInt;
};

class ParameterLookupTest : public ParameterManagerTest,
                            public testing::WithParamInterface<LookupCase> {};

TEST_P(ParameterLookupTest, ReadsTheValueAsABoolAndAsAnInt) {
    const LookupCase& c = GetParam();
    // An absent key gives an empty parameters object. A value goes in unescaped, so the backslash
    // and t of one case become a tab only when the JSON is parsed.
    Parameters(c.value == nullptr ? "" : "\"key\": \"" + std::string(c.value) + "\"");
    const ParameterManager& params = ParameterManager::Instance();
    EXPECT_EQ(params.Get("key").has_value(), c.value != nullptr);
    EXPECT_EQ(params.GetBool("key"), c.asBool);
    EXPECT_EQ(params.GetInt("key"), c.asInt);
}

// Only the exact texts YES and true count as true; other capitals do not. An int may have blanks
// around it and one sign, but anything else beside its digits makes the whole value 0, so "12a" is
// not read as 12. A number too large for an int, such as 99999999999, gives 0 as well rather than
// a clamped value.
INSTANTIATE_TEST_SUITE_P(
    Values, ParameterLookupTest,
    testing::Values(
        LookupCase{"Absent", nullptr, false, 0}, LookupCase{"YES", "YES", true, 0},
        LookupCase{"LowerTrue", "true", true, 0}, LookupCase{"Yes", "Yes", false, 0},
        LookupCase{"UpperTrue", "TRUE", false, 0}, LookupCase{"CapitalTrue", "True", false, 0},
        LookupCase{"One", "1", false, 1}, LookupCase{"Twelve", "12", false, 12},
        LookupCase{"Blanks", " \\t12 \\n", false, 12}, LookupCase{"Negative", "-7", false, -7},
        LookupCase{"Plus", "+5", false, 5}, LookupCase{"TrailingLetter", "12a", false, 0},
        LookupCase{"Empty", "", false, 0}, LookupCase{"BlankOnly", "  ", false, 0},
        LookupCase{"InnerBlank", "1 2", false, 0}, LookupCase{"Fraction", "1.5", false, 0},
        LookupCase{"Hex", "0x10", false, 0}, LookupCase{"SignsTwice", "+-3", false, 0},
        LookupCase{"TooLarge", "99999999999", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParameterManagerTest, GetAllGivesAFreshFilteredCopy) {
    Parameters(R"("apprater_trigger": "t", "apprater_link": "l", "info_x": "i")");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; info_x is left out by it.
    const auto rater = ParameterManager::Instance().GetAll(
        [](const std::string& key) { return key.rfind("apprater_", 0) == 0; });
    EXPECT_EQ(rater, (ParameterConfig::Map{{"apprater_link", "l"}, {"apprater_trigger", "t"}}));

    // Changing and erasing entries here must leave the manager's own values as they were, which
    // the two lookups below confirm.
    auto copy = rater;
    copy["apprater_link"] = "changed";
    copy.erase("apprater_trigger");
    EXPECT_EQ(ParameterManager::Instance().Get("apprater_link"), "l");
    EXPECT_EQ(ParameterManager::Instance().Get("apprater_trigger"), "t");
    // Without a filter the result is empty, not the full set.
    EXPECT_TRUE(ParameterManager::Instance().GetAll(nullptr).empty());
}

// The platform's text goes into the settings file name unaltered. Without the platform asset the
// name ends in a bare hyphen, and a trailing line feed in the text leads to a name that no file
// has.
TEST_F(ParameterManagerTest, ThePlatformNameIsTakenWhole) {
    struct Case {
        const char* name;
        const char* platform;  // nullptr: no platform asset
        const char* configAsset;
        bool found;
    } const cases[] = {
        {"Named", "Android", "project-plugin-params-config-Android.json", true},
        {"NoPlatformAsset", nullptr, "project-plugin-params-config-.json", true},
        {"NotTrimmed", "Android\n", "project-plugin-params-config-Android.json", false},
    };
    for (const Case& c : cases) {
        // A folder per case keeps the settings file of one from being found by the next.
        TempFolder assets;
        engine::Resources::SetAssetsDir(assets.Path());
        if (c.platform != nullptr) {
            WriteBytes(assets / "project-plugin-params-current.txt", c.platform);
        }
        WriteBytes(assets / c.configAsset, R"({"parameters": {"k": "v"}})");
        // Without this the settings loaded for the previous case would still answer.
        ParameterManager::Reset();
        EXPECT_EQ(ParameterManager::Instance().Get("k").has_value(), c.found) << c.name;
    }
}

TEST_F(ParameterManagerTest, MissingOrBrokenSettingsAnswerAsAbsentKeys) {
    for (const char* config : {"", "not json", R"({"parameters": "nope"})", "[1, 2]"}) {
        Asset("project-plugin-params-current.txt", "Test");
        // An empty text writes no settings file, which makes it the missing-file round. The rounds
        // share one folder, so it has to come before those that leave a file behind.
        if (*config != '\0') {
            Asset("project-plugin-params-config-Test.json", config);
        }
        ParameterManager::Reset();
        const ParameterManager& params = ParameterManager::Instance();
        EXPECT_TRUE(params.currentConfig.parameters.empty()) << config;
        EXPECT_TRUE(params.GetAll([](const std::string&) { return true; }).empty()) << config;
        EXPECT_FALSE(params.GetBool("apprater_enabled"));
    }
}

TEST_F(ParameterManagerTest, SettingsLoadOncePerProcess) {
    Parameters(R"("k": "first")");
    EXPECT_EQ(ParameterManager::Instance().Get("k"), "first");
    // Rewriting the assets changes nothing for settings already loaded; the new value appears only
    // after the reset.
    Parameters(R"("k": "second")");
    EXPECT_EQ(ParameterManager::Instance().Get("k"), "first");
    ParameterManager::Reset();
    EXPECT_EQ(ParameterManager::Instance().Get("k"), "second");
}

TEST_F(ParameterManagerTest, ThePlayersFileReplacesShippedValuesKeyByKey) {
    Parameters(R"("apprater_config_url": "https://shipped.example/c.json", "apprater_link": "l")");
    // The player's file is merged by key: the address is replaced, the link it does not mention
    // survives, and a key unknown to the shipped settings is added.
    UserFile(R"({"parameters": {"apprater_config_url": "http://127.0.0.1:8000/c.json",
                                "extra": "x"}})");
    const ParameterManager& params = ParameterManager::Instance();
    EXPECT_EQ(params.Get("apprater_config_url"), "http://127.0.0.1:8000/c.json");
    EXPECT_EQ(params.Get("apprater_link"), "l");
    EXPECT_EQ(params.Get("extra"), "x");

    // A file that cannot be parsed is passed over, which brings the shipped address back.
    UserFile("{ broken");
    ParameterManager::Reset();
    EXPECT_EQ(ParameterManager::Instance().Get("apprater_config_url"),
              "https://shipped.example/c.json");
}

TEST_F(ParameterManagerTest, TheShippedSettingsHoldTheRaterAndPolicyKeys) {
    engine::Resources::SetAssetsDir({});  // the game's own assets
    const ParameterManager& params = ParameterManager::Instance();
    for (const char* key :
         {"apprater_config_id", "apprater_trigger", "apprater_enabled", "apprater_config_url",
          "apprater_link", "apprater_cond_gamesession", "apprater_cond_game_counter",
          "apprater_cond_minimum_game_balance", "apprater_cond_minimum_win_in_row",
          "info_privacy_policy_base_url", "info_connection_check_url"}) {
        // Turning an absent value into an empty one lets a single check reject both.
        EXPECT_FALSE(params.Get(key).value_or("").empty()) << key;
    }
    EXPECT_TRUE(params.GetBool("apprater_enabled"));
}

TEST(ParameterConfigTest, JsonRoundTripAndDebugText) {
    // Only text members of the parameters object are kept: the number, the nested object and the
    // member beside it are dropped without making the whole config invalid.
    const auto config = ParameterConfig::FromJson(
        R"({"parameters": {"b": "2", "a": "第一", "n": 3, "o": {"x": "y"}}, "other": 1})");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->parameters, (ParameterConfig::Map{{"a", "第一"}, {"b", "2"}}));
    // One line per parameter, indented by a tab and sorted by key, whatever the order in the JSON.
    EXPECT_EQ(config->GetDebugString(), "\ta: 第一\n\tb: 2\n");
    const auto again = ParameterConfig::FromJson(config->ToJson());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->parameters, config->parameters);
    EXPECT_NE(config->ToJson().find("\n    "), std::string::npos);  // indented

    ParameterConfig replaced = *config;
    // The new map replaces the old one as a whole, so the earlier key a is gone.
    replaced.SetParams({{"only", "one"}});
    EXPECT_EQ(replaced.Get("only"), "one");
    EXPECT_FALSE(replaced.Get("a").has_value());
    // Without a parameters object there is no config at all, as opposed to an empty one.
    EXPECT_FALSE(ParameterConfig::FromJson(R"({"params": {}})").has_value());
}

}  // namespace
