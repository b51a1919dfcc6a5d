/*
 * Drives the menu and race touch dispatchers with scripted finger events and compares the calls
 * each target logged with the expected lines. A test builds its targets and a dispatcher,
 * schedules events with Script, which returns the first frame they apply to, and steps the engine
 * with RunThrough before reading the log. Because Script counts from the next frame, a second
 * script in the same test carries on where the last RunThrough stopped, with any unlifted finger
 * still down. The log belongs to the fixture and keeps growing through a test, so later
 * expectations include the earlier touches. The table-driven cases cover ordinary touches, and the
 * single tests cover set-up, the lock, toggling and targets that vanish.
 */
#include <ostream>
#include <string>
#include <vector>

#include "TouchFixture.h"
#include "engine/input/Input.h"
#include "foundation/TouchLock.h"
#include "support/NamedCases.h"

namespace {

using E = FingerEvent;
using Lines = std::vector<std::string>;

// ---- multi-touch ----

struct MultiCase {
    const char* name;
    std::vector<FingerEvent> events;
    // Expected log of each target in order; an empty list means the target must not be called at
    // all.
    Lines throttle;
    Lines slider;
};

const MultiCase kMultiCases[] = {
    {"throttle held while the other finger steers",
     {{0, E::Down, 0, kThrottle},
      {1, E::Down, 1, kSlider},
      {2, E::Move, 1, {300, 150}},
      {3, E::Move, 1, {420, 160}},  // past the slider's edge: still its finger
      {3, E::Move, 0, {1110, 155}},
      {5, E::Up, 0},
      {6, E::Move, 1, {200, 150}},
      {7, E::Up, 1}},
     {"down 1100,150", "drag 1110,155", "up"},
     {"down 250,150", "drag 300,150", "drag 420,160", "drag 200,150", "up"}},
    {"both fingers down in one frame, lifted in the other order",
     {{0, E::Down, 3, kSlider}, {0, E::Down, 7, kThrottle}, {2, E::Up, 3}, {4, E::Up, 7}},
     {"down 1100,150", "up"},
     {"down 250,150", "up"}},
    {"sliding off the pedal keeps it until the finger lifts",
     {{0, E::Down, 0, kThrottle}, {2, E::Move, 0, kNowhere}, {4, E::Up, 0}},
     {"down 1100,150", "drag 640,600", "up"},
     {}},
    {"a cancelled touch releases its target",
     {{0, E::Down, 0, kThrottle}, {1, E::Move, 0, kNowhere}, {3, E::Cancel, 0}},
     {"down 1100,150", "drag 640,600", "up"},
     {}},
    {"a finger that lands on nothing is not followed onto a target",
     {{0, E::Down, 0, kNowhere}, {1, E::Move, 0, kThrottle}, {2, E::Up, 0}},
     {},
     {}},
    {"a finger that lands on a collider without a target is not followed",
     {{0, E::Down, 2, kGround}, {1, E::Move, 2, kSlider}, {2, E::Up, 2}},
     {},
     {}},
};

// TouchTest supplies the engine and helpers while WithParamInterface supplies GetParam, so each
// row of the table runs in a fresh fixture with an empty log.
class MultiTouchDispatch : public TouchTest, public testing::WithParamInterface<MultiCase> {};

TEST_P(MultiTouchDispatch, EachFingerServesTheTargetItWentDownOn) {
    const MultiCase& c = GetParam();
    MakeDispatcher<MTouchSCamController>();
    auto* throttle = Target<ProbePedal>("Throttle", kThrottle, log);
    // The slider is 4 units wide, twice a normal target, so about 250 pixels: centred on x = 250
    // it ends near 375. The scripted move to x = 420 is therefore off the box, and its drag can
    // only come from the finger still being tied to the slider.
    auto* slider = Box("Slider", kSlider, 10.0f, {4, 2, 0.5f})->AddComponent<ProbePedal>(log);
    // A collider on the touch layer with no touch component. It is 1 unit high around y = 40, so
    // it ends well below the other targets and cannot cover them.
    Box("Ground", kGround, 10.0f, {20, 1, 0.5f});
    // The last scripted event is at frame 7, so running to frame 10 leaves idle frames in which a
    // repeated or late call would show up in the log.
    RunThrough(Script(c.events) + 10);
    EXPECT_EQ(log["Throttle"], c.throttle);
    EXPECT_EQ(log["Slider"], c.slider);
    EXPECT_FALSE(throttle->isPressed);
    EXPECT_FALSE(slider->isPressed);
}

INSTANTIATE_TEST_SUITE_P(Cases, MultiTouchDispatch, testing::ValuesIn(kMultiCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, and the names must differ within the suite. The
                             // readable case names are therefore converted, so "a cancelled touch
                             // releases its target" becomes
                             // "a_cancelled_touch_releases_its_target".
                             std::string n = info.param.name;
                             for (char& ch : n) {
                                 // The cast matters because std::isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return n;
                         });

// ---- single touch ----

struct SingleCase {
    const char* name;
    std::vector<FingerEvent> events;
    // Expected logs of buttons A and B. ProbeTouchable records no positions, so a drag is just
    // "drag" wherever the finger is.
    Lines a;
    Lines b;
    // Rows that leave these two out get a reachable target. Layer 3 has mask bit 8, which does not
    // meet the dispatcher's mask of 1 << 5 = 32.
    int layerOfA = TouchTest::kTouchLayer;
    // Length of the dispatcher's ray. Targets are centred 10 units deep and are 0.5 thick, so
    // their near face is at 9.75: 100 reaches it and 8 falls short.
    int distance = 100;
};

const SingleCase kSingleCases[] = {
    {"tap", {{0, E::Down, 0, kButtonA}, {1, E::Up, 0}}, {"down", "up"}, {}},
    {"a second finger is ignored",
     {{0, E::Down, 0, kButtonA},
      {1, E::Down, 1, kButtonB},
      {2, E::Move, 1, {900, 410}},
      {3, E::Move, 0, {410, 400}},
      {4, E::Up, 1},
      {5, E::Up, 0}},
     {"down", "drag", "up"},
     {}},
    {"drags and the release follow the finger off the button",
     {{0, E::Down, 0, kButtonA},
      {1, E::Move, 0, kButtonB},
      {2, E::Move, 0, kNowhere},
      {3, E::Up, 0}},
     {"down", "drag", "drag", "up"},
     {}},
    {"a cancelled touch releases",
     {{0, E::Down, 0, kButtonA}, {2, E::Cancel, 0}},
     {"down", "up"},
     {}},
    {"a tap on nothing reaches nothing",
     {{0, E::Down, 0, kNowhere}, {1, E::Move, 0, kButtonA}, {2, E::Up, 0}},
     {},
     {}},
    {"a target off the touch layers is not hit",
     {{0, E::Down, 0, kButtonA}, {1, E::Up, 0}},
     {},
     {},
     3},
    {"a target beyond the ray's length is not hit",
     {{0, E::Down, 0, kButtonA}, {1, E::Up, 0}},
     {},
     {},
     TouchTest::kTouchLayer,
     8},
};

class SingleTouchDispatch : public TouchTest, public testing::WithParamInterface<SingleCase> {};

TEST_P(SingleTouchDispatch, ServesTheFirstTouchOnly) {
    const SingleCase& c = GetParam();
    auto* dispatcher = MakeDispatcher<STouchSCamController>();
    // Set before the first frame runs, so the whole script is played with the case's ray length.
    dispatcher->distance = c.distance;
    // Box has already put A on the touch layer; this moves it only in the case that asks for
    // another layer. B stays reachable throughout.
    Target<ProbeTouchable>("A", kButtonA, log)->gameObject().SetLayer(c.layerOfA);
    Target<ProbeTouchable>("B", kButtonB, log);
    RunThrough(Script(c.events) + 10);
    EXPECT_EQ(log["A"], c.a);
    EXPECT_EQ(log["B"], c.b);
    // Whatever the case did, no target may still be held once the finger has gone.
    EXPECT_FALSE(dispatcher->touchedObject);
}

INSTANTIATE_TEST_SUITE_P(Cases, SingleTouchDispatch, testing::ValuesIn(kSingleCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return n;
                         });

// ---- the dispatchers' set-up ----

TEST_F(TouchTest, EachDispatcherSetsMultiTouchAndTakesTheMainCamera) {
    auto* single = MakeDispatcher<STouchSCamController>();
    // The flag is global and the next dispatcher overwrites it, so it has to be read before the
    // second one is made. No frame has run yet: creating the component is enough to set it.
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    auto* multi = MakeDispatcher<MTouchSCamController>();
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    // The cameras are checked only after a frame has run, unlike the multi-touch flag.
    RunFrames(1);
    EXPECT_EQ(single->cam.get(), camera);
    EXPECT_EQ(multi->cam.get(), camera);
}

TEST_F(TouchTest, TouchesAreSeenThroughTheDispatchersOwnCamera) {
    // A second camera facing the main one from behind the buttons: through it, button A's
    // point on the main camera's screen shows empty space.
    auto* other = engine::GameObject::Create("Menu Camera")->AddComponent<engine::Camera>();
    other->transform().SetPosition({0, 0, 10});
    // Turned by 180 degrees about Y, this camera sees left and right swapped. Button A, at x = 400
    // for the main camera, appears at 1280 - 400 = 880 here, with y unchanged.
    other->transform().SetEulerAngles({0, 180, 0});
    auto* dispatcher = MakeDispatcher<STouchSCamController>();
    // Assigned before any frame has run; the test depends on the dispatcher keeping this camera
    // instead of going back to the main one.
    dispatcher->cam = other;
    Target<ProbeTouchable>("A", kButtonA, log);
    RunThrough(Script({{0, E::Down, 0, kButtonA}, {1, E::Up, 0}}) + 3);
    EXPECT_TRUE(log["A"].empty());
    // The mirrored point on the second camera's screen finds it.
    RunThrough(Script({{0, E::Down, 0, {1280 - kButtonA.x, kButtonA.y}}, {1, E::Up, 0}}) + 3);
    EXPECT_EQ(log["A"], (Lines{"down", "up"}));
}

// ---- the touch lock ----

TEST_F(TouchTest, TheLockStopsEveryTouchUntilItIsReleased) {
    // At depth 1 a unit covers ten times as many pixels as at depth 10, about 620, so 5 units span
    // the whole 1280 x 720 view. The box is on the touch layer and nearer than the targets, so a
    // ray meets it before any button.
    auto* lockObject = Box("Lock", {640, 360}, 1.0f, {5, 5, 0.1f});
    auto* lock = lockObject->AddComponent<TouchLock>();
    EXPECT_EQ(TouchLock::instance, lock);
    MakeDispatcher<STouchSCamController>();
    Target<ProbeTouchable>("A", kButtonA, log);

    lock->ToggleLock(true);
    // The move while locked checks that a blocked finger is not picked up later in its touch
    // either.
    RunThrough(Script({{0, E::Down, 0, kButtonA}, {1, E::Move, 0, {410, 400}}, {2, E::Up, 0}}) + 3);
    EXPECT_TRUE(log["A"].empty()) << "a locked tap reached the button";

    TouchLock::instance->ToggleLock(false);
    RunThrough(Script({{0, E::Down, 0, kButtonA}, {1, E::Up, 0}}) + 3);
    EXPECT_EQ(log["A"], (Lines{"down", "up"}));

    // Locked again, with a finger already holding the button: only new touches are blocked.
    RunThrough(Script({{0, E::Down, 0, kButtonA}}));
    lock->ToggleLock(true);
    RunThrough(Script({{1, E::Up, 0}, {2, E::Down, 0, kButtonA}, {3, E::Up, 0}}) + 5);
    // The first pair is the unlocked tap and the second is the finger held across the locking,
    // whose release still arrived. The tap made at frames 2 and 3 adds nothing.
    EXPECT_EQ(log["A"], (Lines{"down", "up", "down", "up"}));
}

TEST_F(TouchTest, TheLockBlocksTheRaceControlsToo) {
    auto* lock = Box("Lock", {640, 360}, 1.0f, {5, 5, 0.1f})->AddComponent<TouchLock>();
    MakeDispatcher<MTouchSCamController>();
    auto* throttle = Target<ProbePedal>("Throttle", kThrottle, log);
    lock->ToggleLock(true);
    const int64_t first = Script({{0, E::Down, 0, kThrottle}, {3, E::Up, 0}});
    // Stops while the finger is still down, as it lifts at frame 3. Checked after the release,
    // isPressed would be false even if the lock had let the press through.
    RunThrough(first + 1);
    EXPECT_FALSE(throttle->isPressed);
    RunThrough(first + 5);
    EXPECT_TRUE(log["Throttle"].empty());
}

// ---- toggling, stale fingers and destroyed targets ----

TEST_F(TouchTest, TogglingOffReleasesHeldTargetsOnce) {
    auto* multi = MakeDispatcher<MTouchSCamController>();
    auto* throttle = Target<ProbePedal>("Throttle", kThrottle, log);
    Box("Slider", kSlider, 10.0f, {4, 2, 0.5f})->AddComponent<ProbePedal>(log);
    const int64_t first = Script({{0, E::Down, 0, kThrottle},
                                  {0, E::Down, 1, kSlider},
                                  {4, E::Move, 0, {1110, 150}},
                                  {4, E::Move, 1, {300, 150}},
                                  {5, E::Up, 0},
                                  {5, E::Up, 1}});
    // Both fingers are down and their moves and releases, at frames 4 and 5, are still to come.
    RunThrough(first + 1);
    ASSERT_TRUE(throttle->isPressed);
    multi->Toggle(false);
    EXPECT_FALSE(multi->IsActive());
    EXPECT_TRUE(multi->touchedObjects.empty());
    // No frame has run since Toggle, so the release must have been delivered inside the call
    // itself.
    EXPECT_FALSE(throttle->isPressed);
    // Plays the remaining moves and releases while the dispatcher is off. They must add neither a
    // drag nor a second "up".
    RunThrough(first + 8);
    EXPECT_EQ(log["Throttle"], (Lines{"down 1100,150", "up"}));
    EXPECT_EQ(log["Slider"], (Lines{"down 250,150", "up"}));

    multi->Toggle(true);
    EXPECT_TRUE(multi->IsActive());
    // A finger id not used before shows that the dispatcher works again; its two lines follow the
    // earlier ones in the log.
    RunThrough(Script({{0, E::Down, 4, kThrottle}, {1, E::Up, 4}}) + 3);
    EXPECT_EQ(log["Throttle"], (Lines{"down 1100,150", "up", "down 1100,150", "up"}));
}

TEST_F(TouchTest, TogglingTheMenuDispatcherOffReleasesItsButton) {
    auto* single = MakeDispatcher<STouchSCamController>();
    Target<ProbeTouchable>("A", kButtonA, log);
    const int64_t first = Script({{0, E::Down, 0, kButtonA}, {3, E::Up, 0}});
    // Only the press has been played. The release at frame 3 comes after the toggle and must not
    // reach the button again.
    RunThrough(first);
    single->Toggle(false);
    EXPECT_FALSE(single->IsActive());
    EXPECT_FALSE(single->touchedObject);
    RunThrough(first + 5);
    EXPECT_EQ(log["A"], (Lines{"down", "up"}));
}

TEST_F(TouchTest, AFingerWhoseEndWasMissedReleasesItsOldTargetWithoutUpsettingOthers) {
    auto* multi = MakeDispatcher<MTouchSCamController>();
    auto* throttle = Target<ProbePedal>("Throttle", kThrottle, log);
    Target<ProbePedal>("Brake", kBrake, log);
    Box("Slider", kSlider, 10.0f, {4, 2, 0.5f})->AddComponent<ProbePedal>(log);
    RunThrough(Script({{0, E::Down, 0, kThrottle}, {0, E::Down, 1, kSlider}}));

    // Switched off directly, not through Toggle: finger 0's release goes unseen.
    multi->gameObject().SetActive(false);
    RunThrough(Script({{0, E::Up, 0}}) + 1);
    multi->gameObject().SetActive(true);
    // Unlike Toggle(false), deactivating the object releases nothing, so finger 0 is still
    // recorded as holding the throttle. The rest of the test needs this stale state.
    ASSERT_TRUE(throttle->isPressed);

    // Finger 0 goes down on the brake while its old entry still names the throttle. The throttle
    // must get its overdue "up", the brake must take over the finger, and finger 1 must keep
    // dragging the slider.
    RunThrough(Script({{0, E::Down, 0, kBrake},
                       {0, E::Move, 1, {300, 150}},
                       {1, E::Move, 0, {910, 150}},
                       {2, E::Up, 0},
                       {2, E::Up, 1}}) +
               3);
    EXPECT_EQ(log["Throttle"], (Lines{"down 1100,150", "up"}));
    EXPECT_EQ(log["Brake"], (Lines{"down 900,150", "drag 910,150", "up"}));
    EXPECT_EQ(log["Slider"], (Lines{"down 250,150", "drag 300,150", "up"}));
    EXPECT_FALSE(throttle->isPressed);
    EXPECT_TRUE(multi->touchedObjects.empty());
}

TEST_F(TouchTest, AMenuTouchWhoseEndWasMissedReleasesItsOldButton) {
    auto* single = MakeDispatcher<STouchSCamController>();
    Target<ProbeTouchable>("A", kButtonA, log);
    Target<ProbeTouchable>("B", kButtonB, log);
    RunThrough(Script({{0, E::Down, 0, kButtonA}}));
    single->gameObject().SetActive(false);
    RunThrough(Script({{0, E::Up, 0}}) + 1);
    single->gameObject().SetActive(true);
    // The new press finds A still recorded as touched. A must get exactly one "up", and B a normal
    // tap of its own.
    RunThrough(Script({{0, E::Down, 0, kButtonB}, {1, E::Up, 0}}) + 3);
    EXPECT_EQ(log["A"], (Lines{"down", "up"}));
    EXPECT_EQ(log["B"], (Lines{"down", "up"}));
}

struct DestroyCase {
    const char* name;
    FingerEvent::Kind nextEvent;  // of the finger holding the destroyed slider
};

class DestroyedTarget : public TouchTest, public testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyedTarget, GetsNothingFurtherAndItsFingerIsDropped) {
    auto* multi = MakeDispatcher<MTouchSCamController>();
    auto* throttle = Target<ProbePedal>("Throttle", kThrottle, log);
    auto* slider = Box("Slider", kSlider, 10.0f, {4, 2, 0.5f})->AddComponent<ProbePedal>(log);
    RunThrough(Script({{0, E::Down, 0, kThrottle}, {0, E::Down, 1, kSlider}}));
    // The slider must really be held by finger 1 before it is destroyed, or the checks below would
    // pass without testing anything.
    ASSERT_EQ(multi->touchedObjects.size(), 2u);

