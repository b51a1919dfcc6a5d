#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RendererComponent;
}

namespace race {

// The blinking wrong-way warning: six flips of its renderers, half a second apart, then off.
class WrongWayDisplay : public engine::Component {
public:
    static constexpr int kFlips = 6;
    static constexpr float kFirstBlinkSeconds = 0.2f;
    static constexpr float kBlinkSeconds = 0.5f;

    WrongWayDisplay();
    void Awake() override;

    // (Re)starts the sequence from its first flip.
    void Play();
    // Called by name.
    void Blink();

    int blinkCount() const { return blinkCount_; }

private:
    std::vector<engine::Ref<engine::RendererComponent>> renderers_;
    int blinkCount_ = 0;
};

}  // namespace race
