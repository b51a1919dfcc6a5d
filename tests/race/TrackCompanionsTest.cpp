/*
 * Checks the timing and the visible result of two effects driven by repeated calls: a warning that
 * blinks and track arrows that scroll. Each test builds the component on a bare object, runs
 * frames until a counter reaches a given value, and compares the game time of that moment with the
 * expected schedule. Expected times count from the call or frame that started the effect.
 */
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "foundation/ComponentScheduler.h"
#include "race/CountryTrackArrows.h"
#include "race/WrongWayDisplay.h"
#include "setup/Global.h"
#include "support/EngineTest.h"

namespace race {
namespace {

using engine::GameObject;

class CompanionsTest : public EngineTest {
protected:
    // Runs until the condition holds and returns the game time it first held at.
    double TimeWhen(const std::function<bool()>& condition) {
        RunUntil(condition, 400);
        return engine::Time::time();
    }
};

TEST_F(CompanionsTest, WrongWayFlipsEveryRendererSixTimesThenSwitchesThemOff) {
    auto* warning = GameObject::Create("WrongWay");
    auto* shown =
        GameObject::Create("Text", &warning->transform())->AddComponent<engine::TextMesh>();
    auto* hidden =
        GameObject::Create("Arrow", &warning->transform())->AddComponent<engine::TextMesh>();
    // One renderer starts on and one off, which shows that a flip inverts each one's own state
    // instead of setting both alike.
    hidden->SetEnabled(false);
    auto* display = warning->AddComponent<WrongWayDisplay>();

    display->Play();
    const double start = engine::Time::time();
    std::vector<bool> shownStates, hiddenStates;
    for (int flip = 1; flip <= WrongWayDisplay::kFlips; ++flip) {
        const double at = TimeWhen([&] { return display->blinkCount() == flip; });
        // The first flip comes 0.2 s after Play() and the others 0.5 s apart, so the sixth is due
        // at 0.2 + 5 * 0.5 = 2.7 s.
        EXPECT_NEAR(at - start, 0.2 + 0.5 * (flip - 1), 0.03) << flip;
        shownStates.push_back(shown->enabled());
        hiddenStates.push_back(hidden->enabled());
    }
    // Plain flipping would leave the first renderer on after the sixth flip. Its last value is
    // false because the display switches everything off at the end.
    EXPECT_EQ(shownStates, (std::vector<bool>{false, true, false, true, false, false}));
    EXPECT_EQ(hiddenStates, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_FALSE(ComponentScheduler::IsScheduled(*display, "Blink"));
    RunFrames(60);
    EXPECT_EQ(display->blinkCount(), WrongWayDisplay::kFlips);
    EXPECT_FALSE(shown->enabled());
}

TEST_F(CompanionsTest, WrongWayRestartsOnANewPass) {
    auto* warning = GameObject::Create("WrongWay");
    auto* text =
        GameObject::Create("Text", &warning->transform())->AddComponent<engine::TextMesh>();
    text->SetEnabled(false);
    auto* display = warning->AddComponent<WrongWayDisplay>();

    display->Play();
    TimeWhen([&] { return display->blinkCount() == 3; });
    RunFrames(4);
    // Play() comes while the next flip of the first pass is still pending. The old schedule has to
    // be dropped, or its flips would mix with the new ones and the count would reach the end
    // before 2.7 s.
    display->Play();
    const double restart = engine::Time::time();
    EXPECT_EQ(display->blinkCount(), 0);
    EXPECT_NEAR(TimeWhen([&] { return display->blinkCount() == 1; }) - restart, 0.2, 0.03);
    const double last = TimeWhen([&] { return display->blinkCount() == WrongWayDisplay::kFlips; });
    EXPECT_NEAR(last - restart, 2.7, 0.03);
    RunFrames(60);
    EXPECT_EQ(display->blinkCount(), WrongWayDisplay::kFlips);
    EXPECT_FALSE(text->enabled());
}

TEST_F(CompanionsTest, CountryArrowsScrollInThirdsAndMirrorWhenReversed) {
    for (const bool reversed : {false, true}) {
        setup::RaceData race(std::vector<setup::CarInfo>{});
        race.trackInfo = setup::TrackInfo(setup::TrackInfo::Track::Country, reversed);
        setup::Global::raceData = race;
        auto material = std::make_shared<engine::Material>();
        material->SetMainTextureOffset({0.0f, 0.25f});
        auto* arrows = GameObject::Create("Arrows")->AddComponent<CountryTrackArrows>();
        // The material must be in place before the first frame, because the mirrored scale is
        // checked right after it.
        arrows->arrows = material;

        RunFrames(1);  // Start
        EXPECT_EQ(material->mainTextureScale(), reversed ? glm::vec2(-1, 1) : glm::vec2(1, 1));
        const double start = engine::Time::time();
        // The offset is 1 - step / 3. The steps run 1, 2, 0, 1, so step 0 shows as 1 and the
        // fourth value repeats the first.
        const float expectedX[] = {2.0f / 3.0f, 1.0f / 3.0f, 1.0f, 2.0f / 3.0f};
        for (int i = 0; i < 4; ++i) {
            const int step = (i + 1) % 3;
            const double at = TimeWhen([&] { return arrows->step == step; });
            EXPECT_NEAR(at - start, 0.2 + 0.33 * i, 0.03) << i;
            EXPECT_NEAR(material->mainTextureOffset().x, expectedX[i], 1e-5f) << i;
            EXPECT_EQ(material->mainTextureOffset().y, 0.25f);
        }
        // Removes this pass's arrows so that they do not keep running during the reversed pass.
        engine::DestroyImmediate(&arrows->gameObject());
    }
}

}  // namespace
}  // namespace race
