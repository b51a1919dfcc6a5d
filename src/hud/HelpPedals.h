#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class RendererComponent;
class TextMesh;
}  // namespace engine

namespace hud {

// The pedals card's picture and text. With the slider (touch steering) Init puts up the
// slider-layout picture and the touch text; with tilt steering the card keeps its own text and
// its picture alternates between the two flash pictures every changeTime seconds of real time
// (each step waits changeTime x the clock scale of game time, so it keeps pace while a card
// holds the clock at almost nothing). Stop cancels the steps.
class HelpPedals : public engine::Component {
public:
    // The touch text, three lines.
    static constexpr const char* kTouchText =
        "踩下左踏板进行制动 \n在屏幕上。加速保持 \n踩下屏幕上的右踏板.";

    // Scene settings.
    engine::Ref<engine::RendererComponent> rend;
    std::shared_ptr<engine::Material> swipeMat;
    std::shared_ptr<engine::Material> flashMat1;
    std::shared_ptr<engine::Material> flashMat2;
    engine::Ref<engine::TextMesh> label;
    // Real seconds per flash picture.
    float changeTime = 1.0f;

    HelpPedals();
    void Init();
    void Stop();
    // Called by name: the next flash picture.
    void Flash();

private:
    void ScheduleFlash();
};

}  // namespace hud
