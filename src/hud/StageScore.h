#pragma once

#include <array>
#include <optional>

#include "race/modes/ModeRules.h"
#include "setup/GameMode.h"

namespace hud {

// What scoring a finished race did, for the results screen to show and the headless report to
// print. A race that is neither a stage of the career nor the tutorial race (a free race, a
// track scene opened on its own) is not scored: nothing is paid and nothing stored.
struct RaceScore {
    bool scored = false;
    bool tutorial = false;
    int seasonNum = 0;
    int stageNum = 0;
    setup::GameMode mode = setup::GameMode::None;
    // The result value compared with the stage's thresholds; none when the race had no mode to
    // take it from.
    std::optional<int> value;
    int cupsWon = 0;  // 3 gold, 2 silver, 1 bronze, 0 none
    int prize = 0;
    int goldBefore = 0;
    int goldAfter = 0;
    int cupsBefore = 0;
    int cupsAfter = 0;
    int recordBefore = 0;
    int recordAfter = 0;
};

// Scores the player's race against the chosen stage's thresholds and pays for it.
//
// The result value is the mode's (ModeRules::ResultValue), as the race controller took it at
// the player's finish; it is compared with the stage's gold, silver and bronze thresholds
// (LocksPriceConfig::stageConditions) in that order, at least, at most or exactly as the mode
// says, and the first that holds decides the cups. The prize is the stage's gold, silver or
// bronze amount (LocksPriceConfig::goldPrize); a race without a cup, or without a mode, still
// pays the bronze amount. The stage's stored cup record (career::StageCupRecord) only rises,
// and the cup total moves with it, so the total stays the sum of the best cups per stage.
// The tutorial race pays 100 and touches no record.
//
// Money, record and cup total are written together and saved once.
class StageScore {
public:
    static constexpr int kTutorialPrize = 100;

    // Cups (0..3) that value earns against thresholds {gold, silver, bronze}.
    static int CupsFor(race::ResultComparison comparison, int value,
                       const std::array<int, 3>& thresholds);
    // Column of the prize table: gold 0, silver 1, bronze and no cup 2.
    static int PrizeColumn(int cupsWon);
    // The money a stage pays for the cups; 0 outside seasons 1..5 and stages 0..9.
    static int Prize(int seasonNum, int stageNum, int cupsWon);
    // The stage's thresholds {gold, silver, bronze}; zeros outside the tables.
    static std::array<int, 3> Thresholds(int seasonNum, int stageNum);
    static bool IsStage(int seasonNum, int stageNum);

    // The player's result in the race that runs: what the race controller took at the
    // player's finish, else what the mode's state gives now; none without a mode controller.
    static std::optional<int> PlayerResultValue(setup::GameMode mode);

    // Scores the race Global describes (the tutorial flag, the career stage, the game mode),
    // pays the prize and raises the stage's record.
    static RaceScore ManageScorePrize();
};

}  // namespace hud
