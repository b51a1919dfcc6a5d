// Route, first waypoint, waypoint and section advance, limits and pedals of the AI driver, on
// a straight line of waypoints with no physics: the test places the car and sets its speed.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AIDriverFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "opponents/AICar.h"
#include "opponents/AISpeedLimitsSelector.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"
#include "setup/Global.h"
#include "vehicle/Car.h"

namespace opponents {
namespace {

using engine::GameObject;
using setup::TrackInfo;
using Track = TrackInfo::Track;

constexpr int kLineCount = 30;
constexpr float kSpacing = 10.0f;

class LineRoute {
public:
    // A straight route of kLineCount waypoints kSpacing apart along +z; the root is waypoint 0.
    LineRoute() {
        std::vector<race::TrackPose> poses;
        for (int i = 0; i < kLineCount; ++i) {
            poses.push_back({{0.0f, 0.0f, kSpacing * static_cast<float>(i)}, 0.0f});
        }
        root = testing::BuildTrackPoints(poses);
    }

    // A Vice at z with a drivetrain (not driven by physics: the test sets its speed), started
    // by hand and then left out of the frame loop.
    AICar* Driver(float z) {
        auto* object = GameObject::Create("Car");
        object->transform().SetPosition({0.0f, 0.0f, z});
        auto* car = object->AddComponent<vehicle::Car>();
        car->id = 1;
        car->type = setup::CarModel::Vice;
        drivetrain = object->AddComponent<engine::Drivetrain>();
        object->AddComponent<AISpeedLimitsSelector>();
        auto* ai = object->AddComponent<AICar>();
        ai->SetEnabled(false);
        ai->Init();
        return ai;
    }

    // Puts the car on waypoint `index` and runs one steering step at `speedMs`.
    static void SteerAt(AICar& ai, int index, float speedMs) {
        ai.transform().SetPosition({0.0f, 0.0f, kSpacing * static_cast<float>(index)});
        ai.dt->velo = speedMs;
        ai.GetSteer(false, false, false);
    }

