// A whole career through the game's executable on one data folder, each command a fresh start
// of the game: the tutorial, stage races paid by the tables, the locks, a purchase, and the
// records surviving restarts, tampering and a store that cannot be written.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "career/LocksPriceConfig.h"
#include "engine/platform/PreferenceStore.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;

// Runs the game's executable as separate processes on one data folder and checks what each run
// prints and leaves in the preference store. Commands go through Game, or through Json where the
// output must also parse, and Profile reads the state back. Between runs SetInt and Sql change the
// store directly, which reaches a balance or cup count without racing for it. The order of
// commands inside a test matters, since each starts from the store the last one left, while a new
// fixture with its own temporary folder keeps the tests apart.
class CareerCommandTest : public ::testing::Test {
protected:
    CommandResult Game(const std::string& args, GameOutput output = GameOutput::Both) const {
        return RunGame("--data-dir '" + dir.string() + "' " + args, output);
    }
    // Captures standard output alone, so that messages on standard error cannot spoil the JSON.
    // The checks are EXPECTs because ASSERT cannot be used in a function that returns a value; a
    // parse failure therefore comes back as a discarded value and does not throw.
    json Json(const std::string& args) const {
        const CommandResult r = Game(args, GameOutput::StandardOut);
        EXPECT_EQ(r.exitCode, 0) << args << ": " << r.out;
        json root = json::parse(r.out, nullptr, false);
        EXPECT_FALSE(root.is_discarded()) << r.out;
        return root;
    }
    json Profile() const { return Json("--profile"); }
    // Seasons count from 1 and stages from 0. StageRace(1, 1, "--car-slot 1") runs "--headless
    // --json --seed 1 --season 1 --stage 1 --car-slot 1", and the fixed seed makes the race
    // repeatable.
    json StageRace(int season, int stage, const std::string& extra = "") const {
        return Json("--headless --json --seed 1 --season " + std::to_string(season) + " --stage " +
                    std::to_string(stage) + " " + extra);
    }
    // Plain values set the way a player with a database tool would.
    void SetInt(const std::string& key, int value) const {
        // A test may set a value before its first game run, as the season purchase test does, when
        // the data folder need not exist yet.
        std::filesystem::create_directories(dir);
        auto store = engine::PreferenceStore::Open(dir / "prefs.db");
        store->SetInt(key, value);
        // The next game run is another process and sees only what has reached the file.
        ASSERT_TRUE(store->Save());
    }
    void Sql(const std::string& statement) const {
        // The statement sits in double quotes for the shell, so it may hold SQL strings in single
        // quotes but no double quotes of its own.
        const std::string command =
            "sqlite3 '" + (dir / "prefs.db").string() + "' \"" + statement + "\"";
        // Zero means that sqlite3 was found and ran the statement without an error; a missing tool
        // fails here too.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Must stay above dir, which is built from it: members are initialised in the order they are
    // declared.
    TempFolder folder;
    const std::filesystem::path dir = folder / "career";
};

// Looks the prize up by season counted from 0, by stage, and by a column that runs from most cups
// to fewest: 3 cups read column 0, 2 cups column 1, and 1 or 0 cups column 2. Prize(2, 0, 3) reads
// goldPrize[1][0][0].
int Prize(int season, int stage, int cups) {
    const int column = cups == 3 ? 0 : cups == 2 ? 1 : 2;
    return career::LocksPriceConfig::goldPrize[static_cast<size_t>(season - 1)][static_cast<size_t>(
        stage)][static_cast<size_t>(column)];
}

// The career block of a stage race pays by the table and keeps the counts straight.
void ExpectPaidByTheTable(const json& race, int season, int stage) {
    // The race is const here, so reading a key does not create it; the caller has to pass the
    // output of a race that has a career block.
    const json& c = race["career"];
    SCOPED_TRACE(c.dump());
    EXPECT_EQ(c["season"], season);
    EXPECT_EQ(c["stage"], stage);
    EXPECT_TRUE(c["scored"].get<bool>());
    const int cups = c["cupsWon"];
    EXPECT_EQ(c["prize"], Prize(season, stage, cups));
    EXPECT_EQ(c["goldAfter"].get<int>(), c["goldBefore"].get<int>() + c["prize"].get<int>());
    // A record only rises: a stage held at 2 cups and then raced for 1 stays at 2.
    EXPECT_EQ(c["recordAfter"].get<int>(), std::max(c["recordBefore"].get<int>(), cups));
    // The total grows by the rise of the record and not by the cups won. Going from a record of 1
    // to 3 adds 2, and repeating the 3 adds nothing. Comparing differences also keeps this true
    // after a test has set CupCount by hand.
    EXPECT_EQ(c["cupsAfter"].get<int>() - c["cupsBefore"].get<int>(),
              c["recordAfter"].get<int>() - c["recordBefore"].get<int>());
}

TEST_F(CareerCommandTest, AWholeCareerRunsFromTheCommandLineAndSurvivesRestarts) {
    // A fresh profile: one training race, nothing won, only season 1 open.
    json profile = Profile();
    EXPECT_EQ(profile["name"], "You");
    EXPECT_EQ(profile["gold"], 0);
    EXPECT_EQ(profile["cups"], 0);
    EXPECT_EQ(profile["trainingRaces"], 1);
    ASSERT_EQ(profile["stageCups"].size(), 5u);
    for (const json& season : profile["stageCups"]) {
        EXPECT_EQ(season, json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    }
    EXPECT_FALSE(profile["seasons"][0]["locked"].get<bool>());
    EXPECT_TRUE(profile["seasons"][1]["locked"].get<bool>());
    // The steps further down are set against these two prices: cup counts of 11 and 12, and the
    // 4550 named in the refusal.
    EXPECT_EQ(profile["seasons"][1]["cupPrice"], 12);
    EXPECT_EQ(profile["seasons"][1]["goldPrice"], 4550);
    EXPECT_EQ(profile["tiers"].size(), 20u);
    EXPECT_EQ(profile["cars"].size(), 15u);
    EXPECT_EQ(profile["options"]["musicVolume"], 0.75);

    // The tutorial race pays 100, wins no cup and uses up the training race.
    const json tutorial = Json("--headless --json --seed 1 --tutorial");
    EXPECT_TRUE(tutorial["career"]["tutorial"].get<bool>());
    EXPECT_TRUE(tutorial["career"]["training"].get<bool>());
    EXPECT_EQ(tutorial["career"]["prize"], 100);
    EXPECT_EQ(tutorial["career"]["goldAfter"], 100);
    EXPECT_EQ(tutorial["career"]["cupsAfter"], 0);
    EXPECT_EQ(tutorial["setup"]["track"], "Monza");
    EXPECT_EQ(tutorial["setup"]["cars"].size(), 1u);
    const CommandResult again = Game("--headless --tutorial");
    // The run above used up the training race, so the same command is now refused. Code 4 is the
    // answer to a lock or a lack of money, while a value that does not exist, such as season 9 in
    // the purchase test, gives 2.
    EXPECT_EQ(again.exitCode, 4) << again.out;
    EXPECT_NE(again.out.find("training race"), std::string::npos) << again.out;

    // Tier 2 of season 1 wants 3 cups.
    const CommandResult tier = Game("--headless --season 1 --stage 4");
    EXPECT_EQ(tier.exitCode, 4) << tier.out;
    EXPECT_NE(tier.out.find("3 cups (you have 0)"), std::string::npos) << tier.out;

    // A stage race pays by the table and raises the stage's record.
    const json duel = StageRace(1, 0);
    EXPECT_FALSE(duel["career"]["training"].get<bool>());
    EXPECT_EQ(duel["career"]["mode"], "Duel");
    EXPECT_EQ(duel["setup"]["cars"][0]["model"], "BMW328iE36");
    ExpectPaidByTheTable(duel, 1, 0);
    const int duelCups = duel["career"]["cupsWon"];
    // With no cup won, the record checks at the end would also pass for a stage whose result was
    // never stored, so the test stops here unless this race wins at least one.
    ASSERT_GE(duelCups, 1) << "a stage race that wins a cup";
    const json survival = StageRace(1, 4);
    ExpectPaidByTheTable(survival, 1, 4);
    // The two races ran in different processes, so the money must have gone through the store in
    // between.
    EXPECT_EQ(survival["career"]["goldBefore"], duel["career"]["goldAfter"]);

    // Season 2 opens at 12 cups, not at 11.
    SetInt("CupCount", 11);
    // The two stage races can have won 6 cups at most, so from here on the total no longer equals
    // the sum of the stage records. Only the total decides whether a season opens.
    const CommandResult locked = Game("--headless --season 2 --stage 0");
    EXPECT_EQ(locked.exitCode, 4) << locked.out;
    EXPECT_NE(locked.out.find("opens at 12 cups (you have 11)"), std::string::npos) << locked.out;
    EXPECT_NE(locked.out.find("4550 money"), std::string::npos) << locked.out;
    SetInt("CupCount", 12);
    const json season2 = StageRace(2, 0);
    ExpectPaidByTheTable(season2, 2, 0);
    EXPECT_EQ(season2["setup"]["reversed"], true);
    EXPECT_EQ(season2["setup"]["cars"][0]["model"], "NissanSkyline");

    // A car not bought is refused; bought, it is raced and remembered.
    const CommandResult notBought = Game("--headless --season 1 --stage 1 --car-slot 1");
    // Slot 1 belongs to an open season but has not been bought, so the refusal names the purchase
    // that would unlock it.
    EXPECT_EQ(notBought.exitCode, 4) << notBought.out;
    EXPECT_NE(notBought.out.find("--buy car:1:1"), std::string::npos) << notBought.out;
    SetInt("GoldCount", 279);
    const CommandResult shortOfMoney = Game("--buy car:1:1");
    EXPECT_EQ(shortOfMoney.exitCode, 4) << shortOfMoney.out;
    EXPECT_NE(shortOfMoney.out.find("costs 280 money (you have 279)"), std::string::npos);
    // One short of the price: the refused purchase must leave the balance as it was.
    EXPECT_EQ(Profile()["gold"], 279);
    SetInt("GoldCount", 300);
    const CommandResult bought = Game("--buy car:1:1");
    EXPECT_EQ(bought.exitCode, 0) << bought.out;
    // The whole output is compared, so the price and the change, 300 - 280 = 20, have to be right
    // and nothing else may be printed.
    EXPECT_EQ(bought.out, "bought car 1 of season 1 for 280 money; 20 left\n");
    const json fiesta = StageRace(1, 1, "--car-slot 1");
    EXPECT_EQ(fiesta["setup"]["cars"][0]["model"], "FordFiesta");
    ExpectPaidByTheTable(fiesta, 1, 1);

    // Everything is there at the next start.
    profile = Profile();
    EXPECT_EQ(profile["trainingRaces"], 0);
    EXPECT_EQ(profile["gold"], fiesta["career"]["goldAfter"]);
    EXPECT_EQ(profile["cups"], fiesta["career"]["cupsAfter"]);
    EXPECT_EQ(profile["stageCups"][0][0], duelCups);
    EXPECT_EQ(profile["stageCups"][0][4], survival["career"]["recordAfter"]);
    EXPECT_EQ(profile["stageCups"][1][0], season2["career"]["recordAfter"]);
    EXPECT_EQ(profile["stageCups"][0][1], fiesta["career"]["recordAfter"]);
    // Index 1 is season 2. It was never bought and is open through the 12 cups alone.
    EXPECT_FALSE(profile["seasons"][1]["locked"].get<bool>());
    EXPECT_TRUE(profile["seasons"][2]["locked"].get<bool>());
    // Index 1 is the car bought above; its neighbour at index 2 shows that the purchase unlocked
    // that one car only.
    EXPECT_FALSE(profile["cars"][1]["locked"].get<bool>());
    EXPECT_TRUE(profile["cars"][2]["locked"].get<bool>());
    EXPECT_EQ(profile["lastPlayedCarNum"], 1);
    // Five finishes: the tutorial on Monza, three on Country (one reversed), one on Monza.
    const json& tracks = profile["stats"]["timesRacedOnTracks"];
    EXPECT_EQ(tracks["Monza"], 2);
    EXPECT_EQ(tracks["Country"], 2);
    // A reversed race is counted under its own key: this one is the season 2 race, and it is not
    // part of Country's 2.
    EXPECT_EQ(tracks["CountryReversed"], 1);
}

TEST_F(CareerCommandTest, SeasonsAreBoughtWithMoneyTakenOnlyOnceTheyOpen) {
    SetInt("GoldCount", 4549);
    const CommandResult tooLittle = Game("--buy season:2");
    // One below the price. The refusal must change neither the balance nor the lock, and both are
    // read back by a new process.
    EXPECT_EQ(tooLittle.exitCode, 4) << tooLittle.out;
    json profile = Profile();
    EXPECT_EQ(profile["gold"], 4549);
    EXPECT_TRUE(profile["seasons"][1]["locked"].get<bool>());

    SetInt("GoldCount", 4550);
    const CommandResult bought = Game("--buy season:2");
    EXPECT_EQ(bought.exitCode, 0) << bought.out;
    profile = Profile();
    // Exactly the price is enough, and it leaves nothing over.
    EXPECT_EQ(profile["gold"], 0);
    EXPECT_FALSE(profile["seasons"][1]["locked"].get<bool>());
    // Open already: nothing is taken.
    SetInt("GoldCount", 5000);
    EXPECT_EQ(Game("--buy season:2").out, "season 2 is open already\n");
    EXPECT_EQ(Profile()["gold"], 5000);
    // A car of a locked season cannot be bought at all.
    const CommandResult carOfLocked = Game("--buy car:3:1");
    // Buying season 2 did not open season 3, so its cars stay out of reach and the balance stays
    // at 5000.
    EXPECT_EQ(carOfLocked.exitCode, 4) << carOfLocked.out;
    EXPECT_EQ(Profile()["gold"], 5000);
    // There are five seasons, so 9 is a bad value and not a refused purchase: the code is 2
    // instead of 4.
    EXPECT_EQ(Game("--buy season:9").exitCode, 2);
}

TEST_F(CareerCommandTest, AnEditedRecordResetsToItsDefaultsAndNothingElse) {
    struct Case {
        const char* key;
        const char* edit;  // SQL expression of the new value
    };
    // Each edit swaps text for other text of the same length, and each case touches one record
    // only, so the other record serves as the control.
    const Case cases[] = {
        {"Player", "replace(value, 'Ada', 'Bob')"},
        {"PlayerStats", "replace(value, ';0', ';9')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case needs a new profile: on the old one the training race would be used up and the
        // tutorial refused.
        std::filesystem::remove_all(dir);
        ASSERT_EQ(Game("--set-name Ada").exitCode, 0);
        ASSERT_EQ(Game("--headless --tutorial").exitCode, 0);
        const json before = Profile();
        // The name and the count must differ from their defaults before the edit, or a reset could
        // not be told from a record that was never written.
        ASSERT_EQ(before["name"], "Ada");
        ASSERT_EQ(before["stats"]["timesRacedOnTracks"]["Monza"], 1);

        // For the first case this reads UPDATE prefs SET value = replace(value, 'Ada', 'Bob')
        // WHERE key = 'Player'. The edit is an SQL expression and so goes in without quotes.
        Sql(std::string("UPDATE prefs SET value = ") + c.edit + " WHERE key = '" + c.key + "'");
        const json after = Profile();
        // Decides which half of the values falls back. Editing Player gives the name "You" and a
        // training race again while Monza stays at 1; editing PlayerStats keeps Ada and the spent
        // training race while Monza drops to 0.
        const bool profileEdited = std::string(c.key) == "Player";
        EXPECT_EQ(after["name"], profileEdited ? "You" : "Ada");
        EXPECT_EQ(after["trainingRaces"], profileEdited ? 1 : 0);
        EXPECT_EQ(after["stats"]["timesRacedOnTracks"]["Monza"], profileEdited ? 1 : 0);
        // Money and cups are plain values of their own.
        EXPECT_EQ(after["gold"], 100);
        EXPECT_EQ(after["cups"], before["cups"]);
        EXPECT_EQ(after["options"], before["options"]);
    }
}

TEST_F(CareerCommandTest, TheProfilePrintsFromADamagedStore) {
    std::filesystem::create_directories(dir);
    // A SQLite file starts with a fixed header, so 4096 times the same letter is no database at
    // all. Profile still demands exit code 0 and clean JSON.
    WriteBytes(dir / "prefs.db", std::string(4096, 'x'));
    const json profile = Profile();
    EXPECT_EQ(profile["name"], "You");
    EXPECT_EQ(profile["trainingRaces"], 1);
}

// The profile of a store whose folder cannot be written, read by an unprivileged user (root
// ignores permission bits); returns the child's exit code, or -1 when that cannot be arranged.
int ProfileOfReadOnlyStore(const std::filesystem::path& dir, std::string& out) {
    const bool root = geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    // Giving the folder and the file away needs root, so it happens before the child drops its
    // rights. The child then owns both and can be held back only by the permission bits set next.
    if (root && (chown(dir.c_str(), kNobody, kNobody) != 0 ||
                 chown((dir / "prefs.db").c_str(), kNobody, kNobody) != 0)) {
        return -1;
    }
    // Reading and entering stay allowed, but nobody without root's rights can create a file in the
    // folder, such as the journal SQLite puts beside a database.
    if (chmod(dir.c_str(), 0555) != 0) {
        return -1;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDOUT_FILENO);
        // The order matters: the groups and the group id can be changed only while the process is
        // still root, so setuid comes last.
        if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            // Ends the child without running the exit handlers or flushing the buffers it copied
            // from the test process. The caller takes 126 as a reason to skip.
            _exit(126);
        }
        execl(CS_GAME_EXECUTABLE, CS_GAME_EXECUTABLE, "--profile", "--data-dir", dir.c_str(),
              nullptr);
        // Reached only when execl fails, since on success it does not return.
        _exit(127);
    }
    // The parent has to give up its write end: while any writer is open, the read loop below would
    // wait for more and never see the end.
    close(pipeEnds[1]);
    char buffer[4096];
    // The pipe is emptied before waitpid. Waiting first could hang, because a child with more
    // output than the pipe holds stops in its write until someone reads.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Deleting a file needs write permission on its folder, so without this the temporary folder
    // could not be cleared by an ordinary user.
    chmod(dir.c_str(), 0755);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(CareerCommandTest, TheProfilePrintsFromAStoreThatCannotBeWritten) {
    // Stores a name other than the default, so that "Ada" at the end proves the record was read
    // and not replaced by a fresh profile.
    ASSERT_EQ(Game("--set-name Ada").exitCode, 0);
    // The unprivileged user has to pass through the parent folder to reach dir, which takes the
    // execute bit for others.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    std::string out;
    const int exitCode = ProfileOfReadOnlyStore(dir, out);
    // Only a setup that cannot be arranged is skipped. A failed execl gives 127 and so fails the
    // check below.
    if (exitCode == -1 || exitCode == 126) {
        GTEST_SKIP() << "cannot drop privileges or change permissions here";
    }
    EXPECT_EQ(exitCode, 0) << out;
    const json profile = json::parse(out, nullptr, false);
    ASSERT_FALSE(profile.is_discarded()) << out;
    EXPECT_EQ(profile["name"], "Ada");
}

}  // namespace
