/*
 * Turns the player's finished race into cups and money. ManageScorePrize notes the global totals,
 * gets the result from PlayerResultValue, rates it with CupsFor, prices it with Prize, and then
 * changes the record and the totals. Each call on a race that scores pays again, so it belongs
 * once at the end of a race.
 */
#include "hud/StageScore.h"

#include <algorithm>

#include "career/LocksPriceConfig.h"
#include "career/StageCupRecord.h"
#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/TrackController.h"
#include "setup/Global.h"

namespace hud {

using career::LocksPriceConfig;

int StageScore::CupsFor(race::ResultComparison comparison, int value,
                        const std::array<int, 3>& thresholds) {
    const auto holds = [&](int threshold) {
        switch (comparison) {
            case race::ResultComparison::AtLeast:
                return value >= threshold;
            case race::ResultComparison::AtMost:
                return value <= threshold;
            case race::ResultComparison::Exactly:
                return value == threshold;
            case race::ResultComparison::None:
                break;
        }
        // Reached for None: no threshold holds, so the race earns 0 cups.
        return false;
    };
    // Gold first; the first that holds decides.
    for (int column = 0; column < 3; ++column) {
        // With AtLeast, thresholds {30, 20, 10} and value 25, gold fails and silver holds: column
        // 1 gives 3 - 1 = 2 cups.
        if (holds(thresholds[static_cast<size_t>(column)])) {
            return 3 - column;
        }
    }
    return 0;
}

int StageScore::PrizeColumn(int cupsWon) {
    return cupsWon >= 3 ? 0 : cupsWon == 2 ? 1 : 2;
}

bool StageScore::IsStage(int seasonNum, int stageNum) {
    // Seasons count from 1 and stages from 0. This check guards the table lookups below, which
    // subtract 1 from the season only.
    return seasonNum >= 1 && seasonNum <= LocksPriceConfig::seasonCount && stageNum >= 0 &&
           stageNum < LocksPriceConfig::stagesPerSeason;
}

int StageScore::Prize(int seasonNum, int stageNum, int cupsWon) {
    if (!IsStage(seasonNum, stageNum)) {
        return 0;
    }
    return LocksPriceConfig::goldPrize[static_cast<size_t>(seasonNum - 1)][static_cast<size_t>(
        stageNum)][static_cast<size_t>(PrizeColumn(cupsWon))];
}

std::array<int, 3> StageScore::Thresholds(int seasonNum, int stageNum) {
    if (!IsStage(seasonNum, stageNum)) {
        // Zeros do not mean "no cup": with AtLeast a value of 0 would reach gold. Check IsStage
        // before rating against them, as ManageScorePrize does.
        return {};
    }
    return LocksPriceConfig::stageConditions[static_cast<size_t>(seasonNum - 1)]
                                            [static_cast<size_t>(stageNum)];
}

std::optional<int> StageScore::PlayerResultValue(setup::GameMode mode) {
    // The value taken at the finish comes first, since the mode's state is read as it stands at
    // the time of the call.
    if (const race::GameController* control = race::GameController::instance;
        control != nullptr && control->playerResultValue) {
        return control->playerResultValue;
    }
    const race::GameModeController* modeState = race::GameModeController::instance;
    if (modeState == nullptr) {
        return std::nullopt;
    }
    const race::TrackController* track = race::TrackController::instance;
    // Entry 0 is read as the player's; without a track or cars the player counts as first.
    const int standing =
        track != nullptr && track->carCount() > 0 ? track->playerProgresses[0].currentPosition : 1;
    return race::ModeRules::For(mode).ResultValue(*modeState, standing);
}

RaceScore StageScore::ManageScorePrize() {
    using setup::Global;
    RaceScore score;
    score.goldBefore = score.goldAfter = Global::goldCount;
    score.cupsBefore = score.cupsAfter = Global::cupCount;
    score.mode = Global::gameMode;

    // The tutorial flag is tested before the career stage, so a trial race is paid as a tutorial
    // even when a stage is set.
    if (Global::isTrialRace) {
        score.scored = score.tutorial = true;
        score.prize = kTutorialPrize;
        Global::ChangeCounts(kTutorialPrize, 0);
    } else if (const auto stage = Global::raceData ? Global::raceData->careerStage : std::nullopt;
               stage && IsStage(stage->seasonNum, stage->stageNum)) {
        score.scored = true;
        score.seasonNum = stage->seasonNum;
        score.stageNum = stage->stageNum;
        const race::ResultComparison comparison =
            race::ModeRules::For(score.mode).resultComparison();
        // Without a comparison the value stays empty, cupsWon becomes 0 and Prize pays the bronze
        // column.
        if (comparison != race::ResultComparison::None) {
            score.value = PlayerResultValue(score.mode);
        }
        score.cupsWon = score.value ? CupsFor(comparison, *score.value,
                                              Thresholds(score.seasonNum, score.stageNum))
                                    : 0;
        score.prize = Prize(score.seasonNum, score.stageNum, score.cupsWon);
        // The record first, in memory: the counts' save below writes it with them.
        const career::StageCupRecord::Change record =
            career::StageCupRecord::Raise(score.seasonNum, score.stageNum, score.cupsWon);
        score.recordBefore = record.previous;
        score.recordAfter = record.record;
        // The total moves by the rise of the record, not by the cups won: a record of 1 raised to
        // 3 adds 2, and a repeat of 3 adds 0.
        Global::ChangeCounts(score.prize, record.record - record.previous);
    }
    // For a race that is not scored these equal the values noted before.
    score.goldAfter = Global::goldCount;
    score.cupsAfter = Global::cupCount;
    return score;
}

}  // namespace hud
