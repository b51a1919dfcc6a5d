/*
 * A static front to the engine's scene loading that keeps no state of its own. Names are turned
 * into build indices here and the engine loads by index. An unknown name logs a warning and gives
 * false or null without reaching the engine's load call.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Scene& SceneManager::GetActiveScene() {
    return Engine::Get().activeScene();
}

bool SceneManager::LoadScene(std::string_view name) {
    const int index = Engine::Get().SceneIndex(name);
    if (index < 0) {
        LogWarning("no scene named '" + std::string(name) + "'");
        return false;
    }
    return Engine::Get().LoadScene(index);
}

// The index is passed on unchecked, and the engine's answer is returned as it is.
bool SceneManager::LoadScene(int buildIndex) {
    return Engine::Get().LoadScene(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = Engine::Get().SceneIndex(name);
    if (index < 0) {
        LogWarning("no scene named '" + std::string(name) + "'");
        return nullptr;
    }
    return Engine::Get().LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::Get().LoadSceneAsync(buildIndex);
}

int SceneManager::sceneCountInBuildSettings() {
    return Engine::Get().sceneCountInBuildSettings();
}

}  // namespace engine
