// The recording player: the start from index 5, the interpolation against the race clock,
// and which recording it picks.
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "RecordingFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/IOHelper.h"
#include "opponents/RecordingManager.h"
#include "opponents/RecordingPlayer.h"

namespace {

using namespace opponents;

class RecordingPlayerTest : public opponents::testing::RecordingTest {
protected:
    // The base class has set the track before the car is made, and car is declared before player,
    // so the body can add the player to it. The player reads the fixture's clock, which stands
    // still until a test sets it.
    RecordingPlayerTest() : car(MakeCar(setup::CarModel::Vice)) {
        player = car.AddComponent<RecordingPlayer>();
        player->raceClock = Clock();
    }

    // The frame of the race clock at seconds.
    void FrameAt(float seconds) {
        clock = seconds;
        RunFrames(1);
    }
    void SaveRecording(const std::string& name, int snapshots) {
        ASSERT_TRUE(IOHelper::CreateDirIfDoesntExist(Folder()));
        ASSERT_TRUE(RecordingFile::Save(Folder(), name, Straight(snapshots)));
    }

    engine::GameObject& car;
    RecordingPlayer* player = nullptr;
};

TEST_F(RecordingPlayerTest, StartsFromTheCarsOwnPoseStraightToTheFifthSnapshotEasedIn) {
    car.transform().SetPosition({10.0f, 5.0f, 0.0f});
    car.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_FALSE(player->playing());
    ASSERT_TRUE(player->Play(Straight(8), 0.0f));
    EXPECT_TRUE(player->playing());
    // Lowered to the first snapshot's height; its pose goes in front of the recording.
    EXPECT_TRUE(Near(car.transform().position(), {10.0f, 1.0f, 0.0f}));
    // The car's own pose takes index 0 and shifts the recording by one, so snapshots[5] is
    // recorded snapshot 4, at z = 4 and 4 s. The first leg runs straight from index 0 to it and
    // skips the four between.
    ASSERT_EQ(player->snapshots.size(), 9u);
    EXPECT_EQ(player->snapshots[0].position, glm::vec3(10.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(player->snapshots[0].time, 0.0f);
    EXPECT_EQ(player->currentSnapshotNum, 4);
    EXPECT_EQ(player->nextSnapshot, player->snapshots[5]);

    FrameAt(0.0f);
    EXPECT_TRUE(Near(car.transform().position(), {10.0f, 1.0f, 0.0f}));
    // Half the way in time, a quarter of the way (t squared) to recorded snapshot 4 at 4 s.
    FrameAt(2.0f);
    // With t = 2 / 4 = 0.5 the eased share is 0.25: x goes from 10 to 7.5 and z from 0 to 1. The
    // angle moves by 0.4 of that eased share, 0.1, so 90 becomes 81.
    EXPECT_TRUE(Near(car.transform().position(), {7.5f, 1.0f, 1.0f}));
    // The rotation follows the next snapshot's at 0.4 t: 90 towards 0 by a tenth.
    EXPECT_NEAR(player->angle.y, 81.0f, 1e-3f);
    EXPECT_TRUE(SameRotation(car.transform().rotation(), engine::math::Euler(player->angle)));
}

TEST_F(RecordingPlayerTest, LaterLegsAreLinearAndTheRecordingEndsAtItsNextToLastSnapshot) {
    // The 10 given to Play is added to the race clock, and the snapshots run from 10 to 17 s. At
    // 14.5 s the leg starts at index 5, which is recorded snapshot 4.
    ASSERT_TRUE(player->Play(Straight(8, 10.0f), 10.0f));
    FrameAt(4.5f);  // now = 14.5: between recorded snapshots 4 and 5
    EXPECT_EQ(player->currentSnapshotNum, 5);
    EXPECT_TRUE(Near(car.transform().position(), {0.0f, 1.0f, 4.5f}));
    FrameAt(5.75f);
    EXPECT_TRUE(Near(car.transform().position(), {0.0f, 1.0f, 5.75f}));
    // Long past the end: at the last snapshot, then off.
    FrameAt(100.0f);
    // Index 7 starts the last leg and index 8 is its target. The share of the leg is held at its
    // end, so the car stays at z = 7 instead of running on. Playing ends only in the next frame,
    // hence the call at 101.
    EXPECT_EQ(player->currentSnapshotNum, 7);
    EXPECT_TRUE(Near(car.transform().position(), {0.0f, 1.0f, 7.0f}));
    EXPECT_TRUE(player->playing());
    FrameAt(101.0f);
    EXPECT_FALSE(player->playing());
    EXPECT_TRUE(Near(car.transform().position(), {0.0f, 1.0f, 7.0f}));
}

TEST_F(RecordingPlayerTest, ALegOfNoDurationIsNotADivisionByZero) {
    std::vector<Snapshot> recording = Straight(6);
    // Three snapshots now share the time 5 s, so the last two legs have no duration and their
    // share would be 0 / 0, which is not a number. Saved recordings end in such a pair, so this is
    // an ordinary case.
    recording.push_back(recording.back());
    recording.push_back(recording.back());
    ASSERT_TRUE(player->Play(recording, 0.0f));
    for (float t : {4.0f, 5.0f, 5.0f, 6.0f}) {
        FrameAt(t);
        const glm::vec3 p = car.transform().position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << t;
    }
    EXPECT_TRUE(Near(car.transform().position(), {0.0f, 1.0f, 5.0f}));
}

TEST_F(RecordingPlayerTest, WheelsSpinWithTheSquaredTravelOfEachFrame) {
    engine::GameObject* wheel = engine::GameObject::Create("WheelFL", &car.transform());
    player->wheels.emplace_back(&wheel->transform());
    car.transform().SetPosition({10.0f, 1.0f, 0.0f});
    ASSERT_TRUE(player->Play(Straight(8), 0.0f));
    FrameAt(2.0f);  // moved from (10, 1, 0) to (7.5, 1, 1)
    // The move is (-2.5, 0, 1), so the squared travel is 6.25 + 1 = 7.25; the distance itself,
    // about 2.69, is not used. The result is about 4615 degrees, nearly 13 turns, so the wheel is
    // compared as a rotation and not by its angles.
    const float expected = 7.25f * 2000.0f / engine::math::kPi;
    EXPECT_NEAR(player->wheelRotation.x, expected, 1e-2f);
    EXPECT_TRUE(SameRotation(wheel->transform().localRotation(),
                             engine::math::Euler(expected, 0.0f, 0.0f), 1e-3f));
}

TEST_F(RecordingPlayerTest, TooShortARecordingDoesNotPlayAndTheBodyIsOnlyKinematicWhilePlaying) {
    // Four snapshots and the car's own pose fill indices 0 to 4, so the first leg has no index 5
    // to aim at.
    EXPECT_FALSE(player->Play(Straight(4), 0.0f));
    EXPECT_FALSE(player->playing());

    auto* body = car.AddComponent<engine::Rigidbody>();
    ASSERT_TRUE(player->Play(Straight(8), 0.0f));
    EXPECT_TRUE(body->isKinematic());
    player->Stop();
    EXPECT_FALSE(body->isKinematic());
}

TEST_F(RecordingPlayerTest, AStopAfterADelayReplacesTheOnePending) {
    ASSERT_TRUE(player->Play(Straight(8), 0.0f));
    // Waits on the engine's time while the race clock stays at 0, so the recording cannot run out
    // and only a delayed stop can end it.
    const auto runGameSeconds = [this](double seconds) {
        const double until = engine::Time::time() + seconds;
        engine.RunUntil([until] { return engine::Time::time() >= until; }, 1000);
    };
    player->StopAfterDelay();
    runGameSeconds(1.0);
    // A stop comes within 1.6 s of its call, as the last check shows, so the first one would have
    // ended the playing before the check at 2 s. That it still plays there means this call
    // replaced it.
    player->StopAfterDelay();
    runGameSeconds(1.0);
    EXPECT_TRUE(player->playing());
    runGameSeconds(0.6);
    EXPECT_FALSE(player->playing());
}

TEST_F(RecordingPlayerTest, PlaysAFileOfTheTrackFolderWithMoreThanNineSnapshots) {
    // A file needs more than nine snapshots, stricter than Play itself, which takes the eight used
    // above: ten play and nine do not.
    SaveRecording("Vice1.txt", 10);
    SaveRecording("Vice2.txt", 9);
    std::ofstream(Folder() / "Vice3.txt") << "1,2,3 0,0,0 0\nbroken";
    EXPECT_FALSE(player->PlayFromFile("Vice2.txt"));
    EXPECT_FALSE(player->PlayFromFile("Vice3.txt"));
    EXPECT_FALSE(player->PlayFromFile("Vice9.txt"));
    // The name is remembered even though its file is missing.
    EXPECT_EQ(player->playedFilename, "Vice9.txt");
    EXPECT_FALSE(player->playing());
    ASSERT_TRUE(player->PlayFromFile("Vice1.txt"));
    EXPECT_EQ(player->snapshots.size(), 11u);
    EXPECT_EQ(player->playedFilename, "Vice1.txt");

    player->DeleteCurrentlyPlayed();
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Vice1.txt"));
    EXPECT_EQ(player->playedFilename, "");
}

TEST_F(RecordingPlayerTest, NamesThatWouldLeaveTheTrackFolderAreRefused) {
    // A recording one folder up, where a climbing name would find it.
    SaveRecording("Vice1.txt", 12);
    // Without a real file up there a false result would prove nothing, since the load would fail
    // anyway.
    ASSERT_TRUE(RecordingFile::Save(Folder().parent_path(), "Vice1.txt", Straight(12)));
    const std::string names[] = {"../Vice1.txt",
                                 "../CanyonRev/Vice1.txt",
                                 "/etc/passwd",
                                 "..",
                                 ".",
                                 "",
                                 std::string("Vice1.txt\0/../x", 15),
                                 "sub\\Vice1.txt"};
    for (const std::string& name : names) {
        EXPECT_FALSE(player->PlayFromFile(name)) << name;
        EXPECT_FALSE(player->playing());
    }
    // A refused name is not remembered, so deleting what was played touches nothing.
    player->DeleteCurrentlyPlayed();
    EXPECT_TRUE(std::filesystem::exists(Folder().parent_path() / "Vice1.txt"));
}

TEST_F(RecordingPlayerTest, RandomPlaysEveryRecordingOfTheTypeOnceUntilReset) {
    for (const char* name : {"Vice1.txt", "Vice2.txt", "Vice3.txt", "Tsunami1.txt"}) {
        SaveRecording(name, 12);
    }
    // Not recordings of the type: a leftover of an interrupted write, another name.
    SaveRecording(".tmp-write-Vice7", 12);
    SaveRecording("MyVice.txt", 12);
    std::ofstream(Folder() / "Vice.txt") << 3;
    std::set<std::string> played;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(player->PlayRandomForCurrentCar()) << i;
        played.insert(player->playedFilename);
    }
    EXPECT_EQ(played, (std::set<std::string>{"Vice1.txt", "Vice2.txt", "Vice3.txt"}));
    // All three are used up, and a fourth call fails rather than repeat one. The used names are
    // static and kept per type, so they outlast a single player and stay until Reset.
    EXPECT_FALSE(player->PlayRandomForCurrentCar());
    EXPECT_EQ(RecordingPlayer::usedRecordings["Vice"].size(), 3u);
    RecordingPlayer::Reset();
    EXPECT_TRUE(player->PlayRandomForCurrentCar());
}

TEST_F(RecordingPlayerTest, LastPlaysTheNewestAtOrBelowTheCounter) {
    EXPECT_FALSE(player->PlayLastForCurrentCar());
    EXPECT_TRUE(std::filesystem::is_directory(Folder()));
    SaveRecording("Vice1.txt", 12);
    SaveRecording("Vice2.txt", 12);
    SaveRecording("Vice4.txt", 12);
    struct Case {
        const char* counter;  // null: none
        const char* played;
    };
    // The search starts at the counter and goes down to the first file there is: 3 has no file, so
    // 2 plays, and 1000000 comes down to 4. Without a counter it goes as if the counter were 1.
    for (const Case& c : {Case{nullptr, "Vice1.txt"}, Case{"3", "Vice2.txt"},
                          Case{"4", "Vice4.txt"}, Case{"1000000", "Vice4.txt"}}) {
        std::filesystem::remove(Folder() / "Vice.txt");
        if (c.counter != nullptr) {
            std::ofstream(Folder() / "Vice.txt") << c.counter;
        }
        ASSERT_TRUE(player->PlayLastForCurrentCar()) << (c.counter ? c.counter : "none");
        EXPECT_EQ(player->playedFilename, c.played);
    }
    // Number 0 is never played.
    std::filesystem::remove(Folder() / "Vice1.txt");
    // With Vice1 gone and the counter at 1, only Vice0 lies below, and the search ends before it.
    SaveRecording("Vice0.txt", 12);
    std::ofstream(Folder() / "Vice.txt") << 1;
    EXPECT_FALSE(player->PlayLastForCurrentCar());
}

TEST_F(RecordingPlayerTest, BuiltinPlaysAShippedRecordingOfTheTypeOnItsTrack) {
    auto* manager = engine::GameObject::Create("Manager")->AddComponent<RecordingManager>();
    // Set by hand instead of through Init, so the arrays start empty and the first call has
    // nothing to play. Seven snapshots are enough further down, although a file needs ten.
    RecordingManager::instance = manager;
    EXPECT_FALSE(player->PlayFromBuiltin());
    manager->canyonRevRecordings.vice.push_back({"Vice1", RecordingFile::Format(Straight(7))});
    ASSERT_TRUE(player->PlayFromBuiltin());
    EXPECT_EQ(player->snapshots.size(), 8u);
    // Not on the normal direction; not a malformed text.
    SetTrack(setup::TrackInfo::Track::Canyon, false);
    EXPECT_FALSE(player->PlayFromBuiltin());
    manager->canyonNormalRecordings.vice.push_back({"Vice1", "1,2 3"});
    EXPECT_FALSE(player->PlayFromBuiltin());
}

}  // namespace
