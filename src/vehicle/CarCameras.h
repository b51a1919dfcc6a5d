#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/vehiclephysics/CarCameraController.h"

namespace engine {
class Camera;
class CarDynamics;
class GameObject;
class Transform;
}  // namespace engine

namespace vehicle {

// The race camera. The chase view (SmoothLookAt) follows the target from behind, closing in
// as the car speeds up (the early seasons zoom hardest) while the field of view widens just
// enough that the car keeps its size on the screen: the road and the roadside spread out and
// rush past the edges, the car does not swell to fill the picture. The
// other views (mouse orbit, fixed to the car, top-down map) are there for debugging and
// replays. The race controller sizes the chase through SetCamera(0, car). The chase stays
// clear of other cars and walls as the controller's does (KeepClear).
//
// target, distance, height, yawAngle, pitchAngle, rotationDamping and heightDamping are the
// controller's fields.
class CarCameras : public engine::CarCameraController {
public:
    enum class Cameras { SmoothLookAt = 0, MouseOrbit = 1, FixedTo = 2, Map = 3 };

    // The speed zoom runs from 40 km/h to 250 km/h (in m/s).
    static constexpr float kZoomStartSpeed = 11.111112f;
    static constexpr float kZoomFullSpeed = 69.44444f;
    static constexpr float kBaseFieldOfView = 60.0f;
    static constexpr float kMaxFieldOfView = 110.0f;
    static constexpr int kSeasonCount = 5;

    // The season picked in the season menu (1..5); the camera reads it when it starts.
    static inline int selectedSeason = 1;

    Cameras mycamera = Cameras::SmoothLookAt;
    bool dampFixedCamera = false;
    bool mouseOrbitFixedCamera = false;
    // Orbit speeds per unit of mouse movement, pitch limits (degrees), distance limits.
    float xSpeed = 10.0f;
    float ySpeed = 10.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float distanceMin = 4.0f;
    float distanceMax = 30.0f;
    float mouseDamping = 10.0f;
    // Orbit yaw and pitch, degrees.
    float x = 0.0f;
    float y = 0.0f;
    // Extra pitch of the fixed view.
    float deltaPitchAngle = 0.1f;
    // The chase shortens by f^2 / zoomDivisor at speed share f; set from the season at start.
    float zoomDivisor = 0.75f;

    engine::Transform* myTransform = nullptr;
    engine::Ref<engine::Camera> cam;
    // The target the car dynamics were taken from.
    engine::Ref<engine::GameObject> mtarget;

    CarCameras();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    // The controller's set-up, and the view it names (0 is the chase).
    void SetCamera(int mode, engine::GameObject* target) override;

    // Wraps once into -360..360, then clamps to min..max.
    static float ClampAngle(float angle, float min, float max);
    // 0 at 40 km/h and below, 1 at 250 km/h and above.
    static float SpeedFactor(float speed);
    // The field of view at which a chase shortened to `zoom` of its distance shows the car
    // as large as the full chase at the base field of view, up to the widest.
    static float FieldOfViewForZoom(float zoom);
    // 0.75 in season 1, 0.125 more per season; seasons outside 1..5 read as the nearest.
    static float ZoomDivisorForSeason(int season);

private:
    void UpdateSmoothLookAt(engine::Transform& goal);
    void UpdateMouseOrbit(engine::Transform& goal);
    void UpdateFixedTo(engine::Transform& goal);
    void UpdateMap(engine::Transform& goal);
    void UpdateOrbitAngles();
    float TargetSpeed();

    engine::Ref<engine::CarDynamics> dynamics_;
    float wantedRotationAngle_ = 0.0f;
    float wantedHeight_ = 0.0f;
    float currentRotationAngle_ = 0.0f;
    float currentHeight_ = 0.0f;
    glm::quat currentRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace vehicle
