// The wrong-way warning on the real tracks, as a player who turns round would meet it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "hud/UIControl.h"
#include "race/GameController.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"
#include "race/WrongWayDisplay.h"
#include "setup/Global.h"
#include "setup/NameManager.h"
#include "support/EngineTest.h"
#include "vehicle/Car.h"

namespace app {
namespace {

using Track = setup::TrackInfo::Track;

struct WrongWayCase {
    Track track;
    bool reversed;
};

class WrongWayTest : public EngineTest, public testing::WithParamInterface<WrongWayCase> {};

// The player has passed checkpoint k in order and turns round just short of k + 1, the
// worst place to turn: it drives back through k and on to k - 1 at 150 km/h on the
// speedometer. The warning comes at the second checkpoint passed in falling order, within
// 5 s of play (the race clock runs at 1.5), wherever round the lap that happens.
TEST_P(WrongWayTest, TurningRoundAt150TheWarningComesWithinFiveSeconds) {
    constexpr float kSpeedMs = 150.0f / 7.2f;
    constexpr float kRaceClock = 1.5f;
    setup::NameManager::Init();
    setup::Global::raceData =
        setup::RaceData(3, setup::TrackInfo(GetParam().track, GetParam().reversed));
    GameScenes::RegisterAll(engine);
    ASSERT_TRUE(engine::SceneManager::LoadScene(
        std::string(setup::TrackInfo::TrackName(GetParam().track)) + " Track"));
    RunFrames(2);
    race::GameController* control = race::GameController::instance;
    ASSERT_NE(control, nullptr);
    control->raceStarted = true;
    race::TrackController* track = race::TrackController::instance;
    auto* ui = dynamic_cast<hud::UIControl*>(control->ui.get());
    ASSERT_NE(ui, nullptr);
    race::WrongWayDisplay* warning = ui->wrongWayDisplay.get();
    ASSERT_NE(warning, nullptr);
    vehicle::Car& car = *control->cars[0];
    const int count = track->checkpointCount;
    ASSERT_GT(count, 8);

    for (int k = 1; k + 1 < count; k += 5) {
        SCOPED_TRACE("passed checkpoint " + std::to_string(k));
        race::TrackController::PlayerProgress& player = track->playerProgresses[0];
        player.currentCheckpointNum = k;
        player.lastPassedCheckpointNum = count;  // as after an in-order pass
        track->isGoingCorrectWayGlobal = true;
        const auto at = [&](int i) { return track->checkpoints[i]->transform().position(); };
        // Carried along the straight lines from checkpoint to checkpoint, low enough that
        // the car's body crosses each volume.
        glm::vec3 position = at(k + 1) + glm::normalize(at(k) - at(k + 1)) * 1.0f;
        int next = k;
        int frames = 0;
        while (track->isGoingCorrectWayGlobal && frames < 2000) {
            float step = kSpeedMs * engine::Time::deltaTime();
            while (step > 0.0f && next >= 0) {
                const glm::vec3 to = at(next) - position;
                const float left = glm::length(to);
                if (left <= step) {
                    position = at(next);
                    step -= left;
                    --next;
                } else {
                    position += to / left * step;
                    step = 0.0f;
                }
            }
            car.transform().SetPosition(position - glm::vec3(0.0f, 2.0f, 0.0f));
            car.GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
            RunFrames(1);
            ++frames;
        }
        const float seconds = static_cast<float>(frames) * engine::Time::deltaTime() / kRaceClock;
        EXPECT_FALSE(track->isGoingCorrectWayGlobal);
        EXPECT_LE(seconds, 5.0f);
        // On reaching checkpoint k - 1, not before.
        EXPECT_EQ(next, k - 1);
    }
    // And the player sees it.
    RunFrames(static_cast<int>(2.0f / engine::Time::deltaTime()));
    EXPECT_GT(warning->blinkCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, WrongWayTest,
    testing::Values(WrongWayCase{Track::Monza, false}, WrongWayCase{Track::Monza, true},
                    WrongWayCase{Track::Canyon, false}, WrongWayCase{Track::Canyon, true},
                    WrongWayCase{Track::Country, false}, WrongWayCase{Track::Country, true},
                    WrongWayCase{Track::Test, false}),
    [](const auto& info) {
        return std::string(setup::TrackInfo::TrackName(info.param.track)) +
               (info.param.reversed ? "Reversed" : "");
    });

}  // namespace
}  // namespace app
