/*
 * Hides the close button and schedules its return through TimeData; with no TimeData to run the
 * delay, the button shows at once.
 */
#include "hud/haoping.h"

#include "engine/core/GameObject.h"
#include "hud/TimeData.h"

namespace hud {

void haoping::OnEnable() {
    if (Close == nullptr) {
        return;
    }
    if (TimeData::Instance == nullptr) {
        Close->SetActive(true);
        return;
    }
    Close->SetActive(false);
    TimeData::Instance->FadeDoSomething(kCloseAfterSeconds, [close = Close] {
        if (close != nullptr) {
            close->SetActive(true);
        }
    });
}

}  // namespace hud
