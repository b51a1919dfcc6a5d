/*
 * Shows a stage's stored record by switching its icons. Init can run again for another season,
 * because it hides the bar first and sets every icon either way.
 */
#include "hud/StageCup.h"

#include "career/StageCupRecord.h"
#include "engine/core/GameObject.h"

namespace hud {

void StageCup::Init(int seasonNum) {
    if (upBar != nullptr) {
        upBar->SetActive(false);
    }
    const int cups = GetCupStatus(seasonNum);
    for (size_t i = 0; i < stageCups.size(); ++i) {
        if (stageCups[i] != nullptr) {
            // With 2 cups, icons 0 and 1 show and icon 2 hides.
            stageCups[i]->SetActive(static_cast<int>(i) < cups);
        }
    }
    if (cups == career::StageCupRecord::maxCups && upBar != nullptr) {
        upBar->SetActive(true);
    }
}

int StageCup::GetCupStatus(int seasonNum) const {
    return career::StageCupRecord::GetCupStatus(seasonNum, stageNum);
}

}  // namespace hud
