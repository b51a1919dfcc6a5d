#pragma once

#include "engine/core/Component.h"

namespace race {

// "N training\nrace left!" on its text while training races remain; hidden otherwise.
class TrainingRaceCountDisplay : public engine::Component {
public:
    void Awake() override;
};

}  // namespace race
