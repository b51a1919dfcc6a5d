#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/TrackScenery.h"
#include "race/TrackAsset.h"
#include "setup/TrackInfo.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace app {

// How a track's surfaces are drawn: textured asphalt with its edge lines, the track's own
// walls, the ground of its surface with slow changes of colour painted into the vertices,
// and the kerbs over the road. The road and walls are drawn from the scenery file's copies
// of the solid meshes, which carry texture coordinates; other meshes are drawn as they are,
// their texture laid from above. One shared material per look.
class TrackLooks {
public:
    // scenery: the track's scenery file, read once for every part of the scene that draws
    // from it; none draws every mesh as it is.
    TrackLooks(const race::TrackAsset& asset, const TrackScenery* scenery);

    // Draws the mesh on the object with its surface's look.
    void AddRenderer(engine::GameObject& go, const race::TrackMesh& source);
    // The kerbs, over the road, under parent.
    void AddKerbs(engine::GameObject& parent);

private:
    std::shared_ptr<engine::Material> LookMaterial(const std::string& look);

    setup::TrackInfo::Track track_ = setup::TrackInfo::Track::Monza;
    const TrackScenery* scenery_ = nullptr;
    std::map<std::string, std::shared_ptr<engine::Material>> materials_;
};

}  // namespace app
