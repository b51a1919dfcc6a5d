#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Material;
class Texture;
}  // namespace engine

namespace vehicle {

// How a car is shown in the garage and car selection: its display object, paint and skins,
// name, stat bars (0..1) and price in in-game money.
class CarDetails : public engine::Component {
public:
    engine::GameObject* model = nullptr;
    std::shared_ptr<engine::Material> mat;
    std::array<std::shared_ptr<engine::Texture>, 4> skins;
    std::string carName;
    float speedStat = 0.0f;
    float accelStat = 0.0f;
    float handlingStat = 0.0f;
    int price = 0;
};

}  // namespace vehicle