    engine::Destroy(&slider->gameObject());
    // Only a move needs a position; the release and the cancel leave it at its default.
    const FingerEvent next = GetParam().nextEvent == E::Move ? E{1, E::Move, 1, {300, 150}}
                                                             : E{1, GetParam().nextEvent, 1};
    const int64_t first = Script({{0, E::Move, 0, {1110, 150}}, next});
    RunThrough(first + 1);
    // Whatever the finger's next event is, its entry must go, while finger 0's entry for the
    // living throttle stays.
    EXPECT_EQ(multi->touchedObjects.count(1), 0u);
    EXPECT_EQ(multi->touchedObjects.count(0), 1u);
    // Lifts both fingers in all three cases. After Release or Cancel, finger 1 has already ended,
    // and this further Up must have no effect.
    RunThrough(Script({{0, E::Up, 0}, {0, E::Up, 1}}) + 2);
    // The log outlives the slider, so it can still show that nothing followed the press, not even
    // an "up".
    EXPECT_EQ(log["Slider"], (Lines{"down 250,150"}));
    EXPECT_EQ(log["Throttle"], (Lines{"down 1100,150", "drag 1110,150", "up"}));
    EXPECT_FALSE(throttle->isPressed);
    EXPECT_TRUE(multi->touchedObjects.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyedTarget,
                         testing::Values(DestroyCase{"Move", E::Move},
                                         DestroyCase{"Release", E::Up},
                                         DestroyCase{"Cancel", E::Cancel}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
