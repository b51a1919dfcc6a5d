// The Desert's courses through its gate pool, the gate counter, the guiding arrow and the
// gate rings.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "hud/UIControl.h"
#include "race/DesertArrow.h"
#include "race/DesertTrackCheckpoint.h"
#include "race/DesertTrackController.h"
#include "race/TrackAsset.h"
#include "setup/Global.h"
#include "support/EngineTest.h"
#include "vehicle/Car.h"

namespace race {
namespace {

class DesertCourseTest : public EngineTest {
protected:
    // The tween system drives the ring animations. At 60 frames per second, the time scale of 1.5
    // makes one frame 0.025 s of game time, which the frame counts in the tests rely on.
    DesertCourseTest() {
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        engine::Time::SetTimeScale(1.5f);
    }

    // The Desert scene's gate pool, buoys and grid with the controller set up for a stage.
    void Build(int additionalParam) {
        setup::Global::raceData =
            setup::RaceData(setup::TrackInfo(setup::TrackInfo::Track::Desert));
        // Picks the course and so has to be set before desert->Init below: 1 to 3 are fixed, other
        // values draw one.
        setup::Global::raceData->trackInfo->additionalParam = additionalParam;
        auto asset = TrackAsset::Load(setup::TrackInfo::Track::Desert);
        // A fatal assertion needs a function returning void, so Build reports its results through
        // the fixture's fields.
        ASSERT_TRUE(asset);

        engine::GameObject* camera = engine::GameObject::Create("MainCamera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        engine::GameObject* hudRoot = engine::GameObject::Create("HUD");
        auto* ui = hudRoot->AddComponent<hud::UIControl>();
        // The HUD is assembled by hand here, so its instance pointer is set by hand as well,
        // before the track controller is initialised.
        hud::UIControl::instance = ui;
        ui->lapDisplay = engine::GameObject::Create("Lap", &hudRoot->transform())
                             ->AddComponent<engine::TextMesh>();
        lap = ui->lapDisplay.get();

        engine::GameObject* root = engine::GameObject::Create("Desert");
        desert = root->AddComponent<DesertTrackController>();
        desert->lapDisplay = lap;
        std::vector<DesertGate> pool = asset->gates;
        // Puts the pool in ascending gate number, whatever order the asset lists it in. A copy is
        // sorted, so the asset keeps its own order.
        std::sort(pool.begin(), pool.end(),
                  [](const DesertGate& a, const DesertGate& b) { return a.number < b.number; });
        engine::GameObject* gates = engine::GameObject::Create("Gates", &root->transform());
        for (const DesertGate& gate : pool) {
            // The number in the name is what identifies a gate later on: CourseNames reads it back
            // and the tests compare it with their lists.
            engine::GameObject* go = engine::GameObject::Create(
                "Gate" + std::to_string(gate.number), &gates->transform());
            go->transform().SetPositionAndRotation(gate.box.pose.position,
                                                   gate.box.pose.Rotation());
            engine::GameObject* ring = engine::GameObject::Create("Ring", &go->transform());
            auto* gateComponent = go->AddComponent<DesertTrackCheckpoint>();
            gateComponent->ring = ring->AddComponent<engine::MeshRenderer>(engine::Mesh::Box());
            // At this point checkpoints holds the whole pool; after Init it holds the gates of the
            // chosen course in driving order.
            desert->checkpoints.push_back(gateComponent);
        }
        poolSize = static_cast<int>(pool.size());
        engine::GameObject* buoys = engine::GameObject::Create("Buoys");
        for (const TrackPose& buoy : asset->buoys) {
            engine::GameObject* go = engine::GameObject::Create("Buoy", &buoys->transform());
            go->transform().SetPositionAndRotation(buoy.position, buoy.Rotation());
            desert->buoys.push_back(&go->transform());
        }
        engine::GameObject* grid = engine::GameObject::Create("StartPositions", &root->transform());
        grid->transform().SetPosition(asset->normal.grid.front().position);
        // The drawn courses take this point as the start of their first leg, so it stands on the
        // real grid.
        desert->startPositions = &grid->transform();
        desert->arrowTemplate = std::make_shared<engine::ObjectTemplate>(
            "Arrow", [](engine::GameObject& arrowRoot) { arrowRoot.AddComponent<DesertArrow>(); });

        // Comes after the pool, the buoys, the start position and the arrow template are in place,
        // because the course is chosen from what the controller holds by then.
        desert->Init(nullptr);
        engine::GameObject* car = engine::GameObject::Create("Player");
        car->transform().SetPosition(asset->normal.grid.front().position);
        playerCar = car->AddComponent<vehicle::Car>();
        // Id 0 makes this the player's car; the tests use the same 0 in CheckpointPassed and
        // playerProgresses.
        playerCar->Init(0, "You");
        // Hands over the car that the arrow is to follow, so it needs the car initialised.
        desert->SetupCars({playerCar});
    }

    // Gives the course in driving order, so comparing two results also compares the order of the
    // gates.
    std::vector<std::string> CourseNames() const {
        std::vector<std::string> names;
        for (const auto& gate : desert->checkpoints) {
            names.push_back(gate->gameObject().name());
        }
        return names;
    }
    // Searches the scene instead of desert->checkpoints. A pool gate that was dropped from the
    // course but left standing would make this larger than the course length.
    size_t GatesLeft() const {
        return engine::GameObject::FindObjectsOfType<DesertTrackCheckpoint>(true).size();
    }

    DesertTrackController* desert = nullptr;
    vehicle::Car* playerCar = nullptr;
    engine::TextMesh* lap = nullptr;
    int poolSize = 0;
};

// Turns gate numbers into the object names given in Build: 10 becomes "Gate10".
std::vector<std::string> Names(const std::vector<int>& numbers) {
    std::vector<std::string> names;
    for (int n : numbers) {
        names.push_back("Gate" + std::to_string(n));
    }
    return names;
}

// A course parameter and the gate numbers it has to produce, in driving order.
struct FixedCase {
    int param;
    std::vector<int> gates;
};

class FixedCourseTest : public DesertCourseTest, public testing::WithParamInterface<FixedCase> {};

TEST_P(FixedCourseTest, TakesItsGatesInOrderAndRemovesTheRest) {
    Build(GetParam().param);
    const size_t n = GetParam().gates.size();
    EXPECT_EQ(CourseNames(), Names(GetParam().gates));
    // checkpointCount is the index of the last gate, not the number of gates: nine gates give 8.
    EXPECT_EQ(desert->checkpointCount, static_cast<int>(n) - 1);
    EXPECT_EQ(GatesLeft(), n);
    EXPECT_EQ(lap->text(), "cp 0/" + std::to_string(n));
    EXPECT_FALSE(desert->positionUpdateEnabled);
    for (size_t i = 0; i < n; ++i) {
        // num is the place in the course and not the gate's number: on course 2 the gate numbered
        // 21 gets num 7.
        EXPECT_EQ(desert->checkpoints[i]->num, static_cast<int>(i));
        // The first gate alone is armed at the start; the others wait for their turn.
        EXPECT_EQ(desert->checkpoints[i]->activated, i == 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Courses, FixedCourseTest,
                         testing::Values(FixedCase{1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                                         FixedCase{2, {10, 11, 2, 13, 4, 7, 8, 21, 9}},
                                         FixedCase{3, {2, 3, 12, 11, 10, 18, 7, 6, 16, 15, 1}}));

class RandomCourseTest : public DesertCourseTest, public testing::WithParamInterface<int> {};

TEST_P(RandomCourseTest, TenToTwelveDistinctGatesOfThePool) {
    std::set<size_t> lengths;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // Seeding before Build makes the draw repeatable, so a failure comes back on the same
        // seed.
        engine::Random::InitState(seed);
        Build(GetParam());
        const size_t n = desert->checkpoints.size();
        lengths.insert(n);
        EXPECT_GE(n, 10u);
        EXPECT_LE(n, 12u);
        const std::vector<std::string> names = CourseNames();
        // A set drops repeated names, so its size equals n only if no gate was drawn twice.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), n);
        EXPECT_EQ(GatesLeft(), n);
        EXPECT_EQ(lap->text(), "cp 0/" + std::to_string(n));
        // The gates have to go before the next Build because GatesLeft counts over the whole
        // scene: ten gates left from one seed and eleven from the next would count as 21.
        for (const auto& gate : desert->checkpoints) {
            engine::DestroyImmediate(&gate->gameObject());
        }
        engine::DestroyImmediate(&desert->gameObject());
    }
    EXPECT_GT(lengths.size(), 1u);  // the length is drawn too
}

// Course 4 is the solo course; any other parameter draws a course as well.
INSTANTIATE_TEST_SUITE_P(Params, RandomCourseTest, testing::Values(4, 0, 7));

// A drawn course turns each gate across the leg that leads to it, so that a car driving the
// leg goes through its opening; the fixed courses keep the scene's gates as they stand.
TEST_P(RandomCourseTest, GatesStandAcrossTheLegsThatLeadToThem) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        Build(GetParam());
        // The first gate has no gate before it, so its leg begins at the grid.
        glm::vec3 from = desert->startPositions->position();
        for (const auto& gate : desert->checkpoints) {
            SCOPED_TRACE(gate->gameObject().name());
            const glm::vec3 at = gate->transform().position();
            glm::vec3 leg = at - from;
            // Height is left out, as a gate turns about the vertical: a gate on a hill still has
            // to face along the level direction of its leg.
            leg.y = 0.0f;
            // A dot product above 0.999 allows an error of about 2.5 degrees. A gate turned back
            // to front would give nearly -1 and fail, so the facing counts too.
            EXPECT_GT(glm::dot(gate->transform().forward(), glm::normalize(leg)), 0.999f);
            // Chains the legs: this gate is where the leg to the next one begins.
            from = at;
        }
        for (const auto& gate : desert->checkpoints) {
            engine::DestroyImmediate(&gate->gameObject());
        }
        engine::DestroyImmediate(&desert->gameObject());
    }
}

TEST_P(FixedCourseTest, GatesKeepTheirSceneRotation) {
    Build(GetParam().param);
    // Loaded afresh to have the scene's rotations as reference, independent of whatever Init did
    // to the gates.
    auto asset = TrackAsset::Load(setup::TrackInfo::Track::Desert);
    ASSERT_TRUE(asset);
    for (size_t i = 0; i < desert->checkpoints.size(); ++i) {
        const int number = GetParam().gates[i];
        // Looks the gate up by number because the asset's order need not be that of the course.
        const auto pose =
            std::find_if(asset->gates.begin(), asset->gates.end(),
                         [number](const DesertGate& g) { return g.number == number; });
        ASSERT_NE(pose, asset->gates.end());
        const glm::quat expected = pose->box.pose.Rotation();
        // A quaternion and its negative describe the same rotation, hence the absolute value. The
        // limit of 0.9999 allows about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(desert->checkpoints[i]->transform().rotation(), expected)),
                  0.9999f)
            << "gate " << number;
    }
}

TEST_F(DesertCourseTest, CourseTwoEndsAtItsNinthGateAndCountsEachGate) {
    Build(2);
    auto& progress = desert->playerProgresses[0];
    for (int k = 0; k < 8; ++k) {
        // Takes the index in the course: index 0 gives "cp 1/9" and index 7 gives "cp 8/9".
        desert->CheckpointPassed(0, k);
        EXPECT_EQ(lap->text(), "cp " + std::to_string(k + 1) + "/9");
    }
    // Gate 21, the eighth, leaves one to go.
    EXPECT_EQ(desert->checkpoints[7]->gameObject().name(), "Gate21");
    EXPECT_FALSE(progress.finished);

    // Backwards through a passed gate counts nothing.
    desert->CheckpointPassed(0, 6);
    // Holds the index of the last gate that counted, so eight gates passed leave it at 7.
    EXPECT_EQ(progress.currentCheckpointNum, 7);
    EXPECT_EQ(lap->text(), "cp 8/9");

    // Index 8 equals checkpointCount for nine gates, and reaching it finishes the course without a
    // return to the first gate.
    desert->CheckpointPassed(0, 8);
    EXPECT_TRUE(progress.finished);
    EXPECT_EQ(lap->text(), "cp 9/9");
}

TEST_F(DesertCourseTest, BackToTheFirstGateIsNoShortcutToTheEnd) {
    Build(2);
    for (int k = 0; k < 8; ++k) {
        desert->CheckpointPassed(0, k);
    }
    // Gate 0 follows index 7 while index 8 is still open, so it may neither finish the course nor
    // change the count.
    desert->CheckpointPassed(0, 0);
    EXPECT_FALSE(desert->playerProgresses[0].finished);
    EXPECT_EQ(lap->text(), "cp 8/9");
}

TEST_F(DesertCourseTest, ArrowFloatsOverThePlayerAndPointsAtTheNextGate) {
    Build(1);
    ASSERT_NE(desert->arrow, nullptr);
    EXPECT_EQ(desert->arrow->followTarget, &playerCar->transform());
    EXPECT_EQ(desert->arrow->pointTarget, &desert->checkpoints[0]->transform());
    desert->CheckpointPassed(0, 0);
    // The target moves on within CheckpointPassed itself; no frame has run in between.
    EXPECT_EQ(desert->arrow->pointTarget, &desert->checkpoints[1]->transform());

    // A second set-up (a restart) keeps the one arrow.
    DesertArrow* arrow = desert->arrow.get();
    desert->SetupCars({playerCar});
    EXPECT_EQ(desert->arrow, arrow);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<DesertArrow>().size(), 1u);

