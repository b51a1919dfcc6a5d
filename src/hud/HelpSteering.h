#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace hud {

// The steering card's moving part, on the card's rocking picture (the tilted device). With
// tilt steering Init rocks the picture: it turns to downRotVec and back to upright, each swing
// over rotationTime x the current clock scale with ease-out-cubic, again and again until Stop.
// Scaling by the clock makes each swing take rotationTime seconds of real time while a card
// holds the clock at almost nothing. With the slider Init shows the slider picture swipeTut
// instead, hides the rocking picture and writes the touch text.
class HelpSteering : public engine::Component {
public:
    static constexpr const char* kTouchText = "在左侧滑动\n转动汽车的屏幕";

    // Scene settings.
    engine::Ref<engine::TextMesh> label;
    engine::Ref<engine::GameObject> swipeTut;
    glm::vec3 downRotVec{0.0f, 0.0f, -30.0f};
    float rotationTime = 2.0f;

    HelpSteering();
    void Init();
    // Stops the rocking and stands the picture upright.
    void Stop();
    // Called by name when a swing ends.
    void RotateDown();
    void RotateUp();

private:
    void Swing(glm::vec3 to, const char* next);
};

}  // namespace hud
