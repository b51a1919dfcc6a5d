/*
 * Converts between tracks and their names through one table, used by index in both directions.
 */
#include "setup/TrackInfo.h"

#include <array>

namespace setup {
namespace {

struct TrackNames {
    std::string_view level;
    std::string_view enumName;
};

// Rows must stay in the order of the Track values, because NamesOf turns a track into an index and
// LevelNameToTrack turns an index back into a track.
constexpr std::array<TrackNames, 5> kNames = {{
    {"Monza Track", "Monza"},
    {"Canyon Track", "Canyon"},
    {"Country Track", "Country"},
    {"Desert", "Desert"},
    {"Test Track", "Test"},
}};

const TrackNames& NamesOf(TrackInfo::Track track) {
    // A negative value becomes a huge size_t, so this one bound check sends it to the Monza row as
    // well.
    auto index = static_cast<size_t>(track);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

}  // namespace

TrackInfo::Track TrackInfo::LevelNameToTrack(std::string_view trackName) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i].level == trackName) {
            return static_cast<Track>(i);
        }
    }
    return Track::Monza;
}

std::string_view TrackInfo::LevelName(Track track) {
    return NamesOf(track).level;
}

std::string_view TrackInfo::TrackName(Track track) {
    return NamesOf(track).enumName;
}

std::string TrackInfo::GetRecordingsFolderName() const {
    return std::string(TrackName(track)) + (reversed ? "Rev" : "Nor");
}

}  // namespace setup
