// Racing the ghost of the best lap, and recording races, through the game executable.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <list>
#include <string>

#include <nlohmann/json.hpp>

#include "opponents/RecordingFile.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace {

class GhostEndToEndTest : public ::testing::Test {
protected:
    std::filesystem::path NewDataDir() { return dirs_.emplace_back().Path(); }
    static nlohmann::json Race(const std::string& args, const std::filesystem::path& dataDir) {
        const CommandResult r =
            RunGame("--headless --json --data-dir '" + dataDir.string() + "' " + args,
                    GameOutput::StandardOut);
        EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.out;
        nlohmann::json root = nlohmann::json::parse(r.out, nullptr, false);
        EXPECT_TRUE(root.is_object()) << r.out;
        return root;
    }
    static long long Milliseconds(const nlohmann::json& seconds) {
        return std::llround(seconds.get<double>() * 1000.0);
    }
    static long long PlayerLap(const nlohmann::json& race) {
        return Milliseconds(race["cars"][0]["bestLapTime"]);
    }
    // The report as it would be without the ghost.
    static nlohmann::json WithoutGhost(nlohmann::json race) {
        race.erase("ghost");
        return race;
    }

    std::list<TempFolder> dirs_;
};

TEST_F(GhostEndToEndTest, ABestLapIsKeptThenRacedAndBeatenWithoutChangingTheRace) {
    // Two races of the same car on the same track whose player laps differ by the seed.
    const std::filesystem::path first = NewDataDir();
    const std::filesystem::path second = NewDataDir();
    const nlohmann::json seed1 = Race("--track monza --reversed --seed 1", first);
    const nlohmann::json seed2 = Race("--track monza --reversed --seed 2", second);
    ASSERT_TRUE(seed1["playerFinished"]);
    ASSERT_TRUE(seed2["playerFinished"]);
    EXPECT_FALSE(seed1.contains("ghost"));
    EXPECT_TRUE(std::filesystem::exists(first / "Ghosts" / "MonzaRev" / "Porsche911GT3.txt"));
    ASSERT_NE(PlayerLap(seed1), PlayerLap(seed2)) << "the seeds should race different laps";
    const bool oneFaster = PlayerLap(seed1) < PlayerLap(seed2);
    const std::filesystem::path slowerDir = oneFaster ? second : first;
    const nlohmann::json& faster = oneFaster ? seed1 : seed2;
    const nlohmann::json& slower = oneFaster ? seed2 : seed1;
    const std::string fasterSeed = oneFaster ? "1" : "2";
    const std::string slowerSeed = oneFaster ? "2" : "1";

    // Where the slower lap is the best so far, the faster race beats its ghost ...
    const nlohmann::json beating =
        Race("--track monza --reversed --ghost --seed " + fasterSeed, slowerDir);
    ASSERT_TRUE(beating.contains("ghost"));
    EXPECT_EQ(beating["ghost"]["raced"], true);
    EXPECT_EQ(Milliseconds(beating["ghost"]["lapTime"]), PlayerLap(slower));
    EXPECT_EQ(beating["ghost"]["beaten"], true);
    // ... and every real car raced as it did without the ghost.
    EXPECT_EQ(WithoutGhost(beating), faster);

    // Its lap is the best now: the slower race meets it and does not beat it.
    const nlohmann::json beaten =
        Race("--track monza --reversed --ghost --seed " + slowerSeed, slowerDir);
    EXPECT_EQ(beaten["ghost"]["raced"], true);
    EXPECT_EQ(Milliseconds(beaten["ghost"]["lapTime"]), PlayerLap(faster));
    EXPECT_EQ(beaten["ghost"]["beaten"], false);
    EXPECT_EQ(WithoutGhost(beaten), slower);
}

TEST_F(GhostEndToEndTest, WithoutAStoredLapOrOnAnotherCarNoGhostRaces) {
    const std::filesystem::path dir = NewDataDir();
    const nlohmann::json none = Race("--track test --seed 5 --ghost", dir);
    EXPECT_EQ(none["ghost"],
              nlohmann::json({{"raced", false}, {"beaten", false}, {"lapTime", -1}}));
    // A lap of the Porsche is kept; the Viper has none of its own, nor the reversed track.
    EXPECT_EQ(Race("--track test --seed 5 --ghost", dir)["ghost"]["raced"], true);
    EXPECT_EQ(Race("--track test --seed 5 --ghost --car DodgeViper", dir)["ghost"]["raced"], false);
    EXPECT_EQ(Race("--track test --seed 5 --ghost --reversed", dir)["ghost"]["raced"], false);

    const CommandResult text =
        RunGame("--headless --track test --seed 5 --ghost --data-dir '" + dir.string() + "'");
    EXPECT_NE(text.out.find("ghost lap 01:01:75: not beaten"), std::string::npos) << text.out;
}

TEST_F(GhostEndToEndTest, RecordSavesEveryCarThatFinishes) {
    const std::filesystem::path dir = NewDataDir();
    const nlohmann::json race = Race("--track test --reversed --seed 5 --record", dir);
    ASSERT_TRUE(race["allFinished"]);
    ASSERT_EQ(race["recordings"].size(), race["cars"].size());
    for (const nlohmann::json& saved : race["recordings"]) {
        const std::filesystem::path file = dir / "Races" / saved.get<std::string>();
        EXPECT_EQ(file.parent_path().filename(), "TestRev");
        const opponents::RecordingFile::Result read =
            opponents::RecordingFile::Load(file.parent_path(), file.filename().string());
        ASSERT_TRUE(read.ok()) << file << ": " << read.error;
        EXPECT_GT(read.snapshots.size(), 9u) << file;
        EXPECT_FLOAT_EQ(read.snapshots.front().time, 0.0f);
    }
}

}  // namespace
