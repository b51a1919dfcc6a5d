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
#include "support/GameProcess.h"

namespace {

using nlohmann::json;

// A result line as the JSON carries it.
struct Line {
    // Places count from zero, so 0 is the winner; CheckLines relies on this when it pairs place 0
    // with the best total.
    int place;
    const char* name;
    bool isPlayer;
    // Text whose form depends on the mode: "3" in Duel, "1875m" in Endurance, "10/10 (GOLD)" in
    // Findings, and empty for the opponents in Overtake.
    const char* totalTime;
    const char* bestLapTime;
};

// The runs are seeded, so each mode's result lines are known to the letter.
struct ModeRun {
    const char* mode;
    const char* track;
    int maxTime;  // game seconds
    std::vector<Line> lines;
};

// Each parameter gets a fresh data folder and one run of the game in SetUp. The test body then
// only reads run_ and root_, and TearDown deletes the folder, so no run sees files saved by
// another.
class GameModeRunTest : public testing::TestWithParam<ModeRun> {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array, and dataDir_ can
        // be taken from it only after the call.
        char pattern[] = "/tmp/cs-modes-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        const ModeRun& run = GetParam();
        run_ = RunGame(std::string("--headless --json --seed 1 --track ") + run.track + " --mode " +
                           run.mode + " --max-time " + std::to_string(run.maxTime) +
                           " --data-dir '" + dataDir_.string() + "'",
                       GameOutput::StandardOut);
        // With exceptions turned off, output that isn't JSON gives a discarded value instead of a
        // throw. The test body checks for that and prints the raw output.
        root_ = json::parse(run_.out, nullptr, false);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir_); }

    std::filesystem::path dataDir_;
    CommandResult run_;
    json root_;
};

// Reads the total as a plain count. std::stoi throws when the text has no leading number, as with
// an empty total, so this is called only for Duel and KingOfTheHill.
int Int(const json& line) {
    return std::stoi(line["totalTime"].get<std::string>());
}

bool AllDigits(const std::string& text) {
    // The empty check is needed because find_first_not_of also returns npos for an empty string,
    // which would otherwise count as all digits.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "mm:ss:hh".
bool IsRaceTime(const std::string& text) {
    // The size test comes first so that positions 2 and 5 exist. The three digit pairs are then
    // joined and checked together; their ranges are not, so "99:99:99" passes too.
    return text.size() == 8 && text[2] == ':' && text[5] == ':' &&
           AllDigits(text.substr(0, 2) + text.substr(3, 2) + text.substr(6, 2));
}

// The number before suffix, when the text is digits then suffix.
std::optional<int> NumberBefore(const std::string& text, const std::string& suffix) {
    // Text no longer than the suffix has no digits before it; refusing it here also keeps the
    // unsigned subtraction below from wrapping. "1875m" with "m" leaves "1875" and gives 1875.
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
    // Exactly two characters must follow the dot: in "0.00" the dot is at 1 and the size is 4,
    // while ".50" passes with the dot at 0.
    return dot != std::string::npos && text.size() == dot + 3 &&
           (dot == 0 || AllDigits(text.substr(0, dot))) && AllDigits(text.substr(dot + 1));
}

// The mode's own reading of its result lines.
void CheckLines(const std::string& mode, const json& results) {
    // Points into results, which works because the loop variable is a reference to the array's own
    // element; a copy would be gone after each step.
    const json* player = nullptr;
    for (const json& line : results) {
        if (line["isPlayer"] == true) {
            EXPECT_EQ(player, nullptr) << "the player's line is written once";
            player = &line;
        }
    }
    // A failed ASSERT leaves only this function, so the caller still goes on to compare the exact
    // lines.
    ASSERT_NE(player, nullptr);
    const std::string total = (*player)["totalTime"];
    if (mode == "Duel") {
        const json& other = results[0]["isPlayer"] == true ? results[1] : results[0];
        // The two cars share three points, so one of them has at least two and takes place 0;
        // there can be no tie.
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
        // Both totals are zero-padded to the same width, so comparing the strings orders them as
        // times. The longer time wins: "01:47:99" is below "02:28:16", which puts the player in
        // place 1.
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
            // Winning and place 0 must go together on every line, and the count after the loop
            // allows just one winner.
            EXPECT_EQ(winner, line["place"] == 0) << line;
        }
        EXPECT_EQ(winners, 1);
    } else if (mode == "Findings") {
        const size_t slash = total.find("/10");
        ASSERT_NE(slash, std::string::npos) << total;
        // Cuts the text right after "/10", so the medal doesn't get in the way of the suffix
        // match. For "10/10 (GOLD)" slash is 2, the first five characters give 10, and " (GOLD)"
        // is left for the medal check.
        const auto count = NumberBefore(total.substr(0, slash + 3), "/10");
        ASSERT_TRUE(count) << total;
        // Nine or more is gold, 7 and 8 silver, 2 to 6 bronze; below 2 the total must end right
        // after "/10".
        const char* medal = *count >= 9   ? " (GOLD)"
                            : *count >= 7 ? " (SILVER)"
                            : *count >= 2 ? " (BRONZE)"
                                          : "";
        EXPECT_EQ(total.substr(slash + 3), medal);
    } else if (mode == "BestTime") {
        EXPECT_TRUE(IsRaceTime(total)) << total;
        // All zeros is what a line shows when no lap was timed, and it would pass the format check
        // above.
        EXPECT_NE(total, "00:00:00");
    } else if (mode == "Overtake") {
        EXPECT_TRUE(IsHundredths(total)) << total;
    } else if (mode == "KingOfTheHill") {
        int sum = 0;
        for (const json& line : results) {
            sum += Int(line);
        }
        // The points of all cars add up to a fixed 60, as in 24 + 20 + 12 + 4.
        EXPECT_EQ(sum, 60);
        for (const json& line : results) {
            // A car's place is the number of cars with strictly more points: 12 has 24 and 20
            // above it, so place 2. Equal totals would share a place, which is why this mode is
            // left out of the unique-place check below.
            int above = 0;
            for (const json& other : results) {
                above += Int(other) > Int(line) ? 1 : 0;
            }
            EXPECT_EQ(line["place"].get<int>(), above) << line;
        }
    }
    // Where the cars race for places, each place is taken once.
    if (mode == "LapRace3x" || mode == "Overtake") {
        std::vector<bool> placed(results.size(), false);
        for (const json& line : results) {
            const int place = line["place"];
            // Guards the index below. A negative place becomes a huge size_t and fails here as
            // well.
            ASSERT_LT(static_cast<size_t>(place), placed.size());
            EXPECT_FALSE(placed[static_cast<size_t>(place)]) << line;
            placed[static_cast<size_t>(place)] = true;
            if (mode == "LapRace3x") {
                EXPECT_TRUE(IsRaceTime(line["totalTime"].get<std::string>())) << line;
            }
        }
    }
}

