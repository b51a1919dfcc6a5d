// The best-lap ghost: which laps it keeps, and how the stored one is raced.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "RecordingFixture.h"
#include "engine/core/Transform.h"
#include "foundation/IOHelper.h"
#include "opponents/BestLapGhost.h"
#include "opponents/Recorder.h"
#include "opponents/RecordingPlayer.h"
#include "vehicle/CarCatalogue.h"

namespace {

using namespace opponents;

constexpr setup::CarModel kModel = setup::CarModel::Porsche911GT3;
constexpr const char* kCourse = "TestNor";

// A race the test runs by hand: its clock, its start and the player's laps.
class BestLapGhostTest : public opponents::testing::RecordingTest {
protected:
    BestLapGhostTest() : player(MakeCar(setup::CarModel::Tsunami)) {
        vehicle::CarCatalogue::RegisterAssets();
    }

    BestLapLink Link(std::string course = kCourse) {
        BestLapLink link;
        link.course = std::move(course);
        link.raceClock = Clock();
        link.raceStarted = [this] { return started; };
        link.timedLaps = [this] { return laps; };
        link.lapStartClock = [this] { return lapStart; };
        link.playerFinished = [this] { return finished; };
        return link;
    }
    BestLapGhost& Attach(bool raceGhost, std::string course = kCourse) {
        auto* ghost = engine::GameObject::Create("Race")->AddComponent<BestLapGhost>();
        ghost->Init(*player.GetComponent<vehicle::Car>(), kModel, Link(std::move(course)),
                    raceGhost);
        attached.push_back(ghost);
        return *ghost;
    }
    void Start() {
        started = true;
        RunFrames(1);
    }
    // Frames every half second of race clock up to seconds, the player standing.
    void WaitUntil(float seconds) {
        while (clock + 0.5f < seconds) {
            clock += 0.5f;
            RunFrames(1);
        }
        clock = seconds;
        RunFrames(1);
    }
    // The player drives along +z at 10 m/s of race clock, a frame every 0.5 s, and completes
    // a lap after lapSeconds.
    void DriveLap(float lapSeconds) {
        const float begin = clock;
        while (clock + 0.5f < begin + lapSeconds) {
            clock += 0.5f;
            player.transform().SetPosition(player.transform().position() + glm::vec3(0, 0, 5));
            RunFrames(1);
        }
        clock = begin + lapSeconds;
        lapStart = clock;
        ++laps;
        RunFrames(1);
        for (BestLapGhost* ghost : attached) {
            savesFailed += ghost->FinishSaving() ? 0 : 1;
        }
    }
    std::vector<Snapshot> Stored() const { return BestLapGhost::LoadBest(kCourse, kModel); }
    // A stored lap of lapSeconds along +z from z = 0 at x = 20, a snapshot a second.
    void StoreLap(float lapSeconds) {
        std::vector<Snapshot> lap;
        for (int i = 0; i <= static_cast<int>(lapSeconds); ++i) {
            lap.push_back(
                {{20.0f, 1.0f, 10.0f * static_cast<float>(i)}, {}, static_cast<float>(i)});
        }
        lap.push_back({{20.0f, 1.0f, 10.0f * lapSeconds}, {}, lapSeconds});
        lap.push_back(lap.back());
        ASSERT_TRUE(IOHelper::CreateDirIfDoesntExist(BestLapGhost::FolderFor(kCourse)));
        ASSERT_TRUE(RecordingFile::Save(BestLapGhost::FolderFor(kCourse),
                                        BestLapGhost::FileNameFor(kModel), lap));
    }

    engine::GameObject& player;
    std::vector<BestLapGhost*> attached;
    int savesFailed = 0;
    bool started = false;
    bool finished = false;
    int laps = 0;
    float lapStart = 0.0f;
};

TEST_F(BestLapGhostTest, ALapIsCutFromItsStartToItsEndOnItsOwnClock) {
    const Snapshot begin{{1, 0, 0}, {0, 10, 0}, 30.02f};
    const Snapshot end{{9, 0, 0}, {0, 20, 0}, 42.51f};
    const std::vector<Snapshot> between = {
        {{2, 0, 0}, {}, 30.01f}, {{5, 0, 0}, {}, 35.0f}, {{8, 0, 0}, {}, 42.6f}};
    const std::vector<Snapshot> lap = BestLapGhost::CutLap(begin, between, end, 30.0f, 42.5f);
    ASSERT_EQ(lap.size(), 6u);
    EXPECT_EQ(lap[0], (Snapshot{{1, 0, 0}, {0, 10, 0}, 0.0f}));
    EXPECT_NEAR(lap[1].time, 0.01f, 1e-4f);
    EXPECT_NEAR(lap[2].time, 5.0f, 1e-4f);
    // Clamped into the lap, so the times never go back.
    EXPECT_FLOAT_EQ(lap[3].time, 12.5f);
    EXPECT_EQ(lap[4], (Snapshot{{9, 0, 0}, {0, 20, 0}, 12.5f}));
    EXPECT_EQ(lap[5], lap[4]);
    EXPECT_FLOAT_EQ(BestLapGhost::LapSeconds(lap), 12.5f);
}

TEST_F(BestLapGhostTest, KeepsTheFastestLapToTheMillisecondPerCourseAndModel) {
    BestLapGhost& ghost = Attach(false);
    EXPECT_EQ(ghost.ghostCar(), nullptr);
    Start();
    DriveLap(10.0f);
    std::vector<Snapshot> stored = Stored();
    ASSERT_FALSE(stored.empty());
    EXPECT_FLOAT_EQ(BestLapGhost::LapSeconds(stored), 10.0f);
    EXPECT_EQ(stored.front().position, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(stored.front().time, 0.0f);
    EXPECT_TRUE(Near(stored.back().position, {0.0f, 0.0f, 95.0f}));
    // The straight is sampled every quarter second of the clock (here every frame).
    EXPECT_EQ(stored.size(), 22u);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "Ghosts" / "TestNor" / "Porsche911GT3.txt"));

