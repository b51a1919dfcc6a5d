// The autopilot takes car 0 over without touching how the opponents are driven.
#include "app/Autopilot.h"

#include <gtest/gtest.h>

#include "app/AutopilotController.h"
#include "app/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "opponents/AICar.h"
#include "race/GameController.h"
#include "setup/Global.h"
#include "setup/NameManager.h"
#include "support/EngineTest.h"
#include "vehicle/Car.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/SteeringHelper.h"

namespace app {
namespace {

// Hands car 0 to the autopilot in a running race scene and compares the car before and after.
// SetUp loads the test track and runs frames until the race controller lists four cars and the
// three opponents' AICar components have their car, because the test needs the opponents' drivers
// in place first. The test then checks car 0's swapped components, the opponents' unchanged
// numbers and controllers, and that the start of the race enables the new controller.
class AutopilotTest : public EngineTest {
protected:
    void SetUp() override {
        setup::NameManager::Init();
        setup::Global::raceData =
            setup::RaceData(3, setup::TrackInfo(setup::TrackInfo::Track::Test));
        GameScenes::RegisterAll(engine);
        ASSERT_TRUE(engine::SceneManager::LoadScene("Test Track"));
        control = race::GameController::instance;
        ASSERT_NE(control, nullptr);
        // The opponents' drivers start with the race scene.
        ASSERT_TRUE(RunUntil(
            [&] {
                // The size is checked before the loop indexes up to 3, so a scene that is still
                // spawning cars only reports false and is asked again on a later frame.
                if (control->cars.size() != 4) {
                    return false;
                }
                for (size_t i = 1; i < 4; ++i) {
                    if (!control->cars[i]->GetComponent<opponents::AICar>()->car) {
                        return false;
                    }
                }
                return true;
            },
            30));
    }

    race::GameController* control = nullptr;
};

TEST_F(AutopilotTest, CarZeroGetsItsOwnControllerAndDriverAndTheOpponentsKeepTheirs) {
    // Read before the takeover, so that the comparison further down shows whether adding a fourth
    // driver renumbered the three already there.
    std::vector<int> opponentNumbers;
    for (size_t i = 1; i < 4; ++i) {
        opponentNumbers.push_back(control->cars[i]->GetComponent<opponents::AICar>()->carNo);
    }
    vehicle::Car& player = *control->cars[0];
    auto* own = player.GetComponent<vehicle::MobileCarController>();
    ASSERT_NE(own, nullptr);
    // The player's tuning goes along with the car.
    engine::CarController::Tuning tuned;
    tuned.steerRate = 0.5f;
    tuned.steerLimitSpeed = 20.0f;
    tuned.tractionControl = false;
    tuned.brakeReverses = false;
    own->tuning = tuned;
    // The car's own controller is gone after this call, so own is not used again and the tuning is
    // compared with the local copy instead.
    ASSERT_TRUE(Autopilot::TakeOver(player));

    EXPECT_EQ(player.GetComponent<vehicle::MobileCarController>(), nullptr);
    EXPECT_EQ(player.GetComponent<vehicle::SteeringHelper>(), nullptr);
    auto* autopilot = player.GetComponent<AutopilotController>();
    ASSERT_NE(autopilot, nullptr);
    // Looking up the base class must find the autopilot, as code that asks for a CarController
    // would.
    EXPECT_EQ(player.GetComponent<engine::CarController>(), autopilot);
    EXPECT_TRUE(autopilot->tuning == tuned);
    // Nobody drives before the start.
    EXPECT_FALSE(autopilot->enabled());
    auto* driver = player.GetComponent<opponents::AICar>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(autopilot->aiDriver.get(), driver);

    RunFrames(2);
    // The opponents keep their numbers (and so their roles); car 0 comes after them.
    for (size_t i = 1; i < 4; ++i) {
        auto* opponent = control->cars[i]->GetComponent<opponents::AICar>();
        // The list starts with car 1, so car i has its number at i - 1.
        EXPECT_EQ(opponent->carNo, opponentNumbers[i - 1]);
        auto* controller = control->cars[i]->GetComponent<vehicle::MobileCarController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->aiControlled);
        EXPECT_EQ(controller->aiDriver.get(), opponent);
    }
    EXPECT_GT(driver->carNo, *std::max_element(opponentNumbers.begin(), opponentNumbers.end()));

    // At the start the race controller switches the autopilot on as it would the player.
    control->StartCountdown();
    RunUntil([&] { return control->raceStarted; }, 600);
    EXPECT_TRUE(autopilot->enabled());
}

}  // namespace
}  // namespace app
