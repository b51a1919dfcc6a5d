/*
 * Keeps enabled lights in enabling order, so disabling the first hands its role to the next.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

void Light::OnEnable() {
    live_.push_back(this);
}

void Light::OnDisable() {
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
}

Light* Light::sun() {
    return live_.empty() ? nullptr : live_.front();
}

}  // namespace engine
