#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace vehicle {

class Car;
class CarCameras;

// The race's cars and which of them the camera watches. The watched car is always the
// player's (index 0); the AI driver reads the index to know whose line to report.
class ChangeCam : public engine::Component {
public:
    static inline int cnt = 0;

    // The race camera (on this object unless set).
    engine::Ref<CarCameras> carCameras;
    // The race's cars in car-id order, asked for when this starts; the scene sets it.
    std::function<std::vector<Car*>()> raceCars;
    std::vector<engine::Transform*> carTransforms;

    void Start() override;
};

}  // namespace vehicle
