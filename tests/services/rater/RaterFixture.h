#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "services/rater/AppRaterController.h"
#include "services/rater/DownloadManager.h"
#include "support/ServicesTest.h"

// Shipped rater settings whose download address is a file on the loopback server, and a
// short download budget so a stalled server ends the download quickly.
class RaterTest : public ServicesTest {
protected:
    static constexpr const char* kConfigFile = "rater.json";

    RaterTest() {
        engine::WebRequestOptions options;
        options.timeoutSeconds = 0.3;
        rater::DownloadManager::SetRequestOptions(options);
        shipped = {
            {"apprater_config_id", "shipped"},
            {"apprater_trigger", "show_apprater_1"},
            {"apprater_enabled", "true"},
            {"apprater_config_url", server.HttpUrl(std::string("/files/") + kConfigFile)},
            {"apprater_link", "https://circuit-seasons.example/review"},
            {"apprater_cond_gamesession", "5"},
            {"apprater_cond_game_counter", "2"},
            {"apprater_cond_minimum_game_balance", "0"},
            {"apprater_cond_minimum_win_in_row", "0"},
            {"apprater_analytics_later", "Rater|Later"},
            {"apprater_analytics_1-3", "Rater|Low"},
            {"apprater_analytics_4-5", "Rater|High|extra"},
            {"apprater_analytics_back-4-5", "Rater|Back"},
        };
        downloaded = shipped;
        downloaded["apprater_config_id"] = "downloaded";
        downloaded["apprater_link"] = "https://circuit-seasons.example/review-2";
    }

    // Ships `shipped`, serves `config` as the downloadable settings.
    void Prepare(const std::string& config) {
        ShipParameters(shipped);
        server.Serve(kConfigFile, config);
    }
    static std::string Json(const std::map<std::string, std::string>& values) {
        return nlohmann::json(values).dump();
    }
    // Init, and frames until the download has answered.
    void InitAndDownload() {
        rater::AppRaterController::Init();
        RunUntilNetwork([] { return rater::AppRaterController::ConfigReceived().has_value(); });
    }

    std::map<std::string, std::string> shipped;
    std::map<std::string, std::string> downloaded;
};
