// Every game mode raced through the headless command, and the templates its scenes load.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameModeTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "race/FindingBack.h"
#include "race/GameModeController.h"
#include "support/EngineTest.h"

namespace {

using nlohmann::json;

std::string GameOutput(const std::string& args) {
    const std::string command = std::string("'") + CS_GAME_EXECUTABLE + "' " + args + " 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        out.append(buffer.data(), n);
    }
    pclose(pipe);
    return out;
}

struct ModeRun {
    const char* mode;
    const char* track;
    int maxTime;  // game seconds
    size_t lines;
};

class GameModeRunTest : public testing::TestWithParam<ModeRun> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cs-modes-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        const ModeRun& run = GetParam();
        out_ = GameOutput(std::string("--headless --json --seed 1 --track ") + run.track +
                          " --mode " + run.mode + " --max-time " + std::to_string(run.maxTime) +
                          " --data-dir '" + dataDir_.string() + "'");
        root_ = json::parse(out_, nullptr, false);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir_); }

    std::filesystem::path dataDir_;
    std::string out_;
    json root_;
};

int Int(const json& line) {
    return std::stoi(line["totalTime"].get<std::string>());
}

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "mm:ss:hh".
bool IsRaceTime(const std::string& text) {
    return text.size() == 8 && text[2] == ':' && text[5] == ':' &&
           AllDigits(text.substr(0, 2) + text.substr(3, 2) + text.substr(6, 2));
}

