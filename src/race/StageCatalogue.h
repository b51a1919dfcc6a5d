#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "setup/TrackSelectInfo.h"

namespace race {

// The career's stages: five seasons of ten, each stage a track, a direction, a stage
// parameter and the game mode that parameter plays there, grouped in four tiers that are the
// same in every season. Read from the data file "Career/Stages.json" under the assets folder:
//
//   {"format": 1, "tiers": [3, 3, 2, 2],
//    "seasons": [{"season": 1, "stages": [
//        {"name": "乡村对决", "track": "Country", "reversed": false, "param": 1,
//         "mode": "Duel"}, ...]}, ...]}
//
// "tiers" gives how many stages each tier holds, in stage order. Loading checks everything a
// menu would otherwise trip over later: the counts, the names of tracks and modes, that the
// parameter plays the named mode on its track, and that stage k plays mode k + 1, the order
// the prize and threshold tables are written in.
class StageCatalogue {
public:
    static constexpr int seasonCount = 5;
    static constexpr int stagesPerSeason = 10;
    static constexpr int tierCount = 4;
    static constexpr std::string_view resourcePath = "Career/Stages";

    // A missing or damaged stage file; the message names the file and what is wrong with it.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Reads the file from the assets folder; throws Error.
    static StageCatalogue Load();
    // Reads `json`; throws Error, naming `fileName`.
    static StageCatalogue Parse(std::string_view json, std::string_view fileName);

    // The season's stages in order; empty for a season outside 1..5.
    std::span<const setup::TrackSelectInfo> Season(int seasonNum) const;
    // The season's stages of one tier (1..4), in order; empty outside.
    std::span<const setup::TrackSelectInfo> Tier(int seasonNum, int tierNum) const;
    // Null outside seasons 1..5 and stages 0..9.
    const setup::TrackSelectInfo* Find(int seasonNum, int stageNum) const;

private:
    StageCatalogue() = default;

    // seasonCount x stagesPerSeason, season by season.
    std::vector<setup::TrackSelectInfo> stages_;
};

}  // namespace race
