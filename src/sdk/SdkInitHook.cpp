/*
 * Clears two saved keys on waking and on being disabled, and stores the sign-in answer, which
 * comes later or, without an installed SDK, within Awake itself.
 */
#include "sdk/SdkInitHook.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/MyAdsManager.h"

namespace sdk {

void SdkInitHook::ForgetLastRun() {
    engine::PlayerPrefs::DeleteKey("playTimes");
    engine::PlayerPrefs::DeleteKey("TWO");
}

void SdkInitHook::Awake() {
    ForgetLastRun();
    // Held as a Ref, since the hook may be destroyed before the answer comes.
    MyAdsManager::SignIn([self = engine::Ref<SdkInitHook>(this)](bool isSignedIn) {
        if (self == nullptr) {
            return;
        }
        self->answered = true;
        self->signedIn = isSignedIn;
        if (!isSignedIn) {
            engine::LogWarning("[SdkInitHook] game services: signed out");
        }
    });
}

void SdkInitHook::OnDisable() {
    ForgetLastRun();
}

}  // namespace sdk
