#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using Log = std::vector<std::string>;

// Logs the platform hooks so the components' calls can be placed between them.
class HookLog : public engine::EngineSystem {
public:
    explicit HookLog(Log& log) : log_(log) {}
    void BeginFrame() override { log_.push_back("input"); }
    void FixedStep(float) override { log_.push_back("physics"); }
    void AfterFixedUpdate() override { log_.push_back("contacts"); }
    void AfterRoutines() override { log_.push_back("tweens"); }
    void Render() override { log_.push_back("render"); }
    void EndFrame() override { log_.push_back("end"); }

private:
    Log& log_;
};

engine::Routine TwoSteps(Probe* probe) {
    probe->Log("routine1");
    co_await engine::NextFrame{};
    probe->Log("routine2");
}

class LifecycleTest : public ProbeTest {
protected:
    // Steps of one frame: physics, then each label's FixedUpdate, then contacts.
    static void Steps(Log& out, int count, const std::vector<std::string>& labels) {
        for (int i = 0; i < count; ++i) {
            out.push_back("physics");
            for (const auto& l : labels) {
                out.push_back(l + ".Fixed");
            }
            out.push_back("contacts");
        }
    }
};

// One log over four frames pins the whole frame order: input, Start, fixed steps (2 / 3
// alternating at 60 fps x 1.5 with a 0.01 s step), Update, timed calls, routines, tweens,
// LateUpdate, render, end-of-frame destruction; objects and components made during Update
// wake at once and start next frame; deferred destruction lets the victim finish its frame.
TEST_F(LifecycleTest, FrameOrderOverSeveralFrames) {
    engine::Time::SetFixedDeltaTime(0.01f);
    engine::Time::SetTimeScale(1.5f);
    engine.AddSystem(std::make_unique<HookLog>(log));

    GameObject* a = GameObject::Create("A");
    auto* pa = a->AddComponent<Probe>("a", log);
    pa->AddAction("Ping", [pa] { pa->Log("Ping"); });
    GameObject* b = nullptr;
    pa->onUpdate = [&](Probe& self) {
        switch (engine::Time::frameCount()) {
            case 1:
                engine.scheduler().Schedule(self, "Ping", 0.0);
                self.Log("scheduled");  // the call must not run inside Schedule
                engine.scheduler().StartRoutine(self, "TwoSteps", TwoSteps(&self));
                break;
            case 2:
                b = GameObject::Create("B");
                b->AddComponent<Probe>("b", log);
                self.gameObject().AddComponent<Probe>("c", log);
                break;
            case 3:
                engine::Destroy(b);
                break;
            default:
                break;
        }
    };

    Log expected{"a.Awake", "a.OnEnable"};
    EXPECT_EQ(log, expected);

    RunFrames(4);
    a->SetActive(false);
    engine::DestroyImmediate(a);

    // Frame 1.
    for (auto s : {"input", "a.Start"})
        expected.push_back(s);
    Steps(expected, 2, {"a"});
    for (auto s :
         {"a.Update", "a.scheduled", "a.routine1", "a.Ping", "tweens", "a.Late", "render", "end"})
        expected.push_back(s);
    // Frame 2: B and the component c are made in a's Update.
    expected.push_back("input");
    Steps(expected, 3, {"a"});
    for (auto s : {"a.Update", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable", "a.routine2",
                   "tweens", "a.Late", "render", "end"})
        expected.push_back(s);
    // Frame 3: b and c start before the fixed steps; B is destroyed at the end.
    for (auto s : {"input", "b.Start", "c.Start"})
        expected.push_back(s);
    Steps(expected, 2, {"a", "b", "c"});
    for (auto s : {"a.Update", "b.Update", "c.Update", "tweens", "a.Late", "b.Late", "c.Late",
                   "render", "b.OnDisable", "b.OnDestroy", "end"})
        expected.push_back(s);
    // Frame 4.
    expected.push_back("input");
    Steps(expected, 3, {"a", "c"});
    for (auto s : {"a.Update", "c.Update", "tweens", "a.Late", "c.Late", "render", "end"})
        expected.push_back(s);
    // Deactivation disables once; destruction then only destroys.
    for (auto s : {"a.OnDisable", "c.OnDisable", "a.OnDestroy", "c.OnDestroy"})
        expected.push_back(s);

    EXPECT_EQ(log, expected);
}

// A disabled component wakes but neither enables nor starts; enabling it later starts it
// before its first Update, and Start runs once however often it is toggled.
TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
    engine::Time::SetFixedDeltaTime(1.0f);  // no fixed steps in these few frames
    GameObject* go = GameObject::Create("Go");
    Probe* p = nullptr;
    {
        engine::BuildScope scope;
        p = go->AddComponent<Probe>("p", log);
        p->SetEnabled(false);
    }
    RunFrames(2);
    EXPECT_EQ(log, (Log{"p.Awake"}));
    EXPECT_EQ(p->updates, 0);

    p->SetEnabled(true);
    RunFrames(1);
    p->SetEnabled(false);
    p->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(log, (Log{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Late", "p.OnDisable",
                        "p.OnEnable", "p.Update", "p.Late"}));
}

// Inside a build scope nothing wakes until the outermost scope closes, so a template's
// builder can configure every component before any Awake reads it.
TEST_F(LifecycleTest, TemplateBuildDefersAwakeUntilConfigured) {
    glm::vec3 seenByAwake{-1.0f};
    auto carTemplate = std::make_shared<engine::ObjectTemplate>("Car", [&](GameObject& root) {
        auto* reader = root.AddComponent<Probe>("reader", log);
        GameObject* body = GameObject::Create("Body", &root.transform());
        auto* settings = body->AddComponent<Probe>("settings", log);
        reader->onAwake = [&seenByAwake, settings](Probe&) {
            seenByAwake = settings->transform().localPosition();
        };
        body->transform().SetLocalPosition({0, 2, 0});  // set after its component was added
        EXPECT_TRUE(log.empty());
    });
    {
        engine::BuildScope outer;
        carTemplate->Instantiate();
        EXPECT_TRUE(log.empty()) << "an enclosing build holds Awake back too";
    }
    EXPECT_TRUE(Near(seenByAwake, {0, 2, 0}));
    EXPECT_EQ(log, (Log{"reader.Awake", "reader.OnEnable", "settings.Awake", "settings.OnEnable"}));
}

// An Awake that instantiates a template gets that tree fully woken before it goes on, and
// the components queued behind it keep their turn (Awake, then OnEnable, one at a time).
TEST_F(LifecycleTest, InstantiateInsideAwakeWakesOnlyItsOwnTree) {
    auto wheel = std::make_shared<engine::ObjectTemplate>(
        "Wheel", [&](GameObject& root) { root.AddComponent<Probe>("wheel", log); });
    auto car = std::make_shared<engine::ObjectTemplate>("Car", [&](GameObject& root) {
        auto* spawner = root.AddComponent<Probe>("spawner", log);
        spawner->onAwake = [&](Probe& self) {
            wheel->Instantiate(&self.transform());
            self.Log("spawned");
        };
        root.AddComponent<Probe>("other", log);
    });
    car->Instantiate();
    EXPECT_EQ(log, (Log{"spawner.Awake", "wheel.Awake", "wheel.OnEnable", "spawner.spawned",
                        "spawner.OnEnable", "other.Awake", "other.OnEnable"}));
}

}  // namespace
