/*
 * Builds the preference key names that carry a season, stage, car or tier number. Each number is
 * used as given, with no range check.
 */
#include "career/PrefsKeys.h"

namespace career {

std::string PrefsKeys::StageCup(int seasonNum, int stageNum) {
    return "Season" + std::to_string(seasonNum) + "Stage" + std::to_string(stageNum) + "Cup";
}

std::string PrefsKeys::SeasonLock(int seasonNum) {
    return "S0" + std::to_string(seasonNum) + "_Lock";
}

std::string PrefsKeys::SeasonNew(int seasonNum) {
    return "S0" + std::to_string(seasonNum) + "_New";
}

// Car 2 of season 1 gives "S01CAR_2_Lock"; no underscore separates the season from "CAR_".
std::string PrefsKeys::CarLock(int seasonNum, int carNum) {
    return "S0" + std::to_string(seasonNum) + "CAR_" + std::to_string(carNum) + "_Lock";
}

std::string PrefsKeys::TierNew(int seasonNum, int tierNum) {
    return "S0" + std::to_string(seasonNum) + "TIER_" + std::to_string(tierNum) + "_New";
}

}  // namespace career
