#include "vehicle/MobileControllerButtons.h"

#include "career/Options.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "vehicle/PedalButton.h"
#include "vehicle/SteeringSlider.h"

namespace vehicle {

MobileControllerButtons::MobileControllerButtons() {
    instance = this;
}

void MobileControllerButtons::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void MobileControllerButtons::Start() {
    if (cam == nullptr) {
        cam = engine::Camera::main();
    }
    engine::Input::SetMultiTouchEnabled(true);
    if (career::Options::SteeringWithGyro() && handbrakeButton != nullptr &&
        tiltHandbrakeSpot != nullptr) {
        handbrakeButton->transform().SetLocalPosition(tiltHandbrakeSpot->localPosition());
    }
}

void MobileControllerButtons::Update() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                TouchBegan(touch.fingerId, touch.position);
                break;
            case engine::TouchPhase::Moved:
                if (auto it = touchedObjects_.find(touch.fingerId); it != touchedObjects_.end()) {
                    if (auto* slider = std::get_if<engine::Ref<SteeringSlider>>(&it->second)) {
                        if (SteeringSlider* target = slider->get()) {
                            target->OnTouchDrag(touch.position);
                        } else {
                            touchedObjects_.erase(it);
                        }
                    }
                }
                break;
            case engine::TouchPhase::Stationary:
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                if (auto it = touchedObjects_.find(touch.fingerId); it != touchedObjects_.end()) {
                    std::visit(
                        [](auto& ref) {
                            if (auto* target = ref.get()) {
                                target->OnTouchUp();
                            }
                        },
                        it->second);
                    touchedObjects_.erase(it);
                }
                break;
        }
    }
}

void MobileControllerButtons::TouchBegan(int fingerId, glm::vec2 position) {
    if (cam == nullptr) {
        return;
    }
    const engine::Ray ray = cam->ScreenPointToRay({position.x, position.y, 0.0f});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, kTouchDistance, layerMask) ||
        hit.collider == nullptr) {
        return;
    }
    engine::GameObject& touched = hit.collider->gameObject();
    if (auto* button = touched.GetComponent<PedalButton>()) {
        button->OnTouchDown();
        touchedObjects_[fingerId] = engine::Ref<PedalButton>(button);
    } else if (auto* slider = touched.GetComponent<SteeringSlider>()) {
        slider->OnTouchDown(position);
        touchedObjects_[fingerId] = engine::Ref<SteeringSlider>(slider);
    }
}

}  // namespace vehicle
