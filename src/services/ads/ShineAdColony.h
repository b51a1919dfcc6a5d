#pragma once

#include "engine/core/Component.h"

namespace ads {

// A light sweep across the offer button: once started, the material's "_Progress" (and the
// main texture's x offset, which moves the shine stripe) runs from 1.4 down to 0 over
// shineTime of game time, is parked at -0.4, and starts again 3 s later until stopped.
class ShineAdColony final : public engine::Component {
public:
    static constexpr float kStartValue = 1.4f;
    static constexpr float kParkedValue = -0.4f;
    static constexpr float kPauseSeconds = 3.0f;

    float shineTime = 1.0f;
    bool stop = false;
    bool started = false;

    ShineAdColony();
    void Update() override;
    void StartShining();
    void StopShining();
    float value() const { return val_; }

private:
    void Apply();

    bool sweeping_ = false;
    double sweepStart_ = 0.0;
    float val_ = kParkedValue;
};

}  // namespace ads
