// The recorder: when it samples, and how it saves into the track's folder.
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "RecordingFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "foundation/IOHelper.h"
#include "opponents/Recorder.h"
#include "support/NamedCases.h"

namespace {

using namespace opponents;

using opponents::testing::RecordingTest;

// A pose change from one frame to the next, and whether it takes a snapshot.
struct Step {
    // Added to the car's position, so the steps of a case build on one another.
    glm::vec3 move{0.0f};
    // Added to the running yaw, not an absolute heading.
    float yawDegrees = 0.0f;
    // Moves the race clock on before the frame runs. It is race time and does not depend on how
    // long the frame takes.
    float seconds = 0.0f;
    // Whether the recorder must hold exactly one snapshot more after this step's frame.
    bool snapshot = false;
};
struct TriggerCase {
    const char* name;
    // At 0 the clock takes no snapshots, however long the drive. At 0.25 the steps run: 0.2 s no,
    // 0.3 s yes, then a turn after 0.1 s takes one and restarts the count, so 0.2 s later there is
    // none and 0.3 s later there is. Counted from the previous clock snapshot instead, the fourth
    // step would already be at 0.3 s.
    float secondsBetweenSnapshots;
    // Must not be empty, as the test reads the last step.
    std::vector<Step> steps;
};

class RecorderTriggers : public RecordingTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(RecorderTriggers, SnapshotOnTurnOrClimbOnly) {
    engine::GameObject& car = MakeCar();
    auto* recorder = car.AddComponent<Recorder>();
    recorder->raceClock = Clock();
    recorder->secondsBetweenSnapshots = GetParam().secondsBetweenSnapshots;
    recorder->StartRecording();
    ASSERT_EQ(recorder->GetSnapshots().size(), 1u);
    // Starting takes a snapshot at once, and that pose is the first reference for turns and
    // height.
    size_t expected = 1;
    float yaw = 0.0f;
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step& step = GetParam().steps[i];
        // The yaw is summed here and not read back from the transform, whose Euler angles may come
        // back in another range. In the turn case 1.5 + 1.4 = 2.9 is too little and 0.2 more makes
        // 3.1, a snapshot. From there 2.9 is again too little, and -6.2 leaves a net -3.3, which
        // shows that turning either way counts.
        yaw += step.yawDegrees;
        clock += step.seconds;
        car.transform().SetPosition(car.transform().position() + step.move);
        car.transform().SetEulerAngles({0.0f, yaw, 0.0f});
        RunFrames(1);
        expected += step.snapshot ? 1 : 0;
        // Ends the case at the first wrong count, since the counts after it would be off as well.
        ASSERT_EQ(recorder->GetSnapshots().size(), expected) << "after step " << i;
    }
    // A snapshot is the pose and the clock of its frame.
    if (GetParam().steps.back().snapshot) {
        const Snapshot& last = recorder->GetSnapshots().back();
        EXPECT_EQ(last.position, car.transform().position());
        EXPECT_FLOAT_EQ(last.time, clock);
    }
}

