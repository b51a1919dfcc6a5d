#pragma once

#include <optional>
#include <string_view>

#include "setup/GameMode.h"

namespace setup {

// The game modes' names as data files write them ("Duel", "KingOfTheHill", ...).
class GameModeNames {
public:
    // "None" for a value outside the enumeration.
    static std::string_view Of(GameMode mode);
    // Exact match; none for any other text.
    static std::optional<GameMode> Parse(std::string_view name);
};

}  // namespace setup