    DriveLap(12.0f);     // slower
    DriveLap(10.0004f);  // the same to the millisecond
    EXPECT_FLOAT_EQ(BestLapGhost::LapSeconds(Stored()), 10.0f);
    DriveLap(9.5f);
    stored = Stored();
    EXPECT_FLOAT_EQ(BestLapGhost::LapSeconds(stored), 9.5f);
    // The fourth lap began where the third ended.
    EXPECT_TRUE(Near(stored.front().position, {0.0f, 0.0f, 95.0f + 115.0f + 100.0f}));

    const BestLapGhost::Report report = ghost.report();
    EXPECT_FALSE(report.raced);
    EXPECT_FALSE(report.beaten);
    EXPECT_FLOAT_EQ(report.ghostLapSeconds, -1.0f);
    EXPECT_NEAR(report.playerBestLapSeconds, 9.5f, 1e-4f);
    EXPECT_EQ(savesFailed, 0);
}

TEST_F(BestLapGhostTest, RacesTheStoredLapFromEveryLapStartAndHidesWhenItIsOver) {
    StoreLap(19.0f);
    BestLapGhost& best = Attach(true);
    engine::GameObject* ghost = best.ghostCar();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->GetComponent<RecordingPlayer>()->wheels.size(), 4u);
    // Waiting on the lap's first pose.
    EXPECT_TRUE(Near(ghost->transform().position(), {20.0f, 1.0f, 0.0f}));
    RunFrames(3);
    EXPECT_TRUE(ghost->activeSelf());

    Start();
    WaitUntil(10.0f);
    EXPECT_TRUE(Near(ghost->transform().position(), {20.0f, 1.0f, 100.0f}, 1e-3f));

    // The player's lap 1 ends at 12 s: the ghost begins again.
    lapStart = 12.0f;
    laps = 1;
    WaitUntil(12.0f);
    EXPECT_TRUE(best.FinishSaving());
    WaitUntil(20.0f);
    EXPECT_TRUE(Near(ghost->transform().position(), {20.0f, 1.0f, 80.0f}, 1e-3f));

    // The last lap ends: the ghost drives its own lap to the end, then goes.
    lapStart = 30.0f;
    laps = 2;
    finished = true;
    WaitUntil(30.0f);
    EXPECT_TRUE(ghost->activeSelf());
    EXPECT_TRUE(Near(ghost->transform().position(), {20.0f, 1.0f, 180.0f}, 1e-3f));
    WaitUntil(32.0f);
    RunFrames(2);
    EXPECT_FALSE(ghost->activeSelf());

    const BestLapGhost::Report report = best.report();
    EXPECT_TRUE(report.raced);
    EXPECT_FLOAT_EQ(report.ghostLapSeconds, 19.0f);
    EXPECT_FLOAT_EQ(report.playerBestLapSeconds, 12.0f);
    EXPECT_TRUE(report.beaten);
    // The 12 s lap is the best now; the ghost raced the one stored at the start.
    EXPECT_FLOAT_EQ(BestLapGhost::LapSeconds(Stored()), 12.0f);
}

TEST_F(BestLapGhostTest, ALapAsFastAsTheGhostsDoesNotBeatIt) {
    StoreLap(10.0f);
    BestLapGhost& best = Attach(true);
    Start();
    DriveLap(10.0003f);
    EXPECT_TRUE(best.report().raced);
    EXPECT_FALSE(best.report().beaten);
}

TEST_F(BestLapGhostTest, NoGhostWithoutAStoredLapOrWithADamagedOne) {
    BestLapGhost& none = Attach(true);
    EXPECT_EQ(none.ghostCar(), nullptr);

    ASSERT_TRUE(IOHelper::CreateDirIfDoesntExist(BestLapGhost::FolderFor(kCourse)));
    std::ofstream(BestLapGhost::FolderFor(kCourse) / BestLapGhost::FileNameFor(kModel))
        << "0,0,0 0,0,0 0\n0,0,nan 0,0,0 1";
    BestLapGhost& damaged = Attach(true);
    EXPECT_EQ(damaged.ghostCar(), nullptr);
    Start();
    DriveLap(30.0f);
    // The damaged file gave way to the lap.
    EXPECT_FLOAT_EQ(BestLapGhost::LapSeconds(Stored()), 30.0f);
    EXPECT_FALSE(damaged.report().raced);
}

TEST_F(BestLapGhostTest, ALapThatCouldNotBeWrittenIsNotTakenForTheBest) {
    // A file where the folder should be.
    std::ofstream(dataDir / "Ghosts") << "in the way";
    Attach(false);
    Start();
    DriveLap(10.0f);
    EXPECT_EQ(savesFailed, 1);
    std::filesystem::remove(dataDir / "Ghosts");
    // Slower, but the best on the disk.
    DriveLap(12.0f);
    EXPECT_EQ(savesFailed, 1);
    EXPECT_FLOAT_EQ(BestLapGhost::LapSeconds(Stored()), 12.0f);
}

TEST_F(BestLapGhostTest, ACourseNameThatWouldLeaveTheGhostsFolderKeepsNothing) {
    for (const char* course : {"", "..", "../Races", "Monza/Nor"}) {
        BestLapGhost& ghost = Attach(true, course);
        EXPECT_EQ(player.GetComponent<Recorder>(), nullptr) << course;
        Start();
        DriveLap(5.0f);
        EXPECT_LT(ghost.report().playerBestLapSeconds, 0.0f) << course;
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir / "Races"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "Ghosts"));
}

}  // namespace
