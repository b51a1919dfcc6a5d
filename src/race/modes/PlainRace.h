#pragma once

#include "race/modes/ModeRules.h"

namespace race {

// A stage without a mode: a one-lap race, every car for a place.
class PlainRace : public ModeRules {
public:
    setup::GameMode mode() const override { return setup::GameMode::None; }
    std::string_view name() const override { return "None"; }
    bool racesForPlaces() const override { return true; }
};

}  // namespace race
