// The one table of the game modes: a row per GameMode value, in enumeration order. Adding a
// mode is its rules class in a file of its own and a row here.
#include <array>

#include "foundation/StringExtensions.h"
#include "setup/Global.h"

#include "race/modes/BestSpeedRules.h"
#include "race/modes/BestTimeRules.h"
#include "race/modes/DominationRules.h"
#include "race/modes/DuelRules.h"
#include "race/modes/EnduranceRules.h"
#include "race/modes/FindingsRules.h"
#include "race/modes/KingOfTheHillRules.h"
#include "race/modes/LapRace3xRules.h"
#include "race/modes/ModeRules.h"
#include "race/modes/OvertakeRules.h"
#include "race/modes/PlainRace.h"
#include "race/modes/SurvivalRules.h"

namespace race {
namespace {

const PlainRace kPlainRace;
const DuelRules kDuel;
const EnduranceRules kEndurance;
const DominationRules kDomination;
const BestSpeedRules kBestSpeed;
const SurvivalRules kSurvival;
const FindingsRules kFindings;
const BestTimeRules kBestTime;
const OvertakeRules kOvertake;
const KingOfTheHillRules kKingOfTheHill;
const LapRace3xRules kLapRace3x;

// The position must equal the GameMode value. The size must grow with each new row: a count larger
// than the rows leaves null pointers that the loops below would dereference.
constexpr std::array<const ModeRules*, 11> kModes = {
    &kPlainRace, &kDuel,     &kEndurance, &kDomination,    &kBestSpeed, &kSurvival,
    &kFindings,  &kBestTime, &kOvertake,  &kKingOfTheHill, &kLapRace3x,
};

}  // namespace

// A negative value becomes a huge index and fails the bounds check, and a row standing at the
// wrong position fails the mode() comparison. Both get the plain race.
const ModeRules& ModeRules::For(setup::GameMode mode) {
    const auto index = static_cast<size_t>(mode);
    return index < kModes.size() && kModes[index]->mode() == mode ? *kModes[index] : kPlainRace;
}

std::span<const ModeRules* const> ModeRules::All() {
    return kModes;
}

// "None" finds the plain race, so null means only that no row has the name.
const ModeRules* ModeRules::Named(std::string_view name) {
    for (const ModeRules* rules : kModes) {
        if (StringExtensions::EqualsIgnoringCase(rules->name(), name)) {
            return rules;
        }
    }
    return nullptr;
}

// The plain race has no stage and cannot match. Country with 3 gives Survival, with 5 LapRace3x;
// if two modes shared a pair, the earlier row would win.
const ModeRules* ModeRules::ForStage(setup::TrackInfo::Track track, int param) {
    for (const ModeRules* rules : kModes) {
        const std::optional<ModeStage> stage = rules->stage();
        if (stage && stage->track == track && stage->param == param) {
            return rules;
        }
    }
    return nullptr;
}

const ModeRules* ModeRules::ApplyStageParameter(setup::RaceData& race) {
    if (!race.trackInfo) {
        return nullptr;
    }
    const ModeRules* rules = ForStage(race.trackInfo->track, race.trackInfo->additionalParam);
    if (rules == nullptr) {
        return nullptr;
    }
    setup::Global::gameMode = rules->mode();
    // stage() holds a value here because ForStage matched on it. The list only shrinks: with a
    // count of 4, six cars lose the last two and three stay three.
    const auto cars = static_cast<size_t>(rules->stage()->cars);
    if (race.carInfos.size() > cars) {
        race.carInfos.resize(cars);
    }
    return rules;
}

}  // namespace race
