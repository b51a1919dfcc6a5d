/*
 * Gives service tests their own preferences, configuration folder and project parameters, all
 * below one scratch folder. The constructor opens the store and redirects the configuration folder
 * before a test body runs; tests then write shipped or user parameters as JSON and run paced
 * frames while the network answers.
 */
#include "support/ServicesTest.h"

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/PacedFrames.h"

namespace {

std::string ParametersJson(const std::map<std::string, std::string>& values) {
    return nlohmann::json{{"parameters", values}}.dump();
}

}  // namespace

ServicesTest::ServicesTest() {
    engine::PlayerPrefs::Open(folder_ / "prefs.db");
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    engine::DeviceInfo::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

ServicesTest::~ServicesTest() {
    // Runs before the members are destroyed, so the store is closed while folder_ still exists.
    engine::PlayerPrefs::Close();
}

void ServicesTest::ShipParameters(const std::map<std::string, std::string>& values) {
    std::filesystem::create_directories(folder_ / "assets");
    // The text "Test" matches the ending of the parameter file's name below, so the two have to
    // change together.
    WriteBytes(folder_ / "assets/project-plugin-params-current.txt", "Test");
    WriteBytes(folder_ / "assets/project-plugin-params-config-Test.json", ParametersJson(values));
    engine::Resources::SetAssetsDir(folder_ / "assets");
}

void ServicesTest::UserParameters(const std::map<std::string, std::string>& values) {
    std::filesystem::create_directories(folder_ / "config/circuit-seasons");
    WriteBytes(folder_ / "config/circuit-seasons/project-plugin-params.json",
               ParametersJson(values));
}

bool ServicesTest::RunUntilNetwork(const std::function<bool()>& condition) {
    return RunPacedFramesUntil(engine, condition);
}
