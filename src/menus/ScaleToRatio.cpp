#include "menus/ScaleToRatio.h"

#include "engine/core/GameObject.h"
#include "foundation/Device.h"

namespace menus {

void ScaleToRatio::Awake() {
    transform().SetLocalScale(transform().localScale() * (Device::ScreenAspectRaw() / 1.7777778f));
}

}  // namespace menus
