#include "app/RaceSetup.h"

#include <algorithm>

#include "career/PlayerData.h"
#include "engine/core/GameObject.h"
#include "opponents/AICar.h"
#include "race/GameController.h"
#include "setup/CarInfo.h"
#include "setup/Global.h"
#include "setup/RaceData.h"
#include "vehicle/Car.h"

namespace app {
namespace {

using setup::GameMode;
using Track = setup::TrackInfo::Track;

struct StageRow {
    Track track;
    int param;
    RaceSetup::Stage stage;
};

// Stage parameters 1 to 5 by track; any other value or track leaves the mode as it was.
constexpr StageRow kStages[] = {
    {Track::Country, 1, {GameMode::Duel, 2}},        {Track::Country, 2, {GameMode::Domination, 2}},
    {Track::Country, 3, {GameMode::Survival, 4}},    {Track::Country, 4, {GameMode::Overtake, 4}},
    {Track::Country, 5, {GameMode::LapRace3x, 4}},   {Track::Monza, 1, {GameMode::Endurance, 1}},
    {Track::Monza, 2, {GameMode::BestSpeed, 1}},     {Track::Monza, 3, {GameMode::Findings, 1}},
    {Track::Monza, 4, {GameMode::KingOfTheHill, 4}}, {Track::Canyon, 1, {GameMode::BestTime, 1}},
};

// The Desert's course 4 is raced alone.
constexpr int kDesertSoloCourse = 4;

}  // namespace

std::optional<RaceSetup::Stage> RaceSetup::StageFor(Track track, int param) {
    for (const StageRow& row : kStages) {
        if (row.track == track && row.param == param) {
            return row.stage;
        }
    }
    return std::nullopt;
}

std::optional<int> RaceSetup::ParamFor(Track track, GameMode mode) {
    for (const StageRow& row : kStages) {
        if (row.track == track && row.stage.mode == mode) {
            return row.param;
        }
    }
    return std::nullopt;
}

int RaceSetup::CarsFor(GameMode mode) {
    for (const StageRow& row : kStages) {
        if (row.stage.mode == mode) {
            return row.stage.cars;
        }
    }
    return kMaxCars;
}

void RaceSetup::Apply(const LaunchOptions& options) {
    const Track track = options.track.value_or(Track::Monza);
    // The car selection: the player's car and skin with the opponents, named.
    setup::RaceData raceData(setup::CarInfo(options.car, options.skin),
                             std::clamp(options.opponents, 0, kMaxCars - 1));
    raceData.trackInfo = setup::TrackInfo(track, options.reversed);
    setup::TrackInfo& info = *raceData.trackInfo;

    // The stage: its parameter picks the mode and the cars; it only ever takes cars away,
    // so the first entries (the player first) stay.
    GameMode mode = GameMode::None;
    int cars = kMaxCars;
    if (options.param) {
        info.additionalParam = *options.param;
        if (track == Track::Desert) {
            cars = *options.param == kDesertSoloCourse ? 1 : kMaxCars;
        } else if (auto stage = StageFor(track, *options.param)) {
            mode = stage->mode;
            cars = stage->cars;
        }
    } else if (options.mode) {
        mode = *options.mode;
        info.additionalParam = ParamFor(track, mode).value_or(0);
        cars = CarsFor(mode);
    }
    raceData.carInfos.resize(std::min(raceData.carInfos.size(), static_cast<size_t>(cars)));

    career::PlayerData::trainingRaces = options.training ? 1 : 0;
    if (options.training) {
        info.lapOverride = 1;
        raceData.EqualizeOpponents();
    }

    setup::Global::raceData = std::move(raceData);
    setup::Global::gameMode = mode;
    setup::Global::isCurrTrackReversed = options.reversed;
}

bool RaceSetup::CarsReady(const race::GameController& control) {
    if (control.cars.empty() || control.cars[0] == nullptr) {
        return false;
    }
    for (size_t i = 1; i < control.cars.size(); ++i) {
        const auto* driver = control.cars[i] != nullptr
                                 ? control.cars[i]->GetComponent<opponents::AICar>()
                                 : nullptr;
        if (driver == nullptr || !driver->car) {
            return false;
        }
    }
    return true;
}

}  // namespace app
