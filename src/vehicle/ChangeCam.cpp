#include "vehicle/ChangeCam.h"

#include "engine/core/GameObject.h"
#include "race/GameController.h"
#include "vehicle/Car.h"
#include "vehicle/CarCameras.h"

namespace vehicle {

void ChangeCam::Start() {
    if (!carCameras) {
        carCameras = GetComponent<CarCameras>();
    }
    if (!gameController) {
        gameController = race::GameController::instance;
    }
    carTransforms.clear();
    if (race::GameController* controller = gameController.get()) {
        for (Car* car : controller->cars) {
            if (car != nullptr) {
                carTransforms.push_back(&car->transform());
            }
        }
    }
}

}  // namespace vehicle
