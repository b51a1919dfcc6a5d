/*
 * Checks scene registration, immediate loads and background loads. The fixture registers three
 * small scenes whose builders count their runs and add a probe that writes to the shared log.
 * Tests then load by name or index, run frames, and look at the active scene, the build counts,
 * the log order and Ref handles, which turn empty once their object is destroyed. A load requested
 * outside a frame takes effect at once; one requested inside a frame, or in the background, needs
 * frames to run.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;

// Registers Boot, Menu and Track as build indices 0, 1 and 2; several tests use these numbers
// directly. Nothing is built until a test loads a scene.
class SceneTest : public ProbeTest {
protected:
    SceneTest() {
        engine::Time::SetFixedDeltaTime(1.0f);
        for (const char* name : {"Boot", "Menu", "Track"}) {
            // The name is captured as a pointer, which is fine for string literals. The builder
            // also uses this fixture's counter and log, so it must not run after the fixture is
            // gone.
            engine.RegisterScene(name, [this, name](engine::Scene& scene) {
                ++builds[name];
                // The new scene is already active while its builder runs, so objects created
                // without naming a scene land in it.
                EXPECT_EQ(&SceneManager::GetActiveScene(), &scene);
                GameObject* root = GameObject::Create(std::string(name) + "Root");
                GameObject::Create("Child", &root->transform());
                root->AddComponent<Probe>(name, log);
                // The empty test comes first because back() on an empty vector is undefined.
                EXPECT_TRUE(log.empty() || log.back() != std::string(name) + ".Awake")
                    << "Awake waits until the builder is done";
            });
        }
    }
    std::map<std::string, int> builds;
};

// Unknown names and indices outside 0 to 2 are refused through the return value: -1, an empty
// name, false or a null operation.
TEST_F(SceneTest, BuildIndexIsRegistrationOrder) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(engine.SceneIndex("Menu"), 1);
    EXPECT_EQ(engine.SceneName(2), "Track");
    EXPECT_EQ(engine.SceneIndex("Nowhere"), -1);
    EXPECT_EQ(engine.SceneName(7), "");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene(3));
    EXPECT_FALSE(SceneManager::LoadScene(-1));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync(9), nullptr);
    // Registering a name again replaces its builder and keeps its index.
    EXPECT_EQ(engine.RegisterScene("Menu", [](engine::Scene&) {}), 1);
}

// Loading replaces the scene: its objects are destroyed (handles empty, OnDestroy run),
// objects kept across loads stay with their children, and a load asked for inside a frame
// happens at that frame's end.
TEST_F(SceneTest, LoadReplacesTheSceneAndKeepsPersistentObjects) {
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    // No frame has run yet, so there is no Start or Update entry.
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.Awake", "Menu.OnEnable"}));
    Ref<GameObject> menuRoot = GameObject::Find("MenuRoot");
    Ref<GameObject> menuChild = GameObject::Find("MenuRoot/Child");
    ASSERT_TRUE(menuRoot && menuChild);
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    Ref<GameObject> hiddenRef = hidden;

    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* keeperChild = GameObject::Create("KeeperChild", &keeper->transform());
    engine::DontDestroyOnLoad(keeperChild);  // keeps the whole tree from its root
    Ref<GameObject> keeperRef = keeper;
    auto* trigger = keeper->AddComponent<Probe>("keeper", log);
    bool stillThereInFrame = false;
    trigger->onUpdate = [&](Probe&) {
        // The keeper survives the load and goes on updating, so the frame check limits the request
        // to one.
        if (engine::Time::frameCount() == 1) {
            SceneManager::LoadScene("Track");
        }
    };
    trigger->onLateUpdate = [&](Probe&) {
        if (engine::Time::frameCount() == 1) {
            // LateUpdate follows the Update that asked for the load, so a live handle here shows
            // that the switch has waited.
            stillThereInFrame = static_cast<bool>(menuRoot);
        }
    };
    log.clear();
    RunFrames(1);
    EXPECT_TRUE(stillThereInFrame);
    EXPECT_FALSE(menuRoot);
    EXPECT_FALSE(menuChild);
    EXPECT_FALSE(hiddenRef) << "inactive objects of the old scene go too";
    EXPECT_TRUE(keeperRef);
    EXPECT_NE(GameObject::Find("Keeper/KeeperChild"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Track");
    EXPECT_NE(GameObject::Find("TrackRoot"), nullptr);
    EXPECT_EQ(keeper->scene(), &engine.persistentScene());
    // Only the end of the log matters, since the frame's own hooks of both probes come before it.
    // The old scene must be torn down completely before the first Awake of the new one.
    const std::vector<std::string> tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Menu.OnDisable", "Menu.OnDestroy", "Track.Awake",
                                              "Track.OnEnable"}));
}

// Loading the scene that is already active must build it afresh. The old handle empties although a
// new object has the same name, and a single root shows that the old tree is not left beside the
// new one.
TEST_F(SceneTest, ReloadTheActiveScene) {
    SceneManager::LoadScene("Track");
    Ref<GameObject> first = GameObject::Find("TrackRoot");
    ASSERT_TRUE(SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex()));
    EXPECT_EQ(builds["Track"], 2);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("TrackRoot"), nullptr);
    EXPECT_EQ(engine.RootObjects(SceneManager::GetActiveScene()).size(), 1u);
}

// A background load rises in steps over several frames, faster at a higher priority,
// switches the scene at the end of the frame in which it completes, and reports done.
TEST_F(SceneTest, BackgroundLoadProgressByPriority) {
    struct Case {
        engine::ThreadPriority priority;
        int minFrames;
    };
    // Ordered from fastest to slowest, because each round must take more frames than the one
    // before. The frame counts are lower bounds, not exact values.
    const Case cases[] = {{engine::ThreadPriority::High, 2},
                          {engine::ThreadPriority::Normal, 3},
                          {engine::ThreadPriority::BelowNormal, 6},
                          {engine::ThreadPriority::Low, 12}};
    int previousFrames = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.priority));
        // The previous round ended in Track, so go back to Menu; otherwise the switch could not be
        // seen.
        SceneManager::LoadScene("Menu");
        // Set before the load starts, as the operation takes its priority from this setting when
        // it is created.
        engine::Application::SetBackgroundLoadingPriority(c.priority);
        auto op = SceneManager::LoadSceneAsync("Track");
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->priority, c.priority);
        EXPECT_EQ(op->progress(), 0.0f);
        int frames = 0;
        float last = 0.0f;
        // The limit turns a load that never completes into a failed check instead of a hang.
        while (!op->isDone() && frames < 100) {
            EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
            RunFrames(1);
            ++frames;
            EXPECT_GT(op->progress(), last) << "frame " << frames;
            last = op->progress();
        }
        EXPECT_TRUE(op->isDone());
        EXPECT_EQ(op->progress(), 1.0f);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Track");
        EXPECT_GE(frames, c.minFrames);
        EXPECT_GT(frames, previousFrames) << "a lower priority loads more slowly";
        previousFrames = frames;
    }
}

// Held activation stops at 0.9 without switching; allowing it finishes on the next frame.
TEST_F(SceneTest, ActivationCanBeHeldBack) {
    SceneManager::LoadScene("Menu");
    auto op = SceneManager::LoadSceneAsync(2);
    // Set before the first frame runs, so the load has no chance to activate.
    op->allowSceneActivation = false;
    RunFrames(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    // The builder runs at activation, so a held load has created no objects yet, even at 0.9.
    // Reading a missing name from the map gives 0.
    EXPECT_EQ(builds["Track"], 0);
    op->allowSceneActivation = true;
    RunFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Track");
}

// The background load is held back, so it is still pending when Boot is loaded. It must then count
// as done although Track was never built: done here means over, not that its scene became active.
TEST_F(SceneTest, APlainLoadEndsTheBackgroundLoadsItReplaces) {
    SceneManager::LoadScene("Menu");
    auto op = SceneManager::LoadSceneAsync("Track");
    op->allowSceneActivation = false;
    RunFrames(2);
    SceneManager::LoadScene("Boot");
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_TRUE(op->isDone()) << "a loader waiting on it must not wait for ever";
    // Enough further frames to show that the ended load does not switch to Track later.
    RunFrames(30);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_EQ(builds["Track"], 0);
}

}  // namespace
