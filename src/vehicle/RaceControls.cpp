/*
 * Builds the driving controls in code: a root with pedals, gear buttons and slider, and beside it
 * the dispatcher that feeds them touches. The helpers stack up, Pedal on Target on Node, so each
 * pedal and gear button gets its layer, position and box collider the same way. The finished
 * pointers are stored in MobileControllerButtons, where car controllers pick them up at Init, so
 * Create has to run before a car's Init.
 */
#include "vehicle/RaceControls.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "foundation/BoolButton.h"
#include "foundation/MTouchSCamController.h"
#include "vehicle/MobileControllerButtons.h"
#include "vehicle/SteeringSlider.h"

namespace vehicle {

namespace {

constexpr glm::vec2 kPedalSize{1.6f, 1.6f};
constexpr glm::vec2 kGearSize{1.2f, 0.9f};
constexpr glm::vec3 kSliderAt{-6.0f, -3.8f, 0.0f};
constexpr float kKnobSize = 1.2f;
// Thin boxes facing the camera.
constexpr float kDepth = 0.2f;

engine::GameObject* Node(const char* name, engine::Transform* parent, int layer, glm::vec3 at) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetLayer(layer);
    go->transform().SetLocalPosition(at);
    return go;
}

engine::GameObject* Target(const char* name, engine::Transform* parent, int layer, glm::vec2 at,
                           glm::vec2 size) {
    engine::GameObject* go = Node(name, parent, layer, glm::vec3(at, 0.0f));
    go->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(size, kDepth));
    return go;
}

BoolButton* Pedal(const char* name, engine::Transform* parent, int layer, glm::vec2 at,
                  glm::vec2 size) {
    return Target(name, parent, layer, at, size)->AddComponent<BoolButton>();
}

}  // namespace

RaceControls RaceControls::Create(engine::Camera& hudCamera, int layer, engine::Transform* parent) {
    // Holds back waking until the fields below are set. SteeringSlider::Awake works out its length
    // from startX and endX, so waking earlier would use the default travel.
    engine::BuildScope scope;
    RaceControls built;
    built.root = Node(kRootName, parent, layer, glm::vec3(0.0f));
    engine::Transform* at = &built.root->transform();

    MobileControllerButtons* buttons = built.root->AddComponent<MobileControllerButtons>();
    buttons->brakeButton = Pedal("Brake", at, layer, {5.4f, -3.8f}, kPedalSize);
    buttons->throttleButton = Pedal("Throttle", at, layer, {7.6f, -3.8f}, kPedalSize);
    buttons->handbrakeButton = Pedal("Handbrake", at, layer, {7.6f, -1.8f}, kPedalSize);
    buttons->gearUpButton = Pedal("GearUp", at, layer, {-7.8f, 0.6f}, kGearSize);
    buttons->gearDownButton = Pedal("GearDown", at, layer, {-7.8f, -0.6f}, kGearSize);

    // The touch area is the fixed track, not the moving knob, so a finger anywhere along it
    // takes the slider wherever the knob is.
    engine::GameObject* track = Node("SliderTrack", at, layer, kSliderAt);
    // With a half travel of 2 and a knob of 1.2 the box is 5.2 wide, so it still covers the whole
    // knob at either end.
    track->AddComponent<engine::BoxCollider>()->SetSize(
        {2.0f * kSliderHalfTravel + kKnobSize, kKnobSize, kDepth});
    // The knob is a child of the track, so its local x is the slider's own scale: 0 is the centre,
    // -2 and +2 the ends.
    engine::GameObject* knob = Node("Knob", &track->transform(), layer, glm::vec3(0.0f));
    auto* slider = track->AddComponent<SteeringSlider>();
    slider->startX = -kSliderHalfTravel;
    slider->endX = kSliderHalfTravel;
    slider->indicator = &knob->transform();
    slider->mainCam = &hudCamera;
    buttons->steeringSlider = slider;
    buttons->tiltHandbrakeSpot = &Node("TiltHandbrakeSpot", at, layer, kSliderAt)->transform();
    built.buttons = buttons;

    built.dispatcher =
        Node(kDispatcherName, parent, layer, glm::vec3(0.0f))->AddComponent<MTouchSCamController>();
    built.dispatcher->cam = &hudCamera;
    // A mask with one bit for the layer, so layer 5 gives 32. The layer must be within 0 to 31 for
    // the shift to be valid.
    built.dispatcher->layerMask = 1u << layer;
    return built;
}

}  // namespace vehicle
