/*
 * Keeps the rating prompt's settings and decides from them and the registered hooks whether the
 * prompt may open. Init loads the project parameters first, since they supply the download
 * address, and may then start a download whose text ends in SetConfig. Initial and downloaded
 * values both pass through LoadValues, which fills the static fields that CanShowRaterForTrigger
 * reads. Conditions are kept apart from their targets and look them up by name at check time, so
 * replacing the settings needs no new registration.
 */
#include "services/rater/AppRaterController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "foundation/Device.h"
#include "foundation/EventExtensions.h"
#include "services/parameters/ParameterManager.h"
#include "services/rater/DownloadManager.h"

namespace rater {

namespace {

constexpr const char* kConfigId = "apprater_config_id";
constexpr const char* kTrigger = "apprater_trigger";
constexpr const char* kEnabled = "apprater_enabled";
constexpr const char* kConfigUrl = "apprater_config_url";
constexpr const char* kLink = "apprater_link";
constexpr const char* kNeverShowAfter = "apprater_not_now_never_show";
constexpr const char* kConditionMark = "_cond_";

// The keys of the answers' analytics events, by answer.
constexpr std::pair<RaterResult, const char*> kAnalyticsKeys[] = {
    {RaterResult::Later, "apprater_analytics_later"},
    {RaterResult::Low, "apprater_analytics_1-3"},
    {RaterResult::High, "apprater_analytics_4-5"},
    {RaterResult::CameBackAfterHigh, "apprater_analytics_back-4-5"},
};

// A missing key gives an empty string, so the caller's field is cleared rather than keeping its
// previous value.
std::string ValueOf(const AppRaterController::Values& values, std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) {
        engine::LogWarning("rater settings lack " + std::string(key));
        return {};
    }
    return it->second;
}

// category|action: the parts before the first and the second "|".
std::optional<AppRaterController::AnalyticsEvent> ParseEvent(const std::string& value) {
    const size_t bar = value.find('|');
    if (bar == std::string::npos) {
        return std::nullopt;
    }
    // Searching starts after the first bar. For "rater|later|x", bar is 5 and end is 11, so the
    // action is the 5 characters from index 6, "later"; without a second bar it runs to the end of
    // the text.
    const size_t end = value.find('|', bar + 1);
    return AppRaterController::AnalyticsEvent{
        value.substr(0, bar),
        value.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1)};
}

// The dash marks a state not yet decided, as opposed to false.
std::string Flag(const std::optional<bool>& state) {
    return state ? (*state ? "true" : "false") : "-";
}

}  // namespace

// The has-rated hook must be set before this call to prevent the download; an unset hook counts as
// not rated.
void AppRaterController::Init() {
    LoadInitialValues();
    if (!(alreadyRated && alreadyRated())) {
        DownloadConfig();
    }
}

void AppRaterController::SetRaterLaunchAction(std::function<void()> action) {
    launchRaterWindow = std::move(action);
}

void AppRaterController::SetRaterHasRatedFunc(std::function<bool()> f) {
    alreadyRated = std::move(f);
}

void AppRaterController::SetRaterHasSkippedTooMuchTimes(std::function<bool()> f) {
    skippedTooMuchTimes = std::move(f);
}

void AppRaterController::SetRaterWindowReadinessGetter(std::function<bool()> f) {
    isRaterWindowReady = std::move(f);
}

// DownloadConfig reads the override when it starts, so a change made later does not redirect a
// request already started.
void AppRaterController::SetConfigUrlOverride(std::string url) {
    jsonUrlOverride = std::move(url);
}

bool AppRaterController::ShowAppRater(std::string_view trigger) {
    if (CanShowRaterForTrigger(trigger) != RaterShowResult::Ok) {
        return false;
    }
    // Set before the event and the launch action run, so a nested call from either gets
    // AlreadyShown instead of opening a second window. It is set even when no launch action is
    // registered.
    shownInSession = true;
    EventExtensions::EventExtensions::Fire(RaterWillOpen);
    if (launchRaterWindow) {
        launchRaterWindow();
    }
    return true;
}

