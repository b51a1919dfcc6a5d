#pragma once

#include <string>
#include <string_view>

namespace career {

// Every preference key of the career and the screens around it. Seasons, cars and tiers are
// 1-based, stages 0-based; numbers are decimal without leading zeros ("S0" is a fixed prefix,
// so season 2's lock is "S02_Lock"). Stored files depend on these names: never change one.
class PrefsKeys {
public:
    // Protected text records (their digests live under the key + "SHAsh").
    static constexpr std::string_view player = "Player";
    static constexpr std::string_view playerStats = "PlayerStats";
    // Plain values.
    static constexpr std::string_view optionsMusicVol = "OptionsMusicVol";
    static constexpr std::string_view optionsSoundVol = "OptionsSoundVol";
    static constexpr std::string_view steeringMethod = "SteeringMethod";
    static constexpr std::string_view cupCount = "CupCount";
    static constexpr std::string_view goldCount = "GoldCount";
    static constexpr std::string_view launchCnt = "LaunchCnt";
    // 1 races the ghost of the best lap.
    static constexpr std::string_view ghostEnabled = "GhostEnabled";
    // The language of the game's texts: 0 (or absent) Chinese, 1 English.
    static constexpr std::string_view language = "Language";

    // "Season1Stage0Cup": the best cups (0..3) reached on a stage.
    static std::string StageCup(int seasonNum, int stageNum);
    // "S02_Lock": 1 once the season is open.
    static std::string SeasonLock(int seasonNum);
    // "S02_New": 1 once the open season has been shown.
    static std::string SeasonNew(int seasonNum);
    // "S01CAR_2_Lock": non-zero once the car is bought.
    static std::string CarLock(int seasonNum, int carNum);
    // "S01TIER_2_New": 1 once the open tier has been shown.
    static std::string TierNew(int seasonNum, int tierNum);
};

}  // namespace career
