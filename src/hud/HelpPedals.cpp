/*
 * Sets up the pedals card for the current steering mode. With tilt steering, Init starts a chain
 * in which Flash swaps the picture and schedules itself again, until Stop cancels the pending
 * step.
 */
#include "hud/HelpPedals.h"

#include "career/GameTexts.h"
#include "career/Options.h"
#include "engine/core/Time.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"
#include "foundation/ComponentScheduler.h"

namespace hud {

HelpPedals::HelpPedals() {
    RegisterAction("Flash", [this] { Flash(); });
}

void HelpPedals::Init() {
    if (!career::Options::SteeringWithGyro()) {
        if (rend != nullptr && swipeMat != nullptr) {
            rend->SetSharedMaterial(swipeMat);
        }
        if (label != nullptr) {
            label->SetText(std::string(career::GameTexts::Get(kTouchText)));
        }
        return;
    }
    ScheduleFlash();
}

void HelpPedals::Stop() {
    ComponentScheduler::CancelScheduled(*this, CS_TASK(HelpPedals::Flash));
}

void HelpPedals::Flash() {
    if (rend != nullptr && flashMat1 != nullptr && flashMat2 != nullptr) {
        // A picture other than flashMat1 gives way to flashMat1, so the chain can start from
        // whichever material the card has.
        rend->SetSharedMaterial(rend->sharedMaterial() == flashMat1 ? flashMat2 : flashMat1);
    }
    ScheduleFlash();
}

void HelpPedals::ScheduleFlash() {
    // With changeTime 1 and the card's scale of 1e-5 the wait is 0.00001 game seconds, which is
    // one real second.
    ComponentScheduler::Reschedule(*this, CS_TASK(HelpPedals::Flash),
                                   changeTime * engine::Time::timeScale());
}

}  // namespace hud
