/*
 * Multiplies the object's local scale once, when it is created.
 */
#include "menus/ScaleToRatio.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "foundation/Device.h"

namespace menus {

void ScaleToRatio::Awake() {
    float factor = Device::ScreenAspectRaw() / 1.7777778f;
    if (narrowerOnly) {
        // An aspect of 2.0 gives 1.125, which this caps at 1.
        factor = std::min(factor, 1.0f);
    }
    transform().SetLocalScale(transform().localScale() * factor);
}

}  // namespace menus
