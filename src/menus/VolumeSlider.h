#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "foundation/Touchable.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace menus {

// A volume slider of the options, for the music or the sound. Dragging sets the volume from
// where the pointer is over the track: v = clamp((world x - origin - startX) / length, 0, 1)
// with length = endX - startX and the slider's own object at the track's origin; the option
// changes at once (and with it the mixer's bus), the knob moves to startX + v length and the
// bar shows v of itself, its picture cropped rather than squeezed.
class VolumeSlider : public Touchable {
public:
    // Scene settings.
    bool isMusic = true;
    float startX = 0.0f;
    float endX = 1.0f;
    engine::Ref<engine::Transform> indicator;
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<engine::Transform> bar;

    void Start() override;
    void OnTouchDown() override;
    void OnTouchDrag() override;

    float currentVolume() const { return currentVolume_; }
    // Sets the volume from a pointer at this screen point.
    void DragTo(glm::vec2 screenPoint);
    // Moves the volume by a step (keys and gamepad), within 0..1.
    void Nudge(float step);

private:
    void Place();
    void Apply(float volume);

    float currentVolume_ = 0.0f;
    glm::vec3 initialBarScale_{1.0f};
    bool barMeasured_ = false;
};

}  // namespace menus
