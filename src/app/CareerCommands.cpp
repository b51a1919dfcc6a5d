/*
 * Runs one career command on the saved player data and returns its exit code, output and error
 * text. Run opens the preferences, loads the career through Global::Init, hands over to the
 * profile dump, the purchase or the renaming, and closes the preferences again. The lock rules and
 * the JSON helpers work on the static state in Global, PlayerData and PlayerStats, so that loading
 * has to come before them.
 */
#include "app/CareerCommands.h"

#include <exception>
#include <span>

#include <nlohmann/json.hpp>

#include "app/CareerLaunch.h"
#include "career/CarLockRule.h"
#include "career/LocksPriceConfig.h"
#include "career/Options.h"
#include "career/PlayerData.h"
#include "career/PlayerStats.h"
#include "career/SeasonLockRule.h"
#include "career/StageCupRecord.h"
#include "career/TierLockRule.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/PlayerPrefs.h"
#include "menus/StageRaceSetup.h"
#include "race/StageCatalogue.h"
#include "setup/Global.h"

namespace app {
namespace {

using career::LocksPriceConfig;
using career::PlayerStats;
using nlohmann::json;
using setup::Global;

// Key names by counter index: entry i labels timesRacedOnTracks[i]. Stats loops over the counters,
// not over the names, so a new counter needs a name here at the same position.
constexpr const char* kStatsTrackSlots[] = {"Monza",          "Canyon",  "MonzaReversed",
                                            "CanyonReversed", "Country", "CountryReversed"};
constexpr const char* kStatsCarSlots[] = {"Blaze", "Bullet", "R18", "Sunstorm", "Tsunami", "Vice"};

std::string HaveCount(int count) {
    return " (you have " + std::to_string(count) + ")";
}

// Prices are listed for open seasons as well; only "locked" tells whether they still apply.
json Seasons() {
    json seasons = json::array();
    for (int s = 1; s <= LocksPriceConfig::seasonCount; ++s) {
        const career::SeasonLockRule lock(s);
        seasons.push_back({{"season", s},
                           {"locked", lock.GetLockStatus(Global::cupCount)},
                           {"cupPrice", lock.cupUnlockCount()},
                           {"goldPrice", lock.goldUnlockCount()}});
    }
    return seasons;
}

// One flat list over all seasons, each tier carrying its own season number and the stage numbers
// the catalogue puts in it. The tier's lock is judged by the cup count, like a season's.
json Tiers(const race::StageCatalogue& stages) {
    json tiers = json::array();
    for (int s = 1; s <= LocksPriceConfig::seasonCount; ++s) {
        for (int t = 1; t <= LocksPriceConfig::tiersPerSeason; ++t) {
            const career::TierLockRule lock(s, t);
            json numbers = json::array();
            for (const setup::TrackSelectInfo& stage : stages.Tier(s, t)) {
                numbers.push_back(stage.selectedTrackNum);
            }
            tiers.push_back({{"season", s},
                             {"tier", t},
                             {"stages", numbers},
                             {"locked", lock.GetLockStatus(Global::cupCount)},
                             {"cupPrice", lock.cupUnlockCount()},
                             {"goldPrice", lock.goldUnlockCount()}});
        }
    }
    return tiers;
}

// The "slot" written here counts from 0, as the command line does, while the lock rule counts from
// 1: slot 0 is asked about as car 1.
json Cars() {
    json cars = json::array();
    for (int s = 1; s <= LocksPriceConfig::seasonCount; ++s) {
        const auto models = menus::StageRaceSetup::SeasonCars(s);
        for (int slot = 0; slot < LocksPriceConfig::carsPerSeason; ++slot) {
            const career::CarLockRule lock(s, slot + 1);
            // A season without a car list still gets its entries, with an empty model name, so the
            // number of entries per season stays the same.
            cars.push_back({{"season", s},
                            {"slot", slot},
                            {"model", models ? CarModelName((*models)[static_cast<size_t>(slot)])
                                             : std::string()},
                            {"locked", lock.GetLockStatus()},
                            {"goldPrice", lock.goldUnlockCount()},
                            {"cupPrice", lock.cupUnlockCount()}});
        }
    }
    return cars;
}

json Stats() {
    json tracks = json::object();
    for (size_t i = 0; i < PlayerStats::timesRacedOnTracks.size(); ++i) {
        tracks[kStatsTrackSlots[i]] = PlayerStats::timesRacedOnTracks[i];
    }
    json cars = json::object();
    for (size_t i = 0; i < PlayerStats::timesRacedWithCars.size(); ++i) {
        cars[kStatsCarSlots[i]] = PlayerStats::timesRacedWithCars[i];
    }
    return {{"timesRacedOnTracks", tracks},
            {"timesRacedWithCars", cars},
            {"maxSpeed", PlayerStats::maxSpeed}};
}

}  // namespace

// Reads everything from the loaded state and changes none of it. The stage catalogue may be read
// from its data here for the first time, and a failure to load it leaves as an exception, which
// Run turns into exit code 1.
std::string CareerCommands::ProfileJson() {
    using career::PlayerData;
    json stageCups = json::array();
    for (int s = 1; s <= LocksPriceConfig::seasonCount; ++s) {
        json season = json::array();
        // Stages count from 0 in this call although seasons count from 1, so the first stage of
        // season 2 is (2, 0) and lands in stageCups[1][0].
        for (int t = 0; t < LocksPriceConfig::stagesPerSeason; ++t) {
            season.push_back(career::StageCupRecord::GetCupStatus(s, t));
        }
        stageCups.push_back(season);
    }
    const json root = {
        {"name", PlayerData::name},
        {"gold", Global::goldCount},
        {"cups", Global::cupCount},
        {"trainingRaces", PlayerData::trainingRaces},
        {"lastPlayedCarNum", PlayerData::lastPlayedCarNum},
        {"carSkins", PlayerData::lastPlayerCarSkinNums},
        {"loggedWithGameService", PlayerData::loggedWithGameService},
        {"stageCups", stageCups},
        {"seasons", Seasons()},
        {"tiers", Tiers(CareerLaunch::Stages())},
        {"cars", Cars()},
        {"stats", Stats()},
        {"options",
         {{"musicVolume", career::Options::MusicVolume()},
          {"soundVolume", career::Options::SoundVolume()},
          {"steeringWithGyro", career::Options::SteeringWithGyro()}}},
    };
    // The library keeps object keys sorted, so the output order is alphabetical and not the order
    // above. A string that is not valid UTF-8 makes dump throw.
    return root.dump() + "\n";
}

// At most one command runs, profile before purchase before name; with none of them set the default
// outcome is returned.
HeadlessRun::Outcome CareerCommands::Run() {
    engine::PlayerPrefs::Open(engine::AppPaths::DataDir() / engine::PlayerPrefs::kDefaultFileName);
    Global::Init();
    HeadlessRun::Outcome outcome;
    // A standard exception becomes an outcome instead of leaving the function, so the preferences
    // are still closed below.
    try {
        if (options_.profile) {
            outcome = {0, ProfileJson(), ""};
        } else if (options_.buy) {
            outcome = Buy(*options_.buy);
        } else if (options_.setName) {
            outcome = SetName(*options_.setName);
        }
    } catch (const std::exception& e) {
        outcome = {1, "", e.what()};
    }
    // The commands return bare error text; the program's prefix and the line end are added only
    // here, so they must not add their own.
    if (!outcome.error.empty()) {
        outcome.error = "circuit-seasons: " + outcome.error + "\n";
    }
    engine::PlayerPrefs::Close();
    return outcome;
}

// The season's lock is read first because both kinds of purchase depend on it: a season is bought
// only while locked, a car only once its season is open. Each early return comes before any
// unlocking or payment.
HeadlessRun::Outcome CareerCommands::Buy(const LaunchOptions::Purchase& purchase) {
    const int season = purchase.season;
    const std::string seasonName = "season " + std::to_string(season);
    career::SeasonLockRule seasonLock(season);
    const bool seasonLocked = seasonLock.GetLockStatus(Global::cupCount);
    career::UnlockDecision decision;
    std::string item;
    if (purchase.item == LaunchOptions::Purchase::Item::Season) {
        item = seasonName;
        // Buying something already open counts as success and costs nothing, so repeating a
        // command does no harm.
        if (!seasonLocked) {
            return {0, item + " is open already\n", ""};
        }
        // The rule is given the cup count before the unlock is tried with the gold. The try does
        // not take the money; it only reports in goldToTake what is due.
        seasonLock.Init(Global::cupCount);
        decision = seasonLock.TryPerformUnlock(Global::goldCount);
    } else {
        item = "car " + std::to_string(purchase.carSlot) + " of " + seasonName;
        if (seasonLocked) {
            return {CareerLaunch::kExitLocked, "",
                    item + " cannot be bought while " + seasonName + " is locked: it opens at " +
                        std::to_string(seasonLock.cupUnlockCount()) + " cups" +
                        HaveCount(Global::cupCount) +
                        ", or buy it with --buy season:" + std::to_string(season)};
        }
        // Slot to rule number again: slot 2 is the season's car 3, while the messages keep saying
        // "car 2", the number the player typed.
        career::CarLockRule carLock(season, purchase.carSlot + 1);
        if (!carLock.Init().isLocked) {
            return {0, item + " is open already\n", ""};
        }
        decision = carLock.TryPerformUnlock(Global::goldCount);
    }
    // Nothing has been paid at this point, so a refused purchase leaves the gold as it was. The
    // price in the message is asked from the lock rule, since carLock is out of scope here.
    if (decision.outcome != career::UnlockOutcome::Unlocked) {
        const int price = purchase.item == LaunchOptions::Purchase::Item::Season
                              ? seasonLock.goldUnlockCount()
                              : career::CarLockRule(season, purchase.carSlot + 1).goldUnlockCount();
        return {CareerLaunch::kExitLocked, "",
                item + " costs " + std::to_string(price) + " money" + HaveCount(Global::goldCount)};
    }
    // Opened first, then paid: the flag and the money are saved together.
    Global::ChangeGoldCount(-decision.goldToTake);
    // goldCount is read after the payment: with 500 money and a price of 300 the line ends in "200
    // left".
    return {0,
            "bought " + item + " for " + std::to_string(decision.goldToTake) + " money; " +
                std::to_string(Global::goldCount) + " left\n",
            ""};
}

// Prints the name as PlayerData now holds it, not the argument, so the output shows what was
// really stored.
HeadlessRun::Outcome CareerCommands::SetName(const std::string& name) {
    if (!career::PlayerData::SetNick(name)) {
        return {1, "", "the name could not be saved"};
    }
    return {0, "name: " + career::PlayerData::name + "\n", ""};
}

}  // namespace app
