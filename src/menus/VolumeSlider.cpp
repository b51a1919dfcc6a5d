/*
 * Turns a pointer position or a step into a volume, stores it as the music or sound option and
 * redraws the knob and bar. Touches and Nudge both end in Apply, which clamps, saves and then
 * calls Place. Start reads the saved option and calls Place alone, so showing the slider writes
 * nothing back.
 */
#include "menus/VolumeSlider.h"

#include <algorithm>

#include "career/Options.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"

namespace menus {

void VolumeSlider::Start() {
    currentVolume_ = isMusic ? career::Options::MusicVolume() : career::Options::SoundVolume();
    Place();
}

void VolumeSlider::Place() {
    const float length = endX - startX;
    if (engine::Transform* knob = indicator.get()) {
        glm::vec3 at = knob->localPosition();
        at.x = currentVolume_ * length + startX;
        knob->SetLocalPosition(at);
    }
    if (engine::Transform* fill = bar.get()) {
        // The full-size scale is taken once, before the first write; measured again later, it
        // would already be shrunk by the volume.
        if (!barMeasured_) {
            initialBarScale_ = fill->localScale();
            barMeasured_ = true;
        }
        fill->SetLocalScale(
            {initialBarScale_.x * currentVolume_, initialBarScale_.y, initialBarScale_.z});
        if (auto* renderer = fill->gameObject().GetComponent<engine::RendererComponent>()) {
            renderer->material()->SetMainTextureScale({currentVolume_, 1.0f});
        }
    }
}

void VolumeSlider::Apply(float volume) {
    currentVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (isMusic) {
        career::Options::SetMusicVolume(currentVolume_);
    } else {
        career::Options::SetSoundVolume(currentVolume_);
    }
    Place();
}

void VolumeSlider::DragTo(glm::vec2 screenPoint) {
    const engine::Camera* camera = mainCam ? mainCam.get() : engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const float worldX = camera->ScreenToWorldPoint({screenPoint, 0.0f}).x;
    const float length = endX - startX;
    const float origin = transform().position().x;
    // With startX = -2, endX = 2, origin 1 and world x 2 this gives (2 - 1 + 2) / 4 = 0.75; a
    // zero-length track gives 0 instead of a division by zero.
    Apply(length != 0.0f ? (worldX - origin - startX) / length : 0.0f);
}

void VolumeSlider::Nudge(float step) {
    Apply(currentVolume_ + step);
}

void VolumeSlider::OnTouchDown() {
    OnTouchDrag();
}

void VolumeSlider::OnTouchDrag() {
    if (engine::Input::touchCount() > 0) {
        DragTo(engine::Input::GetTouch(0).position);
    }
}

}  // namespace menus
