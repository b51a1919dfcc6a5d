/*
 * Turns finger movement and code-driven targets into one number, actualPosition, and places the
 * items and the marker from it. A press stops the coast to the nearest item, a drag shifts the
 * position, and the release picks a target and coasts there through SetAtNearest, ending in Snap.
 * SetAtNumberCall coasts with the same step but ends without Snap. Code that writes actualPosition
 * must call LayOut before the change shows.
 */
#include "menus/PaneSwipeNew.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "foundation/ComponentScheduler.h"
#include "foundation/Device.h"
#include "menus/ItemShine.h"

namespace menus {

PaneSwipeNew::PaneSwipeNew() {
    RegisterRoutine("SetAtNearestRoutine", [this] { return SetAtNearestRoutine(); });
    RegisterRoutine("SetAtNumberRoutine", [this] { return SetAtNumberRoutine(); });
}

void PaneSwipeNew::Awake() {
    Init();
}

void PaneSwipeNew::Init() {
    actualPosition = 0.0f;
    LayOut();
    const ScreenRatio ratio = Device::ScreenAspect();
    if (ratio == ScreenRatio::Ratio169 || ratio == ScreenRatio::Ratio1610) {
        setRatioOnce_ = true;
    }
}

void PaneSwipeNew::SetActualPosition(float position) {
    actualPosition = position;
    LayOut();
}

// Rounds position -1.6 to item 2 and holds the result inside the strip; an empty strip still gives
// 0, so check itemCount() before indexing with it.
int PaneSwipeNew::CurrentItem() const {
    return std::clamp(static_cast<int>(std::lround(-actualPosition)), 0,
                      std::max(itemCount() - 1, 0));
}

float PaneSwipeNew::PointerViewportX() const {
    if (engine::Input::touchCount() == 0) {
        return 0.0f;
    }
    return engine::Input::GetTouch(0).position.x / static_cast<float>(engine::Screen::width());
}

void PaneSwipeNew::OnTouchDown() {
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(PaneSwipeNew::SetAtNearestRoutine));
    time_ = engine::Time::time();
    canShine = true;
    isMoving = true;
    posDifStart_ = actualPosition;
    // Kept negated, so that adding the next touch reading in OnTouchDrag leaves just the finger's
    // travel since this one.
    startPosition_ = -PointerViewportX() * static_cast<float>(itemCount());
}

void PaneSwipeNew::OnTouchDrag() {
    const float n = static_cast<float>(itemCount());
    const float v = PointerViewportX();
    // With 5 items and xSpeedVal 2.45, a quarter of the screen moves the strip 0.25 x 5 / 2.45,
    // about 0.51 item.
    actualPosition += (v * n + startPosition_) / xSpeedVal;
    actualPosition = std::clamp(actualPosition, -n, 1.0f);
    startPosition_ = -v * n;
    LayOut();
}

int PaneSwipeNew::ReleaseTarget(float position, float posDif, int itemCount) {
    // Halves go to the even neighbour.
    int target = static_cast<int>(std::nearbyint(position));
    // A drag from -1 to -1.3 gives posDif 0.3, so floor picks -2 where rounding would return to
    // -1.
    if (posDif > kSwipePosChangeOffset) {
        target = static_cast<int>(std::floor(position));
    } else if (posDif < -kSwipePosChangeOffset) {
        target = static_cast<int>(std::ceil(position));
    }
    // The inner min keeps the bounds in order for an empty strip, where 1 - itemCount would be 1;
    // std::clamp needs low <= high.
    return std::clamp(target, std::min(1 - itemCount, 0), 0);
}

void PaneSwipeNew::OnTouchUp() {
    posDif_ = posDifStart_ - actualPosition;
    SetAtNearest(ReleaseTarget(actualPosition, posDif_, itemCount()));
}

void PaneSwipeNew::SetAtNearest(int target) {
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(PaneSwipeNew::SetAtNearestRoutine));
    nearestTarget_ = target;
    isMoving = true;
    if (!gameObject().activeInHierarchy()) {
        // A strip out of sight has nothing to show on the way.
        actualPosition = static_cast<float>(target);
        Snap();
        return;
    }
    ComponentScheduler::StartRoutine(*this, CS_ROUTINE(PaneSwipeNew::SetAtNearestRoutine));
}

