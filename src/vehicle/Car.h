#pragma once

#include <string>

#include "engine/core/Component.h"
#include "setup/CarModel.h"

namespace vehicle {

// The identity of a car in a race, on the root of every drivable car.
class Car : public engine::Component {
public:
    // 0 is the player, 1 and up the opponents in race-entry order.
    int id = 0;
    // Set by the car's asset, not by spawning; speed tables and recordings are keyed by it.
    setup::CarModel type = setup::CarModel::Bullet;
    std::string playerName;

    // Top speed in display units (7.2 x m/s) of a car type.
    static int TopDisplaySpeed(setup::CarModel type);

    // Every copy of a car asset carries its type's speed limit before anything else runs.
    void Awake() override;

    // Sets id and name; an opponent (id other than 0) also gets its floating name plate.
    void Init(int id, std::string name);
    engine::Transform& GetTransform() { return transform(); }
    // The drivetrain's speed limit from the type's top speed; nothing without a drivetrain.
    void SetVeloLimitForCar();
};

}  // namespace vehicle
