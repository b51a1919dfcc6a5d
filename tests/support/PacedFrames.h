#pragma once

#include <functional>

namespace engine {
class Engine;
}

// Runs headless frames, sleeping a millisecond of real time after each so that work on other
// threads (the network) can progress, until the condition holds or maxFrames have run; true
// if it held. Fails the calling test when it does not.
bool RunPacedFramesUntil(engine::Engine& engine, const std::function<bool()>& condition,
                         int maxFrames = 20000);