void PaneSwipeNew::FinishMove() {
    if (!isMoving) {
        return;
    }
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(PaneSwipeNew::SetAtNearestRoutine));
    actualPosition = static_cast<float>(nearestTarget_);
    Snap();
}

// Stops within kSnapPrecision of the target and leaves the remainder to the caller. The accepted
// band is 0.1 wide in all, so setAtNearestSpeed must not exceed that, or steps could jump back and
// forth across it without end.
bool PaneSwipeNew::StepTowards(float target) {
    const float d = actualPosition - target;
    if (d > kSnapPrecision) {
        actualPosition -= setAtNearestSpeed;
    } else if (d < -kSnapPrecision) {
        actualPosition += setAtNearestSpeed;
    } else {
        return true;
    }
    return false;
}

engine::Routine PaneSwipeNew::SetAtNearestRoutine() {
    const float target = static_cast<float>(nearestTarget_);
    while (!StepTowards(target)) {
        co_await engine::WaitSeconds(waitTime);
        LayOut();
    }
    actualPosition = target;
    Snap();
}

// Callers set a whole position first, so the casts lose nothing: at -2 the label shows 3 and the
// shine goes to panes[2].
void PaneSwipeNew::Snap() {
    isMoving = false;
    if (currScreen == CurrScreen::StageSelect && tierNameLabel) {
        tierNameLabel->SetText(std::to_string(static_cast<int>(1.0f - actualPosition)) + " 排 ");
    }
    if (canShine) {
        const int item = std::abs(static_cast<int>(actualPosition));
        if (currScreen == CurrScreen::SeasonSelect && item < itemCount() && panes[item]) {
            if (auto* shine = panes[item]->gameObject().GetComponentInChildren<ItemShine>()) {
                shine->StartShining();
            }
        }
        canShine = false;
    }
    LayOut();
}

void PaneSwipeNew::SetAtNumberInstant(int index) {
    actualPosition = -static_cast<float>(std::abs(index));
    LayOut();
}

void PaneSwipeNew::SetAtNumberCall(int index) {
    // The flag is shared by the strips, so a request made while one is moving is dropped, not
    // queued. The hidden-strip branch below clears it itself because no routine will.
    if (autoSetEnabled) {
        return;
    }
    autoSetEnabled = true;
    ComponentScheduler::StopRoutine(*this, CS_ROUTINE(PaneSwipeNew::SetAtNumberRoutine));
    numberTarget_ = index;
    if (!gameObject().activeInHierarchy()) {
        SetAtNumberInstant(index);
        autoSetEnabled = false;
        return;
    }
    ComponentScheduler::StartRoutine(*this, CS_ROUTINE(PaneSwipeNew::SetAtNumberRoutine));
}

engine::Routine PaneSwipeNew::SetAtNumberRoutine() {
    const float target = -static_cast<float>(std::abs(numberTarget_));
    while (!StepTowards(target)) {
        co_await engine::WaitSeconds(waitTime);
        LayOut();
    }
    actualPosition = target;
    autoSetEnabled = false;
    LayOut();
    co_await engine::NextFrame{};
}

void PaneSwipeNew::LayOut() {
    const float p = actualPosition;
    for (size_t i = 0; i < panes.size(); ++i) {
        engine::Transform* item = panes[i].get();
        if (item == nullptr) {
            continue;
        }
        const float offset = static_cast<float>(i) + p;
        // Depth reaches its cap 0.75 item from the centre: offset 0.5 gives 0.2, offset 1 is held
        // at 0.3.
        item->SetLocalPosition(
            {xPosVal * offset, 0.0f, std::min(std::abs(kZCoordParam * offset), kMaxDepth)});
    }
    if (engine::GameObject* marker = movingOverlay.get()) {
        engine::Transform& t = marker->transform();
        glm::vec3 at = t.localPosition();
        const float track = static_cast<float>(std::max(itemCount() - 1, 0)) * t.localScale().x;
        // The minus sign moves the marker against the strip: with offset 0, distance 30 and p = -2
        // it stands at 60 before the track limits.
        at.x = movingOverlayOffset - p * movingOverlayDistance;
        at.x = std::max(at.x, movingOverlayOffset);
        at.x = std::min(at.x, movingOverlayOffset + track);
        t.SetLocalPosition(at);
    }
}

}  // namespace menus
