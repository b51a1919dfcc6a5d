/*
 * Puts the static fields of PlayerData, PlayerStats and Options back to their initial values by
 * direct assignment.
 */
#include "career/CareerState.h"

#include "career/Options.h"
#include "career/PlayerData.h"
#include "career/PlayerStats.h"

namespace career {

void CareerState::Reset() {
    PlayerData::name = std::string(PlayerData::defaultName);
    PlayerData::lastPlayedCarNum = 0;
    PlayerData::lastPlayerCarSkinNums.fill(0);
    // PlayerData::Reset would leave 1 here.
    PlayerData::trainingRaces = 0;
    PlayerData::loggedWithGameService = false;
    // Done field by field because PlayerStats::Reset also writes the record.
    PlayerStats::timesRacedOnTracks.fill(0);
    for (auto& row : PlayerStats::timesRacedWithCars) {
        row.fill(0);
    }
    PlayerStats::maxSpeed = 0;
    Options::ResetState();
}

}  // namespace career
