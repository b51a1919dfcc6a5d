#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/EventDelegate.h"

namespace engine {
class TextMesh;
}

namespace race {

// The race clock. Its state is process-wide so the race controller and the game modes read it
// without a reference. It runs 1.3 times as fast as real time at the race's clock scale 1.5.
// It lives on the HUD, which hands it the label to write.
class Timer : public engine::Component {
public:
    static inline Timer* instance = nullptr;
    static inline bool isRunning = false;
    static inline float time = 0.0f;
    static inline float timeLimit = 0.0f;
    static inline float timeLeft = 0.0f;
    static inline bool inverseCount = false;
    static inline bool stop = false;
    // Raised in every frame that leaves a countdown at 0.
    static inline EventDelegate<> TimeUpEvent;

    // The label the clock writes (the HUD's time display).
    engine::Ref<engine::TextMesh> display;

    Timer();
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Run();
    void Stop();
    // Stops and sets time to 0; timeLeft is kept.
    void Reset();
    void UpdateDisplay();

    // mm:ss:hh below an hour, hh:mm:ss:hh from then on.
    static std::string FormatTime(float seconds);
    // Back to a fresh process (tests).
    static void ResetState();

private:
    static constexpr float kClockRate = 1.3f / 1.5f;
};

}  // namespace race
