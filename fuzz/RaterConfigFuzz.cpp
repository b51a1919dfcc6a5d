// The downloaded rater configuration: taken or refused, and then asked as the game asks it.
// The initial values come from the shipped project parameters; the player's own parameter
// file is looked for in a scratch folder, never in the home of whoever runs this.
#include <cstdlib>

#include "FuzzSupport.h"
#include "services/rater/AppRaterController.h"
#include "services/rater/RaterResult.h"

namespace {

using rater::AppRaterController;

fuzz::ScratchFolder& Folder() {
    static fuzz::ScratchFolder folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("XDG_CONFIG_HOME", Folder().path().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AppRaterController::Reset();
    AppRaterController::SetCondition("apprater_cond_gamesession", [] { return 3; });
    AppRaterController::SetCondition(
        "apprater_cond_game_counter", [] { return 5; }, rater::ConditionOperator::LessThan);
    AppRaterController::SetCondition("apprater_cond_rated_before", [] { return true; });
    AppRaterController::SetConfig(fuzz::Text(data, size));
    fuzz::Expect(AppRaterController::ConfigValid().has_value(), "a configuration is judged");
    fuzz::Expect(*AppRaterController::ConfigValid() == AppRaterController::ConfigError().empty(),
                 "a refused configuration says why");
    AppRaterController::CanShowRaterForTrigger("show_apprater_1");
    AppRaterController::GetDebugString();
    for (const rater::RaterResult result :
         {rater::RaterResult::NotShown, rater::RaterResult::Later, rater::RaterResult::Low,
          rater::RaterResult::High, rater::RaterResult::CameBackAfterHigh}) {
        AppRaterController::GetAnalyticsEventFor(result);
    }
    return 0;
}
