#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "foundation/BlockingQueue.h"
#include "sdk/MyAdID.h"

namespace sdk {

class ChannelSdk;

// The game's side of the channel SDK. Calls go to the SDK installed for the process; its
// callbacks, made on the SDK's own thread, are queued and run on the main thread by the
// manager's object (persistent, created with the first call that needs it), which empties the
// queue once per frame without blocking.
//
// Without an installed SDK (headless runs, tests of other things) an interstitial shows
// nothing and its close action runs at once, a rewarded video pays nothing, a query answers
// "0" and sign-in answers signed out.
class MyAdsManager final : public engine::Component {
public:
    using Queue = networking::BlockingQueue<std::function<void()>>;

    static constexpr const char* kObjectName = "MyAdsManager";

    // The SDK of the process, or null; it must outlive the calls it was given.
    static void Install(ChannelSdk* sdk);
    static ChannelSdk* installed() { return sdk_; }

    static void ShowInsertAd(MyAdID adID, float delaySeconds = 0.0f,
                             std::function<void()> closeAction = {});
    // `callback` runs only when the video was watched to its end.
    static void ShowAVideo(MyAdID adID, std::function<void()> callback);
    static std::string Query(std::string_view code);
    // The first element of a query's answer.
    static std::string QueryFirst(std::string_view code);
    static void Command(std::string_view code);
    static void SignIn(std::function<void(bool signedIn)> answer);

    void Update() override;

    // Runs what the SDK's thread has queued so far.
    static void RunPending();

private:
    // The manager's object in the running engine, so that the queue is emptied.
    static void EnsureObject();
    // Wraps a main-thread callable into one the SDK thread may call.
    static std::function<void()> ToMainThread(std::function<void()> action);

    static inline ChannelSdk* sdk_ = nullptr;
    static inline std::shared_ptr<Queue> pending_ = std::make_shared<Queue>();
};

}  // namespace sdk
