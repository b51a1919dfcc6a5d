#pragma once

#include <memory>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/render/Texture.h"

namespace vehicle {

// One car model's resources: the drivable asset copied into the race, and its skins, indexed
// by CarInfo::skin.
struct CarResourcePack {
    engine::TemplatePtr drivableAsset;
    std::vector<std::shared_ptr<engine::Texture>> skins;
};

}  // namespace vehicle