    GameObject* root = nullptr;
    engine::Drivetrain* drivetrain = nullptr;
};

// ---- first waypoint ----

struct FirstWaypointCase {
    const char* name;
    Track track;
    bool reversed;
    float carZ;
    int expected;
    bool reversedRoute;
};

class FirstWaypointTest : public EngineTest,
                          public ::testing::WithParamInterface<FirstWaypointCase> {};

TEST_P(FirstWaypointTest, StartsFromTheNearestWaypointAndStaysOnTheRoute) {
    const auto& c = GetParam();
    testing::SetUpRace(c.track, c.reversed);
    LineRoute line;
    AICar* ai = line.Driver(c.carZ);
    ASSERT_EQ(ai->path.size(), static_cast<size_t>(kLineCount));
    EXPECT_EQ(ai->path[0].get(), line.root);
    EXPECT_EQ(ai->currentPathObj, c.expected);
    EXPECT_EQ(setup::Global::isCurrTrackReversed, c.reversedRoute);
    EXPECT_EQ(ai->reversedReverse, c.track == Track::Canyon);
}

// Route indexes run 0..29; forward it comes round to 2, backward from 1 to 29.
INSTANTIATE_TEST_SUITE_P(
    Tracks, FirstWaypointTest,
    ::testing::Values(
        FirstWaypointCase{"MonzaTwoPast", Track::Monza, false, 100.0f, 12, false},
        FirstWaypointCase{"TieTakesTheLowerIndex", Track::Monza, false, 15.0f, 3, false},
        FirstWaypointCase{"ForwardPastTheEndWrapsToTwo", Track::Monza, false, 280.0f, 2, false},
        FirstWaypointCase{"ForwardPastTheEndByTwo", Track::Monza, false, 290.0f, 3, false},
        FirstWaypointCase{"CountryTwentyPast", Track::Country, false, 50.0f, 25, false},
        FirstWaypointCase{"CountryWraps", Track::Country, false, 150.0f, 7, false},
        FirstWaypointCase{"TestTrackTwoPast", Track::Test, false, 0.0f, 2, false},
        FirstWaypointCase{"ReversedOneBefore", Track::Monza, true, 100.0f, 9, true},
        FirstWaypointCase{"ReversedAtTheSecondSkipsTheRoot", Track::Monza, true, 10.0f, 29, true},
        FirstWaypointCase{"ReversedAtTheRootWraps", Track::Monza, true, 0.0f, 28, true},
        FirstWaypointCase{"CanyonNormalRunsBackward", Track::Canyon, false, 100.0f, 9, true},
        FirstWaypointCase{"CanyonReversedRunsForward", Track::Canyon, true, 100.0f, 12, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- route building ----

using AICarRouteTest = EngineTest;

TEST_F(AICarRouteTest, RouteIsTheHierarchyInDepthFirstOrderWithoutOtherDriversMarkers) {
    testing::SetUpRace(Track::Monza);
    LineRoute line;
    // A waypoint may carry its own child: it follows its parent in the route.
    auto* extra = GameObject::Create("Point3b", line.root->transform().GetChild(2));
    AICar* first = line.Driver(0.0f);
    ASSERT_EQ(first->path.size(), static_cast<size_t>(kLineCount + 1));
    EXPECT_EQ(first->path[3]->name(), "Point3");
    EXPECT_EQ(first->path[4].get(), extra);
    EXPECT_EQ(first->path[5]->name(), "Point4");

    // The first driver's markers now hang under its waypoint; the next driver's route is the
    // same, and it writes the same reversed flag.
    LineRoute::SteerAt(*first, 0, 0.0f);
    ASSERT_EQ(first->newWayPoint->transform().parent(), &first->path[2]->transform());
    AICar* second = line.Driver(0.0f);
    EXPECT_EQ(second->path.size(), first->path.size());
    EXPECT_FALSE(setup::Global::isCurrTrackReversed);
    EXPECT_NE(first->carNo, second->carNo);

    // Destroyed waypoints leave the route when it is compacted.
    engine::DestroyImmediate(extra);
    first->UpdateWayPointArray();
    EXPECT_EQ(first->path.size(), static_cast<size_t>(kLineCount));
}

TEST_F(AICarRouteTest, DesertRouteSortsTheGatesAmongTheDriversOwnExtraPoints) {
    testing::SetUpRace(Track::Desert, false, 1);
    auto* root = testing::BuildTrackPoints({race::TrackPose{}});
    auto* trackObject = GameObject::Create("Track");
    trackObject->SetActive(false);
    auto* track = trackObject->AddComponent<race::TrackController>();
    race::TrackController::instance = track;
    constexpr int kGates = 12;
    for (int i = 0; i < kGates; ++i) {
        auto* gate = GameObject::Create("Gate", &trackObject->transform());
        track->checkpoints.push_back(gate->AddComponent<race::TrackCheckpoint>());
    }

    auto driver = [&] {
        auto* object = GameObject::Create("Car");
        object->AddComponent<vehicle::Car>();
        object->AddComponent<engine::Drivetrain>();
        object->AddComponent<AISpeedLimitsSelector>();
        auto* ai = object->AddComponent<AICar>();
        ai->SetEnabled(false);
        // The race hands its drivers the course's gates.
        ai->race.courseGates = [track] {
            std::vector<engine::Transform*> gates;
            for (const auto& gate : track->checkpoints) {
                gates.push_back(&gate->transform());
            }
            return gates;
        };
        return ai;
    };
    // Both drivers add their copy of the course's points before either builds its route.
    AICar* first = driver();
    AICar* second = driver();
    first->Init();
    second->Init();

    ASSERT_EQ(first->pathGroup.get(), root);
    const std::vector<std::string> expected = {
        "Point0",   "Point00", "Point00a", "Point01", "Point01a", "Point02", "Point02a", "Point03",
        "Point03a", "Point04", "Point04a", "Point05", "Point05a", "Point06", "Point06a", "Point07",
        "Point07a", "Point08", "Point08a", "Point09", "Point10",  "Point11"};
    for (AICar* ai : {first, second}) {
        std::vector<std::string> names;
        for (const auto& point : ai->path) {
            names.push_back(point->name());
        }
        EXPECT_EQ(names, expected);
        EXPECT_EQ(ai->currentPathObj, 0);
    }
    EXPECT_NE(first->path[0].get(), second->path[0].get());  // each has its own copy
    EXPECT_EQ(first->path[1].get(), second->path[1].get());  // the gates are shared
    EXPECT_EQ(first->path[1].get(), &track->checkpoints[0]->gameObject());

    // The copy sits at the course's offset under the root.
    const GameObject* copy = first->path[0]->transform().parent() != nullptr
                                 ? &first->path[0]->transform().parent()->gameObject()
                                 : nullptr;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "DesertExtraPoints_1");
    EXPECT_TRUE(Near(copy->transform().localPosition(), {60.15948f, -45.32373f, -132.0386f}));
}

// ---- waypoint and section advance ----

TEST_F(AICarRouteTest, WaypointsAdvanceWhenReachedAndWrapAsTheRouteWraps) {
    testing::SetUpRace(Track::Monza);
    LineRoute line;
    AICar* ai = line.Driver(0.0f);
    ai->currentPathObj = 5;
    LineRoute::SteerAt(*ai, 5, 0.02f);  // standing still: the waypoint is not passed
    EXPECT_EQ(ai->currentPathObj, 5);
    LineRoute::SteerAt(*ai, 5, 1.0f);
    EXPECT_EQ(ai->currentPathObj, 6);
    ai->currentPathObj = kLineCount - 1;
    LineRoute::SteerAt(*ai, kLineCount - 1, 1.0f);
    EXPECT_EQ(ai->currentPathObj, 2);

    // Backward, index 0 is never aimed at.
    setup::Global::isCurrTrackReversed = true;
    std::vector<int> visited;
    ai->currentPathObj = 3;
    for (int i = 0; i < 5; ++i) {
        LineRoute::SteerAt(*ai, ai->currentPathObj, 1.0f);
        visited.push_back(ai->currentPathObj);
    }
    EXPECT_EQ(visited, (std::vector<int>{2, 1, 29, 28, 27}));
}

struct SectionCase {
    const char* name;
    bool reversedRoute;
    std::vector<int> table;
    int startIndex;
    int startSection;
    // Section number after each waypoint passed.
    std::vector<int> sections;
};

class SectionAdvanceTest : public EngineTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionAdvanceTest, SectionsFollowTheWaypointsAroundTheWrap) {
    const auto& c = GetParam();
    testing::SetUpRace(Track::Monza);
    LineRoute line;
    AICar* ai = line.Driver(0.0f);
    setup::Global::isCurrTrackReversed = c.reversedRoute;
    ai->speedLimitsArray = c.table;
    ai->currLimitIndex = c.startSection;
    ai->currentPathObj = c.startIndex;
    ai->pathObjReset = false;
    std::vector<int> sections;
    for (size_t i = 0; i < c.sections.size(); ++i) {
        LineRoute::SteerAt(*ai, ai->currentPathObj, 1.0f);
        sections.push_back(ai->currLimitIndex);
    }
    EXPECT_EQ(sections, c.sections);
}

// Tables ascend forward (the last section ends at the route's end, 29) and descend backward.
const std::vector<int> kForwardTable = {2, 4, 300, 5, 6, 150, 7, 29, 200};
const std::vector<int> kBackwardTable = {3, 1, 300, 29, 28, 150, 27, 4, 200};

INSTANTIATE_TEST_SUITE_P(
    Tables, SectionAdvanceTest,
    ::testing::Values(
        // 3 4 | 5 6 | 7 ...
        SectionCase{"ForwardAscending", false, kForwardTable, 2, 1, {1, 1, 2, 2, 3}},
        // 28 29 | wrap to 2: the section that ended at the route's end is over.
        SectionCase{"ForwardAroundTheWrap", false, kForwardTable, 27, 3, {3, 3, 1, 1, 1, 2}},
        // A car that started past the table's start is a section ahead; the wrap does not
        // skip the section it is in, which does not run to the route's end.
        SectionCase{
            "ForwardWrapInsideAShorterSection", false, kForwardTable, 28, 1, {2, 2, 2, 2, 2, 2, 3}},
        // 2 1 | wrap to 29 | 28 | 27 ...
        SectionCase{"BackwardAroundTheWrap", true, kBackwardTable, 3, 1, {1, 1, 2, 2, 3, 3}},
        // After the last section comes the first.
        SectionCase{"LastSectionThenFirst", true, kBackwardTable, 5, 3, {3, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- limits and pedals ----

TEST_F(AICarRouteTest, LimitsScaleBySkillAndADropBrakesBeforeTheLimitApplies) {
    testing::SetUpRace(Track::Monza);
    LineRoute line;
    AICar* ai = line.Driver(0.0f);
    static const std::vector<int> table = {2, 9, 360, 10, 19, 150, 20, 29, 200};
    ai->speedLimitsArray = table;
    ai->currLimitIndex = 1;
    ai->currMaxSpeed = ai->prevMaxSpeed = 360;
    ai->setSpeed = 360 * 0.5f / 3.6f;
    ai->dt->veloLimit = ai->setSpeed;
    EXPECT_FLOAT_EQ(ai->aiSkillModifier, 0.7f);

    // 360 becomes 252; from 360 that is a drop, taken at once by a car already slower.
    ai->currentPathObj = 5;
    ai->dt->velo = 20.0f;
    ai->transform().SetPosition({0.0f, 0.0f, 0.0f});
    ai->GetSteer(false, false, false);
    EXPECT_EQ(ai->currMaxSpeed, 252);
    EXPECT_FLOAT_EQ(ai->dt->veloLimit, 252 / 7.2f);
    EXPECT_FALSE(ai->startBrakes);
    ai->transform().SetPosition({0.0f, 0.0f, 0.0f});
    ai->GetSteer(false, false, false);
    EXPECT_EQ(ai->newThrottleVal, 1.0f);
    EXPECT_EQ(ai->newBrakeVal, 0.0f);

    // Into the 150 section at 30 m/s: brake 0.5 until at most 105 / 7.2 m/s, and only then
    // does the drivetrain get the new limit.
    ai->currentPathObj = 9;
    LineRoute::SteerAt(*ai, 9, 30.0f);
    EXPECT_EQ(ai->currLimitIndex, 2);
    EXPECT_EQ(ai->currMaxSpeed, 105);
    EXPECT_TRUE(ai->startBrakes);
    EXPECT_EQ(ai->newThrottleVal, 0.0f);
    EXPECT_EQ(ai->newBrakeVal, 0.5f);
    EXPECT_FLOAT_EQ(ai->dt->veloLimit, 252 / 7.2f);
    ai->transform().SetPosition({0.0f, 0.0f, 0.0f});  // away from the next waypoint
    ai->dt->velo = 105 / 7.2f + 0.01f;
    ai->GetSteer(false, false, false);
    EXPECT_TRUE(ai->startBrakes);
    ai->dt->velo = ai->setSpeed;
    ai->GetSteer(false, false, false);
    EXPECT_FALSE(ai->startBrakes);
    EXPECT_FLOAT_EQ(ai->dt->veloLimit, 105 / 7.2f);

    // A rise (105 -> 140) reaches the drivetrain at once.
    ai->currentPathObj = 19;
    LineRoute::SteerAt(*ai, 19, 14.0f);
    EXPECT_EQ(ai->currMaxSpeed, 140);
    EXPECT_FALSE(ai->startBrakes);
    EXPECT_FLOAT_EQ(ai->dt->veloLimit, 140 / 7.2f);

    // A slow driver holds its own limit everywhere.
    ai->isSlow = true;
    ai->transform().SetPosition({0.0f, 0.0f, 0.0f});
    ai->GetSteer(false, false, false);
    EXPECT_EQ(ai->currMaxSpeed, 100);
}

TEST_F(AICarRouteTest, CreepingHoldsThePedalsAndOnTheDesertUnlocksThreeSecondsLater) {
    for (const Track track : {Track::Monza, Track::Desert}) {
        SCOPED_TRACE(TrackInfo::TrackName(track));
        testing::SetUpRace(track, false, 1);
        LineRoute line;
        AICar* ai = line.Driver(0.0f);
        // The Desert route has no gates here; give the driver the line and a table.
        ai->path.clear();
        for (int i = 0; i < kLineCount; ++i) {
            ai->path.emplace_back(i == 0 ? line.root
                                         : &line.root->transform().GetChild(i - 1)->gameObject());
        }
        static const std::vector<int> table = {0, 29, 200};
        ai->speedLimitsArray = table;
        ai->currLimitIndex = 1;
        ai->currMaxSpeed = ai->prevMaxSpeed = 140;
        ai->setSpeed = 140 * 0.5f / 3.6f;
        ai->currentPathObj = 10;
        ai->brakeOnTurn = true;
        ai->dt->velo = 5.0f;
        ai->GetSteer(false, false, false);
        EXPECT_EQ(ai->newThrottleVal, 0.3f);
        EXPECT_EQ(ai->newBrakeVal, 0.7f);
        RunFrames(static_cast<int>(2.9f / (1.5f / 60.0f)));
        EXPECT_TRUE(ai->brakeOnTurn);
        RunFrames(8);
        EXPECT_EQ(ai->brakeOnTurn, track != Track::Desert);
        if (track == Track::Desert) {
            EXPECT_EQ(ai->newThrottleVal, 1.0f);
            EXPECT_EQ(ai->newBrakeVal, 0.0f);
        }
        engine::DestroyImmediate(&ai->gameObject());
        engine::DestroyImmediate(line.root);
    }
}

}  // namespace
}  // namespace opponents
