#include "app/RaceSetup.h"

#include <algorithm>

#include "career/Options.h"
#include "career/PlayerData.h"
#include "engine/core/GameObject.h"
#include "opponents/AICar.h"
#include "race/GameController.h"
#include "race/modes/ModeRules.h"
#include "setup/CarInfo.h"
#include "setup/Global.h"
#include "setup/RaceData.h"
#include "vehicle/Car.h"

namespace app {
namespace {

using setup::GameMode;
using Track = setup::TrackInfo::Track;

// The Desert's course 4 is raced alone.
constexpr int kDesertSoloCourse = 4;

}  // namespace

void RaceSetup::Apply(const LaunchOptions& options) {
    const Track track = options.track.value_or(Track::Monza);
    // The car selection: the player's car and skin with the opponents, named.
    setup::RaceData raceData(setup::CarInfo(options.car, options.skin),
                             std::clamp(options.opponents, 0, kMaxCars - 1));
    raceData.trackInfo = setup::TrackInfo(track, options.reversed);
    setup::TrackInfo& info = *raceData.trackInfo;

    // The stage: its parameter picks the mode and the cars; it only ever takes cars away,
    // so the first entries (the player first) stay. A race from the command line starts
    // without the mode of a race before it.
    setup::Global::gameMode = GameMode::None;
    if (options.param) {
        info.additionalParam = *options.param;
        if (track == Track::Desert) {
            const int cars = *options.param == kDesertSoloCourse ? 1 : kMaxCars;
            raceData.carInfos.resize(std::min(raceData.carInfos.size(), static_cast<size_t>(cars)));
        } else {
            race::ModeRules::ApplyStageParameter(raceData);
        }
    } else if (options.mode) {
        // The command line has checked that the mode is raced on this track.
        const std::optional<race::ModeStage> stage = race::ModeRules::For(*options.mode).stage();
        info.additionalParam = stage ? stage->param : 0;
        race::ModeRules::ApplyStageParameter(raceData);
    }

    career::PlayerData::trainingRaces = options.training ? 1 : 0;
    if (options.training) {
        info.lapOverride = 1;
        raceData.EqualizeOpponents();
    }

    // A headless race is what its options say; in the window the options switch counts too.
    raceData.ghost = options.ghost || (!options.headless && career::Options::GhostEnabled());

    setup::Global::raceData = std::move(raceData);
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
