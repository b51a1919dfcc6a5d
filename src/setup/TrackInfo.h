#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace setup {

// Which track and how it is driven.
struct TrackInfo {
    enum class Track : int32_t { Monza = 0, Canyon = 1, Country = 2, Desert = 3, Test = 4 };

    Track track = Track::Monza;
    bool reversed = false;
    int lapOverride = -1;     // replaces the track's lap count; -1 for none
    int additionalParam = 0;  // the stage's game mode or Desert course; 0 for a plain race

    explicit TrackInfo(Track track, bool reversed = false) : track(track), reversed(reversed) {}
    explicit TrackInfo(std::string_view trackName, bool reversed = false)
        : TrackInfo(LevelNameToTrack(trackName), reversed) {}

    // Exact match of a level name; anything else is Monza.
    static Track LevelNameToTrack(std::string_view trackName);
    static std::string_view LevelName(Track track);
    static std::string_view TrackName(Track track);

    std::string GetTrackLevelName() const { return std::string(LevelName(track)); }
    // "MonzaNor", "CanyonRev", ...: the folder of this track's race recordings.
    std::string GetRecordingsFolderName() const;
};

}  // namespace setup
