/*
 * Turns the race options of the command line into a race set up in the career's state, or into a
 * line saying why it cannot be run. Prepare finds the stage, settles the car, has Refusal check
 * the locks, and only then calls StageRaceSetup, so a refused race sets nothing up. RaceTrack and
 * CarSlot answer from the same options without changing anything.
 */
#include "app/CareerLaunch.h"

#include <algorithm>

#include "career/CarLockRule.h"
#include "career/PlayerData.h"
#include "career/SeasonLockRule.h"
#include "career/TierLockRule.h"
#include "menus/StageRaceSetup.h"
#include "race/StageCatalogue.h"
#include "setup/Global.h"

namespace app {
namespace {

std::string YouHave(int count) {
    return " (you have " + std::to_string(count) + ")";
}

}  // namespace

// Loaded at the first call. If loading throws, the static stays unset and the next call tries
// again.
const race::StageCatalogue& CareerLaunch::Stages() {
    static const race::StageCatalogue catalogue = race::StageCatalogue::Load();
    return catalogue;
}

setup::TrackInfo::Track CareerLaunch::RaceTrack(const LaunchOptions& options) {
    if (options.season && options.stage) {
        // An unknown stage is not an error here: the choice falls through to the options below,
        // and Prepare is the one to report it.
        if (const auto* stage = Stages().Find(*options.season, *options.stage)) {
            return stage->track;
        }
    }
    if (options.tutorial) {
        return setup::TrackInfo::Track::Monza;
    }
    return options.track.value_or(setup::TrackInfo::Track::Monza);
}

int CareerLaunch::CarSlot(const LaunchOptions& options) {
    // The limit holds for the option as well as for the saved car: with three cars, 7 becomes 2
    // and -1 becomes 0.
    return std::clamp(options.carSlot.value_or(career::PlayerData::lastPlayedCarNum), 0,
                      menus::StageRaceSetup::kCarsPerSeason - 1);
}

// Checks from the widest lock to the narrowest and reports only the first one closed, so the
// player is not told to buy a car in a season that is still locked.
std::optional<std::string> CareerLaunch::Refusal(int seasonNum, const setup::TrackSelectInfo& stage,
                                                 int carSlot) {
    const int cups = setup::Global::cupCount;
    const int gold = setup::Global::goldCount;
    const std::string season = "season " + std::to_string(seasonNum);
    if (const career::SeasonLockRule lock(seasonNum); lock.GetLockStatus(cups)) {
        return season + " is locked: it opens at " + std::to_string(lock.cupUnlockCount()) +
               " cups" + YouHave(cups) + ", or buy it for " +
               std::to_string(lock.goldUnlockCount()) + " money" + YouHave(gold) +
               " with --buy season:" + std::to_string(seasonNum);
    }
    if (const career::TierLockRule lock(seasonNum, stage.tierNum); lock.GetLockStatus(cups)) {
        return "stage " + std::to_string(stage.selectedTrackNum) + " of " + season +
               " is in tier " + std::to_string(stage.tierNum) + ", which opens at " +
               std::to_string(lock.cupUnlockCount()) + " cups" + YouHave(cups);
    }
    // The rule counts cars from 1; the text keeps the 0-based slot because --buy car: takes that
    // number.
    if (const career::CarLockRule lock(seasonNum, carSlot + 1); lock.GetLockStatus()) {
        return "car " + std::to_string(carSlot) + " of " + season + " is not bought: it costs " +
               std::to_string(lock.goldUnlockCount()) + " money" + YouHave(gold) +
               "; buy it with --buy car:" + std::to_string(seasonNum) + ":" +
               std::to_string(carSlot);
    }
    return std::nullopt;
}

std::optional<std::string> CareerLaunch::Prepare(const LaunchOptions& options) {
    if (options.tutorial) {
        if (career::PlayerData::trainingRaces <= 0) {
            return std::string(
                "the tutorial race is run while a training race is left, and "
                "this profile has none left");
        }
        menus::StageRaceSetup::TutorialRace();
        return std::nullopt;
    }
    // Outside the tutorial both season and stage must be set: they are dereferenced unchecked.
    const setup::TrackSelectInfo* stage = Stages().Find(*options.season, *options.stage);
    if (stage == nullptr) {
        return "season " + std::to_string(*options.season) + " has no stage " +
               std::to_string(*options.stage);
    }
    const int carSlot = CarSlot(options);
    if (auto refusal = Refusal(*options.season, *stage, carSlot)) {
        return refusal;
    }
    menus::StageRaceSetup::CarSelected(*stage, *options.season, carSlot);
    return std::nullopt;
}

}  // namespace app
