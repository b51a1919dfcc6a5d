#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace hud {

// The review prompt of the channel, offered after a won race at most once per run of the app.
// When its object becomes active it shows the prompt (Haoping) if a race was won since the app
// started ("playTimes", written by WinAdHook), the channel's query "310" does not answer "0",
// and neither "First" nor "TWO" is stored; showing deletes "playTimes". The rate button sends
// the channel's command "907" (the store's review page) and stores "wuxing"; the close button
// hides the prompt and stores "TWO", which keeps it away for the rest of the run (the channel's
// start hook deletes "TWO" and "playTimes" at the next launch).
class ChannelReviewPrompt final : public engine::Component {
public:
    static constexpr const char* kWonKey = "playTimes";
    static constexpr const char* kClosedKey = "TWO";
    static constexpr const char* kNeverKey = "First";
    static constexpr const char* kRatedKey = "wuxing";
    static constexpr const char* kReviewQuery = "310";
    static constexpr const char* kReviewCommand = "907";

    // The prompt registered last.
    static inline engine::Ref<ChannelReviewPrompt> registered;

    // Scene settings: the prompt itself.
    engine::Ref<engine::GameObject> Haoping;

    ChannelReviewPrompt();
    void Awake() override;
    void OnEnable() override;

    // The rate button.
    void ClickHaoPing();
    // The close button.
    void CLoseHaoping();
};

}  // namespace hud
