/*
 * Runs the frame and the life of objects within it: waking, starting, per-frame hooks, destruction
 * and scene switches. Enabling a component gives it a slot in each per-frame list its callback
 * bits name and, until it has started, a place in the start queue. Disabling or destroying only
 * nulls the list slots, so hooks can change a list while it is being walked, and CompactLists
 * closes the gaps later. During a frame, destroy requests and scene loads wait until after
 * rendering; outside one, destroy requests and plain loads take effect at once. While a build is
 * open, waking is queued too, until the outermost EndBuild.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr int kFixedList = 0;
constexpr int kUpdateList = 1;
constexpr int kLateList = 2;
// Indexed by list number, and the values must match Component::Callback. A mask of 5, for example,
// puts a component into the fixed and late lists but not the update list.
constexpr uint8_t kListBits[3] = {1, 2, 4};
// A frame never runs more fixed steps than this; the rest of a long stall is dropped.
constexpr int kMaxFixedStepsPerFrame = 10;

// Progress a background load gains each time ProcessSceneLoads advances it. Counting from zero to
// the 0.9 cap, Normal takes five turns (0.2, 0.4, 0.6, 0.8, 0.9) and High takes two.
float LoadStep(ThreadPriority priority) {
    switch (priority) {
        case ThreadPriority::Low:
            return 0.05f;
        case ThreadPriority::BelowNormal:
            return 0.1f;
        case ThreadPriority::Normal:
            return 0.2f;
        case ThreadPriority::High:
            return 0.45f;
    }
    return 0.2f;
}
}  // namespace

Engine::Engine() {
    if (current_ != nullptr) {
        throw std::logic_error("only one engine may exist at a time");
    }
    current_ = this;
    // These settings are reached through static calls, so without a reset they would carry over
    // from an engine that ran earlier in the same process.
    Time::Reset();
    Application::ClearQuit();
    Application::SetBackgroundLoadingPriority(ThreadPriority::Normal);
    // Index -1 lies outside the registered scenes, so SceneName returns the empty string for it. A
    // scene must exist before the first GameObject::Create, which takes its address.
    activeScene_ = std::make_unique<Scene>("", -1);
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

Engine::~Engine() {
    // Routine frames go first: they may refer to their owners.
    scheduler_.Clear();
    // Only roots are destroyed here, since DestroyNow takes their children along. The size is read
    // again on each pass, so a root created by an OnDestroy hook is reached as well.
    for (size_t i = 0; i < objects_.size(); ++i) {
        auto object = objects_[i];  // OnDestroy may create objects
        if (object && object->transform().parent() == nullptr) {
            DestroyNow(*object);
        }
    }
    objects_.clear();
    // Popping one by one destroys the last added system first, an order that clear() would not
    // promise.
    while (!systems_.empty()) {
        systems_.pop_back();
    }
    // OnDestroy hooks and system destructors may have scheduled more work since the first Clear.
    scheduler_.Clear();
    // Reset last, so that code run by the teardown above can still call Get().
    current_ = nullptr;
}

Engine& Engine::Get() {
    if (current_ == nullptr) {
        throw std::logic_error("no engine running");
    }
    return *current_;
}

// ---- objects and components ----

void Engine::Register(std::shared_ptr<GameObject> object) {
    // The stored index lets DestroyNow empty the right slot without a search; CompactLists
    // renumbers it whenever slots move.
    object->registryIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::vector<GameObject*> Engine::Objects() const {
    std::vector<GameObject*> all;
    all.reserve(objects_.size());
    for (const auto& object : objects_) {
        // Slots are null between a destruction and the next compaction, and an object still in the
        // middle of its teardown is in the registry with destroyed_ set.
        if (object && !object->destroyed_) {
            all.push_back(object.get());
        }
    }
    return all;
}

std::vector<GameObject*> Engine::RootObjects(const Scene& scene) const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        // Scenes are compared by address, not by name, so two loads of the same scene stay
        // distinct while both exist.
        if (object && !object->destroyed_ && object->scene_ == &scene &&
            object->transform().parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

// Awake runs on the first activation even if the component is disabled; OnEnable also needs
// enabled_.
void Engine::ActivateComponent(Component& c) {
    if (buildDepth_ > 0) {
        // The flag keeps a component from being queued twice when its object is activated more
        // than once during one build.
        if (!c.wakeQueued_) {
            c.wakeQueued_ = true;
            wakeQueue_.push_back(c.weak_from_this());
        }
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed the component or deactivated its object, and then OnEnable must
        // not follow. After a mere deactivation awoken_ stays set, so the next activation goes
        // straight to OnEnable.
        if (c.destroyed_ || !c.gameObject_->activeInHierarchy()) {
            return;
        }
    }
    // An Awake that switches its object off and on again has already enabled this component
    // through the nested call; live_ stops a second OnEnable.
    if (c.enabled_ && !c.live_) {
        EnableComponent(c);
    }
}

void Engine::EnableComponent(Component& c) {
    // All bookkeeping is done before OnEnable is called, so a hook that disables or destroys its
    // own component finds a complete state to undo.
    c.live_ = true;
    for (int list = 0; list < 3; ++list) {
        if ((c.callbacks_ & kListBits[list]) != 0 && c.listSlot_[list] < 0) {
            c.listSlot_[list] = static_cast<int>(lists_[list].size());
            lists_[list].push_back(&c);
        }
    }
    // A component disabled before its Start stays in the queue, so enabling it again must not add
    // a second entry.
    if (!c.started_ && std::find(startQueue_.begin(), startQueue_.end(), &c) == startQueue_.end()) {
        startQueue_.push_back(&c);
    }
    c.OnEnable();
}

void Engine::DisableComponent(Component& c) {
    if (!c.live_) {
        return;
    }
    c.live_ = false;
    for (int list = 0; list < 3; ++list) {
        if (c.listSlot_[list] >= 0) {
            // Nulled rather than erased: CallList may be walking this list, and erasing would
            // shift the entries behind it and make their listSlot_ wrong.
            lists_[list][static_cast<size_t>(c.listSlot_[list])] = nullptr;
            c.listSlot_[list] = -1;
            listsDirty_ = true;
        }
    }
    c.OnDisable();
}

void Engine::ActivateTree(GameObject& root) {
    // Parents before children; each object's components in the order they were added.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        const Transform* parent = go->transform_.parent();
        const bool active =
            go->activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
        // An object that is switched off cuts off its whole subtree, because its children are
        // never pushed. One that is already active was handled earlier, for instance by a hook
        // that activated it.
        if (!active || go->activeInHierarchy_ || go->destroyed_) {
            continue;
        }
        go->activeInHierarchy_ = true;
        const auto components = go->components_;  // hooks may add components
        for (const auto& c : components) {
            // A hook may deactivate the object halfway through; its remaining components then wait
            // for the next activation.
            if (!c->destroyed_ && go->activeInHierarchy_) {
                ActivateComponent(*c);
            }
        }
        const auto& children = go->transform_.children();
        // Pushed in reverse so that the first child is popped first. The children are read after
        // the hooks have run, so any that a hook attached are included.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(&(*it)->gameObject());
        }
    }
}

void Engine::DeactivateTree(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // Nothing below an inactive object is active, so the walk can stop here.
        if (!go->activeInHierarchy_) {
            continue;
        }
        // Cleared before the hooks run, so OnDisable already sees the object as inactive.
        go->activeInHierarchy_ = false;
        const auto components = go->components_;
        for (const auto& c : components) {
            // Routines belong to an active object; timed calls go on.
            scheduler_.StopAllRoutines(*c);
            DisableComponent(*c);
        }
        const auto& children = go->transform_.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(&(*it)->gameObject());
        }
    }
}

void Engine::EndBuild() {
    if (buildDepth_ <= 0) {
        return;
    }
    // Only the outermost build wakes anything: with two builds open, the first EndBuild takes the
    // depth from 2 to 1 and returns.
    if (--buildDepth_ > 0) {
        return;
    }
    // Wake in creation order. Take the queue first: an Awake that instantiates opens and
    // closes a build of its own, which must wake only its own objects (before that Awake
    // returns), not the rest of this batch ahead of their turn.
    auto batch = std::move(wakeQueue_);
    wakeQueue_.clear();
    for (auto& weak : batch) {
        auto c = weak.lock();
        if (!c) {
            continue;
        }
        // Reset before activation so that a later build can queue the component again.
        c->wakeQueued_ = false;
        // If the object was deactivated after queueing, the component is dropped from the batch
        // and ActivateTree wakes it when the object becomes active.
        if (!c->destroyed_ && c->gameObject_->activeInHierarchy()) {
            ActivateComponent(*c);
        }
    }
}

void Engine::QueueDestroy(GameObject& go) {
    if (go.pendingDestroy_ || go.destroyed_) {
        return;
    }
    // Makes isBeingDestroyed() true from now on, although the object lives until the queue is
    // flushed, and keeps a second request from queueing it again.
    go.pendingDestroy_ = true;
    destroyObjects_.push_back(go.weak_from_this());
    if (!inFrame_) {
        FlushDestroyQueue();
    }
}

void Engine::QueueDestroy(Component& c) {
    if (c.pendingDestroy_ || c.destroyed_) {
        return;
    }
    c.pendingDestroy_ = true;
    destroyComponents_.push_back(c.weak_from_this());
    if (!inFrame_) {
        FlushDestroyQueue();
    }
}

void Engine::DestroyNow(Component& c) {
    if (c.destroyed_) {
        return;
    }
    // The erase at the end drops the owner's reference, which may be the last one, so c needs this
    // one to stay valid until the method returns.
    auto keepAlive = c.shared_from_this();
    // OnDisable runs before destroyed_ is set, and OnDestroy after it.
    DisableComponent(c);
    c.destroyed_ = true;
    scheduler_.ForgetOwner(c);
    // Nulled in place because RunStarts may be walking the queue by index.
    std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
    // A component that never woke has had no Awake, so it gets no OnDestroy either.
    if (c.awoken_) {
        c.OnDestroy();
    }
    auto& list = c.gameObject_->components_;
    list.erase(std::remove(list.begin(), list.end(), keepAlive), list.end());
}

void Engine::DestroyNow(GameObject& go) {
    if (go.destroyed_) {
        return;
    }
    auto keepAlive = go.shared_from_this();
    // Disable the whole tree first, then tear it down children first.
    if (go.activeInHierarchy_) {
        DeactivateTree(go);
    }
    // Set before the children go, so a child's OnDestroy that destroys this object again returns
    // at once instead of recursing.
    go.destroyed_ = true;
    // Each pass shortens the list, because destroying a child ends by detaching it from its
    // parent.
    while (!go.transform_.children().empty()) {
        GameObject& child = go.transform_.children().back()->gameObject();
        if (child.destroyed_) {
            // Already being torn down further up the stack (a child's OnDestroy destroyed
            // this parent at once): only let go of it, or this loop would never end.
            child.transform_.DetachFromParent();
        } else {
            DestroyNow(child);
        }
    }
    const auto components = go.components_;
    for (const auto& c : components) {
        c->destroyed_ = true;
        scheduler_.ForgetOwner(*c);
        std::replace(startQueue_.begin(), startQueue_.end(), c.get(),
                     static_cast<Component*>(nullptr));
        if (c->awoken_) {
            c->OnDestroy();
        }
    }
    go.components_.clear();
    go.transform_.DetachFromParent();
    if (go.registryIndex_ < objects_.size() && objects_[go.registryIndex_] == keepAlive) {
        // The slot is emptied, not erased, so the indexes of the other objects stay right until
        // CompactLists runs.
        objects_[go.registryIndex_].reset();
        listsDirty_ = true;
    }
}

void Engine::FlushDestroyQueue() {
    // Destroying may queue more; go on until nothing is left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // The queue is moved to a local first, since OnDestroy hooks may append to it or, outside
        // a frame, flush it again from inside this loop. Entries whose target is already gone fail
        // to lock and are skipped.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& weak : components) {
            if (auto c = weak.lock()) {
                DestroyNow(*c);
            }
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& weak : objects) {
            if (auto go = weak.lock()) {
                DestroyNow(*go);
            }
        }
    }
}

void Engine::CompactLists() {
    if (!listsDirty_) {
        return;
    }
    listsDirty_ = false;
    // Live entries slide forward in order: [A, null, B, C] becomes [A, B, C] with slots 0, 1 and
    // 2. This must not run while CallList is walking a list, since entries would move under its
    // index.
    for (int list = 0; list < 3; ++list) {
        auto& entries = lists_[list];
        size_t out = 0;
        for (Component* c : entries) {
            if (c != nullptr) {
                c->listSlot_[list] = static_cast<int>(out);
                entries[out++] = c;
            }
        }
        entries.resize(out);
    }
    size_t out = 0;
    for (auto& object : objects_) {
        if (object) {
            object->registryIndex_ = out;
            objects_[out++] = std::move(object);
        }
    }
    objects_.resize(out);
}

// ---- the frame ----

void Engine::RunStarts() {
    // Start may enable further components; they start in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (c == nullptr || c->started_) {
            continue;
        }
        if (!c->live_) {
            continue;  // disabled before it started: it starts when enabled again
        }
        // Set before the call, so a Start that disables and enables its own component does not
        // queue it again.
        c->started_ = true;
        startQueue_[i] = nullptr;
        c->Start();
    }
    // Entries skipped because they were not live stay in the queue for a later pass.
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                     [](Component* c) { return c == nullptr || c->started_; }),
                      startQueue_.end());
}

void Engine::CallList(int list, void (Component::*hook)()) {
    // Entries added while walking wait for the next frame; removed ones read as null.
    const size_t count = lists_[list].size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = lists_[list][i];
        // A component enabled by another's Update is already in the late list, but with started_
        // false it is passed over until the next RunStarts, so Start comes before its first
        // LateUpdate.
        if (c != nullptr && c->started_) {
            (c->*hook)();
        }
    }
}

void Engine::Frame(double realDeltaSeconds) {
    // The negated test also catches NaN, for which the comparison is false.
    if (!(realDeltaSeconds > 0.0) || !std::isfinite(realDeltaSeconds)) {
        realDeltaSeconds = 0.0;  // a clock that jumped back or broke must not poison game time
    }
    inFrame_ = true;
    ++Time::frameCount_;
    ++framesRun_;
    // Only realtime_ receives the full delta. With a maximum of 0.1 and a time scale of 2, a stall
    // of 0.5 seconds adds 0.5 to realtime_, 0.1 to unscaledTime_ and 0.2 to time_.
    const double unscaled =
        std::min(realDeltaSeconds, static_cast<double>(Time::maximumDeltaTime_));
    Time::realtime_ += realDeltaSeconds;
    Time::unscaledDeltaTime_ = static_cast<float>(unscaled);
    Time::unscaledTime_ += unscaled;
    const double scaled = unscaled * Time::timeScale_;
    Time::deltaTime_ = static_cast<float>(scaled);
    Time::time_ += scaled;

    ForEachSystem([&](EngineSystem& s) { s.BeginFrame(); });
    RunStarts();

    // What the steps leave over carries to the next frame. With a step of 0.02 and frames of 0.05,
    // the first frame runs two steps and keeps 0.01, and the next has 0.06 and runs three.
    fixedAccumulator_ += scaled;
    const double step = Time::fixedDeltaTime_;
    int steps = 0;
    // A small tolerance keeps 0.025 / 0.01 style ratios from losing a step to rounding.
    while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        Time::inFixedStep_ = true;
        Time::fixedTime_ += step;
        ForEachSystem([&](EngineSystem& s) { s.FixedStep(static_cast<float>(step)); });
        // Components enabled by an earlier step or by the systems just now must start here, or
        // CallList would pass them over.
        RunStarts();
        CallList(kFixedList, &Component::FixedUpdate);
        ForEachSystem([&](EngineSystem& s) { s.AfterFixedUpdate(); });
        Time::inFixedStep_ = false;
    }
    // With a step of 0.02 and 0.3 seconds owed, ten steps use 0.2 and the other 0.1 is dropped. A
    // remainder shorter than one step is kept.
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ >= step) {
        fixedAccumulator_ = 0.0;
    }

    RunStarts();
    CallList(kUpdateList, &Component::Update);
    scheduler_.RunDueCalls();
    scheduler_.AdvanceRoutines();
    ForEachSystem([&](EngineSystem& s) { s.AfterRoutines(); });
    CallList(kLateList, &Component::LateUpdate);
    ForEachSystem([&](EngineSystem& s) { s.Render(); });
    // Destruction comes before scene loads, so a load requested by an OnDestroy hook is still
    // taken up in this frame. No list is being walked by now, which lets CompactLists move
    // entries.
    FlushDestroyQueue();
    ProcessSceneLoads();
    CompactLists();
    // Cleared before EndFrame, so a destroy request or plain load made by an EndFrame hook takes
    // effect immediately.
    inFrame_ = false;
    ForEachSystem([&](EngineSystem& s) { s.EndFrame(); });
}

// The frame time is read every frame: a scene may change the target frame rate mid-run.
void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !Application::quitRequested(); ++i) {
        Frame(1.0 / Time::targetFrameRate());
    }
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        Frame(1.0 / Time::targetFrameRate());
    }
    // Checks once more because the last frame may have met the condition; with maxFrames 0 this is
    // the only check.
    return condition();
}

// ---- scenes ----

int Engine::RegisterScene(std::string name, SceneBuilder builder) {
    const int existing = SceneIndex(name);
    if (existing >= 0) {
        // Registering a known name swaps the builder and keeps the build index, so indexes already
        // handed out stay valid.
        sceneBuilders_[static_cast<size_t>(existing)].builder = std::move(builder);
        return existing;
    }
    sceneBuilders_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(sceneBuilders_.size()) - 1;
}

int Engine::SceneIndex(std::string_view name) const {
    for (size_t i = 0; i < sceneBuilders_.size(); ++i) {
        if (sceneBuilders_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& Engine::SceneName(int buildIndex) const {
    static const std::string none;
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        return none;
    }
    return sceneBuilders_[static_cast<size_t>(buildIndex)].name;
}

bool Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        LogWarning("no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    pendingLoads_.push_back({buildIndex, nullptr});
    if (!inFrame_) {
        ProcessSceneLoads();
    }
    return true;
}

// Only queues the load, even outside a frame. The result is null for an unknown index, so callers
// must check it before waiting on it.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        LogWarning("no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->priority = Application::backgroundLoadingPriority();
    pendingLoads_.push_back({buildIndex, operation});
    return operation;
}

void Engine::ProcessSceneLoads() {
    if (pendingLoads_.empty()) {
        return;
    }
    // A plain load wins over everything queued before it.
    for (size_t i = pendingLoads_.size(); i-- > 0;) {
        // The search runs from the back, so the newest plain load wins. With async A, plain B,
        // plain C and async D queued, C is loaded, A is marked done, B is dropped and D stays
        // queued.
        if (!pendingLoads_[i].operation) {
            const int index = pendingLoads_[i].buildIndex;
            // Background loads it replaces end too, so nobody waits on them for ever.
            std::vector<std::shared_ptr<AsyncOperation>> superseded;
            for (size_t j = 0; j < i; ++j) {
                if (pendingLoads_[j].operation) {
                    superseded.push_back(pendingLoads_[j].operation);
                }
            }
            // Removed before the switch, because hooks run by SwitchScene may queue further loads.
            pendingLoads_.erase(pendingLoads_.begin(),
                                pendingLoads_.begin() + static_cast<long>(i) + 1);
            SwitchScene(index);
            for (auto& op : superseded) {
                op->done_ = true;
            }
            return;
        }
    }
    // Background loads advance one at a time, oldest first.
    PendingLoad& load = pendingLoads_.front();
    AsyncOperation& op = *load.operation;
    // Progress stops at 0.9 until allowSceneActivation is set; the rest is added only after the
    // switch. Loads behind this one wait as well.
    op.progress_ = std::min(0.9f, op.progress_ + LoadStep(op.priority));
    if (op.progress_ >= 0.9f && op.allowSceneActivation) {
        const int index = load.buildIndex;
        // The erase invalidates the load reference, and this copy keeps the operation alive
        // through the switch.
        auto operation = load.operation;
        pendingLoads_.erase(pendingLoads_.begin());
        SwitchScene(index);
        operation->progress_ = 1.0f;
        operation->done_ = true;
    }
}

void Engine::DestroySceneObjects(const Scene& scene) {
    for (GameObject* root : RootObjects(scene)) {
        DestroyNow(*root);
    }
}

void Engine::SwitchScene(int buildIndex) {
    // The old scene stays alive in this local until the end, since its address is what identifies
    // its objects. The new scene is installed first, so anything created by the old objects'
    // OnDestroy hooks belongs to the new one.
    auto old = std::move(activeScene_);
    activeScene_ =
        std::make_unique<Scene>(sceneBuilders_[static_cast<size_t>(buildIndex)].name, buildIndex);
    DestroySceneObjects(*old);
    ForEachSystem([&](EngineSystem& s) { s.SceneUnloaded(*old); });
    CompactLists();
    // Objects made by the builder (or while it runs) belong to the new scene.
    BuildScope scope;
    // The scope closes after the builder returns, so a whole hierarchy is in place before its
    // first Awake.
    sceneBuilders_[static_cast<size_t>(buildIndex)].builder(*activeScene_);
}

// ---- templates ----

void Engine::RegisterTemplate(std::string path, TemplatePtr objectTemplate) {
    // A template already registered under this path is replaced.
    templates_[std::move(path)] = std::move(objectTemplate);
}

TemplatePtr Engine::FindTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second;
}

}  // namespace engine
