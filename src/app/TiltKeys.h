#pragma once

#include "engine/input/InputSource.h"

namespace app {

// Tilt steering on a desktop: while Z (left) or X (right) is held the gravity vector leans
// as a phone tilted about its long axis would. Added after the window's input source, it
// reads the keys that source wrote and leaves gravity alone when neither or both are held
// (the gamepad's right stick then tilts); on letting go it lies flat again.
class TiltKeys : public engine::InputSource {
public:
    float tiltDegrees = 35.0f;

    void Poll(engine::RawInput& input) override;

private:
    bool tilted_ = false;
};

}  // namespace app
