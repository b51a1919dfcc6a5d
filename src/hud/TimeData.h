#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace hud {

// Calls made after a delay of real time, whatever the game clock does (paused races included).
// One instance lives across scene loads; a later one destroys itself.
class TimeData : public engine::Component {
public:
    using FadeDelegate = std::function<void()>;
    struct FadeAdStruct {
        FadeDelegate fadeDelegate;
        float StartTime = 0.0f;
        float fadeTime = 0.0f;
        bool allowDoSomething = true;
    };

    static inline TimeData* Instance = nullptr;
    std::vector<FadeAdStruct> entries;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Runs callback once, intervalTime real seconds from now.
    void FadeDoSomething(float intervalTime, FadeDelegate callback);
};

}  // namespace hud
