#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
namespace race {
class GameController;
}

namespace vehicle {

class CarCameras;

// The race's cars and which of them the camera watches. The watched car is always the
// player's (index 0); the AI driver reads the index to know whose line to report.
class ChangeCam : public engine::Component {
public:
    static inline int cnt = 0;

    // The race camera (on this object unless set) and the race controller (the running one
    // unless set).
    engine::Ref<CarCameras> carCameras;
    engine::Ref<race::GameController> gameController;
    // The race's cars in car-id order, taken from the race controller when this starts.
    std::vector<engine::Transform*> carTransforms;

    void Start() override;
};

}  // namespace vehicle
