#pragma once

#include <span>
#include <string_view>

#include "career/GameLanguage.h"

namespace career {

// The game's texts in the player's language. Texts are named by their Chinese form, the
// game's own; each has its English form in one table. Get gives the text in the stored
// language (Options::Language), In in the one asked for; a text the table does not hold comes
// back unchanged, so names and numbers pass through.
class GameTexts {
public:
    struct Entry {
        std::string_view chinese;
        std::string_view english;
    };

    static std::string_view Get(std::string_view chinese);
    static std::string_view In(GameLanguage language, std::string_view chinese);
    // Every text of the table, for checks over all of them (glyphs, both forms present).
    static std::span<const Entry> Table();
};

}  // namespace career
