/*
 * Plays scripted finger events through the touch dispatchers and checks what buttons and pedals
 * make of them. A button calls a named action on its panel, but only after its touch-down handler
 * has returned; the probes and the panel write to one log, which makes that order visible. Pedals
 * are judged by isPressed at chosen frames. Each test makes a dispatcher, then its targets, then a
 * script, whose returned frame number is the base for the frames it runs through.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TouchFixture.h"
#include "foundation/Button.h"
#include "foundation/ButtonWithSound.h"
#include "foundation/MultiTouchButton.h"
#include "support/NamedCases.h"

namespace {

using Lines = std::vector<std::string>;

// The screen the buttons open; "Open" is its action by name.
class Panel : public engine::Component {
public:
    // The action captures the caller's vector by reference, so the log must outlive the panel.
    // Registering in the constructor makes the name available before a button is wired to it.
    explicit Panel(Lines& log) {
        RegisterAction("Open", [&log] { log.push_back("Open"); });
    }
};

// Each button notes when its touch-down has returned, so the log shows whether the action ran
// inside the dispatch or after it.
class ProbeButton : public Button {
public:
    explicit ProbeButton(Lines& log) : log_(log) {}
    // The base handler runs first. If it called the action directly, "Open" would land in the log
    // ahead of "down returned".
    void OnTouchDown() override {
        Button::OnTouchDown();
        log_.push_back("down returned");
    }

private:
    Lines& log_;
};

class ProbeSoundButton : public ButtonWithSound {
public:
    explicit ProbeSoundButton(Lines& log) : log_(log) {}
    void OnTouchDown() override {
        ButtonWithSound::OnTouchDown();
        log_.push_back("down returned");
    }

private:
    Lines& log_;
};

class ProbeMultiButton : public MultiTouchButton {
public:
    explicit ProbeMultiButton(Lines& log) : log_(log) {}
    void OnTouchDown(glm::vec2 p) override {
        MultiTouchButton::OnTouchDown(p);
        log_.push_back("down returned");
    }

private:
    Lines& log_;
};

struct ButtonCase {
    const char* name;
    // Selects the dispatcher that goes with the button, since the two kinds of button have
    // different touch-down signatures, one of them taking a position.
    bool multiTouch;
    // Puts the button on the target object, wired to the panel.
    std::function<void(engine::GameObject&, Panel&, Lines&)> make;
    // When false the test sets no player, and the button with sound must still run its action.
    bool installSoundPlayer;
    Lines expected;
};

// A template because the probes derive from different button classes that each have these two
// fields. The name must match the one Panel registers.
template <class T>
void Wire(T* button, Panel& panel) {
    button->control = &panel;
    button->methodToCall = "Open";
}

const ButtonCase kButtonCases[] = {
    {"Button",
     false,
     [](engine::GameObject& go, Panel& panel, Lines& log) {
         Wire(go.AddComponent<ProbeButton>(log), panel);
     },
     false,
     {"down returned", "Open"}},
    {"ButtonWithSound",
     false,
     [](engine::GameObject& go, Panel& panel, Lines& log) {
         auto* b = go.AddComponent<ProbeSoundButton>(log);
         // The player logs the enum's number, so the expected "sound 1" ties this case to the
         // value 1. The sound comes before "down returned" because it is played inside the
         // handler, while the action waits.
         b->type = SoundType::CarSwap;
         Wire(b, panel);
     },
     true,
     {"sound 1", "down returned", "Open"}},
    {"ButtonWithSoundBeforeTheAudioExists",
     false,
     [](engine::GameObject& go, Panel& panel, Lines& log) {
         Wire(go.AddComponent<ProbeSoundButton>(log), panel);
     },
     false,
     {"down returned", "Open"}},
    {"MultiTouchButton",
     true,
     [](engine::GameObject& go, Panel& panel, Lines& log) {
         Wire(go.AddComponent<ProbeMultiButton>(log), panel);
     },
     false,
     {"down returned", "Open"}},
};

class ButtonAction : public TouchTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonAction, RunsAfterTheDispatchWithinAFrame) {
    const ButtonCase& c = GetParam();
    Lines calls;
    if (c.installSoundPlayer) {
        ButtonWithSound::soundPlayer = [&calls](SoundType type) {
            calls.push_back("sound " + std::to_string(static_cast<int>(type)));
        };
    }
    if (c.multiTouch) {
        MakeDispatcher<MTouchSCamController>();
    } else {
        MakeDispatcher<STouchSCamController>();
    }
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<Panel>(calls);
    c.make(*Box("Button", kButtonA, 10.0f, {2, 2, 0.5f}), *panel, calls);

    // The finger stays down until three frames after first, but the log is checked at first + 1,
    // so the action must come from the press and not from the release.
    const int64_t first = Script({{0, FingerEvent::Down, 0, kButtonA}, {3, FingerEvent::Up, 0}});
    RunThrough(first + 1);
    EXPECT_EQ(calls, c.expected);
    // Well past the release at first + 3, which must not add a second call.
    RunThrough(first + 6);
    EXPECT_EQ(calls, c.expected) << "one press, one call";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ButtonAction, testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchTest, AButtonWhoseControlIsGoneDoesNothing) {
    MakeDispatcher<STouchSCamController>();
    Lines calls;
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<Panel>(calls);
    auto* button = Target<ProbeButton>("Button", kButtonA, calls);
    Wire(button, *panel);
    // The panel goes after wiring but before the finger lands, so the button is left with a
    // control that no longer exists. Its touch-down handler still runs and returns; only the
    // action is dropped.
    engine::Destroy(&panel->gameObject());
    RunThrough(Script({{0, FingerEvent::Down, 0, kButtonA}, {1, FingerEvent::Up, 0}}) + 3);
    EXPECT_EQ(calls, (Lines{"down returned"}));
}

TEST_F(TouchTest, TwoFingersOnOneMultiTouchButtonCallTwice) {
    MakeDispatcher<MTouchSCamController>();
    Lines calls;
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<Panel>(calls);
    Wire(Target<ProbeMultiButton>("Button", kButtonA, calls), *panel);
    // Both fingers land in the same frame, the second 20 to the right and still on the button.
    // Both handlers return before either action runs, so the log is grouped, not alternating.
    RunThrough(Script({{0, FingerEvent::Down, 0, kButtonA},
                       {0, FingerEvent::Down, 1, {kButtonA.x + 20, kButtonA.y}},
                       {1, FingerEvent::Up, 0},
                       {1, FingerEvent::Up, 1}}) +
               3);
    EXPECT_EQ(calls, (Lines{"down returned", "down returned", "Open", "Open"}));
}

// ---- pedals ----

struct PedalCase {
    const char* name;
    bool keepPressed;
    bool setWhileBuilding;  // the setting given as scene data, not to the constructor
    FingerEvent::Kind end;
};

class Pedal : public TouchTest, public testing::WithParamInterface<PedalCase> {};

TEST_P(Pedal, StaysPressedWhileHeldAndRestsAtKeepPressed) {
    const PedalCase& c = GetParam();
    MakeDispatcher<MTouchSCamController>();
    BoolButton* pedal = nullptr;
    {
        // The scope closes before the first check. A keepPressed value assigned after
        // AddComponent, but still inside the scope, must already show in isPressed by then.
        engine::BuildScope build;
        auto* go = Box("Throttle", kThrottle, 10.0f, {2, 2, 0.5f});
        if (c.setWhileBuilding) {
            pedal = go->AddComponent<BoolButton>();
            pedal->keepPressed = c.keepPressed;
        } else {
            pedal = go->AddComponent<BoolButton>(c.keepPressed);
        }
    }
    EXPECT_EQ(pedal->isPressed, c.keepPressed) << "at creation";

    // The finger goes down at 0, slides off the pedal at 2 and ends at 4; a second press runs from
    // 6 to 7. The end is a lift or a cancel depending on the case, and both must have the same
    // effect.
    const int64_t first = Script({{0, FingerEvent::Down, 0, kThrottle},
                                  {2, FingerEvent::Move, 0, kNowhere},
                                  {4, c.end, 0},
                                  {6, FingerEvent::Down, 0, kThrottle},
                                  {7, c.end, 0}});
    RunThrough(first);
    EXPECT_TRUE(pedal->isPressed) << "finger down";
    // Between the slide at 2 and the end at 4: leaving the pedal's area does not release it, only
    // the end of the touch does.
    RunThrough(first + 3);
    EXPECT_TRUE(pedal->isPressed) << "finger slid off";
    RunThrough(first + 4);
    // The pedal goes back to keepPressed, not simply to false, so a pedal with that setting reads
    // as pressed throughout.
    EXPECT_EQ(pedal->isPressed, c.keepPressed) << "finger gone";
    RunThrough(first + 6);
    EXPECT_TRUE(pedal->isPressed) << "second press";
    RunThrough(first + 9);
    EXPECT_EQ(pedal->isPressed, c.keepPressed) << "after the second release";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pedal,
    testing::Values(PedalCase{"Plain", false, false, FingerEvent::Up},
                    PedalCase{"PlainCancelled", false, false, FingerEvent::Cancel},
                    PedalCase{"KeepPressed", true, false, FingerEvent::Up},
                    PedalCase{"KeepPressedAsSceneData", true, true, FingerEvent::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