// The number before suffix, when the text is digits then suffix.
std::optional<int> NumberBefore(const std::string& text, const std::string& suffix) {
    if (text.size() <= suffix.size() ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    const std::string digits = text.substr(0, text.size() - suffix.size());
    return AllDigits(digits) ? std::optional<int>(std::stoi(digits)) : std::nullopt;
}

// "#.00": the integer part may be missing.
bool IsHundredths(const std::string& text) {
    const size_t dot = text.find('.');
    return dot != std::string::npos && text.size() == dot + 3 &&
           (dot == 0 || AllDigits(text.substr(0, dot))) && AllDigits(text.substr(dot + 1));
}

// The mode's own reading of its result lines.
void CheckLines(const std::string& mode, const json& results) {
    const json* player = nullptr;
    for (const json& line : results) {
        if (line["isPlayer"] == true) {
            EXPECT_EQ(player, nullptr) << "the player's line is written once";
            player = &line;
        }
    }
    ASSERT_NE(player, nullptr);
    const std::string total = (*player)["totalTime"];
    if (mode == "Duel") {
        const json& other = results[0]["isPlayer"] == true ? results[1] : results[0];
        EXPECT_EQ(Int(*player) + Int(other), 3);
        EXPECT_EQ((*player)["place"] == 0, Int(*player) >= 2);
        EXPECT_EQ(other["place"].get<int>(), 1 - (*player)["place"].get<int>());
    } else if (mode == "Endurance") {
        const auto metres = NumberBefore(total, "m");
        ASSERT_TRUE(metres) << total;
        EXPECT_GT(*metres, 100);
    } else if (mode == "Domination") {
        const json& other = results[0]["isPlayer"] == true ? results[1] : results[0];
        const std::string theirs = other["totalTime"];
        EXPECT_TRUE(IsRaceTime(total)) << total;
        EXPECT_TRUE(IsRaceTime(theirs)) << theirs;
        EXPECT_EQ((*player)["place"] == 0, total > theirs);
    } else if (mode == "BestSpeed") {
        const auto speed = NumberBefore(total, "km/h");
        ASSERT_TRUE(speed) << total;
        EXPECT_GT(*speed, 100);
    } else if (mode == "Survival") {
        int winners = 0;
        for (const json& line : results) {
            const bool winner = line["totalTime"] == "Winner";
            winners += winner ? 1 : 0;
            EXPECT_TRUE(winner || line["totalTime"] == "Eliminated") << line;
            EXPECT_EQ(winner, line["place"] == 0) << line;
        }
        EXPECT_EQ(winners, 1);
    } else if (mode == "Findings") {
        const size_t slash = total.find("/10");
        ASSERT_NE(slash, std::string::npos) << total;
        const auto count = NumberBefore(total.substr(0, slash + 3), "/10");
        ASSERT_TRUE(count) << total;
        const char* medal = *count >= 9   ? " (GOLD)"
                            : *count >= 7 ? " (SILVER)"
                            : *count >= 2 ? " (BRONZE)"
                                          : "";
        EXPECT_EQ(total.substr(slash + 3), medal);
    } else if (mode == "BestTime") {
        EXPECT_TRUE(IsRaceTime(total)) << total;
        EXPECT_NE(total, "00:00:00");
    } else if (mode == "Overtake") {
        EXPECT_TRUE(IsHundredths(total)) << total;
    } else if (mode == "KingOfTheHill") {
        int sum = 0;
        for (const json& line : results) {
            sum += Int(line);
        }
        EXPECT_EQ(sum, 60);
        for (const json& line : results) {
            int above = 0;
            for (const json& other : results) {
                above += Int(other) > Int(line) ? 1 : 0;
            }
            EXPECT_EQ(line["place"].get<int>(), above) << line;
        }
    } else if (mode == "LapRace3x") {
        std::vector<bool> placed(results.size(), false);
        for (const json& line : results) {
            const int place = line["place"];
            ASSERT_LT(static_cast<size_t>(place), placed.size());
            EXPECT_FALSE(placed[static_cast<size_t>(place)]) << line;
            placed[static_cast<size_t>(place)] = true;
            EXPECT_TRUE(IsRaceTime(line["totalTime"].get<std::string>())) << line;
        }
    }
}

TEST_P(GameModeRunTest, RacesToTheModesResultLines) {
    ASSERT_FALSE(root_.is_discarded()) << out_;
    EXPECT_EQ(root_["setup"]["gameMode"], GetParam().mode);
    const json& results = root_["results"];
    ASSERT_EQ(results.size(), GetParam().lines) << out_;
    CheckLines(GetParam().mode, results);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GameModeRunTest,
    testing::Values(ModeRun{"Duel", "country", 500, 2}, ModeRun{"Endurance", "monza", 125, 1},
                    ModeRun{"Domination", "country", 500, 2}, ModeRun{"BestSpeed", "monza", 200, 1},
                    ModeRun{"Survival", "country", 500, 4}, ModeRun{"Findings", "monza", 225, 1},
                    ModeRun{"BestTime", "canyon", 225, 1}, ModeRun{"Overtake", "country", 175, 4},
                    ModeRun{"KingOfTheHill", "monza", 500, 4},
                    ModeRun{"LapRace3x", "country", 1125, 4}),
    [](const auto& info) { return std::string(info.param.mode); });

class GameModeTemplatesTest : public EngineTest {};

TEST_F(GameModeTemplatesTest, EachTemplateCarriesItsMarkersSwitchedOff) {
    app::GameModeTemplates::RegisterAll(engine);
    const struct {
        const char* path;
        size_t markers;
        bool backs;
    } cases[] = {{"GameModes/CountryDuel", 3, false},
                 {"GameModes/MonzaFindings", 10, true},
                 {"GameModes/BestSpeed", 1, false},
                 {"GameModes/CountryLapRace3x", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        engine::TemplatePtr modeTemplate = engine::Resources::LoadTemplate(c.path);
        ASSERT_TRUE(modeTemplate);
        engine::GameObject* root = modeTemplate->Instantiate();
        auto* controller = root->GetComponent<race::GameModeController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->ringTemplate);
        ASSERT_EQ(controller->checkpoints.size(), c.markers);
        for (engine::Transform* marker : controller->checkpoints) {
            EXPECT_FALSE(marker->gameObject().activeInHierarchy());
            EXPECT_EQ(marker->childCount(), c.backs ? 1 : 0);
            if (c.backs) {
                EXPECT_NE(marker->GetChild(0)->gameObject().GetComponent<race::FindingBack>(),
                          nullptr);
            }
        }
    }
}

}  // namespace
