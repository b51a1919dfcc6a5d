#pragma once

#include <deque>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "setup/CarModel.h"

namespace engine {
class Camera;
class GameObject;
class Texture;
}  // namespace engine
namespace vehicle {
class CarResourceManager;
}

namespace menus {

// The car pictures of the car screen and the garage, taken of the cars' own models: a car is
// spawned in its paint far from the menus on a layer only the studio's camera sees, the camera
// draws it into the picture's texture (Camera::targetTexture) in that frame, and the car goes
// again in the next. One picture a frame, in the order they were asked for; a picture is a
// see-through texture until it has been taken, and is kept for the process.
class CarPictureStudio : public engine::Component {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 192;

    static inline CarPictureStudio* instance = nullptr;

    // Scene settings: where the cars stand and the layer only the studio's camera draws.
    int studioLayer = 7;
    engine::Ref<engine::Camera> studioCamera;

    // The picture of a car in a paint (0..3); taken in the coming frames when new.
    static std::shared_ptr<engine::Texture> Picture(setup::CarModel model, int skin);
    // Pictures asked for and not taken yet.
    static size_t pending();
    // Forgets every picture (tests).
    static void Reset();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Clear();

    engine::Ref<vehicle::CarResourceManager> cars_;
    engine::Ref<engine::GameObject> staged_;
    engine::Ref<engine::GameObject> stagedSkids_;
};

}  // namespace menus
