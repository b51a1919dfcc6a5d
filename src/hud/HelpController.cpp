/*
 * Runs a chain of cards that hold the same borrowed state: the volumes, the clock scale and the
 * back button. OpenCard borrows it and CloseCard gives it back, while muted_ and clockHeld_ record
 * what is on loan, so that nothing is saved or restored twice. CloseHelp finds the showing card by
 * its active state, closes it and schedules the next opener by name, which is why the constructor
 * registers those two.
 */
#include "hud/HelpController.h"

#include "career/Options.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/EscapeButtonHandler.h"
#include "hud/HelpPedals.h"
#include "hud/HelpSteering.h"
#include "hud/UIControl.h"

namespace hud {

namespace {

bool IsUp(const engine::Ref<engine::GameObject>& object) {
    return object != nullptr && object->activeSelf();
}

void PutUp(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

HelpController::HelpController() {
    RegisterAction("HelpSteeringStart", [this] { HelpSteeringStart(); });
    RegisterAction("HelpReset", [this] { HelpReset(); });
}

void HelpController::OnDestroy() {
    // The race is going away under a card: nothing must stay muted, slowed or blocked.
    if (clockHeld_) {
        engine::Time::SetTimeScale(oldTimeScale);
        clockHeld_ = false;
        EscapeButtonHandler::canShowPause = true;
    }
    // Sound has its own flag, so this stands outside the clock check; it does nothing when nothing
    // is muted.
    RestartSound();
}

void HelpController::Init() {
    PutUp(underlay, true);
}

void HelpController::HelpPedalsStart() {
    OpenCard(helpPedalsObj.get());
    if (helpPedals != nullptr) {
        // Must come after OpenCard: Init takes its first flash wait from the current clock scale.
        // Taken at scale 1, a wait of 1 game second would last about 100,000 real seconds under
        // the card.
        helpPedals->Init();
    }
}

void HelpController::HelpSteeringStart() {
    Init();
    OpenCard(helpSteeringObj.get());
    if (helpSteering != nullptr) {
        helpSteering->Init();
    }
}

void HelpController::HelpReset() {
    Init();
    OpenCard(helpResetObj.get());
}

void HelpController::OpenCard(engine::GameObject* card) {
    StopSound();
    if (uiControl != nullptr) {
        uiControl->CheckPauseMenuStatus();
    }
    // Just the first card saves the scale. A second one would store 1e-5 as the old scale, and
    // closing it would leave the race almost stopped.
    if (!clockHeld_) {
        oldTimeScale = engine::Time::timeScale();
        clockHeld_ = true;
    }
    engine::Time::SetTimeScale(timePauseScale);
    PutUp(underlay, true);
    if (card != nullptr) {
        card->SetActive(true);
    }
    EscapeButtonHandler::canShowPause = false;
}

void HelpController::CloseHelp() {
    if (IsUp(helpPedalsObj)) {
        CloseHelpPedals();
        // The delay counts game time, so the card has to give the clock back first: at
        // timePauseScale these 3 seconds would last about 300,000 real ones.
        ComponentScheduler::Reschedule(*this, CS_TASK(HelpController::HelpSteeringStart),
                                       kSteeringDelaySeconds);
    } else if (IsUp(helpSteeringObj)) {
        CloseHelpSteering();
        ComponentScheduler::Reschedule(*this, CS_TASK(HelpController::HelpReset),
                                       kResetDelaySeconds);
    } else if (IsUp(helpResetObj)) {
        CloseHelpReset();
    }
}

void HelpController::CloseHelpPedals() {
    if (helpPedals != nullptr) {
        helpPedals->Stop();
    }
    CloseCard(helpPedalsObj.get());
}

void HelpController::CloseHelpSteering() {
    if (helpSteering != nullptr) {
        helpSteering->Stop();
    }
    CloseCard(helpSteeringObj.get());
}

void HelpController::CloseHelpReset() {
    CloseCard(helpResetObj.get());
}

void HelpController::CloseCard(engine::GameObject* card) {
    if (card != nullptr) {
        card->SetActive(false);
    }
    PutUp(underlay, false);
    if (clockHeld_) {
        engine::Time::SetTimeScale(oldTimeScale);
        clockHeld_ = false;
    }
    RestartSound();
    EscapeButtonHandler::canShowPause = true;
}

void HelpController::StopSound() {
    // A repeated call would read back the zeros set below and lose the player's volumes.
    if (muted_) {
        return;
    }
    musicVolume = career::Options::MusicVolume();
    soundVolume = career::Options::SoundVolume();
    muted_ = true;
    career::Options::SetMusicVolume(0.0f);
    career::Options::SetSoundVolume(0.0f);
}

void HelpController::RestartSound() {
    if (!muted_) {
        return;
    }
    muted_ = false;
    career::Options::SetMusicVolume(musicVolume);
    career::Options::SetSoundVolume(soundVolume);
}

bool HelpController::CardShowing() const {
    return IsUp(helpPedalsObj) || IsUp(helpSteeringObj) || IsUp(helpResetObj);
}

}  // namespace hud
