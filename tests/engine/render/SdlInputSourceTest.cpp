/*
 * Feeds hand-made SDL events to SdlInputSource and checks the RawInput that Poll fills in. Events
 * change the state held inside the source, and Poll then publishes one frame's view of it, so the
 * position of each Poll between the events is part of what is tested. Mouse and touch both end up
 * as fingers in pixels with the origin at the bottom left, mouse as id 0 and touches from 1
 * upwards.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/render/SdlInputSource.h"
#include "engine/sdl/SdlLibrary.h"

using engine::KeyCode;
using engine::RawInput;
using engine::SdlInputSource;

namespace {

SDL_Event Key(Uint32 type, SDL_Scancode code) {
    // Zeroing the whole event leaves fields such as the repeat count at 0, which marks a real key
    // press.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
    // With the event zeroed, which is 0 and not SDL_TOUCH_MOUSEID, so the click counts as coming
    // from a real mouse.
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, with y growing downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

bool Held(const RawInput& in, KeyCode k) {
    return in.keys[static_cast<int>(k)];
}

class SdlInputSourceTest : public testing::Test {
protected:
    // The expected pixel positions rest on the 1280 x 720 screen that Reset restores.
    SdlInputSourceTest() { engine::Screen::Reset(); }
    SdlInputSource source;
    RawInput in;
};

}  // namespace

TEST_F(SdlInputSourceTest, KeysMapByPositionAndATapInOneFrameIsStillSeen) {
    source.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    source.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    // Press and release both arrive before the Poll, so the source has to remember the tap until
    // it has been reported once.
    source.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
    source.Poll(in);
    EXPECT_TRUE(Held(in, KeyCode::W));
    EXPECT_TRUE(Held(in, KeyCode::Space));
    // No events in between: W is still down and stays held, while the tap on Space has been used
    // up.
    source.Poll(in);
    EXPECT_TRUE(Held(in, KeyCode::W));
    EXPECT_FALSE(Held(in, KeyCode::Space));

    SDL_Event repeat = Key(SDL_KEYUP, SDL_SCANCODE_W);
    repeat.key.repeat = 1;  // auto-repeat is not a release
    source.HandleEvent(repeat);
    source.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
    source.Poll(in);
    EXPECT_TRUE(Held(in, KeyCode::W));
    EXPECT_TRUE(Held(in, KeyCode::Escape)) << "the back key arrives as Escape";
}

TEST_F(SdlInputSourceTest, LeftMouseIsFingerZeroWithTheOriginAtTheBottom) {
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 20));
    source.Poll(in);
    ASSERT_EQ(in.fingers.count(0), 1u);
    // SDL counts y from the top, so 720 - 20 = 700 from the bottom.
    EXPECT_EQ(in.fingers[0], glm::vec2(100, 700));

    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.state = SDL_BUTTON_LMASK;
    drag.motion.x = 300;
    drag.motion.y = 720;
    source.HandleEvent(drag);
    source.Poll(in);
    EXPECT_EQ(in.fingers[0], glm::vec2(300, 0));

    // The same motion with no button held; moving the mouse alone must not create a finger.
    SDL_Event hover = drag;
    hover.motion.state = 0;
    source.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 300, 720));
    source.HandleEvent(hover);
    source.Poll(in);
    EXPECT_TRUE(in.fingers.empty());

    // Clicks SDL made up from touches are ignored: the fingers already report them.
    SDL_Event synthetic = MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    source.HandleEvent(synthetic);
    source.Poll(in);
    EXPECT_TRUE(in.fingers.empty());
}

TEST_F(SdlInputSourceTest, TouchFingersGetSmallIdsReusedAfterLifting) {
    source.HandleEvent(Finger(SDL_FINGERDOWN, 901, 0.25f, 0.5f));
    source.HandleEvent(Finger(SDL_FINGERDOWN, 902, 0.75f, 0.0f));
    source.Poll(in);
    ASSERT_EQ(in.fingers.size(), 2u);
    // Id 1 goes to the first touch, as 0 is the mouse. 0.25 * 1280 = 320 and (1 - 0.5) * 720 =
    // 360.
    EXPECT_EQ(in.fingers[1], glm::vec2(320, 360));
    EXPECT_EQ(in.fingers[2], glm::vec2(960, 720));

    source.HandleEvent(Finger(SDL_FINGERUP, 901, 0.25f, 0.5f));
    source.Poll(in);
    EXPECT_EQ(in.fingers.count(1), 0u);
    // Touch 902 still holds id 2, so the new touch must take the freed id without disturbing it.
    source.HandleEvent(Finger(SDL_FINGERDOWN, 903, 0.5f, 0.5f));
    source.Poll(in);
    EXPECT_EQ(in.fingers.size(), 2u);
    EXPECT_EQ(in.fingers[1], glm::vec2(640, 360)) << "the freed id 1 is taken again";
}

TEST_F(SdlInputSourceTest, LosingFocusCancelsFingersAndReleasesKeys) {
    source.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    source.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    source.Poll(in);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    source.HandleEvent(focus);
    // Emptied so that the list compared below holds just what the next Poll reports.
    in.canceledFingers.clear();
    source.Poll(in);
    // No key-up event was sent; losing focus alone has to release the key, or it would stay held.
    EXPECT_FALSE(Held(in, KeyCode::LeftArrow));
    EXPECT_TRUE(in.fingers.empty());
    // The list holds the small id 1, not SDL's finger id 5.
    EXPECT_EQ(in.canceledFingers, std::vector<int>{1});
}
