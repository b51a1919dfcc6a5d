/*
 * Keeps the race time, counting up or down by the frame time, and shows it as text on the label.
 * Run and Stop switch the component and the shared isRunning flag together. A countdown needs
 * timeLeft set beforehand, because from 0 its first step already ends it.
 */
#include "race/Timer.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "foundation/EventExtensions.h"

namespace race {

Timer::Timer() {
    // Counting starts with Run.
    SetEnabled(false);
}

void Timer::Awake() {
    instance = this;
    time = 0.0f;
    isRunning = false;
    UpdateDisplay();
}

void Timer::OnDestroy() {
    // An older clock destroyed after a newer one awoke must leave the newer one registered.
    if (instance == this) {
        instance = nullptr;
    }
}

void Timer::Run() {
    SetEnabled(true);
    isRunning = true;
}

void Timer::Stop() {
    SetEnabled(false);
    isRunning = false;
}

void Timer::Reset() {
    Stop();
    time = 0.0f;
}

void Timer::Update() {
    if (stop) {
        return;
    }
    const float dt = engine::Time::deltaTime() * kClockRate;
    if (inverseCount) {
        timeLeft -= dt;
    } else {
        time += dt;
    }
    // Counting up leaves timeLeft alone. A countdown clamped to 0 goes below it again next frame.
    if (timeLeft < 0.0f) {
        timeLeft = 0.0f;
        EventExtensions::EventExtensions::Fire(TimeUpEvent);
    }
    UpdateDisplay();
}

void Timer::UpdateDisplay() {
    if (display) {
        display->SetText(FormatTime(inverseCount ? timeLeft : time));
    }
}

std::string Timer::FormatTime(float seconds) {
    // Negative, NaN and absurdly long times read as 0 rather than as garbage (or worse, an
    // out-of-range conversion).
    const float hundredths = seconds * 100.0f;
    const long long c =
        hundredths > 0.0f && hundredths < 1e15f ? static_cast<long long>(hundredths) : 0;
    char text[32];
    // 360000 hundredths make an hour. 75.5 s gives c = 7550, m = 1, r = 1550 and the text
    // 01:15:50.
    if (c < 360000) {
        const long long m = c / 6000, r = c % 6000;
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", m, r / 100, r % 100);
    } else {
        const long long h = c / 360000, rest = c % 360000;
        const long long m = rest / 6000, r = rest % 6000;
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld:%02lld", h, m, r / 100, r % 100);
    }
    return text;
}

void Timer::ResetState() {
    instance = nullptr;
    isRunning = false;
    time = 0.0f;
    timeLimit = 0.0f;
    timeLeft = 0.0f;
    inverseCount = false;
    stop = false;
    TimeUpEvent.Clear();
}

}  // namespace race
