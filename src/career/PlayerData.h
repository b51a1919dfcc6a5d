#pragma once

#include <array>
#include <string>
#include <string_view>

#include "career/PrefsKeys.h"

namespace career {

// The player's profile: driver name, the car and skins last chosen, the training races left
// and the game-service sign-in. Process-wide; loaded once at start-up (Global::Init) and
// saved at the moments the game names (car choice, finishing a race, a new nick, sign-in).
//
// Stored as one protected text record (SecurePrefs) under "Player", seven fields joined by
// ";": name; lastPlayedCarNum; the fifteen skins as one digit each; a reserved "0"; name again
// (this copy wins on reading); trainingRaces; loggedWithGameService as 1/0. The defaults read
// "You;0;000000000000000;0;You;1;0". A missing or damaged record loads the defaults.
//
// The record has no room for a ";" in the name or for a skin outside 0..9, so the name keeps
// every ";" as the full-width "；" (it looks the same to the player) and a skin outside 0..9 is
// stored as 0, the first paint.
class PlayerData {
public:
    static constexpr std::string_view prefsKey = PrefsKeys::player;
    static constexpr std::string_view defaultName = "You";
    static constexpr int carSkinSlots = 15;

    // The player's driver name; it becomes the name of car 0 in every race.
    static inline std::string name{defaultName};
    // The car number last chosen in the car pane.
    static inline int lastPlayedCarNum = 0;
    // The skin last chosen for each car number, 0..9.
    static inline std::array<int, carSkinSlots> lastPlayerCarSkinNums{};
    // Training races still to run; while above 0 every race is a training race. A fresh
    // profile holds one; before any profile is loaded the process runs ordinary races (0).
    static inline int trainingRaces = 0;
    static inline bool loggedWithGameService = false;

    // Reads the record; on any failure (missing, damaged, a field missing or not a number)
    // the defaults of Reset. Does not save.
    static void Load();
    // Writes the record and flushes the store. False when the store could not write it; it
    // then stays pending and the next save writes it.
    static bool Save();
    // The defaults of a fresh profile, one training race; does not save.
    static void Reset();
    // The name as stored (every ";" as "；"), then Save.
    static bool SetNick(std::string_view newNick);
    // Marks the sign-in once, saving then; later calls do nothing.
    static void LoggedWithGameService();
};

}  // namespace career
