/*
 * Gives a car its identity and its speed limit. Awake sets the limit from the car's type, and Init
 * later adds id and name, with a name plate for opponents.
 */
#include "vehicle/Car.h"

#include "engine/core/GameObject.h"
#include "engine/vehiclephysics/Drivetrain.h"
#include "vehicle/CarNameDisplay.h"

namespace vehicle {

namespace {
// Display units per m/s.
constexpr float kDisplayUnitsPerMetrePerSecond = 7.2f;
}  // namespace

int Car::TopDisplaySpeed(setup::CarModel type) {
    switch (type) {
        case setup::CarModel::Bullet:
            return 320;
        case setup::CarModel::Blaze:
            return 380;
        case setup::CarModel::R18:
            return 400;
        case setup::CarModel::Sunstorm:
            return 340;
        case setup::CarModel::Vice:
            return 360;
        // Types without an entry of their own share the limit of 300.
        default:
            return 300;
    }
}

void Car::Awake() {
    SetVeloLimitForCar();
}

void Car::Init(int carId, std::string name) {
    id = carId;
    playerName = std::move(name);
    if (id != 0) {
        if (CarNameDisplay* plate = CarNameDisplay::Create()) {
            plate->Init(playerName, &transform());
        }
    }
}

void Car::SetVeloLimitForCar() {
    if (auto* drivetrain = GetComponent<engine::Drivetrain>()) {
        // The table is in display units and the drivetrain works in m/s: a Vice gets 360 / 7.2 =
        // 50 m/s.
        drivetrain->veloLimit =
            static_cast<float>(TopDisplaySpeed(type)) / kDisplayUnitsPerMetrePerSecond;
    }
}

}  // namespace vehicle
