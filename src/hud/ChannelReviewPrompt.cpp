/*
 * Decides from stored keys and one channel answer whether to open the review prompt, and records
 * what the player does with it. The keys work as flags: their presence is tested, not their text.
 */
#include "hud/ChannelReviewPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/MyAdsManager.h"

namespace hud {

using engine::PlayerPrefs;

ChannelReviewPrompt::ChannelReviewPrompt() {
    RegisterAction("ClickHaoPing", [this] { ClickHaoPing(); });
    RegisterAction("CLoseHaoping", [this] { CLoseHaoping(); });
}

void ChannelReviewPrompt::Awake() {
    registered = this;
}

void ChannelReviewPrompt::OnEnable() {
    // The won key comes first, so without a win the channel isn't queried.
    if (!PlayerPrefs::HasKey(kWonKey) || sdk::MyAdsManager::QueryFirst(kReviewQuery) == "0" ||
        PlayerPrefs::HasKey(kNeverKey) || PlayerPrefs::HasKey(kClosedKey)) {
        return;
    }
    if (Haoping != nullptr) {
        Haoping->SetActive(true);
    }
    // Deleted even when Haoping is empty: one pass uses up the win.
    PlayerPrefs::DeleteKey(kWonKey);
}

void ChannelReviewPrompt::ClickHaoPing() {
    sdk::MyAdsManager::Command(kReviewCommand);
    PlayerPrefs::SetString(kRatedKey, kRatedKey);
}

void ChannelReviewPrompt::CLoseHaoping() {
    if (Haoping != nullptr) {
        Haoping->SetActive(false);
    }
    PlayerPrefs::SetString(kClosedKey, kClosedKey);
}

}  // namespace hud
