#include <string>

#include "TweenFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace {

using engine::GameObject;
using engine::Time;
using engine::Tween;

// The race countdown's display: for 3, 2, 1, "GO!" it resets its scale, shows the digit at
// alpha 1, fades in from 0 over 0.15 s, scales up from half size to its initial scale over
// 0.3 s, fades out over 0.15 s after 0.2 s, and waits 1 s.
class CountdownDisplay : public engine::Component, public engine::IAlphaTarget {
public:
    CountdownDisplay() {
        RegisterRoutine("PlayCountdown", [this] { return PlayCountdown(); });
    }
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }

    engine::Routine PlayCountdown() {
        for (int i = 3; i >= 0; --i) {
            transform().SetLocalScale(initialScale);
            text = i > 0 ? std::to_string(i) : "GO!";
            alpha = 1.0f;
            GameObject& go = gameObject();
            Tween::FadeFrom(go, 0.0f, 0.15f);
            Tween::ScaleFrom(go, glm::vec3(0.5f), 0.3f);
            Tween::FadeTo(go, 0.0f, 0.15f, {.delaySeconds = 0.2f});
            co_await engine::WaitSeconds(1.0);
        }
    }

    glm::vec3 initialScale{1.5f};
    std::string text;
    float alpha = 0.0f;
};

TEST_F(TweenTest, CountdownComesOutToTheFrame) {
    GameObject& go = Make("Countdown");
    auto* display = go.AddComponent<CountdownDisplay>();
    display->initialScale = go.transform().localScale() * 1.5f;
    // Started between frames; it runs to its first wait at once.
    RunFrames(3);
    engine.scheduler().StartRoutine(*display, "PlayCountdown", display->PlayCountdown());

    // One frame is 0.025 s of game time: fade in 6 frames, scale 12, fade out from frame 8
    // to 14, next digit at frame 40.
    struct Expect {
        int frame;
        float alpha;
        float scale;
    };
    const Expect kDigit[] = {
        {0, 0.0f, 0.5f},         {1, 1.0f / 6.0f, 0.5f + 1.0f / 12.0f},
        {3, 0.5f, 0.75f},        {6, 1.0f, 1.0f},
        {8, 1.0f, 1.1666666f},   {11, 0.5f, 1.4166666f},
        {12, 1.0f / 3.0f, 1.5f}, {14, 0.0f, 1.5f},
        {39, 0.0f, 1.5f},
    };
    const char* kTexts[] = {"3", "2", "1", "GO!"};
    int frame = 0;  // frames since the routine started
    for (int digit = 0; digit < 4; ++digit) {
        for (const Expect& e : kDigit) {
            const int target = digit * 40 + e.frame;
            RunFrames(target - frame);
            frame = target;
            SCOPED_TRACE("digit " + std::to_string(digit) + " frame " + std::to_string(e.frame));
            EXPECT_EQ(display->text, kTexts[digit]);
            EXPECT_NEAR(display->alpha, e.alpha, 1e-5);
            EXPECT_NEAR(go.transform().localScale().x, e.scale, 1e-5);
        }
        RunFrames(1);
        ++frame;
    }
    EXPECT_EQ(tweens->activeCount(), 0);
}

}  // namespace
