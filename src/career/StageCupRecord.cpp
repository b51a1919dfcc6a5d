/*
 * Reads and raises the best cup result of a stage, clamping both stored and new values to 0..3
 * before comparing them.
 */
#include "career/StageCupRecord.h"

#include <algorithm>

#include "career/PrefsKeys.h"
#include "engine/platform/PlayerPrefs.h"

namespace career {

int StageCupRecord::GetCupStatus(int seasonNum, int stageNum) {
    const int stored = engine::PlayerPrefs::GetInt(PrefsKeys::StageCup(seasonNum, stageNum), 0);
    return std::clamp(stored, 0, maxCups);
}

StageCupRecord::Change StageCupRecord::Raise(int seasonNum, int stageNum, int cupsWon) {
    const int previous = GetCupStatus(seasonNum, stageNum);
    const int cups = std::clamp(cupsWon, 0, maxCups);
    // A tie also writes nothing. With a record of 2, winning 1 returns {2, 2}; with 1, winning 3
    // stores 3 and returns {1, 3}.
    if (cups <= previous) {
        return {previous, previous};
    }
    engine::PlayerPrefs::SetInt(PrefsKeys::StageCup(seasonNum, stageNum), cups);
    return {previous, cups};
}

}  // namespace career
