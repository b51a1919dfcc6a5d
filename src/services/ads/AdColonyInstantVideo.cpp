/*
 * Slides a button between its rest place and a marker, as two switches allow. SetCanShow and
 * SetHasAd both end in Refresh, which shows the offer when both are true and otherwise puts it
 * away at once. The tween calls SlidIn or SlidOut by name at its end: isVisible_ changes when a
 * slide begins, shown when it ends. Update turns a tap into PlayVideo.
 */
#include "services/ads/AdColonyInstantVideo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "foundation/ScreenTap.h"
#include "services/ads/AdManager.h"
#include "services/ads/ShineAdColony.h"

namespace ads {

AdColonyInstantVideo::AdColonyInstantVideo() {
    // The tweens in Show and Hide find SlidIn and SlidOut by these strings, so a name has to
    // change in both places.
    RegisterAction("CheckVideo", [this] { CheckVideo(); });
    RegisterAction("PlayVideo", [this] { PlayVideo(); });
    RegisterAction("SlidIn", [this] { SlidIn(); });
    RegisterAction("SlidOut", [this] { SlidOut(); });
}

void AdColonyInstantVideo::Awake() {
    instance = this;
}

void AdColonyInstantVideo::Start() {
    engine::Transform* parent = transform().parent();
    engine::DontDestroyOnLoad(parent != nullptr ? &parent->gameObject() : &gameObject());
    initPos_ = transform().localPosition();
    // Made a sibling of the button, not a child, so both local positions are in the same space and
    // the marker stays put while the button moves.
    engine::GameObject* anchor = engine::GameObject::Create("TargetAnchor", parent);
    anchor->transform().SetLocalPosition(
        {initPos_.x + xMoveOffset, initPos_.y + yMoveOffset, initPos_.z});
    targetAnchor_ = anchor;
    AdManager* manager = AdManager::TryInstance();
    hasAd_ = manager != nullptr && manager->IsRewardedVideoCached();
}

void AdColonyInstantVideo::OnDestroy() {
    // Another object may have taken the place in its own Awake; that one must not be cleared.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void AdColonyInstantVideo::Refresh() {
    if (canShow_ && hasAd_) {
        if (!isVisible_) {
            Show();
        }
    } else if (isVisible_ || shown) {
        // Also cuts short a slide out under way, when isVisible_ is already false but shown is
        // still true.
        Hide(true);
    }
}

void AdColonyInstantVideo::SetCanShow(bool value) {
    canShow_ = value;
    Refresh();
}

void AdColonyInstantVideo::SetHasAd(bool value) {
    hasAd_ = value;
    Refresh();
}

void AdColonyInstantVideo::CheckVideo() {
    SetCanShow(true);
}

void AdColonyInstantVideo::Show() {
    isVisible_ = true;
    engine::Tween::Stop(gameObject());
    isMoving_ = true;
    const glm::vec3 target =
        targetAnchor_ != nullptr ? targetAnchor_->transform().localPosition() : initPos_;
    engine::Tween::MoveTo(
        gameObject(), target, kSlideSeconds,
        {.ease = engine::EaseType::OutBack, .onCompleteTarget = this, .onComplete = "SlidIn"});
}

void AdColonyInstantVideo::SlidIn() {
    isMoving_ = false;
    shown = true;
    for (ShineAdColony* shine : gameObject().GetComponentsInChildren<ShineAdColony>(true)) {
        if (!shine->started) {
            shine->StartShining();
        }
    }
}

void AdColonyInstantVideo::Hide(bool instant) {
    engine::Tween::Stop(gameObject());
    isVisible_ = false;
    if (instant) {
        isMoving_ = false;
        shown = false;
        transform().SetLocalPosition(initPos_);
        return;
    }
    isMoving_ = true;
    engine::Tween::MoveTo(
        gameObject(), initPos_, kSlideSeconds,
        {.ease = engine::EaseType::InBack, .onCompleteTarget = this, .onComplete = "SlidOut"});
}

void AdColonyInstantVideo::SlidOut() {
    isMoving_ = false;
    shown = false;
}

void AdColonyInstantVideo::PlayVideo() {
    Hide(true);
    // Has to be false before Refresh, which would slide the button in again while hasAd_ is still
    // set.
    canShow_ = false;
    Refresh();
    AdManager::Instance()->PlayRewardedVideo();
}

bool AdColonyInstantVideo::Tapped() const {
    return camera != nullptr && isVisible_ &&
           ScreenTap::Began(*camera, transform().position(), halfSize);
}

void AdColonyInstantVideo::Update() {
    if (Tapped()) {
        PlayVideo();
    }
}

}  // namespace ads