    // The arrow takes its place over the car during a frame, so its position can be checked only
    // after one has run.
    RunFrames(1);
    EXPECT_TRUE(
        Near(arrow->transform().position(),
             playerCar->transform().position() + glm::vec3(0.0f, arrow->followHeight, 0.0f)));
}

// The sign follows the cross product: +z cross +x is +y, which runs against the downward axis, so
// that quarter turn is -90. The pair with length 2 shows that length has no influence, and a half
// turn comes out as +180.
TEST(DesertArrowTest, SignedAngleAboutTheDownwardAxis) {
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    const struct {
        glm::vec3 first, second;
        float degrees;
    } cases[] = {
        {{0, 0, 1}, {0, 0, 1}, 0.0f},   {{0, 0, 1}, {1, 0, 0}, -90.0f},
        {{0, 0, 1}, {-1, 0, 0}, 90.0f}, {{0, 0, 1}, {0, 0, -2}, 180.0f},
        {{0, 0, 1}, {1, 0, 1}, -45.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(DesertArrow::AngleSigned(c.first, c.second, down), c.degrees, 1e-3f);
    }
}

TEST_F(DesertCourseTest, ResetBuoyFacesThePlayersNextGate) {
    Build(1);
    // Makes checkpoints[1] the next gate; without it the buoy would have to face checkpoints[0].
    desert->CheckpointPassed(0, 0);
    const glm::vec3 gate = desert->checkpoints[1]->transform().position();
    // Asks from a spot 40 units beside the gate. The call also turns the buoy it returns, which
    // the facing check below depends on.
    engine::Transform* buoy = desert->GetNearestBuoy(gate + glm::vec3(40.0f, 0.0f, 0.0f));
    ASSERT_NE(buoy, nullptr);
    glm::vec3 toGate = gate - buoy->position();
    toGate.y = 0.0f;
    EXPECT_GT(glm::dot(buoy->forward(), glm::normalize(toGate)), 0.999f);
}

TEST_F(DesertCourseTest, OnlyTheTargetGateShowsItsRing) {
    Build(1);
    RunFrames(1);  // the gates start
    // The list holds its gates under another type and the cast does no checking at run time; it
    // holds because Build adds DesertTrackCheckpoint components alone.
    auto* first = static_cast<DesertTrackCheckpoint*>(desert->checkpoints[0].get());
    auto* second = static_cast<DesertTrackCheckpoint*>(desert->checkpoints[1].get());
    EXPECT_TRUE(first->ring->enabled());
    EXPECT_FALSE(second->ring->enabled());
    EXPECT_FALSE(second->enabled());

    desert->CheckpointPassed(0, 0);
    EXPECT_TRUE(second->ring->enabled());
    // A gate that becomes the target begins with its ring at 1.3 times the usual size and shrinks
    // back to it, as the check after the animation confirms.
    EXPECT_TRUE(Near(second->ring->transform().localScale(), second->ringInitialScale * 1.3f));
    EXPECT_TRUE(first->ring->enabled());  // fading out
    // At 0.025 s per frame, 70 frames are 1.75 s, so both the fade of the first ring and the
    // shrinking of the second have ended.
    RunFrames(70);                        // 1.5 s of game time and a little
    EXPECT_FALSE(first->ring->enabled());
    // Once its ring has faded, the passed gate switches its own component off as well as the ring.
    EXPECT_FALSE(first->enabled());
    EXPECT_TRUE(second->ring->enabled());
    EXPECT_TRUE(Near(second->ring->transform().localScale(), second->ringInitialScale));
    // The second gate spins at 40 degrees per second about its own axis.
    EXPECT_GT(second->rotationAngle, 0.0f);
    EXPECT_EQ(first->rotationAngle, 0.0f);
}

}  // namespace
}  // namespace race
