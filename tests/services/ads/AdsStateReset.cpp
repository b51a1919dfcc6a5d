// Clears the ads' and the channel's process-wide state before every EngineTest of this
// program.
#include "foundation/EscapeButtonHandler.h"
#include "sdk/MyAdsManager.h"
#include "services/ads/AdColonyInstantVideo.h"
#include "services/ads/AdManager.h"
#include "setup/Global.h"
#include "support/EngineTest.h"

namespace {

// The lambda is called by its own initializer, so the reset is registered during static
// initialization, before main starts; the returned true only gives the constant something to hold.
const bool registered = [] {
    EngineTest::AddProcessStateReset([] {
        // Dropping the installed ads, handlers and pointers keeps one test's callbacks from
        // reaching into the next.
        sdk::MyAdsManager::Install(nullptr);
        ads::AdManager::InterstitialClosedEvent.Clear();
        ads::AdManager::RewardedVideoClosedEvent.Clear();
        ads::AdManager::RewardedVideoLoadedEvent.Clear();
        ads::AdManager::loaderActive = nullptr;
        ads::AdManager::openThanksPopup = nullptr;
        ads::AdColonyInstantVideo::instance = nullptr;
        setup::Global::Reset();
        EscapeButtonHandler::ResetState();
    });
    return true;
}();

}  // namespace
