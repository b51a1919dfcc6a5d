#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace engine {

class Component;

enum class LoopType {
    None,
    // There and back for ever, each leg with the same ease, until stopped.
    PingPong,
};

// Which components of a move or a scale the tween drives; the others keep whatever they are
// set to meanwhile, so a slide along x and another along y can run together.
enum TweenAxes : uint8_t {
    kAxisX = 1,
    kAxisY = 2,
    kAxisZ = 4,
    kAxisXY = kAxisX | kAxisY,
    kAxisAll = kAxisX | kAxisY | kAxisZ,
};

// Settings shared by every kind of tween. All times are game-clock seconds.
struct TweenOptions {
    float delaySeconds = 0.0f;
    EaseType ease = EaseType::Linear;
    LoopType loop = LoopType::None;
    // Self: local position, rotation and scale; World: world ones.
    Space space = Space::Self;
    uint8_t axes = kAxisAll;
    // Fades: the object's own alpha targets and those of all its descendants.
    bool includeChildren = true;
    // For stopping by name; empty for none.
    std::string name{};
    // Called by registered action name when the tween ends by itself (never for a looping or
    // stopped tween, nor when the target has been destroyed meanwhile).
    Component* onCompleteTarget = nullptr;
    std::string onComplete{};
};

}  // namespace engine
