#include "setup/Global.h"

#include <algorithm>

#include "engine/platform/PlayerPrefs.h"
#include "foundation/EscapeButtonHandler.h"
#include "foundation/EventExtensions.h"
#include "setup/NameManager.h"

namespace setup {

void Global::Init() {
    if (initialized) {
        return;
    }
    NameManager::Init();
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
    cupCount = std::max(engine::PlayerPrefs::GetInt("CupCount", 0), 0);
    goldCount = std::max(engine::PlayerPrefs::GetInt("GoldCount", 0), 0);
}

void Global::SaveStats() {
    engine::PlayerPrefs::SetInt("CupCount", cupCount);
    engine::PlayerPrefs::SetInt("GoldCount", goldCount);
    // Money and cups must survive a crash right after they were earned.
    engine::PlayerPrefs::Save();
}

void Global::ChangeGoldCount(int changeVal) {
    goldCount = std::max(goldCount + changeVal, 0);
    EventExtensions::EventExtensions::Fire(CountsChanged);
    SaveStats();
}

void Global::ChangeCupCount(int changeVal) {
    cupCount = std::max(cupCount + changeVal, 0);
    EventExtensions::EventExtensions::Fire(CountsChanged);
    SaveStats();
}

void Global::Reset() {
    raceData.reset();
    isCurrTrackReversed = false;
    gameMode = GameMode::None;
    cupCount = 0;
    goldCount = 0;
    initialized = false;
    lateInitialized = false;
    CountsChanged.Clear();
}

const TrackInfo* Global::CurrentTrack() {
    return raceData && raceData->trackInfo ? &*raceData->trackInfo : nullptr;
}

}  // namespace setup
