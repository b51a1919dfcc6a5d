#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "foundation/EventDelegate.h"
#include "services/rater/Condition.h"
#include "services/rater/ConditionOperator.h"
#include "services/rater/RaterResult.h"
#include "services/rater/RaterShowResult.h"

namespace rater {

// Decides whether the rating window may open for a named trigger.
//
// Configuration: Init takes every "apprater_" project parameter as the initial values, then,
// unless the player has rated already, downloads a flat JSON object of string values from
// the configured address (or the override) to replace them. A download must carry every
// required key with a non-empty value (the nine base keys and every "_cond_" key seen so far)
// and analytics values of the form category|action; anything else, unreadable JSON included,
// puts the initial values back. A failed download leaves them in force.
//
// The show check answers the first reason that applies, in this order: download still
// running, already shown in this process, switched off, another trigger, already rated,
// skipped too often, window not ready, no network, a condition not met; otherwise Ok.
// A "_cond_" value becomes a condition's target: "true"/"false" a bool, a decimal number an
// int, anything else a string (which no condition accepts).
//
// The rater (StandardRaterBase) supplies the hooks: has-rated and skipped-too-often tests, the
// window's readiness test and its opener, and the game values behind the conditions.
// Process-wide, main thread only.
class AppRaterController {
public:
    struct AnalyticsEvent {
        std::string category;
        std::string action;
        bool operator==(const AnalyticsEvent&) const = default;
    };
    using TargetValue = std::variant<bool, int, std::string>;
    using Values = std::map<std::string, std::string, std::less<>>;

    static void Init();

    static void SetRaterLaunchAction(std::function<void()> action);
    static void SetRaterHasRatedFunc(std::function<bool()> f);
    static void SetRaterHasSkippedTooMuchTimes(std::function<bool()> f);
    static void SetRaterWindowReadinessGetter(std::function<bool()> f);
    // Replaces the configured download address when non-empty.
    static void SetConfigUrlOverride(std::string url);

    // Stores a condition on the getter's value (bool or int) against targetValues[name].
    template <class Getter>
    requires std::same_as < std::invoke_result_t<Getter&>,
    bool > || std::same_as<std::invoke_result_t<Getter&>, int> static void SetCondition(
                  const std::string& conditionName, Getter getter,
                  ConditionOperator op = ConditionOperator::GEqualThan) {
        using T = std::invoke_result_t<Getter&>;
        conditions[conditionName] = std::make_shared<Condition<T>>(
            [conditionName]() -> std::optional<T> { return Target<T>(conditionName); },
            std::function<T()>(std::move(getter)), op);
    }

    // When the check answers Ok: marks the rater shown, raises RaterWillOpen, calls the launch
    // action and answers true.
    static bool ShowAppRater(std::string_view trigger);
    static RaterShowResult CanShowRaterForTrigger(std::string_view trigger);
    static std::optional<AnalyticsEvent> GetAnalyticsEventFor(RaterResult result);
    static std::string GetDebugString();

    static const std::string& ReviewUrl() { return reviewUrl; }
    // None while a download runs, true once one answered, false after a failure.
    static std::optional<bool> ConfigReceived() { return configReceived; }
    static int MaxSkipsToDisable() { return maxSkipsToDisable; }
    static bool ShownInSession() { return shownInSession; }
    static std::optional<bool> ConfigValid() { return debugConfigValid; }
    // Why the last downloaded configuration was refused; empty when it was taken.
    static const std::string& ConfigError() { return debugConfigError; }
    static const std::string& CurrentConfigName() { return currentConfigName; }

    // Reads a downloaded configuration (also what a download's success calls).
    static void SetConfig(std::string_view json);

    // Back to the state of a fresh process (tests).
    static void Reset();

    // Raised just before the window is launched.
    static inline EventDelegate<> RaterWillOpen;

    static constexpr const char* kKeyPrefix = "apprater_";

private:
    template <class T>
    static std::optional<T> Target(const std::string& name) {
        const auto it = targetValues.find(name);
        if (it == targetValues.end() || !std::holds_alternative<T>(it->second)) {
            return std::nullopt;
        }
        return std::get<T>(it->second);
    }

    // The event stored for an answer; null for NotShown.
    static std::optional<AnalyticsEvent>* EventSlot(RaterResult result);
    static std::set<std::string, std::less<>> BaseRequiredKeys();
    static void LoadInitialValues();
    static void LoadValues(const Values& values);
    static void DownloadConfig();
    // Empty when values may replace the current ones, else why not.
    static std::string Validate(const Values& values);

    static inline std::string raterTrigger;
    static inline std::string jsonUrl;
    static inline std::string jsonUrlOverride;
    static inline bool raterEnabled = true;
    static inline std::string currentConfigName;
    static inline std::optional<AnalyticsEvent> analyticsEventLater;
    static inline std::optional<AnalyticsEvent> analyticsEventLow;
    static inline std::optional<AnalyticsEvent> analyticsEventHigh;
    static inline std::optional<AnalyticsEvent> analyticsEventCameBackAfterHigh;
    static inline bool shownInSession = false;
    static inline std::function<bool()> isRaterWindowReady;
    static inline std::function<void()> launchRaterWindow;
    static inline std::function<bool()> alreadyRated;
    static inline std::function<bool()> skippedTooMuchTimes;
    static inline int maxSkipsToDisable = 0;
    static inline std::map<std::string, std::shared_ptr<ICondition>, std::less<>> conditions;
    static inline std::map<std::string, TargetValue, std::less<>> targetValues;
    static inline std::set<std::string, std::less<>> requiredKeys = BaseRequiredKeys();
    static inline std::optional<bool> configReceived;
    static inline bool debugConfigDownloadAttempted = false;
    static inline std::optional<bool> debugConfigValid;
    static inline std::string debugConfigError;
    static inline std::string reviewUrl;
};

}  // namespace rater
