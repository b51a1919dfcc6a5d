/*
 * Looks up the game mode and car count for a track and stage parameter in a constant table. Each
 * pair occurs once, so the first match is the sole one: Monza with 4 gives KingOfTheHill and four
 * cars, while Desert with 1 gives nullopt, which callers must handle.
 */
#include "setup/StageParameters.h"

namespace setup {

namespace {

using Track = TrackInfo::Track;

constexpr StageParameter kParameters[] = {
    {Track::Country, 1, GameMode::Duel, 2},        {Track::Country, 2, GameMode::Domination, 2},
    {Track::Country, 3, GameMode::Survival, 4},    {Track::Country, 4, GameMode::Overtake, 4},
    {Track::Country, 5, GameMode::LapRace3x, 4},   {Track::Monza, 1, GameMode::Endurance, 1},
    {Track::Monza, 2, GameMode::BestSpeed, 1},     {Track::Monza, 3, GameMode::Findings, 1},
    {Track::Monza, 4, GameMode::KingOfTheHill, 4}, {Track::Canyon, 1, GameMode::BestTime, 1},
};

}  // namespace

std::optional<StageParameter> StageParameters::For(TrackInfo::Track track, int additionalParam) {
    for (const StageParameter& row : kParameters) {
        if (row.track == track && row.additionalParam == additionalParam) {
            return row;
        }
    }
    return std::nullopt;
}

}  // namespace setup
