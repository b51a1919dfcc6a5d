#pragma once

#include <string>

#include "engine/vehiclephysics/CarController.h"

namespace vehicle {

// Keyboard and gamepad driving through named input axes and buttons. An AI-driven car takes
// steering and pedals from its driver. With a gate shifter the held gear button picks the
// gear; otherwise shift up / down step one gear on the frame they go down.
class AxisCarController : public engine::CarController {
public:
    std::string throttleAxis = "Throttle";
    std::string brakeAxis = "Brake";
    std::string steerAxis = "Horizontal";
    std::string handbrakeAxis = "Handbrake";
    std::string clutchAxis = "Clutch";
    std::string shiftUpButton = "ShiftUp";
    std::string shiftDownButton = "ShiftDown";
    std::string startEngineButton = "StartEngine";

    // Gate buttons in gear order (reverse, neutral, first ... sixth).
    static constexpr const char* kGateButtons[] = {"reverse", "neutral", "first", "second",
                                                   "third",   "fourth",  "fifth", "sixth"};

protected:
    void GetInput(float& throttleInput, float& brakeInput, float& steerInput, float& handbrakeInput,
                  float& clutchInput, bool& startEngineInput, int& targetGear) override;
};

}  // namespace vehicle
