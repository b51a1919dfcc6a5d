// The rewarded video's offer button: when it shows, how it slides, and its shine and glow.
#include <gtest/gtest.h>

#include "AdsTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "services/ads/AdColonyInstantVideo.h"
#include "services/ads/GlowAdColony.h"
#include "services/ads/ShineAdColony.h"
#include "support/EngineTest.h"

namespace {

using ads::AdColonyInstantVideo;
using ads::ShineAdColony;

// Builds a button with a shine as its child under a plain parent, then runs one frame, after which
// the offer has its target anchor.
class OfferButtonTest : public AdsTest {
protected:
    OfferButtonTest() {
        engine::GameObject* parent = engine::GameObject::Create("OfferParent");
        engine::GameObject* button = engine::GameObject::Create("Offer", &parent->transform());
        button->transform().SetLocalPosition({10.0f, -3.0f, 0.0f});
        engine::GameObject* shineObject = engine::GameObject::Create("Shine", &button->transform());
        shineObject->AddComponent<engine::MeshRenderer>(
            engine::Mesh::Quad(), std::make_shared<engine::Material>("Sprite", "Shine"));
        shine = shineObject->AddComponent<ShineAdColony>();
        offer = button->AddComponent<AdColonyInstantVideo>();
        // Set before the first frame, the offset puts the anchor at x = 10 - 4 = 6, with y and z
        // unchanged.
        offer->xMoveOffset = -4.0f;
        RunFrames(1);
    }
    // Positions are compared in the parent's space, where the offset applies as well.
    glm::vec3 position() const { return offer->transform().localPosition(); }

    AdColonyInstantVideo* offer = nullptr;
    ShineAdColony* shine = nullptr;
};

TEST_F(OfferButtonTest, ItSlidesInOnlyWhenAllowedAndAVideoIsReadyThenShines) {
    EXPECT_EQ(offer->targetAnchor()->name(), "TargetAnchor");
    EXPECT_TRUE(Near(offer->targetAnchor()->transform().localPosition(), {6.0f, -3.0f, 0.0f}));
    offer->CheckVideo();
    EXPECT_FALSE(offer->isVisible()) << "no video yet";
    offer->SetCanShow(false);
    offer->SetHasAd(true);
    EXPECT_FALSE(offer->isVisible()) << "not allowed here";

    // The ready video was remembered while showing was not allowed, so lifting the ban is enough
    // to start the slide.
    offer->SetCanShow(true);
    EXPECT_TRUE(offer->isVisible());
    // One second of game time (1.5 per real second), overshooting on the way.
    float leftmost = position().x;
    // The smallest x has to be gathered frame by frame, because the overshoot is already undone
    // when the movement ends.
    while (offer->isMoving()) {
        RunFrames(1);
        leftmost = std::min(leftmost, position().x);
    }
    EXPECT_LT(leftmost, 6.0f) << "ease-out-back overshoots the mark";
    EXPECT_TRUE(Near(position(), {6.0f, -3.0f, 0.0f}));
    EXPECT_TRUE(offer->shown);
    EXPECT_TRUE(shine->started);
    // The tolerance leaves room for the shine to have moved on a little since it started at the
    // end of the slide.
    EXPECT_NEAR(shine->value(), ShineAdColony::kStartValue, 0.1f);

    // Slides back out in a second, or goes at once.
    offer->Hide(false);
    EXPECT_FALSE(offer->isVisible());
    // At scale 1.5 these frames make 45 / 60 * 1.5 = 1.125 s of game time, just past the
    // one-second slide.
    RunFrames(45);
    EXPECT_TRUE(Near(position(), {10.0f, -3.0f, 0.0f}));
    EXPECT_FALSE(offer->shown);
    // The offer is still allowed and has its video, so it starts to slide in again; two frames
    // take it off its resting place before the video is lost.
    offer->Refresh();
    RunFrames(2);
    offer->SetHasAd(false);
    EXPECT_TRUE(Near(position(), {10.0f, -3.0f, 0.0f})) << "put away at once";
    EXPECT_FALSE(offer->isVisible());
}

TEST_F(OfferButtonTest, TheShineSweepsDownParksAndRestartsThreeSecondsLaterUntilStopped) {
    shine->shineTime = 1.0f;
    shine->StartShining();
    RunFrames(20);  // half of a second of game time
    EXPECT_NEAR(shine->value(), 0.7f, 0.05f);
    auto* material = shine->gameObject().GetComponent<engine::MeshRenderer>()->material();
    // The renderer's material receives the same value the component reports, so the sweep can be
    // read from either.
    EXPECT_NEAR(material->GetFloat("_Progress"), shine->value(), 1e-6f);
    // Now 41 frames have run, 1.025 s of game time, just over the shine time of one second.
    RunFrames(21);
    EXPECT_EQ(shine->value(), ShineAdColony::kParkedValue);
    // That makes 161 frames or 4.025 s since the start: one second of sweep, three of pause, and
    // the first moments of the next sweep, where the value is still high.
    RunFrames(2 * 60);  // 3 s of game time
    EXPECT_GT(shine->value(), 1.0f) << "started again";
    // The flag is set during a running sweep. After 41 frames that sweep is over, and the 180 that
    // follow, 4.5 s of game time, exceed the pause, so a further restart would be seen.
    shine->stop = true;
    RunFrames(41);
    EXPECT_EQ(shine->value(), ShineAdColony::kParkedValue);
    RunFrames(3 * 60);
    EXPECT_EQ(shine->value(), ShineAdColony::kParkedValue) << "stopped for good";
}

TEST_F(OfferButtonTest, TheGlowBreathesOverItsTime) {
    auto* glowObject = engine::GameObject::Create("Glow");
    glowObject->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Quad(), std::make_shared<engine::Material>("Sprite", "Glow"));
    auto* glow = glowObject->AddComponent<ads::GlowAdColony>();
    // Forty frames are one game second, so a glow time of two puts the top at 1 s, the bottom at 2
    // s and half strength at 2.5 s.
    glow->glowTime = 2.0f;
    // A frame of its own lets the component start before the timing is counted.
    RunFrames(1);
    RunFrames(40);  // a game second: the top
    EXPECT_NEAR(glow->alpha(), 1.0f, 0.05f);
    RunFrames(40);
    EXPECT_NEAR(glow->alpha(), 0.0f, 0.05f);
    RunFrames(20);
    EXPECT_NEAR(glow->alpha(), 0.5f, 0.05f);
}

}  // namespace
