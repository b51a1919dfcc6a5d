/*
 * Takes car pictures one per frame. Picture hands out a texture at once and queues an order for
 * it; Update takes the oldest order, stages the car in front of the studio camera and points the
 * camera at that same texture, so whoever holds it sees the picture appear without being told. The
 * pictures and the queue are static and shared by all studios, so orders can be placed before a
 * studio exists and wait until one updates.
 */
#include "menus/CarPictureStudio.h"

#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "setup/CarInfo.h"
#include "vehicle/Car.h"
#include "vehicle/CarResourceManager.h"

namespace menus {

namespace {

struct Order {
    setup::CarModel model;
    int skin;
    std::shared_ptr<engine::Texture> texture;
};

// Keyed by model number and paint; built at first use.
std::map<std::pair<int, int>, std::shared_ptr<engine::Texture>>& Pictures() {
    static std::map<std::pair<int, int>, std::shared_ptr<engine::Texture>> pictures;
    return pictures;
}

std::deque<Order>& Queue() {
    static std::deque<Order> queue;
    return queue;
}

// Recurses through the whole hierarchy, since SetLayer on the root is not relied on to reach its
// children.
void SetLayerBelow(engine::GameObject& root, int layer) {
    root.SetLayer(layer);
    for (engine::Transform* child : root.transform().children()) {
        SetLayerBelow(child->gameObject(), layer);
    }
}

}  // namespace

std::shared_ptr<engine::Texture> CarPictureStudio::Picture(setup::CarModel model, int skin) {
    // The lookup creates an empty slot for a new pair, so only the first request makes a texture
    // and an order; later ones get the same texture, taken or not.
    auto& slot = Pictures()[{static_cast<int>(model), skin}];
    if (!slot) {
        slot = std::make_shared<engine::Texture>(kWidth, kHeight, "CarPicture");
        slot->wrapMode = engine::TextureWrapMode::Clamp;
        Queue().push_back({model, skin, slot});
    }
    return slot;
}

size_t CarPictureStudio::pending() {
    return Queue().size();
}

void CarPictureStudio::Reset() {
    Pictures().clear();
    Queue().clear();
}

void CarPictureStudio::Awake() {
    instance = this;
    cars_ = vehicle::CarResourceManager::Create(&transform());
    if (studioCamera) {
        studioCamera->SetEnabled(false);
    }
}

void CarPictureStudio::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

// Destroys the skidmarks through their own reference, noted while the car was alive, then the car,
// and lets go of the texture so the camera cannot draw over a finished picture.
void CarPictureStudio::Clear() {
    if (engine::GameObject* skids = stagedSkids_.get()) {
        engine::DestroyImmediate(skids);
    }
    if (engine::GameObject* car = staged_.get()) {
        engine::DestroyImmediate(car);
    }
    staged_.reset();
    stagedSkids_.reset();
    if (studioCamera) {
        studioCamera->targetTexture.reset();
        studioCamera->SetEnabled(false);
    }
}

void CarPictureStudio::Update() {
    // The car of the last frame has been drawn.
    Clear();
    if (Queue().empty() || !cars_ || !studioCamera) {
        return;
    }
    // Taken off the queue before the spawn, so a model that yields no car does not hold up the
    // orders behind it.
    Order order = std::move(Queue().front());
    Queue().pop_front();
    vehicle::Car* car = cars_->SpawnCar(0, setup::CarInfo(order.model, order.skin), true);
    if (car == nullptr) {
        return;
    }
    engine::GameObject& root = car->gameObject();
    staged_ = &root;
    if (auto* dynamics = root.GetComponent<engine::CarDynamics>()) {
        stagedSkids_ = dynamics->skidmarks;
    }
    root.transform().SetPosition(transform().position());
    root.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    SetLayerBelow(root, studioLayer);
    studioCamera->targetTexture = order.texture;
    studioCamera->SetEnabled(true);
}

}  // namespace menus
