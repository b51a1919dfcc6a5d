#pragma once

#include <optional>

#include "foundation/EventDelegate.h"
#include "setup/GameMode.h"
#include "setup/RaceData.h"

namespace setup {

// Process-wide race state that outlives scenes: the race to run, the game mode, and the
// player's cups and money.
class Global {
public:
    static inline std::optional<RaceData> raceData;
    static inline bool isCurrTrackReversed = false;
    static inline GameMode gameMode = GameMode::None;
    // The model the player chose for the race to run.
    static inline CarModel playerCarModel = CarModel::Porsche911GT3;
    // The race being started, or just run, is the tutorial race (the menus' tutorial start
    // sets it; the race and its HUD read it; entering the menus clears it).
    static inline bool isTrialRace = false;
    static inline int cupCount = 0;
    static inline int goldCount = 0;
    static inline bool initialized = false;
    static inline bool lateInitialized = false;

    // Once per process, when the loader starts: the profile, the options, the driver names and
    // the statistics, in this order, then the cup total and the money.
    static void Init();
    // Once per process, when the first race or menu scene starts.
    static void LateInit();

    static void InitStats();
    static void SaveStats();
    // Raised after either count changed, so the counter strip can show them.
    static inline EventDelegate<> CountsChanged;

    // Add the change, never going below 0, raise CountsChanged and store both totals.
    static void ChangeGoldCount(int changeVal);
    static void ChangeCupCount(int changeVal);
    // Both changes with one event and one save, so the store never holds one without the
    // other (a prize with the cups it won).
    static void ChangeCounts(int goldChange, int cupChange);

    // The track of the race to run; null before one is chosen.
    static const TrackInfo* CurrentTrack();

    // Back to a fresh process (tests).
    static void Reset();
};

}  // namespace setup
