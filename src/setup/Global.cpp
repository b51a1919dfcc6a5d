/*
 * Loads the player's persistent state once, then keeps the cup and money totals in memory and
 * writes both back after each change. A change clamps the total, fires CountsChanged and then
 * saves, so listeners see the new total before it is stored. Reset clears only the memory side; a
 * later Init reads the stored totals again.
 */
#include "setup/Global.h"

#include <algorithm>

#include "career/Options.h"
#include "career/PlayerData.h"
#include "career/PlayerStats.h"
#include "career/PrefsKeys.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/EscapeButtonHandler.h"
#include "foundation/EventExtensions.h"
#include "setup/NameManager.h"

namespace setup {

void Global::Init() {
    if (initialized) {
        return;
    }
    career::PlayerData::Load();
    career::Options::Load();
    NameManager::Init();
    career::PlayerStats::Load();
    initialized = true;
    InitStats();
}

void Global::LateInit() {
    if (lateInitialized) {
        return;
    }
    EscapeButtonHandler::Init();
    lateInitialized = true;
}

void Global::InitStats() {
    // A missing key counts as 0, and a negative stored total is raised to 0, the same floor the
    // changes keep.
    cupCount = std::max(engine::PlayerPrefs::GetInt(career::PrefsKeys::cupCount, 0), 0);
    goldCount = std::max(engine::PlayerPrefs::GetInt(career::PrefsKeys::goldCount, 0), 0);
}

void Global::SaveStats() {
    engine::PlayerPrefs::SetInt(career::PrefsKeys::cupCount, cupCount);
    engine::PlayerPrefs::SetInt(career::PrefsKeys::goldCount, goldCount);
    // Money and cups must survive a crash right after they were earned.
    engine::PlayerPrefs::Save();
}

void Global::ChangeGoldCount(int changeVal) {
    // With 30 gold, a change of -50 leaves 0 and the missing 20 are dropped without notice, so a
    // caller that spends must compare the price first.
    goldCount = std::max(goldCount + changeVal, 0);
    EventExtensions::EventExtensions::Fire(CountsChanged);
    SaveStats();
}

void Global::ChangeCupCount(int changeVal) {
    cupCount = std::max(cupCount + changeVal, 0);
    EventExtensions::EventExtensions::Fire(CountsChanged);
    SaveStats();
}

void Global::ChangeCounts(int goldChange, int cupChange) {
    // Both totals are set before the event, so no listener sees a new one beside an old one.
    goldCount = std::max(goldCount + goldChange, 0);
    cupCount = std::max(cupCount + cupChange, 0);
    EventExtensions::EventExtensions::Fire(CountsChanged);
    SaveStats();
}

void Global::Reset() {
    raceData.reset();
    isCurrTrackReversed = false;
    gameMode = GameMode::None;
    playerCarModel = CarModel::Porsche911GT3;
    isTrialRace = false;
    cupCount = 0;
    goldCount = 0;
    initialized = false;
    lateInitialized = false;
    CountsChanged.Clear();
}

const TrackInfo* Global::CurrentTrack() {
    // The result leads into raceData, so don't keep it across a change of raceData.
    return raceData && raceData->trackInfo ? &*raceData->trackInfo : nullptr;
}

}  // namespace setup
