#pragma once

#include <map>
#include <memory>
#include <string>

#include "race/TrackAsset.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace app {

// How a track's surfaces are drawn: one shared material per surface name.
class TrackLooks {
public:
    // Draws the mesh on the object with its surface's material.
    void AddRenderer(engine::GameObject& go, const race::TrackMesh& source);

private:
    std::map<std::string, std::shared_ptr<engine::Material>> materials_;
};

}  // namespace app
