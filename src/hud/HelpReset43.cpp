/*
 * Shrinks its object on waking when the screen is 4:3; other ratios keep their scale.
 */
#include "hud/HelpReset43.h"

#include "engine/core/GameObject.h"
#include "foundation/Device.h"

namespace hud {

void HelpReset43::Awake() {
    if (Device::ScreenAspect() == ScreenRatio::Ratio43) {
        transform().SetLocalScale(glm::vec3(kScale));
    }
}

}  // namespace hud
