/*
 * Counts collected checkpoints against a countdown and grades the total. Passes only raise the
 * count and its label; Update watches the clock and ends the race once, and reaching the full
 * total does not end it here.
 */
#include "race/modes/FindingsRules.h"

#include <string>

#include "race/GameController.h"
#include "race/GameModeController.h"
#include "race/Timer.h"
#include "race/modes/ModeSupport.h"

namespace race {

void FindingsRules::SetUp(GameModeController& mode) const {
    modes::CountDownFrom(kSeconds);
    mode.SetLabel(ModeLabel::Findings, "0/" + std::to_string(kTotal));
}

void FindingsRules::CheckpointPassed(GameModeController& mode, int /*carID*/, int /*num*/,
                                     bool /*alreadyPassed*/) const {
    // Every call counts, with no look at alreadyPassed, so a finding must be reported only once.
    ++mode.collectedFindings;
    mode.SetLabel(ModeLabel::Findings,
                  std::to_string(mode.collectedFindings) + "/" + std::to_string(kTotal));
}

void FindingsRules::Update(GameModeController& mode) const {
    if (mode.findingsTimesUp || Timer::timeLeft > 0.0f) {
        return;
    }
    // Latched before finishing: timeLeft stays at or below zero, and without the flag each later
    // update would finish the race again.
    mode.findingsTimesUp = true;
    mode.Finish(0);
    mode.StopGameModeEvents();
}

void FindingsRules::Finish(GameController& control, GameModeController& mode, int carID) const {
    control.WriteLine(0, carID, ResultText(mode.collectedFindings));
    Timer::stop = true;
}

int FindingsRules::ResultValue(const GameModeController& mode, int /*playerStanding*/) const {
    return mode.collectedFindings;
}

std::string FindingsRules::ResultText(int collected) {
    std::string text = std::to_string(collected) + "/" + std::to_string(kTotal);
    // Tested from the highest medal down: 8 gives "8/10 (SILVER)", 2 to 6 give bronze, and 0 or 1
    // gets no medal.
    if (collected >= 9) {
        text += " (GOLD)";
    } else if (collected >= 7) {
        text += " (SILVER)";
    } else if (collected >= 2) {
        text += " (BRONZE)";
    }
    return text;
}

}  // namespace race
