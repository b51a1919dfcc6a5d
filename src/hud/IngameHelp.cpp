/*
 * Picks the steering explanation anew on every enable, so a changed option shows the next time the
 * panel opens; unset references are skipped.
 */
#include "hud/IngameHelp.h"

#include "career/Options.h"
#include "engine/core/GameObject.h"

namespace hud {

void IngameHelp::OnEnable() {
    const bool tilt = career::Options::SteeringWithGyro();
    for (const auto& [object, shown] :
         {std::pair{steerTilt.get(), tilt}, std::pair{steerTiltBG.get(), tilt},
          std::pair{steerSwipe.get(), !tilt}}) {
        if (object != nullptr) {
            object->SetActive(shown);
        }
    }
}

}  // namespace hud
