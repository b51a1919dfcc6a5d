/*
 * Builds the list of cars for a race and refills the opponents on demand. Slot 0 holds the player
 * and is not touched by the fill methods, which read its model to choose the others. Filling
 * replaces whole CarInfo entries, names included, so GenerateNames has to run after it, as the
 * constructor, EqualizeOpponents and RandomizeOpponents do.
 */
#include "setup/RaceData.h"

#include <algorithm>

#include "career/PlayerData.h"
#include "setup/ArrayExtensions.h"
#include "setup/NameManager.h"

namespace setup {

RaceData::RaceData(int opponentCount)
    : RaceData(CarInfo(CarModel::Porsche911GT3, 0), opponentCount) {}

RaceData::RaceData(const CarInfo& carInfo, int opponentCount) {
    // A negative count is treated as 0; the extra slot is the player's, so index 0 exists.
    carInfos.resize(static_cast<size_t>(std::max(opponentCount, 0)) + 1);
    carInfos[0] = carInfo;
    FillOpponentsRandomly();
    GenerateNames();
}

std::vector<int> RaceData::GetPlaceArray(int length) {
    std::vector<int> places;
    for (int i = 1; i <= length; ++i) {
        places.push_back(i);
    }
    return places;
}

void RaceData::FillOpponentsRandomly() {
    const int n = static_cast<int>(carInfos.size());
    if (n == 0) {
        return;
    }
    // Places run from 1 to n - 1, so the shuffle cannot hand out the player's slot.
    std::vector<int> places = GetPlaceArray(n - 1);
    ArrayExtensions::Shuffle(places);
    const CarModel m = carInfos[0].model;
    const int group = CarInfo::GroupOf(m);
    if (group == 0) {
        return;  // Bullet and Tsunami have no group-mates
    }
    const int playerId = CarInfo::CarIdOf(m);
    std::vector<int> mates;
    // Group g owns ids 3g - 2 to 3g: in group 2, a player with id 5 gets mates 4 and 6.
    for (int id = 3 * group - 2; id <= 3 * group; ++id) {
        if (id != playerId) {
            mates.push_back(id);
        }
    }
    if (n >= 2) {
        carInfos[places[0]] = CarInfo::GetCarWithID(mates[0]);
    }
    if (n >= 3) {
        carInfos[places[1]] = CarInfo::GetCarWithID(mates[1]);
    }
    // Slots beyond the third opponent keep what they held.
    if (n >= 4) {
        carInfos[places[2]] = CarInfo::GetCarFromGroup(group);
    }
}

void RaceData::FillOpponentsWithCar(CarModel car) {
    for (size_t i = 1; i < carInfos.size(); ++i) {
        carInfos[i] = CarInfo(car, static_cast<int>(std::min<size_t>(i, 3)));
    }
}

void RaceData::EqualizeOpponents() {
    if (carInfos.empty()) {
        return;
    }
    FillOpponentsWithCar(carInfos[0].model);
    GenerateNames();
}

void RaceData::RandomizeOpponents() {
    FillOpponentsRandomly();
    GenerateNames();
}

void RaceData::GenerateNames() {
    for (size_t i = 0; i < carInfos.size(); ++i) {
        carInfos[i].name = i == 0 ? career::PlayerData::name : NameManager::GetRandomName();
    }
}

}  // namespace setup
