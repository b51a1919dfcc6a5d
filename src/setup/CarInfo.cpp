/*
 * Converts between car models, car IDs and groups through one table, where the position gives the
 * ID and each run of three gives the group. Picks by ID or group go through that table, while the
 * default constructor draws an enum value directly.
 */
#include "setup/CarInfo.h"

#include <algorithm>
#include <array>

#include "engine/core/Random.h"

namespace setup {
namespace {

// Car ID - 1 -> model; group g holds the IDs 3g-2 .. 3g.
constexpr std::array<CarModel, CarInfo::kCarIdCount> kModelsById = {
    CarModel::FordFiesta,    CarModel::Porsche911GT3,
    CarModel::BMW328iE36,    CarModel::AstonMartinV12VantageGT3,
    CarModel::DodgeViper,    CarModel::NissanSkyline,
    CarModel::FordMustangGT, CarModel::ChevroletChevelleSS,
    CarModel::PlymouthCuda,  CarModel::Blaze,
    CarModel::Vice,          CarModel::Sunstorm,
    CarModel::AudiR10_1,     CarModel::AudiR10_2,
    CarModel::R18,
};

int RandomSkin() {
    return engine::Random::Inclusive(0, 3);
}

}  // namespace

// The cast relies on the numbered models filling the enum values 2 to 16 without a gap.
CarInfo::CarInfo()
    : model(static_cast<CarModel>(engine::Random::Inclusive(2, 16))), skin(RandomSkin()) {}

CarInfo::CarInfo(CarModel model) : model(model), skin(RandomSkin()) {}

CarInfo::CarInfo(CarModel model, int skin) : model(model), skin(std::clamp(skin, 0, 3)) {}

CarModel CarInfo::ModelWithId(int carModelID) {
    if (carModelID < 1 || carModelID > kCarIdCount) {
        return CarModel::BMW328iE36;
    }
    return kModelsById[carModelID - 1];
}

CarInfo CarInfo::GetCarWithID(int carModelID) {
    return CarInfo(ModelWithId(carModelID));
}

CarInfo CarInfo::GetCarFromGroup(int groupID) {
    if (groupID < 1 || groupID > kGroupCount) {
        return GetCarWithID(engine::Random::Inclusive(1, kCarIdCount));
    }
    // Group 2 draws an ID from 4 to 6: AstonMartinV12VantageGT3, DodgeViper or NissanSkyline.
    return GetCarWithID(engine::Random::Inclusive(3 * groupID - 2, 3 * groupID));
}

int CarInfo::CarIdOf(CarModel model) {
    auto it = std::find(kModelsById.begin(), kModelsById.end(), model);
    // IDs start at 1, which leaves 0 free for "not in the table"; NissanSkyline at index 5 gives
    // 6.
    return it == kModelsById.end() ? 0 : static_cast<int>(it - kModelsById.begin()) + 1;
}

int CarInfo::GroupOf(CarModel model) {
    int id = CarIdOf(model);
    // Integer division rounds down, so IDs 4, 5 and 6 all give 2, and 7 gives 3.
    return id == 0 ? 0 : (id + 2) / 3;
}

}  // namespace setup
