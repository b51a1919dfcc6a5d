#pragma once

#include <vector>

#include "career/UnlockDecision.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace menus {

class ItemShine;

// What the three locks of the career's screens (season, tier, car) show and animate; the
// decisions are the career's lock rules (career::SeasonLockRule and its kin).
//
// A locked item is greyed (its highlight elements at "_Grayscale" 1) and its select button
// reads "解锁" in grey. An unlock attempt pulses the select label (from 0.75 of its size back to
// full over 0.5 s, one pulse at a time); a purchase plays the unlock: the padlock rises out of
// view (local y 305), the locked button background fades out and the unlocked one in, the
// top-bar lock rises (local y 50), a white "选择" copy of the label fades in over the old one,
// all over 0.35 s with ease-in-out, and the padlocks go 0.35 s later; the item then takes its
// colour back. The money is taken after the unlock has been stored.
class LockView : public engine::Component {
public:
    static constexpr float kUnlockSeconds = 0.35f;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kPulseScale = 0.75f;
    static constexpr float kPadlockGoneY = 305.0f;
    static constexpr float kUpBarLockGoneY = 50.0f;
    static constexpr const char* kUnlockText = "解锁";
    static constexpr const char* kSelectText = "选择";

    // Scene settings common to the three locks.
    engine::Ref<engine::TextMesh> cupUnlockCountLabel;
    engine::Ref<engine::TextMesh> goldUnlockCountLabel;
    std::vector<engine::Ref<ItemShine>> lockedElements;
    engine::Ref<engine::TextMesh> selectButtonLabel;
    engine::Ref<engine::GameObject> selectButtonLockedBG;
    engine::Ref<engine::GameObject> selectButtonUnlockedBG;
    engine::Ref<engine::GameObject> upBarLock;

    bool isLocked = true;

    LockView();

    // Called when the item is selected while locked.
    virtual void TryPerformUnlock() = 0;
    bool pulsing() const { return tweenLabelLock_; }

protected:
    // Greys the item and its select button.
    void ShowLocked();
    // Gives the item its colour back.
    void ShowOpen();
    void WriteCounts(int cups, int gold);
    // The label pulse and, for a purchase, the unlock and the money; a refusal returns false.
    bool Perform(const career::UnlockDecision& decision, engine::GameObject* padlock,
                 engine::GameObject* newSign);
    void Shown(engine::GameObject* object, bool shown);

    // Whether the select label reads the lock's state ("解锁" / "选择"); a tier's label is its
    // price and keeps its text.
    bool selectLabelShowsState_ = true;

private:
    void TweenLabelScale();
    void ResetLabelScale();
    void PlayUnlock(engine::GameObject* padlock, engine::GameObject* newSign);
    void HideLocks();

    bool tweenLabelLock_ = false;
    engine::Ref<engine::GameObject> selectObjectTmp_;
    engine::Ref<engine::GameObject> padlock_;
};

}  // namespace menus
