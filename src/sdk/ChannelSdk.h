#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sdk {

// What the game asks of the publisher's channel SDK: interstitials and rewarded videos by the
// channel's numeric ad ids, queries and commands by numeric code, and the game-services
// sign-in. An implementation calls back on a thread of its own, as a phone's SDK does;
// MyAdsManager carries the callbacks to the main thread.
class ChannelSdk {
public:
    using Callback = std::function<void()>;

    virtual ~ChannelSdk() = default;

    // An interstitial, delaySeconds of real time from now. `closed` runs once: when it was
    // closed, or at once when none could be shown.
    virtual void ShowInsertAd(int adId, float delaySeconds, Callback closed) = 0;
    // A rewarded video; `rewarded` runs only when it was watched to its end.
    virtual void ShowAVideo(int adId, Callback rewarded) = 0;
    // The answer to a query: elements separated by ",".
    virtual std::string Query(std::string_view code) = 0;
    virtual void Command(std::string_view code) = 0;
    // Whether the player is signed in to the game services.
    virtual void SignIn(std::function<void(bool signedIn)> answer) = 0;
};

}  // namespace sdk
