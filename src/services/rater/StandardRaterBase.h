#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebOpener.h"
#include "services/rater/AppRaterController.h"

namespace rater {

// The player's side of the rater, one per concrete rater T, on a scene object "StandardRater"
// that survives scene changes: the stored answer ("Rater" = 1 once rated; "RaterSkips" counts
// "later" answers, -1 once they switched the rater off), the answers themselves and their
// analytics reports.
//
// A rating window is a thin view over this: it opens when the launch action given to Init
// runs, and its buttons call NoAction ("later"), LowAction (1 to 3 stars) or HighAction (4 to
// 5 stars, which also opens the review page through WebOpener). Every answer is stored and
// the preference store saved at once. Coming back to the game after a high rating (the
// window layer calls OnApplicationFocus(true)) reports CameBackAfterHigh once.
template <class T>
class StandardRaterBase : public engine::Component {
public:
    using IntGetter = std::function<int()>;
    using AnalyticsAction =
        std::function<void(const std::string& category, const std::string& action)>;

    static constexpr const char* kRatedKey = "Rater";
    static constexpr const char* kSkipsKey = "RaterSkips";

    // The rater of the running engine, created on first use.
    static T* Instance() {
        if (!instance_) {
            engine::GameObject* object = engine::GameObject::Create("StandardRater");
            engine::DontDestroyOnLoad(object);
            instance_ = object->AddComponent<T>();
        }
        return instance_.get();
    }
    // The rater if one was created.
    static T* TryInstance() { return instance_.get(); }

    // Loads the stored answer, hands the hooks and the four conditions (all at least the
    // configured value) to the controller and starts it.
    void Init(IntGetter sessionGetter, IntGetter gameCounterGetter, IntGetter gameBalanceGetter,
              IntGetter wonInARowGetter, std::function<bool()> canLaunchWindowFunc,
              std::function<void()> launchWindowAction) {
        rated = engine::PlayerPrefs::GetInt(kRatedKey) == 1;
        skips = engine::PlayerPrefs::GetInt(kSkipsKey, 0);
        const engine::Ref<StandardRaterBase> self(this);
        AppRaterController::SetRaterHasRatedFunc([self] { return self && self->rated; });
        AppRaterController::SetRaterHasSkippedTooMuchTimes(
            [self] { return self && self->HasSkippedTooMuchTimes(); });
        AppRaterController::Init();
        AppRaterController::SetCondition("apprater_cond_gamesession", std::move(sessionGetter));
        AppRaterController::SetCondition("apprater_cond_game_counter",
                                         std::move(gameCounterGetter));
        AppRaterController::SetCondition("apprater_cond_minimum_game_balance",
                                         std::move(gameBalanceGetter));
        AppRaterController::SetCondition("apprater_cond_minimum_win_in_row",
                                         std::move(wonInARowGetter));
        AppRaterController::SetRaterWindowReadinessGetter(std::move(canLaunchWindowFunc));
        AppRaterController::SetRaterLaunchAction(std::move(launchWindowAction));
    }
    // The concrete rater's set-up, which calls the Init above.
    virtual void Init() = 0;

    void SetAnalyticsAction(AnalyticsAction action) { analyticsAction = std::move(action); }
    void SetParent(engine::Transform* parent) { transform().SetParent(parent); }

    // "Should the window open now for this trigger?"
    bool CanShow(std::string_view trigger) const {
        return AppRaterController::CanShowRaterForTrigger(trigger) == RaterShowResult::Ok;
    }
    // Opens the window (through the launch action) when it may; true if it did.
    bool Show(std::string_view trigger) { return AppRaterController::ShowAppRater(trigger); }

    // "Later".
    void NoAction() {
        Report(RaterResult::Later);
        if (MaxSkips() > 0 && skips >= 0) {
            ++skips;
            if (skips >= MaxSkips()) {
                skips = -1;
            }
        }
        Save();
    }
    // 1 to 3 stars.
    void LowAction() {
        rated = true;
        Report(RaterResult::Low);
        Save();
    }
    // 4 to 5 stars: the review page opens.
    void HighAction() {
        rated = true;
        Report(RaterResult::High);
        ratedHighAndMinimized = true;
        OpenReviewURL();
        Save();
    }
    // The window layer's focus notice.
    void OnApplicationFocus(bool hasFocus) {
        if (!hasFocus) {
            return;
        }
        if (ratedHighAndMinimized) {
            Report(RaterResult::CameBackAfterHigh);
        }
        ratedHighAndMinimized = false;
    }

    bool HasRatedAlready() const { return rated; }
    bool HasSkippedTooMuchTimes() const { return skips == -1; }
    bool OpenReviewURL() const { return engine::WebOpener::OpenURL(ReviewUrl()); }
    int MaxSkips() const { return AppRaterController::MaxSkipsToDisable(); }
    const std::string& ReviewUrl() const { return AppRaterController::ReviewUrl(); }
    void SetConfigUrlOverride(std::string url) {
        AppRaterController::SetConfigUrlOverride(std::move(url));
    }

    RaterShowResult GetDebugResultForTrigger(std::string_view trigger) const {
        return AppRaterController::CanShowRaterForTrigger(trigger);
    }
    std::string GetDebugString() const {
        std::string text = AppRaterController::GetDebugString() + "\nSkips to disable: ";
        if (HasSkippedTooMuchTimes()) {
            return text + "Disabled (" + std::to_string(MaxSkips()) + ")";
        }
        if (MaxSkips() <= 0) {
            return text + "Not used";
        }
        return text + std::to_string(skips) + "/" + std::to_string(MaxSkips());
    }

    bool rated = false;
    int skips = 0;
    bool ratedHighAndMinimized = false;
    RaterResult result = RaterResult::NotShown;
    AnalyticsAction analyticsAction;

protected:
    StandardRaterBase() = default;

private:
    void Report(RaterResult answer) {
        result = answer;
        const auto event = AppRaterController::GetAnalyticsEventFor(answer);
        if (analyticsAction && event) {
            analyticsAction(event->category, event->action);
        }
    }
    void Save() const {
        engine::PlayerPrefs::SetInt(kRatedKey, rated ? 1 : 0);
        engine::PlayerPrefs::SetInt(kSkipsKey, skips);
        engine::PlayerPrefs::Save();
    }

    static inline engine::Ref<T> instance_;
};

}  // namespace rater