// In the climb case the heights are 0.05, 0.09 and 0.12, and only the last is more than 0.1 above
// the start. The 3.5 degree turn then takes a snapshot at 0.07 but leaves the height reference at
// 0.12, so 0.03 is 0.09 away and gives none, while -0.02 is 0.14 away and does. Had the turn moved
// the reference to 0.07, that last step would be only 0.09 away and take no snapshot.
INSTANTIATE_TEST_SUITE_P(
    Recorder, RecorderTriggers,
    ::testing::Values(
        // Straight on level ground: nothing between the start and the save.
        TriggerCase{
            "StraightAndLevel",
            0.0f,
            {{{0, 0, 30}, 0, 1, false}, {{0, 0, 30}, 0, 1, false}, {{0, 0, 30}, 0, 60, false}}},
        // Turns add up to 3 degrees from the last turn snapshot, not from the last frame.
        TriggerCase{"TurnOfThreeDegrees",
                    0.0f,
                    {{{}, 1.5f, 1, false},
                     {{}, 1.4f, 1, false},
                     {{}, 0.2f, 1, true},
                     {{}, 2.9f, 1, false},
                     {{}, -6.2f, 1, true}}},
        // More than 0.1 from the last height snapshot; a turn snapshot leaves the height
        // reference where it was.
        TriggerCase{"ClimbOfMoreThanATenth",
                    0.0f,
                    {{{0, 0.05f, 0}, 0, 1, false},
                     {{0, 0.04f, 0}, 0, 1, false},
                     {{0, 0.03f, 0}, 0, 1, true},
                     {{0, -0.05f, 0}, 3.5f, 1, true},
                     {{0, -0.04f, 0}, 0, 1, false},
                     {{0, -0.05f, 0}, 0, 1, true}}},
        // The ghost's clock trigger, counted from whichever snapshot came last.
        TriggerCase{"EveryQuarterSecondWhenAsked",
                    0.25f,
                    {{{0, 0, 5}, 0, 0.2f, false},
                     {{0, 0, 5}, 0, 0.1f, true},
                     {{0, 0, 5}, 5.0f, 0.1f, true},
                     {{0, 0, 5}, 0, 0.2f, false},
                     {{0, 0, 5}, 0, 0.1f, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingTest, RecorderIsOffUntilStartedUnlessItRecordsOnCreation) {
    engine::GameObject& car = MakeCar();
    auto* idle = car.AddComponent<Recorder>();
    // The component comes up disabled, so adding it to a car records nothing by itself.
    EXPECT_FALSE(idle->enabled());
    EXPECT_TRUE(idle->GetSnapshots().empty());

    engine::GameObject& other = MakeCar();
    auto* recorder = other.AddComponent<Recorder>();
    recorder->StartRecording();
    recorder->StopRecording();
    // A turn this large would take a snapshot if the recorder still ran. The single one left is
    // from the start, so stopping keeps what was recorded.
    other.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    RunFrames(2);
    EXPECT_EQ(recorder->GetSnapshots().size(), 1u);
}

TEST_F(RecordingTest, FirstViceOnReversedCanyonGetsNumberOneThenTwo) {
    for (int expected = 1; expected <= 2; ++expected) {
        // A new car each round, because a recorder saves only once. The second round finds the
        // counter file left by the first and goes on to 2.
        engine::GameObject& car = MakeCar(setup::CarModel::Vice);
        auto* recorder = car.AddComponent<Recorder>();
        recorder->raceClock = Clock();
        recorder->StartRecording();
        // Clock and position change without a frame being run, so the new pose can only enter the
        // recording through the save itself.
        clock = 3.5f;
        car.transform().SetPosition({1.0f, 2.0f, 3.0f});
        const std::string name = recorder->SaveSnapshotsToFile();
        EXPECT_EQ(name, "Vice" + std::to_string(expected) + ".txt");
        // The counter file is named after the model and holds the last number given out, with
        // nothing after it.
        EXPECT_EQ(IOHelper::ReadTextFile(dataDir / "Races" / "CanyonRev", "Vice.txt"),
                  std::to_string(expected));
        // Two snapshots of the car as it stands end the recording.
        const RecordingFile::Result read = RecordingFile::Load(Folder(), name);
        ASSERT_TRUE(read.ok()) << read.error;
        // One snapshot from the start and two from the save.
        ASSERT_EQ(read.snapshots.size(), 3u);
        EXPECT_EQ(read.snapshots[1], read.snapshots[2]);
        EXPECT_EQ(read.snapshots[2].position, glm::vec3(1.0f, 2.0f, 3.0f));
        EXPECT_FLOAT_EQ(read.snapshots[2].time, 3.5f);
        // Once only.
        EXPECT_EQ(recorder->SaveSnapshotsToFile(), "");
        // The refused second save must not have used up a number or left another file.
        EXPECT_EQ(RecordingFolder::Numbers(Folder(), setup::CarModel::Vice).size(),
                  static_cast<size_t>(expected));
    }
}

TEST_F(RecordingTest, ACounterThatIsMissingDamagedOrBehindNeverOverwritesARecording) {
    ASSERT_TRUE(IOHelper::CreateDirIfDoesntExist(Folder()));
    // A recording with no counter beside it, whose number the first new save has to pass.
    ASSERT_TRUE(RecordingFile::Save(Folder(), "Vice4.txt", Straight(10)));
    struct Case {
        const char* counter;  // null: no counter file
        const char* saved;
    };
    // The number is one more than the larger of the counter and the highest recording present.
    // Each save leaves its file, so the highest grows: 4 gives 5, a counter of 2 is behind 5 and
    // gives 6, junk and a number too large to use count for nothing and give 7 and 8, and 20 is
    // ahead of 8 and gives 21. Spaces and a line break around the number do no harm.
    for (const Case& c :
         {Case{nullptr, "Vice5.txt"}, Case{"2", "Vice6.txt"}, Case{"junk", "Vice7.txt"},
          Case{"99999999999999", "Vice8.txt"}, Case{" 20\n", "Vice21.txt"}}) {
        // Only the counter goes; the recordings of earlier rounds stay, and the later cases count
        // on them.
        std::filesystem::remove(Folder() / "Vice.txt");
        if (c.counter != nullptr) {
            std::ofstream(Folder() / "Vice.txt") << c.counter;
        }
        auto* recorder = MakeCar().AddComponent<Recorder>();
        recorder->StartRecording();
        EXPECT_EQ(recorder->SaveSnapshotsToFile(), c.saved) << (c.counter ? c.counter : "none");
    }
    EXPECT_EQ(RecordingFile::Load(Folder(), "Vice4.txt").snapshots, Straight(10));
}

TEST_F(RecordingTest, NothingIsSavedWithoutSnapshotsACarTypeARaceOrFinitePoses) {
    // Never started, so there is nothing to write.
    EXPECT_EQ(MakeCar().AddComponent<Recorder>()->SaveSnapshotsToFile(), "");

    // An object without a car has no model to name the file after.
    auto* noType = engine::GameObject::Create("Box")->AddComponent<Recorder>();
    noType->StartRecording();
    EXPECT_EQ(noType->SaveSnapshotsToFile(), "");

    engine::GameObject& lost = MakeCar();
    auto* broken = lost.AddComponent<Recorder>();
    broken->StartRecording();
    // Set after the start, so the first snapshot is finite and the bad pose comes in with the
    // save's closing snapshots. One such pose is enough for the whole recording to be refused.
    lost.transform().SetPosition({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
    EXPECT_EQ(broken->SaveSnapshotsToFile(), "");

    // Comes last because the cases above need a race, so that each is refused for its own reason
    // and not for the lack of one.
    setup::Global::raceData.reset();
    auto* noRace = MakeCar().AddComponent<Recorder>();
    noRace->StartRecording();
    EXPECT_EQ(noRace->SaveSnapshotsToFile(), "");
    // A refused save must not leave even an empty folder behind.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "Races"));
}

TEST_F(RecordingTest, ClearingTheTrackFolderRemovesItsFilesOnly) {
    // Makes the track's folder along with a subfolder, which the clearing has to leave alone.
    ASSERT_TRUE(IOHelper::CreateDirIfDoesntExist(Folder() / "kept"));
    ASSERT_TRUE(RecordingFile::Save(Folder(), "Vice1.txt", Straight(10)));
    std::ofstream(Folder() / "Vice.txt") << 1;
    std::ofstream(dataDir / "outside.txt") << "keep me";
    // Clearing must remove the link itself and not follow it to the file outside the folder.
    std::filesystem::create_symlink(dataDir / "outside.txt", Folder() / "Link1.txt");
    // Another track's folder is not touched.
    SetTrack(setup::TrackInfo::Track::Canyon, false);
    // Folder() follows the current track, so this is now the normal Canyon's folder.
    ASSERT_TRUE(IOHelper::CreateDirIfDoesntExist(Folder()));
    std::ofstream(Folder() / "Vice.txt") << 1;
    // Back to the reversed Canyon, since both the clearing and Folder() below work on the current
    // track.
    SetTrack(setup::TrackInfo::Track::Canyon, true);

    Recorder::ClearRacesForCurrentTrack();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        left.push_back(entry.path().filename().string());
    }
    // The subfolder alone remains: the recording, the counter and the link are gone.
    EXPECT_EQ(left, std::vector<std::string>{"kept"});
    EXPECT_TRUE(std::filesystem::exists(dataDir / "outside.txt"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "Races" / "CanyonNor" / "Vice.txt"));
}

}  // namespace
