#pragma once

#include <optional>
#include <vector>

#include "setup/CarInfo.h"
#include "setup/TrackInfo.h"

namespace setup {

// A stage of the career: season 1..5, stage 0..9 of the season.
struct CareerStage {
    int seasonNum = 1;
    int stageNum = 0;
};

// The race to be run: the cars (index 0 is the player; the index is the car's id and its
// grid slot), the track, and the career stage it races when the career's screens chose it.
struct RaceData {
    std::vector<CarInfo> carInfos;
    std::optional<TrackInfo> trackInfo;
    std::optional<CareerStage> careerStage;
    // The player races the see-through ghost of their best lap (the options switch).
    bool ghost = false;

    explicit RaceData(std::vector<CarInfo> carInfos) : carInfos(std::move(carInfos)) {}
    explicit RaceData(const CarInfo& carInfo) : carInfos{carInfo} {}
    RaceData() : RaceData(3) {}
    // The player in a Porsche911GT3 with skin 0 and that many opponents, named.
    explicit RaceData(int opponentCount);
    RaceData(const CarInfo& carInfo, int opponentCount);
    explicit RaceData(const TrackInfo& trackInfo) : RaceData(3) { this->trackInfo = trackInfo; }
    RaceData(int opponentCount, const TrackInfo& trackInfo) : RaceData(opponentCount) {
        this->trackInfo = trackInfo;
    }

    // Two opponents get the player's group-mates, a third a random member of the group.
    void FillOpponentsRandomly();
    // Every opponent drives `car`; slot i has skin min(i, 3).
    void FillOpponentsWithCar(CarModel car);
    void EqualizeOpponents();
    void RandomizeOpponents();
    void GenerateNames();

    static std::vector<int> GetPlaceArray(int length);
};

}  // namespace setup
