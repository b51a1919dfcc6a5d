/*
 * Replaces the local scale once, at Awake; other aspect ratios keep the scene's scale.
 */
#include "menus/Ratio43Rescale.h"

#include "engine/core/GameObject.h"
#include "foundation/Device.h"

namespace menus {

void Ratio43Rescale::Awake() {
    if (Device::ScreenAspect() == ScreenRatio::Ratio43) {
        transform().SetLocalScale(vec);
    }
}

}  // namespace menus
