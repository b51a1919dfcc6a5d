#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class GameObject;

// Moves, turns, scales and fades scene objects over game-clock time (see TweenSystem).
//
// The To forms run from the values the object has when the delay is over; the From forms put
// the object at the given value at once and run back to the values it had when called.
// Rotations take Euler angles in degrees and turn the short way. Fades set the alpha of every
// IAlphaTarget component on the object (and, by default, on its descendants, active or not)
// present when the fade starts; each target starts from its own alpha. Tweens run whether the
// object is active or not; deactivating an object does not stop them, Stop does.
//
// Every call returns the tween's id, or kNoTween when no tween system runs or the object is
// being destroyed. A tween of zero duration and delay lands at once, in the call.
class Tween {
public:
    static TweenId MoveTo(GameObject& object, glm::vec3 position, float seconds,
                          const TweenOptions& options = {});
    static TweenId MoveFrom(GameObject& object, glm::vec3 position, float seconds,
                            const TweenOptions& options = {});
    static TweenId RotateTo(GameObject& object, glm::vec3 eulerDegrees, float seconds,
                            const TweenOptions& options = {});
    static TweenId RotateFrom(GameObject& object, glm::vec3 eulerDegrees, float seconds,
                              const TweenOptions& options = {});
    static TweenId ScaleTo(GameObject& object, glm::vec3 scale, float seconds,
                           const TweenOptions& options = {});
    static TweenId ScaleFrom(GameObject& object, glm::vec3 scale, float seconds,
                             const TweenOptions& options = {});
    static TweenId FadeTo(GameObject& object, float alpha, float seconds,
                          const TweenOptions& options = {});
    static TweenId FadeFrom(GameObject& object, float alpha, float seconds,
                            const TweenOptions& options = {});

    // Stops without completion calls: every tween of the object (waiting or running), those of
    // the object with that name, those with that name on any object, or one tween.
    static void Stop(const GameObject& object);
    static void Stop(const GameObject& object, std::string_view name);
    static void StopByName(std::string_view name);
    static void Stop(TweenId id);

    // Waiting for its delay or running.
    static bool IsActive(TweenId id);
    static int Count(const GameObject& object);
};

}  // namespace engine
