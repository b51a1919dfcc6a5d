#pragma once

#include <memory>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

// Loading scenes by name or build index. A load asked for inside a frame happens at the end of
// that frame; the old scene's objects are destroyed first, objects kept across loads stay.
class SceneManager {
public:
    static Scene& GetActiveScene();
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    // null for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static int sceneCountInBuildSettings();
};

}  // namespace engine
