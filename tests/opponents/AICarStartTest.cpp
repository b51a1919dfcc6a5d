// Where a driver starts: its number in the race and its first speed section.
#include <gtest/gtest.h>

#include <vector>

#include "AIDriverFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "race/GameController.h"
#include "race/TrackController.h"

namespace opponents {
namespace {

using testing::TestTrackFixture;

// Puts the car on its current waypoint, moving, and runs one steering step, so the driver
// passes that waypoint.
void PassCurrentWaypoint(AICar& ai) {
    ai.transform().SetPosition(
        ai.path[static_cast<size_t>(ai.currentPathObj)]->transform().position());
    ai.dt->velo = 1.0f;
    ai.GetSteer(false, false, false);
}

class AICarStartTest : public TestTrackFixture {};

TEST_F(AICarStartTest, CarsBehindTheStartLineKeepTheFastSectionUntilTheFirstCorner) {
    std::vector<DrivenCar> cars;
    for (int slot = 0; slot < 4; ++slot) {
        cars.push_back(scene.SpawnOnGrid(slot));
    }
    RunFrames(1);
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        AICar& ai = *cars[static_cast<size_t>(slot)].ai;
        ai.SetEnabled(false);
        ASSERT_GE(ai.sectionCount(), 2);
        const int firstEnd = ai.speedLimitsArray[1];
        const int last = static_cast<int>(ai.path.size()) - 1;
        // The rear of the grid is still on the stretch before the line, in the last section.
        const bool behindLine = ai.currentPathObj > firstEnd;
        EXPECT_EQ(ai.currLimitIndex, behindLine ? ai.sectionCount() : 1);

        // Section 2, the first corner, begins right after section 1's last waypoint and not
        // before, wherever on the grid the car started.
        int passed = 0;
        while (ai.currLimitIndex != 2 && passed < last) {
            PassCurrentWaypoint(ai);
            ++passed;
            if (ai.currLimitIndex == 1) {
                EXPECT_LE(ai.currentPathObj, firstEnd + 1);
            }
        }
        EXPECT_EQ(ai.currLimitIndex, 2);
        EXPECT_EQ(ai.currentPathObj, firstEnd + 1);
    }
}

TEST_F(AICarStartTest, DriversAreNumberedFromZeroInEveryRace) {
    DrivenCar first = scene.SpawnCar(scene.Ground(2.5f, -20.0f), 0.0f, 1);
    DrivenCar second = scene.SpawnCar(scene.Ground(-2.5f, -28.0f), 0.0f, 2);
    RunFrames(1);
    EXPECT_EQ(first.ai->carNo, 0);
    EXPECT_EQ(second.ai->carNo, 1);

    // The next race brings a race controller of its own; its first driver is number 0 again.
    auto* nextRace = engine::GameObject::Create("GameController");
    nextRace->SetActive(false);
    auto* control = nextRace->AddComponent<race::GameController>();
    control->track = scene.race.track;
    control->raceStarted = true;
    race::GameController::instance = control;
    scene.race.control = control;
    DrivenCar third = scene.SpawnCar(scene.Ground(2.5f, -36.0f), 0.0f, 3);
    RunFrames(1);
    EXPECT_EQ(third.ai->carNo, 0);
}

}  // namespace
}  // namespace opponents
