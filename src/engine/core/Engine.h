#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Component;
class GameObject;

// The running engine: objects, scenes, the clock, the scheduler and the platform services.
// One exists at a time (tests make a fresh one per test); the static facades (Time,
// SceneManager, Resources, GameObject::Find ...) act on it.
//
// One frame, in order:
//   input (BeginFrame) -> fixed steps: physics, FixedUpdate, trigger and collision callbacks
//   -> Update -> timed calls, then waiting routines -> tweens (AfterRoutines) -> LateUpdate
//   -> render -> end-of-frame destruction, then scene switches -> EndFrame.
// Start runs before the fixed steps and again before Update for components enabled since.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet() { return current_; }

    // Services run their hooks in the order they were added; the engine owns them.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* typed = dynamic_cast<T*>(s.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    // Advances one frame covering this much real time.
    void Frame(double realDeltaSeconds);
    // Headless: frames of a fixed real time (1 / target frame rate), so runs repeat exactly.
    void RunFrames(int frames);
    // Runs fixed-time frames until the condition holds or maxFrames have run; true if it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    bool inFrame() const { return inFrame_; }
    int64_t framesRun() const { return framesRun_; }

    Scheduler& scheduler() { return scheduler_; }

    // Scenes.
    using SceneBuilder = std::function<void(Scene&)>;
    int RegisterScene(std::string name, SceneBuilder builder);
    int SceneIndex(std::string_view name) const;
    const std::string& SceneName(int buildIndex) const;
    int sceneCountInBuildSettings() const { return static_cast<int>(sceneBuilders_.size()); }
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    // Loads at once when called outside a frame, else at the end of the current frame.
    // false for an unknown scene.
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // Building: while a build is open, Awake and OnEnable wait until the outermost build ends.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Destruction: queued for the end of the frame (at once outside a frame), or now.
    void QueueDestroy(GameObject& go);
    void QueueDestroy(Component& c);
    void DestroyNow(GameObject& go);
    void DestroyNow(Component& c);

    // Root objects of a scene, in creation order.
    std::vector<GameObject*> RootObjects(const Scene& scene) const;

    // Templates by resource path.
    void RegisterTemplate(std::string path, TemplatePtr objectTemplate);
    TemplatePtr FindTemplate(std::string_view path) const;

private:
    friend class GameObject;
    friend class Component;

    void Register(std::shared_ptr<GameObject> object);
    void ActivateComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void ActivateTree(GameObject& go);
    void DeactivateTree(GameObject& go);
    void RunStarts();
    void CallList(int list, void (Component::*hook)());
    void CompactLists();
    void FlushDestroyQueue();
    void ProcessSceneLoads();
    void SwitchScene(int buildIndex);
    // By index: a hook may add a system (one made on first use), which then takes part in
    // the hooks still to come.
    template <class Hook>
    void ForEachSystem(Hook hook) {
        for (size_t i = 0; i < systems_.size(); ++i) {
            hook(*systems_[i]);
        }
    }
    void DestroySceneObjects(const Scene& scene);
    std::vector<GameObject*> Objects() const;

    static inline Engine* current_ = nullptr;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> lists_[3];
    bool listsDirty_ = false;
    std::vector<Component*> startQueue_;
    std::vector<std::weak_ptr<Component>> wakeQueue_;
    std::vector<std::weak_ptr<GameObject>> destroyObjects_;
    std::vector<std::weak_ptr<Component>> destroyComponents_;
    Scheduler scheduler_;
    int buildDepth_ = 0;
    bool inFrame_ = false;
    int64_t framesRun_ = 0;
    double fixedAccumulator_ = 0.0;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> sceneBuilders_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    struct PendingLoad {
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;  // null for a plain load
    };
    std::vector<PendingLoad> pendingLoads_;
    std::unordered_map<std::string, TemplatePtr, StringHash, std::equal_to<>> templates_;
};

// RAII form of BeginBuild / EndBuild.
class BuildScope {
public:
    BuildScope() { Engine::Get().BeginBuild(); }
    ~BuildScope() { Engine::Get().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
