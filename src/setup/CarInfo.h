#pragma once

#include <string>

#include "setup/CarModel.h"

namespace setup {

// One car of a race: model, paint and the driver's name.
struct CarInfo {
    static constexpr int kCarIdCount = 15;
    static constexpr int kGroupCount = 5;

    CarModel model = CarModel::Blaze;
    int skin = 0;      // 0..3
    std::string name;  // empty until names are generated

    // Random numbered model (never Bullet or Tsunami), random skin.
    CarInfo();
    explicit CarInfo(CarModel model);
    // The skin is clamped into 0..3.
    CarInfo(CarModel model, int skin);

    // The model with this car ID and a random skin; an ID outside 1..15 gives BMW328iE36.
    static CarInfo GetCarWithID(int carModelID);
    // A random member of the group (1..5); outside that, any of the fifteen numbered cars.
    static CarInfo GetCarFromGroup(int groupID);

    // The car ID 1..15 of a model, 0 for Bullet and Tsunami; the group is (id + 2) / 3.
    static int CarIdOf(CarModel model);
    static int GroupOf(CarModel model);
    static CarModel ModelWithId(int carModelID);
};

}  // namespace setup
