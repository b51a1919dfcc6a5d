#pragma once

#include <optional>
#include <string_view>

namespace career {

// The language the game's texts are shown in. The game is written in Chinese; English is the
// choice for players who cannot read it.
enum class GameLanguage { Chinese, English };

// "zh" or "en" (any case); none for anything else.
std::optional<GameLanguage> ParseGameLanguage(std::string_view code);

}  // namespace career
