/*
 * Lets static Show and Hide reach the prompt that Init recorded, and runs the sign-in when the
 * player continues. Until Init has run, both static calls do nothing.
 */
#include "menus/PopupGPS.h"

#include "career/PlayerData.h"
#include "engine/core/GameObject.h"
#include "menus/GameServicesSignIn.h"
#include "menus/MenuController.h"

namespace menus {

PopupGPS::PopupGPS() {
    RegisterAction("ContinueAction", [this] { ContinueAction(); });
}

void PopupGPS::Init() {
    instance = this;
}

void PopupGPS::OnDestroy() {
    // A prompt that is no longer the recorded one must not clear its successor's pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

void PopupGPS::Show() {
    if (instance != nullptr) {
        instance->gameObject().SetActive(true);
    }
}

void PopupGPS::Hide() {
    if (instance != nullptr) {
        instance->gameObject().SetActive(false);
    }
}

void PopupGPS::ContinueAction() {
    // Qualified because the static Hide of this class would act on the recorded instance instead
    // of this object.
    Popup::Hide();
    if (GameServicesSignIn::SignIn() == GameServicesSignIn::Result::SignedIn) {
        career::PlayerData::LoggedWithGameService();
    } else if (MenuController::instance != nullptr) {
        MenuController::instance->GameServicesDenied();
    }
}

}  // namespace menus
