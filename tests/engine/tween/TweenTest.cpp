/*
 * Exercises tweens on real game objects by starting one, stepping whole frames and reading the
 * transform or alpha back. The checks depend on a frame lasting 0.025 s of game time, so 0.5 s is
 * 20 frames, and frame counts in the tests are derived from that. A tween takes its options at the
 * start call, then advances as frames run, and reports its end through a named action on a target
 * component. The tests cover timing, stopping, replacement, axis masks, spaces and destruction.
 * Recorder components on the objects keep the frame numbers of completions, which lets a test tell
 * a late or repeated call from a correct one.
 */
#include <cmath>
#include <functional>

#include "TweenFixture.h"
#include "engine/tween/Ease.h"

namespace {

using engine::EaseType;
using engine::GameObject;
using engine::LoopType;
using engine::Space;
using engine::Time;
using engine::Tween;
using engine::TweenOptions;

// One case per kind of tween: it drives a single number from 0 to 8 over 0.5 s (20 frames).
struct KindCase {
    // Doubles as the suffix of the generated test name, so it has to be unique and made of
    // letters, digits or underscores.
    const char* name;
    // Brings the object to the value 0 where it needs that, then starts the 0.5 s tween with the
    // options handed in.
    std::function<void(GameObject&, const TweenOptions&)> start;
    // Returns the animated value on the common 0 to 8 scale, so one expected curve serves all four
    // kinds.
    std::function<float(GameObject&)> read;
    bool exactEnd;  // an angle read back from a rotation is only near
};

// A new row must also run from 0 to 8 in 0.5 s, because the test computes its expected values from
// those numbers and not from the row.
const KindCase kKinds[] = {
    {"Move",
     [](GameObject& go, const TweenOptions& o) {
         Tween::MoveTo(go, {8, 0, 0}, 0.5f, o);
     },
     [](GameObject& go) { return go.transform().localPosition().x; }, true},
    {"Scale",
     [](GameObject& go, const TweenOptions& o) {
         // ScaleTo runs from the scale the object has, so the scale is set to 0 first to get the 0
         // to 8 range.
         go.transform().SetLocalScale(glm::vec3(0.0f));
         Tween::ScaleTo(go, {8, 8, 8}, 0.5f, o);
     },
     [](GameObject& go) { return go.transform().localScale().x; }, true},
    {"Rotate",
     [](GameObject& go, const TweenOptions& o) {
         Tween::RotateTo(go, {0, 8, 0}, 0.5f, o);
     },
     [](GameObject& go) { return go.transform().localEulerAngles().y; }, false},
    {"Fade",
     [](GameObject& go, const TweenOptions& o) {
         // The fade starts from the alpha found on the component, so it is zeroed before the tween
         // starts.
         go.AddComponent<AlphaProbe>()->alpha = 0.0f;
         // Alpha stays within 0 and 1, so the fade goes to 0.8 and the reader multiplies by 10 to
         // arrive at 8.
         Tween::FadeTo(go, 0.8f, 0.5f, o);
     },
     [](GameObject& go) { return go.GetComponent<AlphaProbe>()->alpha * 10.0f; }, true},
};

// Joins the tween fixture, which supplies Make, RunFrames and tweens, with a KindCase per
// generated test.
class TweenKinds : public TweenTest, public testing::WithParamInterface<KindCase> {};

// Compares the value after each frame with the ease computed directly, so a tween that is one
// frame early or late fails even if it ends in the right place.
TEST_P(TweenKinds, FollowsItsEaseFrameByFrameAndCompletesOnTheLastFrame) {
    GameObject& go = Make();
    auto* done = go.AddComponent<DoneRecorder>();
    GetParam().start(go,
                     {.ease = EaseType::OutCubic, .onCompleteTarget = done, .onComplete = "Done"});
    // Read before the first step, so the frame that completes the tween is exactly this count plus
    // 20.
    const int64_t first = Time::frameCount();
    for (int frame = 1; frame <= 20; ++frame) {
        RunFrames(1);
        // At frame 10 progress is 0.5, out-cubic gives 1 - 0.5^3 = 0.875, and the expected value
        // is 7.
        const float expected = 8.0f * engine::Ease(EaseType::OutCubic, frame / 20.0f);
        ASSERT_NEAR(GetParam().read(go), expected, 1e-3) << "frame " << frame;
    }
    // Kinds that store the value directly must land on the target bit for bit, with no rounding
    // left over from the ease.
    if (GetParam().exactEnd) {
        EXPECT_EQ(GetParam().read(go), 8.0f);
    }
    // An assertion rather than an expectation, because the next line indexes the list and must not
    // run on an empty one.
    ASSERT_EQ(done->frames.size(), 1u);
    EXPECT_EQ(done->frames[0], first + 20);
    // Ten frames past the end show that completion is not reported again and that the finished
    // tween has left the active count.
    RunFrames(10);
    EXPECT_EQ(done->frames.size(), 1u);
    EXPECT_EQ(tweens->activeCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenKinds, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenTheDelayEnds) {
    GameObject& go = Make();
    auto* alpha = go.AddComponent<AlphaProbe>();
    // The delay is 0.2 / 0.025 = 8 frames and the fade 6 frames, 14 in all.
    Tween::FadeTo(go, 0.0f, 0.15f, {.delaySeconds = 0.2f});
    RunFrames(4);
    alpha->alpha = 0.6f;  // changed during the delay: the fade starts from here
    RunFrames(4);         // 0.2 s: the fade starts, progress 0
    EXPECT_FLOAT_EQ(alpha->alpha, 0.6f);
    // Three of the six fade frames are half the way, so 0.6 has dropped to 0.3.
    RunFrames(3);
    EXPECT_NEAR(alpha->alpha, 0.3f, 1e-5);
    RunFrames(3);
    EXPECT_EQ(alpha->alpha, 0.0f);
}

// Delay and run both advance on scaled time, so a scale of zero must hold the tween without losing
// the progress it has made.
TEST_F(TweenTest, TimeScaleZeroFreezesDelayAndRun) {
    GameObject& go = Make();
    Tween::MoveTo(go, {10, 0, 0}, 0.5f, {.delaySeconds = 0.1f});
    // Nine frames are 0.225 s. Less the 0.1 s delay that leaves 0.125 s, a quarter of the run,
    // hence 2.5.
    RunFrames(9);  // 0.1 s delay + 0.125 s of the run
    EXPECT_NEAR(go.transform().localPosition().x, 2.5f, 1e-4);
    Time::SetTimeScale(0.0f);
    RunFrames(200);
    EXPECT_NEAR(go.transform().localPosition().x, 2.5f, 1e-4);
    // Back to the scale that gives 0.025 s per frame, so the frame arithmetic below holds again.
    Time::SetTimeScale(1.5f);
    // Now 23 moving frames have passed: 0.575 - 0.1 = 0.475 s, which is 95% of the run. One more
    // frame completes it.
    RunFrames(14);
    EXPECT_NEAR(go.transform().localPosition().x, 9.5f, 1e-4);
    RunFrames(1);
    EXPECT_EQ(go.transform().localPosition().x, 10.0f);
}

TEST_F(TweenTest, PingPongRocksBothWaysWithTheSameEaseUntilStopped) {
    // The steering card: to (0, 0, -30) and back, ease-out-cubic each way; 0.25 s = 10 frames.
    GameObject& go = Make();
    auto* done = go.AddComponent<DoneRecorder>();
    const auto roll = [&] { return go.transform().localEulerAngles().z; };
    // Angles are compared modulo 360, since a roll of -30 may be read back as 330; the remainder
    // of 330 - (-30) by 360 is 0.
    const auto near = [](float angle, float expected) {
        return std::abs(std::remainder(angle - expected, 360.0f)) < 1e-2f;
    };
    Tween::RotateTo(go, {0, 0, -30}, 0.25f,
                    {.ease = EaseType::OutCubic,
                     .loop = LoopType::PingPong,
                     .onCompleteTarget = done,
                     .onComplete = "Done"});
    // Half of the first leg: the ease gives 0.875, so the roll is -26.25.
    RunFrames(5);
    EXPECT_TRUE(near(roll(), -30.0f * 0.875f)) << roll();
    RunFrames(5);
    EXPECT_TRUE(near(roll(), -30.0f)) << roll();
    // The return leg restarts the ease from the far end, giving -3.75 here. Playing the first leg
    // backwards would give -26.25 instead.
    RunFrames(5);  // halfway back: the return leg eases out too
    EXPECT_TRUE(near(roll(), -30.0f * (1.0f - 0.875f))) << roll();
    RunFrames(5);
    EXPECT_TRUE(near(roll(), 0.0f)) << roll();
    // Frame 30 ends the third leg, so the object is at -30 again. A ping-pong loop has reported no
    // completion by then.
    RunFrames(10);
    EXPECT_TRUE(near(roll(), -30.0f)) << roll();
    EXPECT_TRUE(done->frames.empty());
    // Stopping leaves the object where it is and sends no completion. Had the loop gone on, five
    // more frames would have brought it to -3.75.
    Tween::Stop(go);
    RunFrames(5);
    EXPECT_TRUE(near(roll(), -30.0f)) << roll();
    EXPECT_TRUE(done->frames.empty());
}

TEST_F(TweenTest, TinyTimeScaleKeepsTheFrames) {
    // While a help card shows the clock runs at 1e-5 and the swing time is scaled to match:
    // 2 s of real time per swing is 120 frames.
    Time::SetTimeScale(1e-5f);
    GameObject& go = Make();
    // The duration is 2e-5 s of scaled time and a frame adds about 1.7e-7 s. An end test with a
    // fixed tolerance larger than that would finish the swing far too soon.
    Tween::MoveTo(go, {1, 0, 0}, 2.0f * Time::timeScale(), {.loop = LoopType::PingPong});
    RunFrames(60);
    EXPECT_NEAR(go.transform().localPosition().x, 0.5f, 1e-3);
    RunFrames(60);
    EXPECT_NEAR(go.transform().localPosition().x, 1.0f, 1e-3);
    // One full return leg of 120 frames, which ends at the start position.
    RunFrames(120);
    EXPECT_NEAR(go.transform().localPosition().x, 0.0f, 1e-3);
}

// Stops tweens in widening steps: by object and name, by name across objects, then everything on
// one object. None of these may call the completion action.
TEST_F(TweenTest, StopEndsTweensWithoutCompletion) {
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    auto* done = a.AddComponent<DoneRecorder>();
    auto* fading = b.AddComponent<AlphaProbe>();
    // Shared by the scale tweens of both objects, so the name alone does not tell them apart.
    const TweenOptions named{
        .name = "PerformUnlockTween", .onCompleteTarget = done, .onComplete = "Done"};
    Tween::MoveTo(a, {1, 0, 0}, 0.5f, {.onCompleteTarget = done, .onComplete = "Done"});
    Tween::ScaleTo(a, {2, 2, 2}, 0.5f, named);
    Tween::ScaleTo(b, {2, 2, 2}, 0.5f, named);
    Tween::FadeTo(b, 0.0f, 0.5f,
                  {.delaySeconds = 1.0f, .onCompleteTarget = done, .onComplete = "Done"});
    RunFrames(10);

    Tween::Stop(a, "PerformUnlockTween");  // only a's named scale
    // Object a keeps its unnamed move. Object b still has its scale and its fade, which shows that
    // a tween waiting for its delay is counted.
    EXPECT_EQ(Tween::Count(a), 1);
    EXPECT_EQ(Tween::Count(b), 2);
    Tween::StopByName("PerformUnlockTween");  // now b's too
    EXPECT_EQ(Tween::Count(b), 1);
    // Both scales ran for the same 10 frames before they were stopped, so b must match this value
    // exactly as well.
    const glm::vec3 stoppedScale = a.transform().localScale();
    // Brings the total to 20 frames, the end of a's move, whose completion is the single one
    // recorded.
    RunFrames(10);
    EXPECT_EQ(a.transform().localScale(), stoppedScale);
    EXPECT_EQ(b.transform().localScale(), stoppedScale);
    EXPECT_EQ(a.transform().localPosition().x, 1.0f);
    EXPECT_EQ(done->frames.size(), 1u);  // the move's only

    Tween::Stop(b);  // also the fade still waiting for its delay
    EXPECT_EQ(Tween::Count(b), 0);
    // The fade would have needed 40 frames of delay and 20 of run. Eighty frames in all is past
    // that, so an untouched alpha proves it was really removed.
    RunFrames(60);
    EXPECT_EQ(fading->alpha, 1.0f);
    EXPECT_EQ(tweens->activeCount(), 0);
    EXPECT_EQ(done->frames.size(), 1u);
}

// An id names one tween, so stopping the move leaves the scale on the same object running. An id
// also turns inactive when its tween finishes by itself.
TEST_F(TweenTest, StopByIdAndIsActive) {
    GameObject& go = Make();
    const engine::TweenId move = Tween::MoveTo(go, {1, 0, 0}, 0.5f);
    const engine::TweenId scale = Tween::ScaleTo(go, {2, 2, 2}, 0.5f);
    Tween::Stop(move);
    EXPECT_FALSE(Tween::IsActive(move));
    EXPECT_TRUE(Tween::IsActive(scale));
    RunFrames(20);
    // The move was stopped before any frame ran, so the start call alone must not have shifted the
    // object.
    EXPECT_EQ(go.transform().localPosition().x, 0.0f);
    EXPECT_FALSE(Tween::IsActive(scale));
}

TEST_F(TweenTest, NewerTweenOfTheSameKindAndAxisTakesOver) {
    GameObject& go = Make();
    auto* done = go.AddComponent<DoneRecorder>();
    // Runs for 40 frames on its default axes, long enough to be still under way when the x slide
    // below replaces it.
    Tween::MoveTo(go, {10, 0, 0}, 1.0f, {.onCompleteTarget = done, .onComplete = "Done"});
    Tween::MoveTo(go, {0, 5, 0}, 0.5f, {.axes = engine::kAxisY});  // another axis: both run
    RunFrames(10);
    Tween::MoveTo(go, {-4, 0, 0}, 0.25f, {.axes = engine::kAxisX});  // replaces the x slide
    // Runs to frame 50, past the first slide's own end at frame 40, so a completion it still owed
    // would have shown up by now.
    RunFrames(40);
    EXPECT_TRUE(Near(go.transform().localPosition(), {-4, 5, 0}));
    EXPECT_TRUE(done->frames.empty());  // the replaced slide never completed
}

TEST_F(TweenTest, AxisMaskKeepsTheOtherAxesAsTheyAreSetMeanwhile) {
    GameObject& go = Make();
    go.transform().SetLocalPosition({1, 2, 3});
    // The run is 14 frames, so the position is changed from outside exactly halfway.
    Tween::MoveTo(go, {0, 305, 0}, 0.35f, {.axes = engine::kAxisY});
    RunFrames(7);
    // Writes y back as it stands and alters x and z. A tween that wrote back a stored start
    // position would undo these two.
    go.transform().SetLocalPosition({7, go.transform().localPosition().y, 9});
    RunFrames(7);
    EXPECT_TRUE(Near(go.transform().localPosition(), {7, 305, 9}));
}

// The From forms swap the ends: the given value is applied within the call and the value held
// before it becomes the target.
TEST_F(TweenTest, FromFormsShowTheStartAtOnceAndReturnToTheCurrentValue) {
    GameObject& go = Make();
    go.transform().SetLocalScale(glm::vec3(1.2f));
    go.transform().SetLocalPosition({1, 0, 0});
    Tween::ScaleFrom(go, glm::vec3(0.5f), 0.3f, {.delaySeconds = 0.1f});
    Tween::MoveFrom(go, {0, 0, 0}, 0.3f);
    EXPECT_TRUE(Near(go.transform().localScale(), glm::vec3(0.5f)));
    EXPECT_TRUE(Near(go.transform().localPosition(), {0, 0, 0}));
    RunFrames(4);  // the delay: the scale holds its start value
    EXPECT_TRUE(Near(go.transform().localScale(), glm::vec3(0.5f)));
    // The delayed scale needs 4 + 12 = 16 frames and the move 12, so both are finished here.
    RunFrames(12);
    EXPECT_TRUE(Near(go.transform().localScale(), glm::vec3(1.2f)));
    EXPECT_TRUE(Near(go.transform().localPosition(), {1, 0, 0}));

    go.transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, 0, 20))));
    Tween::RotateFrom(go, {0, 0, -20}, 0.25f);
    EXPECT_NEAR(std::remainder(go.transform().localEulerAngles().z, 360.0f), -20.0f, 1e-3);
    // Five of ten frames is halfway between -20 and 20. The remainder brings a reading such as 340
    // back to -20.
    RunFrames(5);
    EXPECT_NEAR(std::remainder(go.transform().localEulerAngles().z, 360.0f), 0.0f, 1e-3);
    RunFrames(5);
    EXPECT_NEAR(go.transform().localEulerAngles().z, 20.0f, 1e-3);
}

