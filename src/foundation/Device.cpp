/*
 * Answers questions about the screen, network and hardware from the engine's device information.
 * The three screen values are cached together, with RatioUnset in screenAspect marking all of them
 * as not computed; network and model are asked afresh on each call.
 */
#include "foundation/Device.h"

#include <algorithm>
#include <string>

#include "engine/platform/DeviceInfo.h"

using engine::DeviceInfo;

ScreenRatio Device::ScreenAspect() {
    EnsureComputed();
    return screenAspect;
}

float Device::ScreenAspectRaw() {
    EnsureComputed();
    return screenAspectRaw;
}

float Device::UIRange() {
    EnsureComputed();
    return uiRange;
}

void Device::EnsureComputed() {
    if (screenAspect == ScreenRatio::RatioUnset) {
        RefreshAspectRatio();
    }
}

void Device::RefreshAspectRatio() {
    const int width = DeviceInfo::screenWidth();
    const int height = DeviceInfo::screenHeight();
    if (width <= 0 || height <= 0) {
        // Clears earlier values as well, so after a failed refresh the getters return RatioUnset
        // or 0 until a size is known.
        Reset();
        return;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    screenAspectRaw = std::max(w, h) / std::min(w, h);
    // A 1920x1080 screen gives 1.78 for both values; held as 1080x1920 the raw ratio stays 1.78
    // but uiRange is 0.5625. Both fall in the 16:9 class, being above 1.74.
    uiRange = width > height ? screenAspectRaw : 1.0f / screenAspectRaw;
    // Bounds are inclusive from below: exactly 1.49 is still 4:3, exactly 1.59 still 3:2,
    // exactly 1.74 still 16:10.
    if (screenAspectRaw <= 1.49f) {
        screenAspect = ScreenRatio::Ratio43;
    } else if (screenAspectRaw <= 1.59f) {
        screenAspect = ScreenRatio::Ratio32;
    } else if (screenAspectRaw <= 1.74f) {
        screenAspect = ScreenRatio::Ratio1610;
    } else {
        screenAspect = ScreenRatio::Ratio169;
    }
}

bool Device::IsConnected() {
    return DeviceInfo::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool Device::IsHardwareDecent() {
    // Models containing neither substring count as decent.
    const std::string& model = DeviceInfo::deviceModel();
    return model.find("iPhone2") == std::string::npos && model.find("iPhone3") == std::string::npos;
}

void Device::Reset() {
    screenAspect = ScreenRatio::RatioUnset;
    screenAspectRaw = 0.0f;
    uiRange = 0.0f;
}
