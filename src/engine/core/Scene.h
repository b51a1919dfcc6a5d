#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: the objects created while it was active belong to it and are destroyed when
// another scene replaces it. Objects kept across loads belong to the engine's persistent scene.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    // Registration order of the scene's builder; -1 for the persistent scene.
    int buildIndex() const { return buildIndex_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    std::string name_;
    int buildIndex_;
};

}  // namespace engine
