#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "foundation/BoolButton.h"
#include "foundation/MTouchSCamController.h"
#include "foundation/STouchSCamController.h"
#include "foundation/Touchable.h"
#include "support/EngineTest.h"

// What each target received, by target name: "down 1100,150", "drag 300,150", "up".
using TouchLog = std::map<std::string, std::vector<std::string>>;

inline std::string At(const char* what, glm::vec2 p) {
    return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
           std::to_string(static_cast<int>(p.y));
}

// Records its touches into a log that outlives it (targets get destroyed in some tests).
class ProbeTouchable : public Touchable {
public:
    explicit ProbeTouchable(TouchLog& log) : log_(log) {}
    void OnTouchDown() override { Add("down"); }
    void OnTouchDrag() override { Add("drag"); }
    void OnTouchUp() override { Add("up"); }

private:
    void Add(const char* what) { log_[name()].push_back(what); }
    TouchLog& log_;
};

// A pedal that records its touches as well as keeping its pressed state.
class ProbePedal : public BoolButton {
public:
    explicit ProbePedal(TouchLog& log, bool keep = false) : BoolButton(keep), log_(log) {}
    void OnTouchDown(glm::vec2 p) override {
        BoolButton::OnTouchDown(p);
        log_[name()].push_back(At("down", p));
    }
    void OnTouchDrag(glm::vec2 p) override { log_[name()].push_back(At("drag", p)); }
    void OnTouchUp() override {
        BoolButton::OnTouchUp();
        log_[name()].push_back("up");
    }

private:
    TouchLog& log_;
};

// Screen points of the race controls and of two menu buttons; kGround is on a collider of
// the touch layers that carries no target.
inline constexpr glm::vec2 kThrottle{1100, 150};
inline constexpr glm::vec2 kBrake{900, 150};
inline constexpr glm::vec2 kSlider{250, 150};
inline constexpr glm::vec2 kNowhere{640, 600};
inline constexpr glm::vec2 kGround{640, 40};
inline constexpr glm::vec2 kButtonA{400, 400};
inline constexpr glm::vec2 kButtonB{880, 400};

// One scripted finger event, frames counted from the first frame of the script.
struct FingerEvent {
    enum Kind { Down, Move, Up, Cancel };
    int frame;
    Kind kind;
    int finger;
    glm::vec2 position{0.0f};
};

// A headless engine with input, a physics world and a main camera at (0, 0, -10) looking
// along +Z over a 1280 x 720 screen. Touch targets sit on kTouchLayer in front of it; a
// screen-wide scenery collider on another layer lies between, so every touch that reaches a
// target shows the dispatcher's layer mask at work.
class TouchTest : public EngineTest {
public:
    static constexpr int kTouchLayer = 5;

protected:
    static constexpr uint32_t kTouchMask = 1u << kTouchLayer;
    TouchTest() {
        engine::Screen::Reset();
        auto* input = engine.AddSystem(std::make_unique<engine::InputSystem>());
        script = static_cast<engine::ScriptedInputSource*>(
            input->AddSource(std::make_unique<engine::ScriptedInputSource>()));
        engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
        auto* camObject = engine::GameObject::Create("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform().SetPosition({0, 0, -10});
        camera = camObject->AddComponent<engine::Camera>();
        // Covers the whole view halfway to the targets, on a layer touches ignore.
        Box("Scenery", {640, 360}, 5.0f, {20, 20, 0.1f}, 0);
    }

    // A box collider centred on the screen point at that depth in front of the camera.
    engine::GameObject* Box(const std::string& name, glm::vec2 screen, float depth, glm::vec3 size,
                            int layer = kTouchLayer) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(camera->ScreenToWorldPoint({screen, depth}));
        go->SetLayer(layer);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }
    // A target 10 units away: 2 x 2 units, about 125 pixels across.
    template <class T, class... Args>
    T* Target(const std::string& name, glm::vec2 screen, Args&&... args) {
        return Box(name, screen, 10.0f, {2, 2, 0.5f})->AddComponent<T>(args...);
    }

    template <class Dispatcher>
    Dispatcher* MakeDispatcher() {
        auto* d = engine::GameObject::Create("TouchController")->AddComponent<Dispatcher>();
        d->layerMask = kTouchMask;
        return d;
    }

    // Schedules the events from the next frame on; returns that first frame.
    int64_t Script(const std::vector<FingerEvent>& events) {
        const int64_t first = engine::Time::frameCount() + 1;
        for (const FingerEvent& e : events) {
            const int64_t f = first + e.frame;
            switch (e.kind) {
                case FingerEvent::Down:
                    script->TouchDown(f, e.finger, e.position);
                    break;
                case FingerEvent::Move:
                    script->TouchMove(f, e.finger, e.position);
                    break;
                case FingerEvent::Up:
                    script->TouchUp(f, e.finger);
                    break;
                case FingerEvent::Cancel:
                    script->TouchCancel(f, e.finger);
                    break;
            }
        }
        return first;
    }
    // Runs frames until `frame` has run.
    void RunThrough(int64_t frame) {
        while (engine::Time::frameCount() < frame) {
            RunFrames(1);
        }
    }

    TouchLog log;
    engine::ScriptedInputSource* script = nullptr;
    engine::Camera* camera = nullptr;
};