RaterShowResult AppRaterController::CanShowRaterForTrigger(std::string_view trigger) {
    // This tests whether the optional holds a value, not whether that value is true. A failed
    // download stores false and so passes, letting the initial values decide; without any download
    // attempt the check passes too.
    if (!configReceived && debugConfigDownloadAttempted) {
        return RaterShowResult::ConfigBeingDownloaded;
    }
    if (shownInSession) {
        return RaterShowResult::AlreadyShown;
    }
    if (!raterEnabled) {
        return RaterShowResult::IsNotEnabled;
    }
    if (trigger != raterTrigger) {
        return RaterShowResult::InactiveTrigger;
    }
    // An unset hook does not block: the tests for rated, skipped and window readiness apply just
    // when their function is present.
    if (alreadyRated && alreadyRated()) {
        return RaterShowResult::AlreadyRated;
    }
    if (skippedTooMuchTimes && skippedTooMuchTimes()) {
        return RaterShowResult::SkippedTooManyTimes;
    }
    if (isRaterWindowReady && !isRaterWindowReady()) {
        return RaterShowResult::WindowNotReady;
    }
    if (!Device::IsConnected()) {
        return RaterShowResult::NoConnection;
    }
    // All conditions must hold, and the first unmet one ends the check. With none registered the
    // loop passes.
    for (const auto& [name, condition] : conditions) {
        if (!condition->IsSatisfied()) {
            return RaterShowResult::ConditionsNotSatisfied;
        }
    }
    return RaterShowResult::Ok;
}

// Returns the address of the field so that LoadValues can write through the same mapping that
// GetAnalyticsEventFor reads.
std::optional<AppRaterController::AnalyticsEvent>* AppRaterController::EventSlot(
    RaterResult result) {
    switch (result) {
        case RaterResult::Later:
            return &analyticsEventLater;
        case RaterResult::Low:
            return &analyticsEventLow;
        case RaterResult::High:
            return &analyticsEventHigh;
        case RaterResult::CameBackAfterHigh:
            return &analyticsEventCameBackAfterHigh;
        case RaterResult::NotShown:
            break;
    }
    return nullptr;
}

// The starting set of keys that Validate demands. The skip limit and the analytics keys are not in
// it, so a download may omit them.
std::set<std::string, std::less<>> AppRaterController::BaseRequiredKeys() {
    return {kConfigId,
            "apprater_cond_gamesession",
            "apprater_cond_game_counter",
            "apprater_cond_minimum_game_balance",
            "apprater_cond_minimum_win_in_row",
            kTrigger,
            kEnabled,
            kConfigUrl,
            kLink};
}

std::optional<AppRaterController::AnalyticsEvent> AppRaterController::GetAnalyticsEventFor(
    RaterResult result) {
    const std::optional<AnalyticsEvent>* slot = EventSlot(result);
    return slot != nullptr ? *slot : std::nullopt;
}

std::string AppRaterController::GetDebugString() {
    std::string text = "Config download attempted: " +
                       std::string(debugConfigDownloadAttempted ? "true" : "false") + "\n";
    text += "Received config: " + Flag(configReceived) + "\n";
    text += "Config valid: " + Flag(debugConfigValid) + "\n";
    text += "Config name: " + currentConfigName + "\n";
    text += "Review url: " + reviewUrl + "\n";
    text += "Condition count: " + std::to_string(conditions.size()) + "\n";
    text += "Trigger: " + raterTrigger;
    for (const auto& [name, condition] : conditions) {
        text += "\n" + name + " => " + condition->GetDebugString();
    }
    return text;
}

void AppRaterController::LoadInitialValues() {
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    LoadValues(projectparams::ParameterManager::Instance().GetAll(
        [](const std::string& key) { return key.rfind(kKeyPrefix, 0) == 0; }));
}

void AppRaterController::LoadValues(const Values& values) {
    for (const auto& [key, value] : values) {
        if (key.find(kConditionMark) == std::string::npos) {
            continue;
        }
        // The set grows with each condition key loaded, so a later download that drops the key is
        // refused instead of leaving its old target in force.
        requiredKeys.insert(key);
        if (value == "true" || value == "false") {
            // The stored type matters: Target returns a value just when it matches the condition's
            // own type. "true" satisfies a bool lookup and "5" an int lookup, while an int
            // condition finds no target in "true".
            targetValues[key] = value == "true";
        } else if (const std::optional<int> number = projectparams::ParseDecimalInt(value)) {
            targetValues[key] = *number;
        } else {
            targetValues[key] = value;
        }
    }
    currentConfigName = ValueOf(values, kConfigId);
    raterTrigger = ValueOf(values, kTrigger);
    jsonUrl = ValueOf(values, kConfigUrl);
    const std::string enabled = ValueOf(values, kEnabled);
    raterEnabled = enabled == "true" || enabled == "YES";
    reviewUrl = ValueOf(values, kLink);

    // Cleared first so that settings without this key give 0 rather than the limit from the
    // previous load. "3" gives 3 and "abc" gives 0.
    maxSkipsToDisable = 0;
    if (const auto it = values.find(kNeverShowAfter); it != values.end()) {
        maxSkipsToDisable = projectparams::ParseDecimalInt(it->second).value_or(0);
    }

    // Every slot is assigned, also when its key is absent or malformed, so no event from earlier
    // settings survives. The table holds just answers that have a slot, which keeps the
    // dereference below valid.
    for (const auto& [result, key] : kAnalyticsKeys) {
        std::optional<AnalyticsEvent> event;
        if (const auto it = values.find(key); it != values.end()) {
            event = ParseEvent(it->second);
            if (!event) {
                engine::LogWarning(std::string("rater analytics value ") + key +
                                   " is not category|action");
            }
        }
        *EventSlot(result) = event;
    }
}