TEST_F(TweenTest, RotationTurnsTheShortWay) {
    GameObject& go = Make();
    go.transform().SetLocalEulerAngles({0, 350, 0});
    Tween::RotateTo(go, {0, 10, 0}, 0.5f);
    // From 350 to 10 the short way is 20 degrees through 0, so halfway is no rotation at all. The
    // long way would be at 180 here.
    RunFrames(10);
    EXPECT_TRUE(SameRotation(go.transform().localRotation(), glm::quat(1, 0, 0, 0)));
    RunFrames(10);
    EXPECT_TRUE(
        SameRotation(go.transform().localRotation(), glm::quat(glm::radians(glm::vec3(0, 10, 0)))));
}

TEST_F(TweenTest, WorldSpaceMovesRotatesAndScalesUnderAParent) {
    GameObject& parent = Make("Parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    // The parent's scale of 2 is the same on its three axes, so a world scale of 3 on the child is
    // a local scale of 1.5.
    parent.transform().SetLocalScale(glm::vec3(2.0f));
    GameObject& child = Make("Child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});

    const glm::quat worldTurn(glm::radians(glm::vec3(0, 0, 45)));
    // Three tweens of different kinds run on one object at once, and each has to convert its world
    // target through the parent's transform.
    Tween::MoveTo(child, {0, 5, 0}, 0.5f, {.space = Space::World});
    Tween::ScaleTo(child, glm::vec3(3.0f), 0.5f, {.space = Space::World});
    Tween::RotateTo(child, {0, 0, 45}, 0.5f, {.space = Space::World});
    RunFrames(20);
    EXPECT_TRUE(Near(child.transform().position(), {0, 5, 0}));
    EXPECT_TRUE(Near(child.transform().lossyScale(), glm::vec3(3.0f)));
    EXPECT_TRUE(Near(child.transform().localScale(), glm::vec3(1.5f)));
    EXPECT_TRUE(SameRotation(child.transform().rotation(), worldTurn));
}

TEST_F(TweenTest, FadeReachesTheObjectAndAllItsDescendants) {
    GameObject& root = Make("Root");
    GameObject& child = Make("Child", &root.transform());
    GameObject& grandchild = Make("Grandchild", &child.transform());
    auto* own = root.AddComponent<AlphaProbe>();
    auto* a = child.AddComponent<AlphaProbe>();
    auto* b = grandchild.AddComponent<AlphaProbe>();
    child.SetActive(false);  // hidden parts fade too, so they match when shown
    own->alpha = 0.0f;
    a->alpha = 0.5f;
    b->alpha = 1.0f;
    Tween::FadeTo(root, 191.0f / 255.0f, 0.5f);
    RunFrames(10);
    EXPECT_NEAR(own->alpha, 0.5f * 191.0f / 255.0f, 1e-5);  // each from its own alpha
    // At half time the child has gone from 0.5 to about 0.62 while the root has gone from 0 to
    // about 0.37, so the alphas meet only at the end.
    EXPECT_NEAR(a->alpha, 0.5f + 0.5f * (191.0f / 255.0f - 0.5f), 1e-5);
    RunFrames(10);
    for (const AlphaProbe* p : {own, a, b}) {
        EXPECT_FLOAT_EQ(p->alpha, 191.0f / 255.0f);
    }

    // Without the children the root fades alone, and the child must keep the 191/255 that the
    // first fade left.
    Tween::FadeTo(root, 0.0f, 0.25f, {.includeChildren = false});
    RunFrames(10);
    EXPECT_EQ(own->alpha, 0.0f);
    EXPECT_FLOAT_EQ(a->alpha, 191.0f / 255.0f);
}

TEST_F(TweenTest, FadeWithAnOvershootingEaseStaysWithinZeroAndOne) {
    GameObject& go = Make();
    auto* alpha = go.AddComponent<AlphaProbe>();
    alpha->alpha = 0.0f;
    float lowest = 0.0f;
    float highest = 0.0f;
    // This ease rises above 1 before it settles, so an alpha that was not clamped would show up in
    // the highest value.
    Tween::FadeTo(go, 1.0f, 0.5f, {.ease = EaseType::OutElastic});
    for (int i = 0; i < 20; ++i) {
        RunFrames(1);
        lowest = std::min(lowest, alpha->alpha);
        highest = std::max(highest, alpha->alpha);
    }
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(highest, 1.0f);
}

// A tween has to end when the object it moves, the component it fades or the listener it reports
// to goes away.
TEST_F(TweenTest, DestroyedObjectOrTargetEndsQuietly) {
    GameObject& go = Make("Moving");
    GameObject& listener = Make("Listener");
    auto* done = listener.AddComponent<DoneRecorder>();
    Tween::MoveTo(go, {1, 0, 0}, 0.5f, {.onCompleteTarget = done, .onComplete = "Done"});
    RunFrames(5);
    engine::Destroy(&go);
    RunFrames(30);
    EXPECT_TRUE(done->frames.empty());
    EXPECT_EQ(tweens->activeCount(), 0);

    GameObject& other = Make("Other");
    auto* part = other.AddComponent<AlphaProbe>();
    Tween::FadeTo(other, 0.0f, 0.5f, {.onCompleteTarget = done, .onComplete = "Done"});
    RunFrames(5);
    // The object itself stays alive here; what goes is the component being faded, and with it the
    // listener.
    engine::Destroy(part);
    engine::Destroy(&listener);
    RunFrames(30);
    // The recorder was destroyed with its object, so from here on the test asks for the count and
    // no longer reads done.
    EXPECT_EQ(tweens->activeCount(), 0);
}

// With zero duration the value is set inside the call, but completion waits for the next frame, so
// the caller regains control before its action runs.
TEST_F(TweenTest, InstantTweenLandsInTheCallAndCompletesInTheFrameStep) {
    GameObject& go = Make();
    auto* done = go.AddComponent<DoneRecorder>();
    Tween::MoveTo(go, {3, 0, 0}, 0.0f, {.onCompleteTarget = done, .onComplete = "Done"});
    EXPECT_EQ(go.transform().localPosition().x, 3.0f);
    EXPECT_TRUE(done->frames.empty());
    RunFrames(1);
    ASSERT_EQ(done->frames.size(), 1u);
    EXPECT_EQ(done->frames[0], Time::frameCount());
}

// Chains the next step from the completion, as the menus do.
class Chain : public engine::Component {
public:
    Chain() {
        // The action name is the string a tween passes as onComplete. The new move is started from
        // inside the completion call of the old one.
        RegisterAction("Back", [this] {
            backFrame = Time::frameCount();
            Tween::MoveTo(gameObject(), {0, 0, 0}, 0.25f);
        });
    }
    // Stays -1 until the action has run, which no real frame count would match.
    int64_t backFrame = -1;
};

TEST_F(TweenTest, CompletionCanStartTheNextTween) {
    GameObject& go = Make();
    auto* chain = go.AddComponent<Chain>();
    Tween::MoveTo(go, {5, 0, 0}, 0.25f, {.onCompleteTarget = chain, .onComplete = "Back"});
    const int64_t start = Time::frameCount();
    RunFrames(10);
    EXPECT_EQ(chain->backFrame, start + 10);
    // The follow-up move begins in the completion frame with progress 0, so x still reads 5 and
    // the way back takes the next 10 frames.
    EXPECT_EQ(go.transform().localPosition().x, 5.0f);
    RunFrames(5);
    EXPECT_NEAR(go.transform().localPosition().x, 2.5f, 1e-4);
    RunFrames(5);
    EXPECT_EQ(go.transform().localPosition().x, 0.0f);
}

}  // namespace
