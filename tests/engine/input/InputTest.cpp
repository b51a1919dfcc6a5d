/*
 * Feeds the engine input events scripted by frame number, runs it a frame at a time and checks
 * what the static Input queries read in that frame. An event has to be scripted before its frame
 * runs, so the tests either script everything up front or add events for the next frame as they
 * go. State such as held keys, axis values and gravity carries over between frames, which makes
 * the frame counts in each test matter. The last test asks the same queries without an engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "support/EngineTest.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

// A headless engine with the input system fed by a script. Frame numbers in the script are
// the engine's frame count, 1 for the first frame run.
class InputTest : public EngineTest {
protected:
    InputTest() {
        auto system = std::make_unique<engine::InputSystem>();
        // The system takes ownership of the source, so script is only a borrowed pointer. The cast
        // holds because the source just added is a ScriptedInputSource.
        script = static_cast<engine::ScriptedInputSource*>(
            system->AddSource(std::make_unique<engine::ScriptedInputSource>()));
        input = engine.AddSystem(std::move(system));
    }
    engine::InputSystem* input = nullptr;
    engine::ScriptedInputSource* script = nullptr;
};

// The fields of a touch that the gesture test compares, gathered so that a whole frame's touches
// can be checked in one EXPECT_EQ.
struct Seen {
    int id;
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
};

// Exact float comparison works here because the scripted positions are small whole numbers, whose
// differences are exact too.
bool operator==(const Seen& a, const Seen& b) {
    return a.id == b.id && a.phase == b.phase && a.position == b.position && a.delta == b.delta;
}

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. The names
// are indexed by the phase's value, so their order must follow TouchPhase.
void PrintTo(const Seen& s, std::ostream* os) {
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    *os << "{finger " << s.id << " " << names[static_cast<int>(s.phase)] << " at (" << s.position.x
        << ", " << s.position.y << ") delta (" << s.delta.x << ", " << s.delta.y << ")}";
}

// Keeps the order in which Input lists the touches; the expected rows depend on it.
std::vector<Seen> Touches() {
    std::vector<Seen> out;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch t = Input::GetTouch(i);
        out.push_back({t.fingerId, t.phase, t.position, t.deltaPosition});
    }
    return out;
}

// Phases per finger id over a scripted two-finger gesture; each frame's touches listed.
TEST_F(InputTest, TouchPhasesPerFinger) {
    script->TouchDown(1, 3, {10, 10});
    script->TouchMove(3, 3, {15, 12});
    script->TouchDown(4, 7, {100, 50});
    script->TouchMove(5, 7, {90, 50});
    script->TouchUp(5, 3);
    script->TouchCancel(6, 7);
    script->Tap(8, {1, 2}, 3);
    script->TouchMove(9, 3, {5, 5});  // moving a lifted finger does nothing

    // Row 0 is frame 1. In frame 5 finger 3 lifts while finger 7 goes from x 100 to 90, a delta of
    // -10. A lifted or cancelled finger is still listed in that frame and gone in the next, and
    // the tap's release comes one frame after its press.
    const std::vector<std::vector<Seen>> expected = {
        {{3, TouchPhase::Began, {10, 10}, {0, 0}}},
        {{3, TouchPhase::Stationary, {10, 10}, {0, 0}}},
        {{3, TouchPhase::Moved, {15, 12}, {5, 2}}},
        {{3, TouchPhase::Stationary, {15, 12}, {0, 0}}, {7, TouchPhase::Began, {100, 50}, {0, 0}}},
        {{3, TouchPhase::Ended, {15, 12}, {0, 0}}, {7, TouchPhase::Moved, {90, 50}, {-10, 0}}},
        {{7, TouchPhase::Canceled, {90, 50}, {0, 0}}},
        {},
        {{3, TouchPhase::Began, {1, 2}, {0, 0}}},
        {{3, TouchPhase::Ended, {1, 2}, {0, 0}}},
        {},
    };
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        RunFrames(1);
        EXPECT_EQ(Touches(), expected[frame]) << "frame " << frame + 1;
    }
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range reads a neutral touch";
}

// Without multi-touch only the first finger is followed; the second is ignored while it lasts.
TEST_F(InputTest, SingleTouchFollowsOneFinger) {
    Input::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Input::multiTouchEnabled());
    script->TouchDown(1, 0, {1, 1});
    script->TouchDown(2, 1, {2, 2});
    // Two frames, so that the second finger's press has come up before the count is read.
    RunFrames(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

// Press and release edges fall on exactly the frame of the change; holding shows only held.
TEST_F(InputTest, KeyEdgesOnTheirFrame) {
    script->PressKey(2, KeyCode::Space);
    script->ReleaseKey(5, KeyCode::Space);
    script->TapKey(7, KeyCode::Escape);               // the phone's back button
    script->PressKey(9, static_cast<KeyCode>(9999));  // no such key: ignored
    struct Expect {
        bool held, down, up, back, backButton;
    };
    // Row 0 is frame 1. Space goes down in frame 2, is only held in 3 and 4, and in frame 5 reads
    // up and no longer held. The Escape tap in frame 7 also drives the "Cancel" button.
    const Expect frames[] = {
        {false, false, false, false, false}, {true, true, false, false, false},
        {true, false, false, false, false},  {true, false, false, false, false},
        {false, false, true, false, false},  {false, false, false, false, false},
        {false, false, false, true, true},   {false, false, false, false, false},
        {false, false, false, false, false},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        RunFrames(1);
        SCOPED_TRACE(testing::Message() << "frame " << i + 1);
        EXPECT_EQ(Input::GetKey(KeyCode::Space), frames[i].held);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), frames[i].down);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), frames[i].up);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), frames[i].back);
        EXPECT_EQ(Input::GetButtonDown("Cancel"), frames[i].backButton);
        EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Count));
    }
}

// Keys move a named axis at its sensitivity and let it fall back at its gravity; reversing
// snaps through zero; a stick outside the dead zone overrides the keys, rescaled to reach 1.
TEST_F(InputTest, AxesSmoothingAndDeadZone) {
    // 3 units per second at 60 fps: 0.05 per frame.
    script->PressKey(1, KeyCode::RightArrow);
    // Ten frames at 0.05 give 0.5, while the raw axis skips the smoothing and reads 1 at once.
    RunFrames(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // Thirty frames would add up to 1.5, so this checks the clamp at 1.
    RunFrames(20);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    // Thirty frames have run, so 31 is the next one. Four frames of fall at 0.05 take the axis
    // from 1 to 0.8.
    script->ReleaseKey(31, KeyCode::RightArrow);
    RunFrames(4);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.8f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);

    // The axis still stands at 0.8 here. Without the snap, one frame towards the left would read
    // 0.75 instead of -0.05.
    script->PressKey(35, KeyCode::A);
    RunFrames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f) << "snaps to 0 before reversing";
    script->ReleaseKey(36, KeyCode::A);
    // More frames than the fall needs: the axis has to stop at exactly 0 and not swing past it.
    RunFrames(30);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    struct Case {
        float stick;
        float expected;
    };
    // The dead zone is 0.19 and the rest is stretched to the full range: 0.595 gives (0.595 -
    // 0.19) / (1 - 0.19) = 0.5. A reading of 3 is clamped to 1.
    const Case sticks[] = {{0.1f, 0.0f},   {-0.19f, 0.0f}, {0.595f, 0.5f},
                           {-1.0f, -1.0f}, {1.0f, 1.0f},   {3.0f, 1.0f}};
    // frameCount is the last frame run, so the next stick event belongs to the one after it.
    int64_t frame = engine::Time::frameCount() + 1;
    for (const Case& c : sticks) {
        script->SetAnalogAxis(frame++, "LeftX", c.stick);
        RunFrames(1);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expected, 1e-4f) << "stick " << c.stick;
        // The stick is not smoothed, so both queries agree within a single frame.
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.expected, 1e-4f) << "stick " << c.stick;
    }
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
}

TEST_F(InputTest, GravityAndDeviceButtons) {
    EXPECT_TRUE(Near(Input::gravity(), {0, 0, -1})) << "lying flat until told otherwise";
    script->SetGravity(2, {0.5f, -0.8f, 0.0f});
    script->SetDeviceButton(2, "RightShoulder", true);
    script->SetDeviceButton(3, "RightShoulder", false);
    // Frame 1 comes before the scripted changes of frame 2, so the defaults must still show.
    RunFrames(1);
    EXPECT_TRUE(Near(Input::gravity(), {0, 0, -1}));
    EXPECT_FALSE(Input::GetButton("ShiftUp"));
    RunFrames(1);
    EXPECT_TRUE(Near(Input::gravity(), {0.5f, -0.8f, 0.0f}));
    EXPECT_TRUE(Near(Input::acceleration(), {0.5f, -0.8f, 0.0f}));
    EXPECT_TRUE(Input::GetButtonDown("ShiftUp"));
    EXPECT_TRUE(Input::GetButton("ShiftUp"));
    RunFrames(1);
    EXPECT_TRUE(Input::GetButtonUp("ShiftUp"));
    EXPECT_TRUE(Near(Input::gravity(), {0.5f, -0.8f, 0.0f})) << "values persist until changed";
}

// With no input system every query reads neutral.
TEST(InputWithoutSystemTest, ReadsNeutral) {
    // A plain TEST without the InputTest fixture, so no engine or input system is created here.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetButtonDown("Cancel"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::gravity(), glm::vec3(0, 0, -1));
    EXPECT_TRUE(Input::multiTouchEnabled());
}

}  // namespace