TEST_P(GameModeRunTest, RacesToTheModesResultLines) {
    EXPECT_EQ(run_.exitCode, 0) << run_.out;
    // Must come before any field is read, since indexing a discarded value throws.
    ASSERT_FALSE(root_.is_discarded()) << run_.out;
    EXPECT_EQ(root_["setup"]["gameMode"], GetParam().mode);
    EXPECT_EQ(root_["finished"], true);
    const json& results = root_["results"];
    CheckLines(GetParam().mode, results);
    const std::vector<Line>& expected = GetParam().lines;
    // Stops here on a different count, because the loop indexes both lists by the same i.
    ASSERT_EQ(results.size(), expected.size()) << run_.out;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i]["place"], expected[i].place);
        // The expected C string is converted to a JSON string, so the text is compared and not the
        // pointers.
        EXPECT_EQ(results[i]["name"], expected[i].name);
        EXPECT_EQ(results[i]["isPlayer"], expected[i].isPlayer);
        EXPECT_EQ(results[i]["totalTime"], expected[i].totalTime);
        EXPECT_EQ(results[i]["bestLapTime"], expected[i].bestLapTime);
    }
}

constexpr const char* kNoLap = "00:00:00";

// Lines are listed in the order of the report, not by place: in Overtake the player comes first
// with place 3. The mode also names the test, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Modes, GameModeRunTest,
    testing::Values(ModeRun{"Duel",
                            "country",
                            500,
                            {{0, "You", true, "3", kNoLap}, {1, "Nomad", false, "0", kNoLap}}},
                    ModeRun{"Endurance", "monza", 125, {{0, "You", true, "1875m", kNoLap}}},
                    ModeRun{"Domination",
                            "country",
                            500,
                            {{1, "You", true, "01:47:99", kNoLap},
                             {0, "Nomad", false, "02:28:16", kNoLap}}},
                    ModeRun{"BestSpeed", "monza", 200, {{0, "You", true, "140km/h", kNoLap}}},
                    ModeRun{"Survival",
                            "country",
                            500,
                            {{0, "You", true, "Winner", kNoLap},
                             {1, "Nomad", false, "Eliminated", kNoLap},
                             {2, "falcon", false, "Eliminated", kNoLap},
                             {3, "comeT", false, "Eliminated", kNoLap}}},
                    ModeRun{"Findings", "monza", 225, {{0, "You", true, "10/10 (GOLD)", kNoLap}}},
                    ModeRun{"BestTime", "canyon", 225, {{0, "You", true, "01:58:17", "01:58:17"}}},
                    ModeRun{"Overtake",
                            "country",
                            175,
                            {{3, "You", true, "0.00", kNoLap},
                             {2, "Nomad", false, "", kNoLap},
                             {1, "falcon", false, "", kNoLap},
                             {0, "comeT", false, "", kNoLap}}},
                    ModeRun{"KingOfTheHill",
                            "monza",
                            500,
                            {{0, "You", true, "24", "03:11:95"},
                             {1, "Nomad", false, "20", kNoLap},
                             {2, "falcon", false, "12", kNoLap},
                             {3, "comeT", false, "4", kNoLap}}},
                    ModeRun{"LapRace3x",
                            "country",
                            1125,
                            {{0, "You", true, "12:50:79", "04:16:28"},
                             {1, "Nomad", false, "12:51:53", "04:16:08"},
                             {2, "falcon", false, "12:53:00", "04:16:65"},
                             {3, "comeT", false, "12:53:37", "04:16:52"}}}),
    [](const auto& info) { return std::string(info.param.mode); });

class GameModeTemplatesTest : public EngineTest {};

TEST_F(GameModeTemplatesTest, EachTemplateCarriesItsMarkersSwitchedOff) {
    // The templates have to be registered before LoadTemplate is asked for their paths.
    app::GameModeTemplates::RegisterAll(engine);
    const struct {
        const char* path;
        size_t markers;
        // Whether each marker has a single child that carries a FindingBack; without it a marker
        // must have no children.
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
        // Doesn't run for CountryLapRace3x, which has no markers; there only the controller and
        // its ring template are checked.
        for (const auto& marker : controller->checkpoints) {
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
