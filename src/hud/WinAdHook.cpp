/*
 * Stores the win before toggling the prompt, so whatever the prompt runs on being enabled can
 * already read it.
 */
#include "hud/WinAdHook.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "hud/ChannelReviewPrompt.h"

namespace hud {

void WinAdHook::OnEnable() {
    engine::PlayerPrefs::SetInt(ChannelReviewPrompt::kWonKey, 1);
    if (prompt != nullptr) {
        prompt->SetActive(false);
        prompt->SetActive(true);
    }
}

}  // namespace hud
