#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Component;
class GameObject;
class IAlphaTarget;

using TweenId = uint64_t;
inline constexpr TweenId kNoTween = 0;

// Runs every tween, once per frame after the timed calls and routines, on the game clock.
//
// A tween's timeline starts when it is created: it waits out its delay, then captures the
// values it starts from (unless it was given them) and runs for its duration. Progress is
// measured as game time since creation, not as a sum of steps, so a tween ends in the same
// frame as a timed call of the same length, and a time scale of 0 freezes it. When a tween
// starts running it stops the running tweens of the same kind on the same object that drive
// the same axes, so the newest wins instead of two fighting. A tween whose object goes away
// ends quietly. Completion calls run after every tween of the frame has been applied.
//
// The game talks to the running system through Tween (Tween.h).
class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void AfterRoutines() override;

    // The system of the running engine; null when none runs.
    static TweenSystem* current() { return current_; }
    // Tweens waiting for their delay or running.
    int activeCount() const;

private:
    friend class Tween;

    enum class Kind { Move, Rotate, Scale, Fade };
    enum class Phase { Waiting, Running, Done };

    struct AlphaTarget {
        std::weak_ptr<Component> owner;
        IAlphaTarget* target;
        float from;
        float to;
    };
    struct Entry {
        TweenId id;
        Kind kind;
        std::weak_ptr<GameObject> object;
        const GameObject* key;  // identity for stopping; never dereferenced
        double createdAt;       // game clock
        float delay;
        float duration;
        TweenOptions options;
        Phase phase = Phase::Waiting;
        bool hasFrom = false;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float alphaTo = 0.0f;
        std::vector<AlphaTarget> targets;
        std::weak_ptr<Component> completeTarget;
    };

    // toOrFrom is a position, scale or Euler angles in degrees, or an alpha in x.
    TweenId Add(Kind kind, GameObject& object, glm::vec3 toOrFrom, float seconds,
                const TweenOptions& options, bool isFrom);
    void Stop(const GameObject& object);
    void Stop(const GameObject& object, std::string_view name);
    void StopByName(std::string_view name);
    void Stop(TweenId id);
    bool IsActive(TweenId id) const;
    int Count(const GameObject& object) const;

    void Begin(Entry& e, GameObject& object);
    void CollectAlphaTargets(Entry& e, GameObject& object);
    void Apply(Entry& e, GameObject& object, float progress);
    void StopConflicts(const Entry& started);
    void Finish(Entry& e);
    void Compact();

    static inline TweenSystem* current_ = nullptr;

    std::deque<Entry> entries_;
    struct Completion {
        std::weak_ptr<Component> target;
        std::string action;
    };
    std::vector<Completion> completions_;
    TweenId nextId_ = 1;
};

}  // namespace engine
