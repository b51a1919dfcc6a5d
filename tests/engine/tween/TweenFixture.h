#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "support/EngineTest.h"

// Stands in for a renderer's material alpha.
class AlphaProbe : public engine::Component, public engine::IAlphaTarget {
public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float alpha = 1.0f;
};

// Records the frames in which its "Done" action was called.
class DoneRecorder : public engine::Component {
public:
    DoneRecorder() {
        RegisterAction("Done", [this] { frames.push_back(engine::Time::frameCount()); });
    }
    std::vector<int64_t> frames;
};

// The game's clock: 60 frames per second at a time scale of 1.5, so one frame is 0.025 s of
// game time.
class TweenTest : public EngineTest {
protected:
    TweenTest() {
        engine::Time::SetTargetFrameRate(60);
        engine::Time::SetTimeScale(1.5f);
        engine::Time::SetFixedDeltaTime(0.01f);
        tweens = engine.AddSystem(std::make_unique<engine::TweenSystem>());
    }

    static engine::GameObject& Make(const std::string& name = "Object",
                                    engine::Transform* parent = nullptr) {
        return *engine::GameObject::Create(name, parent);
    }

    engine::TweenSystem* tweens;
};
