#pragma once

#include <array>
#include <string_view>

#include "career/PrefsKeys.h"

namespace career {

// Statistics of the player's finished races: finishes per track and direction, finishes per
// car and skin, and the top speed of the last race. Process-wide; loaded once at start-up.
//
// Stored as one protected text record (SecurePrefs) under "PlayerStats": the six track counts
// joined by "."; ";"; the six car rows, each row's four counts joined by "." and the rows by
// ","; ";"; maxSpeed. The defaults read
// "0.0.0.0.0.0;0.0.0.0,0.0.0.0,0.0.0.0,0.0.0.0,0.0.0.0,0.0.0.0;0". A record with fewer counts
// than slots loads the missing ones as 0, and counts beyond the slots are dropped; a missing
// or damaged record is replaced by zeros at once.
//
// The slots are fixed by the stored format; the race set-up's tracks and car models are
// mapped onto them one floor up (setup::RaceStatistics).
class PlayerStats {
public:
    static constexpr int carNum = 6;
    static constexpr int carColorNum = 4;
    static constexpr int trackNum = 6;
    static constexpr std::string_view prefsKey = PrefsKeys::playerStats;

    enum class TrackSlot {
        Monza = 0,
        Canyon = 1,
        MonzaReversed = 2,
        CanyonReversed = 3,
        Country = 4,
        CountryReversed = 5,
    };
    enum class CarSlot { Blaze = 0, Bullet = 1, R18 = 2, Sunstorm = 3, Tsunami = 4, Vice = 5 };

    static inline std::array<int, trackNum> timesRacedOnTracks{};
    // [car slot][skin 0..3]
    static inline std::array<std::array<int, carColorNum>, carNum> timesRacedWithCars{};
    // The highest displayed speed of the last finished race; each race overwrites it.
    static inline int maxSpeed = 0;

    // Reads the record; on any failure Reset (which writes the zeroed record).
    static void Load();
    // Writes the record; does not flush the store.
    static void Save();
    // Zeros every count and maxSpeed, then Save.
    static void Reset();
    static void AddTrackCompletion(TrackSlot slot);
    // A skin outside 0..3 has no counter of its own and counts as skin 0.
    static void AddCarCompletion(CarSlot slot, int skin);
    static void SetNewMaxSpeed(int speed);
};

}  // namespace career
