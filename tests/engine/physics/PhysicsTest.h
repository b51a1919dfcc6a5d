/*
 * Gives the physics tests a callback recorder, builders for simple objects and a fixture whose
 * clock moves one fixed step per frame. A test places objects with the builders, adds a ContactLog
 * where it wants to listen and calls Steps; callbacks append to the log in order of arrival, to be
 * read back by count, first match or sequence. The fixture's constructor sets the clock, and Steps
 * sizes its frames from the clock's current values.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

// Writes down every physics callback its object receives.
class ContactLog : public engine::Component {
public:
    struct Entry {
        std::string what;   // "TriggerEnter", "CollisionExit", ...
        // Held as text, so it can still be read after the other object has been destroyed.
        std::string other;  // name of the other collider's object
        // Left at its default for trigger callbacks, which bring only a collider.
        engine::Collision collision;
    };

    void OnTriggerEnter(engine::Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c); }

    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : entries) {
            n += e.what == what ? 1 : 0;
        }
        return n;
    }
    // The result points into entries, so it is good only until the next callback is recorded:
    // fetch it after Steps and don't keep it across another call. Null when nothing matches.
    const Entry* First(const std::string& what) const {
        for (const auto& e : entries) {
            if (e.what == what) {
                return &e;
            }
        }
        return nullptr;
    }
    // The sequence with repeated Stays folded into one.
    std::vector<std::string> Phases() const {
        std::vector<std::string> out;
        for (const auto& e : entries) {
            // Compares with the last name kept, so any event repeated in a row is folded: Enter,
            // Stay, Stay, Exit gives three names, and Enter, Enter gives just one. Use Count where
            // the number matters.
            if (out.empty() || out.back() != e.what) {
                out.push_back(e.what);
            }
        }
        return out;
    }

    std::vector<Entry> entries;

private:
    void Add(const char* what, engine::Collider& other) {
        entries.push_back({what, other.gameObject().name(), {}});
    }
    void Add(const char* what, const engine::Collision& c) {
        // A collision that names no object is logged with an empty name.
        entries.push_back({what, c.gameObject != nullptr ? c.gameObject->name() : "", c});
    }
};

namespace physics_test {

// A static box (no body) of the given full size.
inline engine::GameObject* StaticBox(const std::string& name, glm::vec3 position, glm::vec3 size) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}
// The ground: a 200 x 1 x 200 box whose top is at y = 0.
inline engine::GameObject* Ground() {
    return StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
}
inline engine::GameObject* DynamicBox(const std::string& name, glm::vec3 position, glm::vec3 size,
                                      float mass = 1.0f) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->AddComponent<engine::Rigidbody>()->SetMass(mass);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}
inline engine::GameObject* DynamicSphere(const std::string& name, glm::vec3 position,
                                         float radius) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->AddComponent<engine::Rigidbody>();
    go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    return go;
}
// The race clock: 0.01 s fixed steps of game time at time scale 1.5.
inline void UseRaceClock() {
    engine::Time::SetFixedDeltaTime(0.01f);
    engine::Time::SetTimeScale(1.5f);
}
// Frames of exactly one fixed step each, for tests that count steps.
inline void Steps(engine::Engine& e, int steps) {
    for (int i = 0; i < steps; ++i) {
        // Frame time is multiplied by the time scale to get game time, so the step is divided by
        // it first: 0.01 / 1.5 is about 0.00667 s per frame, which comes out as 0.01 s of game
        // time again.
        e.Frame(static_cast<double>(engine::Time::fixedDeltaTime()) / engine::Time::timeScale());
    }
}

}  // namespace physics_test

class PhysicsTest : public EngineTest {
protected:
    // Base constructors run first, so steps taken in a derived fixture's constructor or SetUp
    // already use this clock.
    PhysicsTest() { physics_test::UseRaceClock(); }

    engine::PhysicsWorld& world() { return engine::PhysicsWorld::Instance(); }
    // This member hides the free function of the same name, hence the qualified call. The argument
    // is the inherited engine object, not the namespace.
    void Steps(int steps) { physics_test::Steps(engine, steps); }
};

using physics_test::DynamicBox;
using physics_test::DynamicSphere;
using physics_test::Ground;
using physics_test::StaticBox;
