#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
class RendererComponent;
}  // namespace engine

namespace vehicle {

// The restart pulse of a car just put back on the track: it blinks (half a second hidden,
// half a second shown) and drives as a ghost, its collision body on the restart layer where
// it touches no other car, for at least 4 s, and on while another car is inside a 3 x 6 box
// around it, so it neither lands in nor knocks another car. Then it turns solid and the
// component removes itself.
class AfterRestartCheck : public engine::Component {
public:
    // Physics layer of a car while it is a ghost.
    static constexpr int kRestartLayer = 28;
    static constexpr float kGhostSeconds = 4.0f;
    static constexpr float kRecheckSeconds = 1.0f;
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr glm::vec3 kTriggerSize{3.0f, 1.0f, 6.0f};
    static constexpr glm::vec3 kTriggerCenter{0.0f, 0.2f, 0.0f};

    bool stop = false;
    // Every renderer on the car and below it.
    std::vector<engine::Ref<engine::RendererComponent>> meshes;
    // Another car is inside the trigger box.
    bool isCol = false;
    // The object of the car's collision box: it goes back to carLayer when the pulse ends.
    engine::Ref<engine::GameObject> carToChange;
    // The trigger box that watches for other cars.
    engine::Ref<engine::BoxCollider> col;
    // Other-car colliders inside the trigger box.
    int trigCnt = 0;
    engine::Ref<engine::GameObject> shadow;
    // The pulse is running; the blob shadow leaves itself alone meanwhile.
    bool isRestarting = false;
    int carLayer = 30;

    // The race controller's reset of a car: ends a pulse still running on it, starts a fresh
    // one and moves the car's collision body (its first mesh collider's object) to the
    // restart layer.
    static AfterRestartCheck* Restart(engine::GameObject& car);

    AfterRestartCheck();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void PulseStart();
    void PulseStop();
    void PulseOn();
    void PulseOff();
    // Solid again once no other car is inside the box (rechecked every second until then).
    void ChangeCarLayerBack();
    // The same for another collision object, which becomes carToChange.
    void ChangeCarLayerBack(engine::GameObject* carObject);

private:
    // What happens when the component is created: the collision box, the trigger, the
    // renderers and the shadow.
    void SetUp();
    void CollectMeshes();
    void SetMeshesEnabled(bool enabled);
    void SetShadowActive(bool active);
    void RemoveTrigger();
    // A car collider that is not part of this car.
    bool IsOtherCar(const engine::Collider& other) const;

    bool setUp_ = false;
};

}  // namespace vehicle
