#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using Log = std::vector<std::string>;

class DestroyTest : public ProbeTest {
protected:
    DestroyTest() { engine::Time::SetFixedDeltaTime(1.0f); }  // keep fixed steps out of logs
};

// A handle reads as present for the rest of the frame in which the object was destroyed
// (it is still being updated) and as empty once the frame has ended.
TEST_F(DestroyTest, HandleEmptiesAtTheEndOfTheFrame) {
    GameObject* killer = GameObject::Create("Killer");
    GameObject* victim = GameObject::Create("Victim");
    auto* pk = killer->AddComponent<Probe>("killer", log);
    auto* pv = victim->AddComponent<Probe>("victim", log);
    Ref<GameObject> object = victim;
    Ref<Probe> component = pv;
    bool presentInLateUpdate = false;

    pk->onUpdate = [&](Probe&) {
        if (engine::Time::frameCount() == 2) {
            engine::Destroy(victim);
            EXPECT_TRUE(object);
            EXPECT_TRUE(victim->isBeingDestroyed());
        }
    };
    pk->onLateUpdate = [&](Probe&) {
        if (engine::Time::frameCount() == 2) {
            presentInLateUpdate = static_cast<bool>(object) && static_cast<bool>(component);
        }
    };
    RunFrames(2);
    EXPECT_TRUE(presentInLateUpdate);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(pk->updates, 2);
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    // The victim, updated after the killer, still ran its Update in that frame.
    EXPECT_EQ(std::count(log.begin(), log.end(), "victim.Update"), 2);
    EXPECT_EQ(log.back(), "victim.OnDestroy");

    // What a handle hands out after the end is null, and destroying null is harmless.
    engine::Destroy(object.get());
    RunFrames(1);
}

// A handle to a transform follows its object: present while the object lives, empty after.
TEST_F(DestroyTest, TransformHandleEmptiesWithItsObject) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    Ref<Transform> own = &child->transform();
    Ref<Transform> other = &GameObject::Create("Other")->transform();
    ASSERT_TRUE(own);
    EXPECT_EQ(own.get(), &child->transform());
    engine::DestroyImmediate(parent);
    EXPECT_FALSE(own);
    EXPECT_EQ(own.get(), nullptr);
    EXPECT_TRUE(other);
}

// Destroyed at once from another object's Update, the victim is neither called again in
// that frame nor touched afterwards, wherever it sits in the update order.
TEST_F(DestroyTest, DestroyImmediateFromAnotherUpdate) {
    GameObject* before = GameObject::Create("Before");
    GameObject* killer = GameObject::Create("Killer");
    GameObject* after = GameObject::Create("After");
    Ref<GameObject> refs[] = {before, after};
    before->AddComponent<Probe>("before", log);
    killer->AddComponent<Probe>("killer", log)->onUpdate = [&](Probe&) {
        if (engine::Time::frameCount() == 2) {
            engine::DestroyImmediate(after);
            engine::DestroyImmediate(before);
            EXPECT_FALSE(refs[0]);
            EXPECT_FALSE(refs[1]);
        }
    };
    after->AddComponent<Probe>("after", log);  // updated after the killer
    RunFrames(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "before.Update"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "after.Update"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "after.Late"), 1);
}

// DestroyImmediate empties handles at once and takes the children along, children's
// components told before the parent's; a parent destroyed at the frame end takes its
// children too.
TEST_F(DestroyTest, DestroyingAParentDestroysItsChildren) {
    for (const bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "immediate" : "deferred");
        log.clear();
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = GameObject::Create("Child", &parent->transform());
        GameObject* grandchild = GameObject::Create("Grandchild", &child->transform());
        parent->AddComponent<Probe>("parent", log);
        grandchild->AddComponent<Probe>("grandchild", log);
        Ref<GameObject> refs[] = {parent, child, grandchild};
        log.clear();

        if (immediate) {
            engine::DestroyImmediate(parent);
        } else {
            parent->AddComponent<Probe>("trigger", log)->onUpdate = [parent](Probe&) {
                engine::Destroy(parent);
            };
            RunFrames(1);
        }
        for (const auto& ref : refs) {
            EXPECT_FALSE(ref);
        }
        EXPECT_LT(std::find(log.begin(), log.end(), "grandchild.OnDestroy"),
                  std::find(log.begin(), log.end(), "parent.OnDestroy"));
        for (const char* once : {"parent.OnDisable", "parent.OnDestroy", "grandchild.OnDisable",
                                 "grandchild.OnDestroy"}) {
            EXPECT_EQ(std::count(log.begin(), log.end(), once), 1) << once;
        }
    }
}

// A part whose OnDestroy takes its whole car down at once must not hang the teardown, and
// every component still gets exactly one OnDestroy.
TEST_F(DestroyTest, ChildDestroyingItsParentImmediately) {
    GameObject* car = GameObject::Create("Car");
    GameObject* wheel = GameObject::Create("Wheel", &car->transform());
    car->AddComponent<Probe>("car", log);
    wheel->AddComponent<Probe>("wheel", log)->onDestroy = [car](Probe&) {
        engine::DestroyImmediate(car);
    };
    Ref<GameObject> carRef = car;
    Ref<GameObject> wheelRef = wheel;
    engine::DestroyImmediate(wheel);
    EXPECT_FALSE(carRef);
    EXPECT_FALSE(wheelRef);
    EXPECT_EQ(std::count(log.begin(), log.end(), "car.OnDestroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "wheel.OnDestroy"), 1);
    RunFrames(1);
}

// An object created under a parent that is being torn down lands at the scene root instead
// of pointing at the freed parent.
TEST_F(DestroyTest, ChildAddedDuringTeardownIsNotLeftDangling) {
    GameObject* parent = GameObject::Create("Parent");
    parent->AddComponent<Probe>("parent", log)->onDestroy = [](Probe& self) {
        GameObject::Create("Debris", &self.transform());
    };
    engine::DestroyImmediate(parent);
    GameObject* debris = GameObject::Find("Debris");
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(debris->transform().parent(), nullptr);
    debris->transform().SetPosition({1, 2, 3});
    EXPECT_TRUE(Near(debris->transform().position(), {1, 2, 3}));
}

}  // namespace
