/*
 * Scrolls an arrow texture by stepping its offset on a repeating task. Start sets the direction
 * through the sign of the horizontal scale and then schedules MoveArrows, which writes to the
 * shared material.
 */
#include "race/CountryTrackArrows.h"

#include "engine/render/Material.h"
#include "foundation/ComponentScheduler.h"
#include "setup/Global.h"

namespace race {

CountryTrackArrows::CountryTrackArrows() {
    RegisterAction("MoveArrows", [this] { MoveArrows(); });
}

void CountryTrackArrows::Start() {
    if (arrows != nullptr) {
        // Without race data or track info the arrows count as not reversed.
        const bool reversed = setup::Global::raceData && setup::Global::raceData->trackInfo &&
                              setup::Global::raceData->trackInfo->reversed;
        arrows->SetMainTextureScale(reversed ? glm::vec2(-1.0f, 1.0f) : glm::vec2(1.0f, 1.0f));
        offset = arrows->mainTextureOffset();
    }
    ComponentScheduler::ScheduleRepeating(*this, CS_TASK(CountryTrackArrows::MoveArrows),
                                          kFirstStepSeconds, kStepSeconds);
}

void CountryTrackArrows::MoveArrows() {
    // With maxSteps 3 the step runs 1, 2, 0 and x becomes 0.667, 0.333, 1.0.
    step = step + 1 >= maxSteps ? 0 : step + 1;
    if (maxSteps > 0) {
        offset.x = 1.0f - static_cast<float>(step) / static_cast<float>(maxSteps);
    }
    if (arrows != nullptr) {
        // Read back each time, so a vertical offset set elsewhere survives.
        offset.y = arrows->mainTextureOffset().y;
        arrows->SetMainTextureOffset(offset);
    }
}

}  // namespace race
