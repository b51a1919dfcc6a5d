// Clears the services' process-wide state before every EngineTest of the programs that link
// it.
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/WebOpener.h"
#include "services/info/PrivacyPolicy.h"
#include "services/parameters/ParameterManager.h"
#include "services/rater/AppRaterController.h"
#include "services/rater/DownloadManager.h"
#include "services/rater/StandardRater.h"
#include "support/EngineTest.h"

namespace {

// The lambda runs during static initialization, so linking this file is enough to add the reset.
// The bool exists to give that call a place to run.
const bool registered = [] {
    EngineTest::AddProcessStateReset([] {
        projectparams::ParameterManager::Reset();
        rater::AppRaterController::Reset();
        rater::DownloadManager::Reset();
        // Handlers and the launcher may capture a finished test's locals or fixture, so they are
        // dropped before a later test could call them.
        rater::StandardRater::ShowWindowEvent.Clear();
        info::PrivacyPolicy::onClosed.Clear();
        info::PrivacyPolicy::onShow.Clear();
        info::PrivacyPolicy::requestOptions = {};
        engine::DeviceInfo::Reset();
        engine::WebOpener::SetLauncher(nullptr);
    });
    return true;
}();

}  // namespace
