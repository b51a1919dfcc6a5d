/*
 * Queues callbacks and checks them once per frame against real time. The first instance to start
 * becomes Instance, and entries belong to the object they were added to.
 */
#include "hud/TimeData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace hud {

void TimeData::Start() {
    if (Instance && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void TimeData::OnDestroy() {
    // A duplicate that Start destroyed must not clear the pointer to the surviving instance.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void TimeData::FadeDoSomething(float intervalTime, FadeDelegate callback) {
    entries.push_back({std::move(callback),
                       static_cast<float>(engine::Time::realtimeSinceStartup()), intervalTime,
                       true});
}

void TimeData::Update() {
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    // By index: an entry that moves into a freed index waits for the next frame.
    for (size_t i = 0; i < entries.size(); ++i) {
        FadeAdStruct& e = entries[i];
        if (e.allowDoSomething && now - e.StartTime > e.fadeTime) {
            // Moved out and erased before the call, because the callback may queue another entry;
            // growing the vector would leave e dangling.
            FadeDelegate call = std::move(e.fadeDelegate);
            e.allowDoSomething = false;
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            if (call) {
                call();
            }
        }
    }
}

}  // namespace hud
