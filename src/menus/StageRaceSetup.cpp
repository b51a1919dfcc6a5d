/*
 * Turns a season, a car number and a stage into the race kept in Global::raceData. CarSelected
 * builds that race in a local first, in a fixed order: car and paint, track, stage parameter, then
 * the training changes, and moves it into the global once it is finished. SkinSlot and SeasonCars
 * number seasons from 1 and cars from 0. TutorialRace fills the same global without touching the
 * profile.
 */
#include "menus/StageRaceSetup.h"

#include <algorithm>

#include "career/PlayerData.h"
#include "race/modes/ModeRules.h"
#include "setup/CarInfo.h"
#include "setup/Global.h"
#include "setup/RaceData.h"

namespace menus {
namespace {

using setup::CarModel;

// One row per season, with season 1 at index 0; the column is the carNum that CarSelected takes.
constexpr std::array<std::array<CarModel, StageRaceSetup::kCarsPerSeason>, 5> kSeasonCars = {{
    {CarModel::BMW328iE36, CarModel::FordFiesta, CarModel::Porsche911GT3},
    {CarModel::NissanSkyline, CarModel::AstonMartinV12VantageGT3, CarModel::DodgeViper},
    {CarModel::FordMustangGT, CarModel::ChevroletChevelleSS, CarModel::PlymouthCuda},
    {CarModel::Blaze, CarModel::Vice, CarModel::Sunstorm},
    {CarModel::AudiR10_2, CarModel::AudiR10_1, CarModel::R18},
}};

constexpr int kOpponents = 3;

}  // namespace

std::optional<std::array<CarModel, StageRaceSetup::kCarsPerSeason>> StageRaceSetup::SeasonCars(
    int seasonNum) {
    if (seasonNum < 1 || seasonNum > static_cast<int>(kSeasonCars.size())) {
        return std::nullopt;
    }
    return kSeasonCars[static_cast<size_t>(seasonNum - 1)];
}

int StageRaceSetup::SkinSlot(int seasonNum, int carNum) {
    // Season 2, car 1 gives 1 * 3 + 1 = slot 4, and season 5, car 2 gives 14. The clamp keeps
    // other input inside the profile's paint table.
    const int slot = (seasonNum - 1) * kCarsPerSeason + carNum;
    return std::clamp(slot, 0, career::PlayerData::carSkinSlots - 1);
}

void StageRaceSetup::CarSelected(const setup::TrackSelectInfo& stage, int seasonNum, int carNum) {
    const auto cars = SeasonCars(seasonNum);
    // A season outside the table still gets a car, and carNum is held to the row's three entries.
    const CarModel model =
        cars ? (*cars)[static_cast<size_t>(std::clamp(carNum, 0, 2))] : CarModel::Porsche911GT3;
    setup::Global::playerCarModel = model;
    const int skin =
        career::PlayerData::lastPlayerCarSkinNums[static_cast<size_t>(SkinSlot(seasonNum, carNum))];
    setup::RaceData race(setup::CarInfo(model, skin), kOpponents);

    // The chosen stage.
    race.trackInfo = setup::TrackInfo(stage.track, stage.isReverse);
    race.trackInfo->additionalParam = stage.additionalParam;
    race.careerStage = setup::CareerStage{seasonNum, stage.selectedTrackNum};
    // The call receives only the race, so the track and its parameter have to be in it by now.
    race::ModeRules::ApplyStageParameter(race);
    // A training race: one lap, every opponent in the player's car in another paint. Applied
    // to the race just built, so the car's choice cannot undo it.
    if (career::PlayerData::trainingRaces > 0) {
        race.trackInfo->lapOverride = 1;
        race.EqualizeOpponents();
    }
    setup::Global::raceData = std::move(race);

    career::PlayerData::lastPlayedCarNum = carNum;
    career::PlayerData::Save();
}

void StageRaceSetup::TutorialRace() {
    setup::Global::isTrialRace = true;
    setup::RaceData race(setup::CarInfo(CarModel::Porsche911GT3, 1), 0);
    race.trackInfo = setup::TrackInfo(setup::TrackInfo::Track::Monza, false);
    setup::Global::raceData = std::move(race);
}

}  // namespace menus