// Clearing configReceived and marking the attempt together put the show check into its waiting
// state until an answer or a failure sets configReceived again.
void AppRaterController::DownloadConfig() {
    configReceived.reset();
    debugConfigValid.reset();
    debugConfigDownloadAttempted = true;
    const std::string& url = jsonUrlOverride.empty() ? jsonUrl : jsonUrlOverride;
    if (url.empty()) {
        // With no address there is nothing to wait for; recording a failure lets the show check go
        // on with the initial values.
        configReceived = false;
        return;
    }
    DownloadManager::GetText(
        url, [](const std::string& text) { SetConfig(text); },
        [](const std::string& error) {
            engine::LogWarning("rater settings not downloaded: " + error);
            // The loaded values are left untouched here.
            configReceived = false;
        });
}

// Checks without changing any setting, so a refused download cannot be half applied. It reports
// the first problem found, taking required keys in sorted order before the analytics values.
std::string AppRaterController::Validate(const Values& values) {
    for (const std::string& key : requiredKeys) {
        const auto it = values.find(key);
        if (it == values.end()) {
            return "No required key in new config: " + key;
        }
        if (it->second.empty()) {
            return "No value for required key in new config: " + key;
        }
    }
    for (const auto& [result, key] : kAnalyticsKeys) {
        // An absent analytics key is accepted; a present one needs at least one bar, the same test
        // that ParseEvent applies.
        if (const auto it = values.find(key);
            it != values.end() && it->second.find('|') == std::string::npos) {
            return std::string("No category|action in new config: ") + key;
        }
    }
    return {};
}

void AppRaterController::SetConfig(std::string_view json) {
    // This records that an answer arrived, not that it was usable; debugConfigValid tells the two
    // apart. It also ends the waiting state for a refused configuration.
    configReceived = true;
    Values values;
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        debugConfigError = "The new config is not a JSON object";
    } else {
        debugConfigError.clear();
        for (const auto& [key, value] : root.items()) {
            if (!value.is_string()) {
                // One value of another type refuses the whole configuration, so a number must be
                // sent as "5", not 5.
                debugConfigError = "Not a string in new config: " + key;
                break;
            }
            values.emplace(key, value.get<std::string>());
        }
        if (debugConfigError.empty()) {
            debugConfigError = Validate(values);
        }
    }
    if (debugConfigError.empty()) {
        LoadValues(values);
        debugConfigValid = true;
    } else {
        engine::LogWarning("rater settings refused: " + debugConfigError);
        // Reloads from the project parameters, so after a refusal the trigger, address and switch
        // are the initial ones, even if an earlier download had replaced them.
        LoadInitialValues();
        debugConfigValid = false;
    }
}

// The hooks and conditions are dropped too, so they must be registered again before the next Init.
void AppRaterController::Reset() {
    raterTrigger.clear();
    jsonUrl.clear();
    jsonUrlOverride.clear();
    raterEnabled = true;
    currentConfigName.clear();
    analyticsEventLater.reset();
    analyticsEventLow.reset();
    analyticsEventHigh.reset();
    analyticsEventCameBackAfterHigh.reset();
    shownInSession = false;
    isRaterWindowReady = nullptr;
    launchRaterWindow = nullptr;
    alreadyRated = nullptr;
    skippedTooMuchTimes = nullptr;
    maxSkipsToDisable = 0;
    conditions.clear();
    targetValues.clear();
    // Returns to the base set, since LoadValues may have added condition keys that would otherwise
    // still be demanded.
    requiredKeys = BaseRequiredKeys();
    configReceived.reset();
    debugConfigDownloadAttempted = false;
    debugConfigValid.reset();
    debugConfigError.clear();
    reviewUrl.clear();
    RaterWillOpen.Clear();
}

}  // namespace rater
