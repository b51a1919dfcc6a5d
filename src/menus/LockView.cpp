/*
 * Switches an item's widgets between a locked and an open look, either at once or as an animation.
 * ShowLocked and ShowOpen set the final states directly. Perform takes a decision made elsewhere,
 * pulses the label and, for a purchase, starts PlayUnlock, whose tweens run side by side until the
 * scheduled HideLocks. The temporary label copy made in Perform outlives it after a purchase and
 * is destroyed by the next ShowOpen.
 */
#include "menus/LockView.h"

#include "engine/core/GameObject.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "foundation/ComponentScheduler.h"
#include "menus/ItemShine.h"
#include "setup/Global.h"

namespace menus {

namespace {

const engine::Color kGreyLabel(0.55f, 0.55f, 0.55f, 1.0f);

// Only y changes; x and z keep the values the object has when the move starts.
void MoveLockY(engine::GameObject& object, float y, float seconds) {
    glm::vec3 to = object.transform().localPosition();
    to.y = y;
    engine::Tween::MoveTo(object, to, seconds, {.ease = engine::EaseType::InOutCubic});
}

}  // namespace

// The pulse tween and the scheduler reach these two methods by name, so a rename must change the
// strings as well.
LockView::LockView() {
    RegisterAction("ResetLabelScale", [this] { ResetLabelScale(); });
    RegisterAction("HideLocks", [this] { HideLocks(); });
}

void LockView::Shown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void LockView::WriteCounts(int cups, int gold) {
    if (cupUnlockCountLabel) {
        cupUnlockCountLabel->SetText(std::to_string(cups));
    }
    if (goldUnlockCountLabel) {
        goldUnlockCountLabel->SetText(std::to_string(gold));
    }
}

void LockView::ShowLocked() {
    isLocked = true;
    for (const auto& element : lockedElements) {
        if (element) {
            element->SetColor(1.0f);
        }
    }
    // A label that does not show the lock's state is treated as missing, which leaves its text and
    // colour alone.
    if (engine::TextMesh* label = selectLabelShowsState_ ? selectButtonLabel.get() : nullptr) {
        label->SetText(kUnlockText);
        label->color = kGreyLabel;
        label->SetAlpha(1.0f);
    }
    Shown(selectButtonLockedBG.get(), true);
    if (engine::GameObject* open = selectButtonUnlockedBG.get()) {
        // The open background is made transparent before it is hidden, inactive children included,
        // so that PlayUnlock can switch it on and fade it up from 0.
        for (auto* part : open->GetComponentsInChildren<engine::RendererComponent>(true)) {
            part->SetAlpha(0.0f);
        }
        open->SetActive(false);
    }
}

void LockView::ShowOpen() {
    isLocked = false;
    for (const auto& element : lockedElements) {
        if (element) {
            element->SetColor(0.0f);
        }
    }
    if (engine::TextMesh* label = selectLabelShowsState_ ? selectButtonLabel.get() : nullptr) {
        label->SetText(kSelectText);
        label->color = engine::Color::White();
        label->SetAlpha(1.0f);
    }
    // The copy from a finished purchase lies over the real label, which now carries the same text,
    // so it has to go.
    if (selectObjectTmp_) {
        engine::Destroy(selectObjectTmp_.get());
        selectObjectTmp_.reset();
    }
    Shown(selectButtonLockedBG.get(), false);
    if (engine::GameObject* open = selectButtonUnlockedBG.get()) {
        open->SetActive(true);
        // Restores the alpha that ShowLocked set to 0, in case no fade has done it.
        for (auto* part : open->GetComponentsInChildren<engine::RendererComponent>(true)) {
            part->SetAlpha(1.0f);
        }
    }
}

bool LockView::Perform(const career::UnlockDecision& decision, engine::GameObject* padlock,
                       engine::GameObject* newSign) {
    using career::UnlockOutcome;
    // An ignored attempt leaves before the pulse. Other refusals also return false, but only after
    // the label has pulsed.
    if (decision.outcome == UnlockOutcome::Ignored) {
        return false;
    }
    // The white "选择" that takes the label's place should the purchase go through.
    engine::TextMesh* label = selectButtonLabel.get();
    // An item that is not for sale needs no copy, and one left from an earlier attempt is reused
    // rather than doubled.
    if (label != nullptr && decision.outcome != UnlockOutcome::NotForSale && !selectObjectTmp_) {
        // The copy is a sibling of the label, not its child, and takes its position and font
        // settings, so it covers the label exactly yet can fade on its own.
        engine::GameObject* copy =
            engine::GameObject::Create("SelectLabelCopy", label->transform().parent());
        copy->SetLayer(label->gameObject().layer());
        copy->transform().SetLocalPosition(label->transform().localPosition());
        auto* text = copy->AddComponent<engine::TextMesh>();
        text->characterSize = label->characterSize;
        text->fontSize = label->fontSize;
        text->anchor = label->anchor;
        text->alignment = label->alignment;
        text->SetSharedMaterial(label->sharedMaterial());
        text->SetText(kSelectText);
        text->color = engine::Color::White();
        // Kept inactive so that nothing shows unless PlayUnlock switches it on.
        copy->SetActive(false);
        selectObjectTmp_ = copy;
    }
    TweenLabelScale();
    if (decision.outcome == UnlockOutcome::Unlocked) {
        PlayUnlock(padlock, newSign);
        // The cost is passed as a negative change: a goldToTake of 500 lowers the count by 500.
        setup::Global::ChangeGoldCount(-decision.goldToTake);
        return true;
    }
    if (selectObjectTmp_) {
        engine::DestroyImmediate(selectObjectTmp_.get());
        selectObjectTmp_.reset();
    }
    return false;
}

void LockView::TweenLabelScale() {
    engine::TextMesh* label = selectButtonLabel.get();
    // An attempt during a running pulse is dropped; ResetLabelScale lifts the lock when the tween
    // completes. A label that is not visible gets no pulse.
    if (tweenLabelLock_ || label == nullptr || !label->gameObject().activeInHierarchy()) {
        return;
    }
    tweenLabelLock_ = true;
    engine::GameObject& object = label->gameObject();
    // ScaleFrom ends at the scale the object has now, so it must be full size before the tween
    // starts.
    object.transform().SetLocalScale(glm::vec3(1.0f));
    engine::Tween::ScaleFrom(
        object, glm::vec3(kPulseScale), kPulseSeconds,
        {.name = "PerformUnlockTween", .onCompleteTarget = this, .onComplete = "ResetLabelScale"});
}

void LockView::ResetLabelScale() {
    if (selectButtonLabel) {
        selectButtonLabel->transform().SetLocalScale(glm::vec3(1.0f));
    }
    tweenLabelLock_ = false;
}

void LockView::PlayUnlock(engine::GameObject* padlock, engine::GameObject* newSign) {
    // HideLocks is scheduled and takes no arguments, so the padlock is remembered for it here.
    padlock_ = padlock;
    if (padlock != nullptr) {
        MoveLockY(*padlock, kPadlockGoneY, kUnlockSeconds);
    }
    for (const auto& element : lockedElements) {
        if (element) {
            element->SetColorSmooth();
        }
    }
    if (selectButtonLockedBG) {
        engine::Tween::FadeTo(*selectButtonLockedBG, 0.0f, kUnlockSeconds);
    }
    if (engine::GameObject* open = selectButtonUnlockedBG.get()) {
        open->SetActive(true);
        engine::Tween::FadeTo(*open, 1.0f, kUnlockSeconds);
    }
    if (newSign != nullptr) {
        glm::vec3 at = newSign->transform().localPosition();
        // The sign starts at y -25 with its own x and z, then slides to the local origin, so the
        // scene must place its parent where the sign should rest.
        at.y = -25.0f;
        newSign->transform().SetLocalPosition(at);
        newSign->SetActive(true);
        engine::Tween::MoveTo(*newSign, glm::vec3(0.0f), kUnlockSeconds,
                              {.ease = engine::EaseType::InOutCubic});
    }
    if (upBarLock) {
        MoveLockY(*upBarLock, kUpBarLockGoneY, kUnlockSeconds);
    }
    if (engine::GameObject* copy = selectObjectTmp_.get()) {
        copy->SetActive(true);
        // Alpha drops to 0 in the same call that activates the copy, so it does not flash at full
        // strength.
        if (auto* text = copy->GetComponent<engine::TextMesh>()) {
            text->SetAlpha(0.0f);
        }
        engine::Tween::FadeTo(*copy, 1.0f, kUnlockSeconds);
    }
    if (selectButtonLabel) {
        // Only the label itself fades; objects placed under it keep their alpha.
        engine::Tween::FadeTo(selectButtonLabel->gameObject(), 0.0f, kUnlockSeconds,
                              {.includeChildren = false});
    }
    // The item counts as unlocked as soon as the animation starts, not when it ends.
    isLocked = false;
    // The delay equals the length of the moves, so the locks are switched off once they have left;
    // a shorter one would cut their flight.
    ComponentScheduler::Schedule(*this, CS_TASK(LockView::HideLocks), kUnlockSeconds);
}

void LockView::HideLocks() {
    Shown(upBarLock.get(), false);
    Shown(padlock_.get(), false);
}

}  // namespace menus
