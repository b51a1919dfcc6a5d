/*
 * On start, finds the race camera and collects the transforms of the race's cars.
 */
#include "vehicle/ChangeCam.h"

#include "engine/core/GameObject.h"
#include "vehicle/Car.h"
#include "vehicle/CarCameras.h"

namespace vehicle {

void ChangeCam::Start() {
    if (!carCameras) {
        carCameras = GetComponent<CarCameras>();
    }
    carTransforms.clear();
    if (raceCars) {
        for (Car* car : raceCars()) {
            // A null entry leaves no gap: later cars move down an index.
            if (car != nullptr) {
                carTransforms.push_back(&car->transform());
            }
        }
    }
}

}  // namespace vehicle
