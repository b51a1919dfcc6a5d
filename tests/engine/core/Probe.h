#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

// A component that writes every lifecycle call it gets into a shared log as "label.Hook",
// and runs an optional hook body, so one test can pin the order of a whole frame.
class Probe : public engine::Component {
public:
    using Body = std::function<void(Probe&)>;

    Probe(std::string label, std::vector<std::string>& log)
        : label_(std::move(label)), log_(&log) {}

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override {
        ++fixedUpdates;
        Note("Fixed", onFixedUpdate);
    }
    void Update() override {
        ++updates;
        Note("Update", onUpdate);
    }
    void LateUpdate() override {
        ++lateUpdates;
        Note("Late", onLateUpdate);
    }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

    // Lets a test register a method callable by name (timed calls).
    void AddAction(std::string name, std::function<void()> action) {
        RegisterAction(std::move(name), std::move(action));
    }

    const std::string& label() const { return label_; }
    void Log(const std::string& what) { log_->push_back(label_ + "." + what); }

    Body onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable, onDestroy;
    int fixedUpdates = 0;
    int updates = 0;
    int lateUpdates = 0;

private:
    void Note(const char* hook, const Body& body) {
        Log(hook);
        if (body) {
            body(*this);
        }
    }

    std::string label_;
    std::vector<std::string>* log_;
};

// The engine fixture with a log for probes. The objects go before the log does: the
// engine's own teardown runs after this class's members are gone.
class ProbeTest : public EngineTest {
protected:
    ~ProbeTest() override {
        for (engine::Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
            for (engine::GameObject* root : scene->GetRootGameObjects()) {
                engine::DestroyImmediate(root);
            }
        }
    }

    std::vector<std::string> log;
};
