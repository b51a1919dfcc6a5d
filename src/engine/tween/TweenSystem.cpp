/*
 * Keeps a list of tween entries and moves each through waiting, running and done. Add records an
 * entry, and AfterRoutines later compares game time with its creation time, calls Begin when the
 * delay is over, Apply with the eased progress and Finish at the end. Stopping and finishing only
 * set the phase; Compact removes done entries once the frame's loop is over, so code called from
 * within that loop can stop or add tweens without breaking it. Completions are queued by Finish
 * and called last.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/IAlphaTarget.h"

namespace engine {

namespace {

// Game time is a running sum of frame times and tween times are floats, so "0.15 s" can be
// reached a hair early or late. Anything this close counts as reached; relative for short
// spans so a tween under a tiny time scale keeps its frames.
bool Reached(double elapsed, double mark) {
    // A mark of 0.15 gets a tolerance of 1.5e-7, a mark of 1 or more gets 1e-6, and a mark of 0 is
    // reached at once.
    return elapsed + 1e-6 * std::min(1.0, mark) >= mark;
}

glm::vec3 ReadVector(const GameObject& object, bool scale, Space space) {
    const Transform& t = object.transform();
    if (scale) {
        return space == Space::World ? t.lossyScale() : t.localScale();
    }
    return space == Space::World ? t.position() : t.localPosition();
}

// Starts from the object's present value and replaces only the axes in the mask, which is what
// lets tweens on different axes share an object. Bit i stands for component i, so a mask of 5
// writes x and z.
void WriteVector(GameObject& object, bool scale, Space space, glm::vec3 value, uint8_t axes) {
    glm::vec3 v = ReadVector(object, scale, space);
    for (int i = 0; i < 3; ++i) {
        if ((axes & (1u << i)) != 0) {
            v[i] = value[i];
        }
    }
    Transform& t = object.transform();
    if (!scale) {
        space == Space::World ? t.SetPosition(v) : t.SetLocalPosition(v);
        return;
    }
    if (space == Space::World && t.parent() != nullptr) {
        // A world scale becomes the local scale that gives it under the parent; an axis the
        // parent flattens to 0 cannot be reached and keeps its local value.
        const glm::vec3 parentScale = t.parent()->lossyScale();
        glm::vec3 local = t.localScale();
        for (int i = 0; i < 3; ++i) {
            // A world scale of 3 under a parent scale of 2 is stored as 1.5.
            if (parentScale[i] != 0.0f) {
                local[i] = v[i] / parentScale[i];
            }
        }
        v = local;
    }
    t.SetLocalScale(v);
}

glm::quat ReadRotation(const GameObject& object, Space space) {
    return space == Space::World ? object.transform().rotation()
                                 : object.transform().localRotation();
}

void WriteRotation(GameObject& object, Space space, glm::quat q) {
    space == Space::World ? object.transform().SetRotation(q)
                          : object.transform().SetLocalRotation(q);
}

}  // namespace

TweenSystem::TweenSystem() {
    current_ = this;
}

TweenSystem::~TweenSystem() {
    // If a newer system has registered itself meanwhile, it stays current.
    if (current_ == this) {
        current_ = nullptr;
    }
}

int TweenSystem::activeCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return e.phase != Phase::Done; }));
}

// Records the tween and, for the From forms, puts the start value on the object straight away. An
// entry with a delay or a duration is first advanced by a later pass of AfterRoutines.
TweenId TweenSystem::Add(Kind kind, GameObject& object, glm::vec3 toOrFrom, float seconds,
                         const TweenOptions& options, bool isFrom) {
    if (object.isBeingDestroyed()) {
        return kNoTween;
    }
    Entry e;
    e.id = nextId_++;
    e.kind = kind;
    // Held weakly, so a tween does not keep its object alive.
    e.object = object.weak_from_this();
    e.key = &object;
    e.createdAt = Time::time();
    e.delay = std::max(0.0f, options.delaySeconds);
    e.duration = std::max(0.0f, seconds);
    e.options = options;
    // This also keeps the ping-pong branch of AfterRoutines from dividing by zero.
    if (e.duration == 0.0f) {
        e.options.loop = LoopType::None;  // a loop of zero length would never let go
    }
    // Without both a component and an action name the weak pointer stays empty, and Finish then
    // queues no call.
    if (options.onCompleteTarget != nullptr && !options.onComplete.empty()) {
        e.completeTarget = options.onCompleteTarget->weak_from_this();
    }
    // The component may go away during the tween, so only the weak pointer is kept and the raw one
    // copied with the options is cleared.
    e.options.onCompleteTarget = nullptr;
    const Space space = options.space;
    e.hasFrom = isFrom;
    switch (kind) {
        case Kind::Move:
        case Kind::Scale: {
            const bool scale = kind == Kind::Scale;
            if (isFrom) {
                // The end value must be read before the start value is written over it.
                e.to = ReadVector(object, scale, space);
                e.from = toOrFrom;
                WriteVector(object, scale, space, e.from, options.axes);
            } else {
                e.to = toOrFrom;
            }
            break;
        }
        case Kind::Rotate: {
            const glm::quat given(glm::radians(toOrFrom));
            if (isFrom) {
                e.toRotation = ReadRotation(object, space);
                e.fromRotation = given;
                WriteRotation(object, space, given);
            } else {
                e.toRotation = given;
            }
            break;
        }
        case Kind::Fade: {
            const float alpha = std::clamp(toOrFrom.x, 0.0f, 1.0f);
            if (isFrom) {
                // Collected now: the targets show the start alpha during the delay.
                CollectAlphaTargets(e, object);
                // Collecting has put the present alpha in from, so it moves to the end: a target
                // at 0.8 faded from 0.2 gets to = 0.8 and from = 0.2.
                for (AlphaTarget& a : e.targets) {
                    a.to = a.from;
                    a.from = alpha;
                    a.target->SetAlpha(alpha);
                }
            } else {
                e.alphaTo = alpha;
            }
            break;
        }
    }
    const TweenId id = e.id;
    entries_.push_back(std::move(e));
    if (entries_.back().delay == 0.0f && entries_.back().duration == 0.0f) {
        // SetAlpha may add tweens during Apply; this reference survives that because a deque keeps
        // its elements in place when it grows at the end. The entry is done on return, so IsActive
        // is already false for its id.
        Entry& instant = entries_.back();
        Begin(instant, object);
        Apply(instant, object, 1.0f);
        Finish(instant);
    }
    return id;
}

// Runs once per entry, when its delay is over. Reading the start value here rather than in Add
// means that changes made to the object during the delay are taken into account.
void TweenSystem::Begin(Entry& e, GameObject& object) {
    e.phase = Phase::Running;
    const Space space = e.options.space;
    switch (e.kind) {
        case Kind::Move:
        case Kind::Scale:
            if (!e.hasFrom) {
                e.from = ReadVector(object, e.kind == Kind::Scale, space);
            }
            break;
        case Kind::Rotate:
            if (!e.hasFrom) {
                e.fromRotation = ReadRotation(object, space);
            }
            break;
        case Kind::Fade:
            // A From fade collected its targets in Add; collecting again would list each of them
            // twice.
            if (!e.hasFrom) {
                CollectAlphaTargets(e, object);
            }
            break;
    }
    StopConflicts(e);
}

void TweenSystem::CollectAlphaTargets(Entry& e, GameObject& object) {
    std::vector<GameObject*> objects{&object};
    // Walks the tree level by level while the list grows. It goes by index because push_back may
    // move the elements, and without includeChildren it leaves just the object itself.
    for (size_t i = 0; e.options.includeChildren && i < objects.size(); ++i) {
        for (Transform* child : objects[i]->transform().children()) {
            objects.push_back(&child->gameObject());
        }
    }
    for (GameObject* go : objects) {
        for (const auto& c : go->components()) {
            if (c->isBeingDestroyed()) {
                continue;
            }
            if (auto* target = dynamic_cast<IAlphaTarget*>(c.get())) {
                // The raw interface pointer is good only while its component lives, so the
                // component is stored beside it as a weak pointer for Apply to check.
                e.targets.push_back({c, target, target->GetAlpha(), e.alphaTo});
            }
        }
    }
}

// Waiting tweens are left alone; they stop this one when their own delay ends, if it is still
// running. Moves along x (1) and y (2) share no bit and both go on, while x (1) and xy (3) overlap
// and the older running one ends. Finish is not called, so the stopped tween makes no completion
// call.
void TweenSystem::StopConflicts(const Entry& started) {
    for (Entry& other : entries_) {
        if (other.id == started.id || other.phase != Phase::Running || other.key != started.key ||
            other.kind != started.kind) {
            continue;
        }
        const bool axial = started.kind == Kind::Move || started.kind == Kind::Scale;
        if (axial && (other.options.axes & started.options.axes) == 0) {
            continue;
        }
        other.phase = Phase::Done;
    }
}

void TweenSystem::Apply(Entry& e, GameObject& object, float progress) {
    const Space space = e.options.space;
    switch (e.kind) {
        case Kind::Move:
        case Kind::Scale:
            // From 2 to 10 at progress 0.25 gives 4.
            WriteVector(object, e.kind == Kind::Scale, space, e.from + (e.to - e.from) * progress,
                        e.options.axes);
            break;
        case Kind::Rotate:
            WriteRotation(object, space, glm::slerp(e.fromRotation, e.toRotation, progress));
            break;
        case Kind::Fade:
            for (AlphaTarget& a : e.targets) {
                auto owner = a.owner.lock();
                if (!owner || owner->isBeingDestroyed()) {
                    continue;
                }
                // The clamp holds even if an ease takes the progress outside 0 to 1.
                a.target->SetAlpha(std::clamp(a.from + (a.to - a.from) * progress, 0.0f, 1.0f));
            }
            break;
    }
}

// Copies the target and action into the queue, because Compact drops the entry before the calls
// are made.
void TweenSystem::Finish(Entry& e) {
    e.phase = Phase::Done;
    // Run at the end of the frame step, so never inside the code that started the tween
    // (an instant one finishes in that call).
    if (!e.completeTarget.expired()) {
        completions_.push_back({e.completeTarget, e.options.onComplete});
    }
}

// The order matters: entries are applied first, then done ones are removed, and only then do
// completion calls run, when no reference into the list is held any more.
void TweenSystem::AfterRoutines() {
    const double now = Time::time();
    // Tweens added meanwhile (by SetAlpha, say) wait for the next frame; the deque keeps the
    // entry references valid while it grows.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.phase == Phase::Done) {
            continue;
        }
        auto object = e.object.lock();
        if (!object || object->isBeingDestroyed()) {
            e.phase = Phase::Done;
            continue;
        }
        const double elapsed = std::max(0.0, now - e.createdAt);
        if (e.phase == Phase::Waiting) {
            if (!Reached(elapsed, e.delay)) {
                continue;
            }
            // Goes on to apply in the same frame, counting the time past the delay: with a delay
            // of 0.5 and 0.52 elapsed, the tween starts 0.02 seconds in.
            Begin(e, *object);
        }
        // Reached can let a tween begin a hair early, which would make this negative.
        const double t = std::max(0.0, elapsed - e.delay);
        if (e.options.loop == LoopType::PingPong) {
            // With a duration of 2, t = 3 gives 1.5 legs: leg 1 is odd, so the tween is halfway
            // back and applies 1 minus the ease at 0.5. At t = 5 it is halfway through leg 2,
            // going forward again.
            const double legs = t / e.duration;
            const double leg = std::floor(legs);
            const float eased = Ease(e.options.ease, static_cast<float>(legs - leg));
            const bool forward = std::fmod(leg, 2.0) == 0.0;
            Apply(e, *object, forward ? eased : 1.0f - eased);
        } else if (Reached(t, e.duration)) {
            // Uses exactly 1 and not the last time ratio, so a frame that overshoots the duration
            // still lands on the end value.
            Apply(e, *object, 1.0f);
            Finish(e);
        } else {
            Apply(e, *object, Ease(e.options.ease, static_cast<float>(t / e.duration)));
        }
    }
    Compact();
    // The list may grow while the calls run (a completion that starts the next step).
    std::vector<Completion> calls;
    // An instant tween started by one of these calls queues its completion in the emptied member
    // list, so that call waits for the next frame.
    calls.swap(completions_);
    for (const Completion& call : calls) {
        auto target = call.target.lock();
        // An earlier call in this loop may have destroyed the target.
        if (!target || target->isBeingDestroyed()) {
            continue;
        }
        if (!target->InvokeAction(call.action)) {
            LogError("no method '" + call.action + "' on '" + target->name() +
                     "' to call when a tween ends");
        }
    }
}

// Moves entries, so it must not run while a reference or index into the list is in use.
void TweenSystem::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.phase == Phase::Done; }),
                   entries_.end());
}

void TweenSystem::Stop(const GameObject& object) {
    for (Entry& e : entries_) {
        if (e.key == &object) {
            e.phase = Phase::Done;
        }
    }
}

void TweenSystem::Stop(const GameObject& object, std::string_view name) {
    for (Entry& e : entries_) {
        if (e.key == &object && e.options.name == name) {
            e.phase = Phase::Done;
        }
    }
}

void TweenSystem::StopByName(std::string_view name) {
    for (Entry& e : entries_) {
        if (e.options.name == name) {
            e.phase = Phase::Done;
        }
    }
}

void TweenSystem::Stop(TweenId id) {
    for (Entry& e : entries_) {
        if (e.id == id) {
            e.phase = Phase::Done;
        }
    }
}

bool TweenSystem::IsActive(TweenId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && e.phase != Phase::Done; });
}

int TweenSystem::Count(const GameObject& object) const {
    // Done entries stay listed until the next Compact and are left out. The expired check leaves
    // out tweens of a destroyed object whose address a new object may have taken over.
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.key == &object && e.phase != Phase::Done && !e.object.expired();
    }));
}

}  // namespace engine
