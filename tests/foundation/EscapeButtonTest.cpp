/*
 * Drives a stack of screens that answer the back key, both directly through EscapePressed and end
 * to end, with a scripted Escape key and frames run through the engine. Two Screen objects write
 * their names into one shared log, so a test can read off which screen acted and how often. The
 * stack, the pause flag and the listener's event are shared state rather than members of a test
 * object. Init connects the key to the stack and Register puts a screen on top; with nothing
 * registered, a press shows up as a quit request unless the pause flag is off.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "foundation/EscapeButtonHandler.h"
#include "foundation/EscapeButtonListener.h"
#include "foundation/EventExtensions.h"
#include "foundation/FoundationState.h"
#include "foundation/PersistentAnchor.h"
#include "support/EngineTest.h"

namespace {

class Screen : public IEscapeBackable {
public:
    Screen(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void EscapeButtonAction() override { log_.push_back(name_); }

private:
    std::string name_;
    // Held by reference, so the vector must outlive the screen.
    std::vector<std::string>& log_;
};

class EscapeButtonTest : public EngineTest {
protected:
    EscapeButtonTest() {
        auto* input = engine.AddSystem(std::make_unique<engine::InputSystem>());
        // The input system takes ownership of the source and script only borrows it. The unchecked
        // cast relies on AddSource handing back the same object that was passed in.
        script = static_cast<engine::ScriptedInputSource*>(
            input->AddSource(std::make_unique<engine::ScriptedInputSource>()));
    }

    // Presses and releases the back key a few frames from now and runs past it.
    void PressBack() {
        script->TapKey(engine::Time::frameCount() + 2, engine::KeyCode::Escape);
        RunFrames(5);
    }

    // Must stay above the two screens: members are built in declaration order and destroyed in
    // reverse, so the log exists for as long as they refer to it.
    std::vector<std::string> log;
    Screen menu{"menu", log};
    Screen popup{"popup", log};
    engine::ScriptedInputSource* script = nullptr;
};

// Dispatch straight through EscapePressed: the stack, the pause flag and what happens.
struct DispatchCase {
    const char* name;
    std::vector<const char*> registered;    // "menu" / "popup", in order
    std::vector<const char*> deregistered;  // afterwards, in order
    // When false, a press is swallowed whole: no screen acts, and an empty stack does not quit.
    bool canShowPause;
    std::vector<std::string> expectedActions;
    bool expectQuit;
};

class EscapeDispatchTest : public EscapeButtonTest,
                           public testing::WithParamInterface<DispatchCase> {
protected:
    // Any name other than "menu" gives the popup, so case rows should use only these two names.
    IEscapeBackable* ScreenNamed(const std::string& name) {
        return name == "menu" ? static_cast<IEscapeBackable*>(&menu) : &popup;
    }
};

// Registrations all happen before deregistrations, and exactly one press follows, so the log holds
// at most one name.
TEST_P(EscapeDispatchTest, GoesToTheTopScreenOrQuits) {
    const DispatchCase& c = GetParam();
    for (const char* name : c.registered) {
        EscapeButtonHandler::Register(ScreenNamed(name));
    }
    for (const char* name : c.deregistered) {
        EscapeButtonHandler::Deregister(ScreenNamed(name));
    }
    EscapeButtonHandler::canShowPause = c.canShowPause;
    EscapeButtonHandler::EscapePressed();
    EXPECT_EQ(log, c.expectedActions);
    EXPECT_EQ(engine::Application::quitRequested(), c.expectQuit);
}

// The duplicate rows tell apart which entry leaves. From popup, menu, popup, dropping the first
// leaves menu, popup and the popup answers; dropping the last would leave popup, menu and log
// "menu" instead. From menu, popup, popup, one deregistration still leaves a popup on top.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeDispatchTest,
    testing::Values(
        DispatchCase{"PopupOverMenu", {"menu", "popup"}, {}, true, {"popup"}, false},
        DispatchCase{"NothingRegisteredQuits", {}, {}, true, {}, true},
        DispatchCase{"PausedStackIgnoresThePress", {"menu"}, {}, false, {}, false},
        DispatchCase{"PausedEmptyStackDoesNotQuit", {}, {}, false, {}, false},
        DispatchCase{"DeregisteringAnUnregisteredScreenChangesNothing",
                     {"menu"},
                     {"popup"},
                     true,
                     {"menu"},
                     false},
        DispatchCase{
            "ClosedPopupHandsBackToTheMenu", {"menu", "popup"}, {"popup"}, true, {"menu"}, false},
        DispatchCase{"TwiceRegisteredNeedsTwoDeregistrations",
                     {"menu", "popup", "popup"},
                     {"popup"},
                     true,
                     {"popup"},
                     false},
        // Only the first occurrence leaves: the later popup entry stays on top.
        DispatchCase{"DeregisterRemovesTheFirstOccurrence",
                     {"popup", "menu", "popup"},
                     {"popup"},
                     true,
                     {"popup"},
                     false},
        DispatchCase{"LastScreenGoneQuits", {"menu"}, {"menu"}, true, {}, true}),
    [](const testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

// Dispatching does not pop the stack, so two presses log "menu" twice. A screen that closes has to
// deregister itself, or it goes on receiving presses.
TEST_F(EscapeButtonTest, TheTopEntryStaysAfterItsAction) {
    EscapeButtonHandler::Register(&menu);
    EscapeButtonHandler::EscapePressed();
    EscapeButtonHandler::EscapePressed();
    EXPECT_EQ(log, (std::vector<std::string>{"menu", "menu"}));
    EscapeButtonHandler::Reset();
    EXPECT_TRUE(EscapeButtonHandler::backStack.empty());
}

TEST_F(EscapeButtonTest, TheBackKeyReachesTheTopScreenOncePerPress) {
    EscapeButtonHandler::Init();
    EscapeButtonHandler::Register(&menu);
    EscapeButtonHandler::Register(&popup);
    // Held for several frames: one press.
    const int64_t frame = engine::Time::frameCount() + 2;
    script->PressKey(frame, engine::KeyCode::Escape);
    // With N as the current frame, the key goes down at N + 2 and up at N + 7, and the ten frames
    // run past both. A listener that reported the held key on each frame would log "popup" several
    // times.
    script->ReleaseKey(frame + 5, engine::KeyCode::Escape);
    RunFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"popup"}));
    PressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "popup"}));
}

TEST_F(EscapeButtonTest, TheBackKeyWithNothingOpenQuits) {
    EscapeButtonHandler::Init();
    // Idle frames with an empty stack must not be taken for a press, or the application would quit
    // as soon as it started.
    RunFrames(3);
    EXPECT_FALSE(engine::Application::quitRequested());
    PressBack();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(EscapeButtonTest, InitTwiceSubscribesOnce) {
    EscapeButtonHandler::Init();
    EscapeButtonHandler::Init();
    EscapeButtonHandler::Register(&menu);
    PressBack();
    // A second subscription would make one press log "menu" twice.
    EXPECT_EQ(log, (std::vector<std::string>{"menu"}));
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<EscapeButtonListener>().size(), 1u);
}

TEST_F(EscapeButtonTest, TheListenerLivesUnderThePersistentAnchorAndSurvivesSceneLoads) {
    // The scene builder is empty, so a listener that still answers after the load cannot have come
    // from the scene.
    engine.RegisterScene("Main", [](engine::Scene&) {});
    EscapeButtonHandler::Init();
    EXPECT_TRUE(EscapeButtonListener::created());
    engine::GameObject* listener = engine::GameObject::Find("PersistentAnchor/EscapeListener");
    ASSERT_NE(listener, nullptr);
    EXPECT_NE(listener->GetComponent<EscapeButtonListener>(), nullptr);
    EXPECT_EQ(listener->transform().parent(), &PersistentAnchor::Get());

    engine::SceneManager::LoadScene("Main");
    RunFrames(2);
    // Registered after the load, so this press tests the surviving listener and its subscription,
    // not a stack entry kept across scenes.
    EscapeButtonHandler::Register(&menu);
    PressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"menu"}));
}

TEST_F(EscapeButtonTest, OnIOSThereIsNoListenerAndTheKeyDoesNothing) {
    // The platform is set before Init because that is the call expected to leave the listener out.
    // The stack is empty, so a press that did get through would show up as a quit request.
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhone);
    EscapeButtonHandler::Init();
    EXPECT_FALSE(EscapeButtonListener::created());
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<EscapeButtonListener>().empty());
    PressBack();
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(EscapeButtonTest, TheEventFiresWithoutTheHandlerToo) {
    // Only the listener is created. Without Init nothing links the event to the stack, so the
    // press is counted but the empty stack does not lead to a quit.
    EscapeButtonListener::Create();
    int presses = 0;
    EscapeButtonListener::EscapeEvent.Add([&] { ++presses; });
    PressBack();
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(EscapeButtonTest, FoundationResetRestoresAFreshProcess) {
    EscapeButtonHandler::Init();
    EscapeButtonHandler::Register(&menu);
    // The flag, the stack and the event are all moved away from their fresh state first, so the
    // checks after the reset cannot pass by default.
    EscapeButtonHandler::canShowPause = false;
    EscapeButtonListener::EscapeEvent.Add([] {});
    // Kept only to compare addresses later; it must not be dereferenced once the reset has run.
    engine::Transform* anchor = &PersistentAnchor::Get();

    FoundationState::Reset();
    EXPECT_TRUE(EscapeButtonHandler::backStack.empty());
    EXPECT_TRUE(EscapeButtonHandler::canShowPause);
    EXPECT_FALSE(EscapeButtonListener::created());
    EXPECT_TRUE(EscapeButtonListener::EscapeEvent.Empty());
    EXPECT_FALSE(PersistentAnchor::created());
    // Init works again from scratch: a new anchor, a new listener, one subscription.
    EscapeButtonHandler::Init();
    EXPECT_NE(&PersistentAnchor::Get(), anchor);
    // The empty subscriber added before the reset would make this 2 if it had survived.
    EXPECT_EQ(EscapeButtonListener::EscapeEvent.Count(), 1);
}

}  // namespace
