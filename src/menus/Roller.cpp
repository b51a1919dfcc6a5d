/*
 * Scrolls an object vertically between startY and endY with momentum. Drags add to a speed, Update
 * applies and damps it, and the component disables itself once it is at rest and released, until
 * Pressed wakes it.
 */
#include "menus/Roller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace menus {

void Roller::Awake() {
    if (!initialized_) {
        Init();
    }
}

void Roller::Init() {
    normalizeVert_ = 1.0f / static_cast<float>(std::max(engine::Screen::height(), 1));
    if (tf) {
        currentPos_ = tf->localPosition();
    }
    SetEnabled(false);
    initialized_ = true;
}

void Roller::Pressed(glm::vec2 point) {
    SetEnabled(true);
    lastTouchY_ = point.y;
    isHeld_ = true;
}

void Roller::Dragged(glm::vec2 point) {
    // Adds to the speed rather than the position: 100 pixels on a 1000-pixel screen add a tenth of
    // unitsPerScreen.
    ySpeed_ += (point.y - lastTouchY_) * normalizeVert_ * unitsPerScreen;
    lastTouchY_ = point.y;
}

void Roller::Released() {
    isHeld_ = false;
}

void Roller::Update() {
    float y = currentPos_.y + ySpeed_;
    // The tests take startY to be below endY; reaching either end kills the speed, so there is no
    // bounce.
    if (y >= endY) {
        y = endY;
        ySpeed_ = 0.0f;
    } else if (y <= startY) {
        y = startY;
        ySpeed_ = 0.0f;
    } else {
        // Undisturbed, a speed v carries about 4v further while held and 10v after release, the
        // sums of the two shrinking series.
        ySpeed_ *= isHeld_ ? 0.75f : 0.9f;
        if (std::abs(ySpeed_) < kSleepThreshold * unitsPerScreen) {
            ySpeed_ = 0.0f;
        }
    }
    currentPos_.y = y;
    if (tf) {
        tf->SetLocalPosition({currentPos_.x, y, currentPos_.z});
    }
    if (ySpeed_ == 0.0f && !isHeld_) {
        SetEnabled(false);
    }
}

void Roller::ShowAt(float y) {
    currentPos_.y = std::clamp(y, std::min(startY, endY), std::max(startY, endY));
    ySpeed_ = 0.0f;
    if (tf) {
        tf->SetLocalPosition(currentPos_);
    }
}

void Roller::Reset() {
    currentPos_.y = startY;
    ySpeed_ = 0.0f;
    if (tf) {
        tf->SetLocalPosition({currentPos_.x, startY, currentPos_.z});
    }
    SetEnabled(false);
}

}  // namespace menus
