/*
 * Writes prefixed lines to stderr; the explicit length in %.*s is needed because a string_view may
 * lack a terminating null.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void LogWarning(std::string_view message) {
    std::fprintf(stderr, "circuit-seasons: warning: %.*s\n", static_cast<int>(message.size()),
                 message.data());
}

void LogError(std::string_view message) {
    std::fprintf(stderr, "circuit-seasons: error: %.*s\n", static_cast<int>(message.size()),
                 message.data());
}

}  // namespace engine
