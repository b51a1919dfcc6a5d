/*
 * Moves the race camera after its target in one of four views. LateUpdate does nothing without a
 * target, otherwise it runs the method for the view in mycamera. The chase turns the car's speed
 * into one zoom value that sets both its distance and its field of view, while the orbit and fixed
 * views share the mouse angles x and y. SetCamera picks the view, and Start settles the zoom
 * strength.
 */
#include "vehicle/CarCameras.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/vehiclephysics/CarDynamics.h"

namespace vehicle {

namespace math = engine::math;

// These fields belong to the controller, so they can't stand in this class's initialiser list and
// are set in the body.
CarCameras::CarCameras() {
    distance = 10.0f;
    height = 2.5f;
    pitchAngle = -2.5f;
    rotationDamping = 3.0f;
    heightDamping = 2.0f;
}

void CarCameras::Awake() {
    myTransform = &transform();
    cam = GetComponent<engine::Camera>();
}

void CarCameras::Start() {
    // Read once here: a season picked later leaves a running camera's zoom as it is.
    zoomDivisor = ZoomDivisorForSeason(selectedSeason);
}

void CarCameras::SetCamera(int newMode, engine::GameObject* newTarget) {
    CarCameraController::SetCamera(newMode, newTarget);
    // A mode outside 0..3 still reaches the controller but keeps the current view.
    if (newMode >= static_cast<int>(Cameras::SmoothLookAt) &&
        newMode <= static_cast<int>(Cameras::Map)) {
        mycamera = static_cast<Cameras>(newMode);
    }
}

float CarCameras::ClampAngle(float angle, float min, float max) {
    // At most one turn is added or taken: with limits -20..80, 370 becomes 10, but -730 becomes
    // -370 and ends at -20.
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return math::Clamp(angle, min, max);
}

float CarCameras::SpeedFactor(float speed) {
    const float v = math::Clamp(speed, kZoomStartSpeed, kZoomFullSpeed);
    return (v - kZoomStartSpeed) / (kZoomFullSpeed - kZoomStartSpeed);
}

float CarCameras::ZoomDivisorForSeason(int season) {
    return 0.75f + static_cast<float>(std::clamp(season, 1, kSeasonCount) - 1) * 0.125f;
}

void CarCameras::LateUpdate() {
    // The view methods and TargetSpeed use the target without checking it again, so this test has
    // to come first.
    engine::GameObject* t = target.get();
    if (t == nullptr) {
        return;
    }
    engine::Transform& goal = t->transform();
    switch (mycamera) {
        case Cameras::SmoothLookAt:
            UpdateSmoothLookAt(goal);
            break;
        case Cameras::MouseOrbit:
            UpdateMouseOrbit(goal);
            break;
        case Cameras::FixedTo:
            UpdateFixedTo(goal);
            break;
        case Cameras::Map:
            UpdateMap(goal);
            break;
    }
}

float CarCameras::TargetSpeed() {
    engine::GameObject* t = target.get();
    // The children are searched only when the target changes. If that search finds no dynamics,
    // the speed reads 0 until another target is set.
    if (mtarget.get() != t) {
        mtarget = t;
        dynamics_ = t->GetComponentInChildren<engine::CarDynamics>(true);
    }
    const engine::CarDynamics* dynamics = dynamics_.get();
    return dynamics != nullptr ? dynamics->speed() : 0.0f;
}

void CarCameras::UpdateSmoothLookAt(engine::Transform& goal) {
    engine::Transform& self = transform();
    const float dt = engine::Time::deltaTime();
    const glm::vec3 goalPosition = goal.position();
    wantedRotationAngle_ = goal.eulerAngles().y + yawAngle;
    wantedHeight_ = goalPosition.y + height;
    currentRotationAngle_ =
        math::LerpAngle(self.eulerAngles().y, wantedRotationAngle_, rotationDamping * dt);
    currentHeight_ = math::Lerp(self.position().y, wantedHeight_, heightDamping * dt);

    const float f = SpeedFactor(TargetSpeed());
    // In season 1 at 145 km/h, f is 0.5 and zoom is 1 - 0.25 / 0.75 = 0.67, so a 10 m chase closes
    // to 6.7 m.
    const float zoom = 1.0f - f * f / zoomDivisor;
    const glm::quat yaw = math::Euler(0.0f, currentRotationAngle_, 0.0f);
    glm::vec3 position = goalPosition - math::Rotate(yaw, math::kForward) * distance * zoom;
    // Height is eased separately, so the zoom shortens only the horizontal distance.
    position.y = currentHeight_;
    self.SetPosition(KeepClear(*target, goalPosition + glm::vec3(0.0f, height, 0.0f), position));
    self.LookAt(goalPosition + glm::vec3(0.0f, height + pitchAngle, 0.0f));
    if (engine::Camera* camera = cam.get()) {
        camera->fieldOfView = FieldOfViewForZoom(zoom);
    }
}

float CarCameras::FieldOfViewForZoom(float zoom) {
    const float halfBase = 0.5f * kBaseFieldOfView * math::kDeg2Rad;
    // Below a zoom of about 0.40 the widest view applies. This also catches zero and negative zoom
    // before the division; a zoom of 0.67 gives about 82 degrees.
    if (zoom <= std::tan(halfBase) / std::tan(0.5f * kMaxFieldOfView * math::kDeg2Rad)) {
        return kMaxFieldOfView;
    }
    return 2.0f * std::atan(std::tan(halfBase) / zoom) * math::kRad2Deg;
}

void CarCameras::UpdateOrbitAngles() {
    x += engine::Input::GetAxis("Mouse X") * xSpeed;
    y -= engine::Input::GetAxis("Mouse Y") * ySpeed;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
}

void CarCameras::UpdateMouseOrbit(engine::Transform& goal) {
    engine::Transform& self = transform();
    UpdateOrbitAngles();
    currentRotation_ = math::Slerp(self.rotation(), math::Euler(y, x, 0.0f),
                                   engine::Time::deltaTime() * mouseDamping);
    distance = math::Clamp(distance, distanceMin, distanceMax);
    self.SetPositionAndRotation(
        math::Rotate(currentRotation_, glm::vec3(0.0f, 0.0f, -distance)) + goal.position(),
        currentRotation_);
}

void CarCameras::UpdateFixedTo(engine::Transform& goal) {
    engine::Transform& self = transform();
    if (mouseOrbitFixedCamera) {
        UpdateOrbitAngles();
    } else {
        x = 0.0f;
        y = 0.0f;
    }
    const glm::vec3 angles = goal.eulerAngles();
    const glm::quat wanted =
        math::Euler(angles.x + y + pitchAngle + deltaPitchAngle, angles.y + x + yawAngle, angles.z);
    // Blends in over the first second of the game, then sticks to the car.
    currentRotation_ =
        math::Slerp(self.rotation(), wanted, static_cast<float>(engine::Time::time()));
    self.SetRotation(currentRotation_);
    // Without damping, the car's own angles replace the blend, so the mouse angles and
    // deltaPitchAngle show only when dampFixedCamera is set.
    if (!dampFixedCamera) {
        self.SetEulerAngles({angles.x + pitchAngle, angles.y + yawAngle, angles.z});
    }
    // Uses the forward direction of the rotation just set, so it must come last.
    self.SetPosition(goal.position() + glm::vec3(0.0f, height, 0.0f) - self.forward() * distance);
}

void CarCameras::UpdateMap(engine::Transform& goal) {
    engine::Transform& self = transform();
    const glm::vec3 goalPosition = goal.position();
    // Keeps the camera's own height, pitch and roll; only ground position and heading follow the
    // car.
    self.SetPosition({goalPosition.x, self.position().y, goalPosition.z});
    const glm::vec3 own = self.eulerAngles();
    self.SetEulerAngles({own.x, goal.eulerAngles().y, own.z});
}

}  // namespace vehicle
