/*
 * Converts game modes to names and back through one table, whose order must match the enum values.
 */
#include "setup/GameModeNames.h"

#include <array>

namespace setup {

namespace {

constexpr std::array<std::string_view, 11> kModeNames = {
    "None",     "Duel",     "Endurance", "Domination",    "BestSpeed", "Survival",
    "Findings", "BestTime", "Overtake",  "KingOfTheHill", "LapRace3x",
};

}  // namespace

std::string_view GameModeNames::Of(GameMode mode) {
    const auto index = static_cast<std::size_t>(mode);
    // The fallback is the first entry, so a negative or too large mode reads back through Parse as
    // GameMode::None.
    return index < kModeNames.size() ? kModeNames[index] : kModeNames[0];
}

std::optional<GameMode> GameModeNames::Parse(std::string_view name) {
    for (std::size_t i = 0; i < kModeNames.size(); ++i) {
        if (kModeNames[i] == name) {
            // The index is the enum value: "Duel" is found at 1, while "duel" matches nothing.
            return static_cast<GameMode>(i);
        }
    }
    return std::nullopt;
}

}  // namespace setup
