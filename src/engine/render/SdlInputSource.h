#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// Desktop input from SDL events, fed by the window: the keyboard, the left mouse button as
// finger 0, touch-screen fingers as fingers 1 and up, and the first game controller (sticks,
// triggers and buttons under the names the bindings use). The right stick also tilts the
// gravity vector, so tilt steering can be played on a desktop. A press and release inside one
// frame still shows as held for that frame. Losing focus lifts everything.
class SdlInputSource : public InputSource {
public:
    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void HandleEvent(const SDL_Event& event);
    void Poll(RawInput& input) override;

    // Drawable pixels per window unit (HiDPI), so mouse and touch positions are in pixels.
    void SetWindowScale(float x, float y) { scale_ = {x, y}; }
    // Tilt of the gravity vector at full right-stick deflection, degrees.
    float tiltDegrees = 35.0f;

private:
    struct Change {
        int key;
        bool down;
    };
    struct FingerChange {
        int id;
        bool down;  // false: lifted
        glm::vec2 position;
    };
    glm::vec2 ToScreen(float windowX, float windowY) const;
    int FingerIdFor(int64_t sdlFinger);
    void LiftEverything();

    std::vector<Change> keyChanges_;
    std::vector<FingerChange> fingerChanges_;
    std::vector<int> canceled_;
    std::map<int, glm::vec2> fingersHeld_;
    std::map<int64_t, int> touchIds_;
    bool keysHeld_[static_cast<int>(KeyCode::Count)] = {};
    _SDL_GameController* controller_ = nullptr;
    int32_t controllerId_ = -1;
    bool controllerWritten_ = false;
    glm::vec2 scale_{1.0f};
};

}  // namespace engine
