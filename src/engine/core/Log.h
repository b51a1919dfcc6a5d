#pragma once

#include <string_view>

namespace engine {

// One line on stderr. The game stays quiet for the player; these lines are for support.
void LogWarning(std::string_view message);
void LogError(std::string_view message);

}  // namespace engine
