#pragma once

class MTouchSCamController;

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace vehicle {

class MobileControllerButtons;

// The race's on-screen driving controls and the multi-touch dispatcher that serves them, so
// one finger can hold a pedal while another steers. Create builds, under `parent`:
//
//   "Controls"          MobileControllerButtons, holding every control below
//     "Brake", "Throttle", "Handbrake", "GearUp", "GearDown"   BoolButton + box collider
//     "SliderTrack"     SteeringSlider + box collider over the knob's whole travel; the
//                       slider's space, its centre straight ahead
//       "Knob"          the slider's indicator
//     "TiltHandbrakeSpot"  where the handbrake goes with tilt steering (the slider's place)
//   "TouchDispatcher"   MTouchSCamController seeing through hudCamera, rays on `layer` only
//
// Every object is on `layer`. Positions are in the units of an orthographic HUD camera with
// a half height of 5 (pedals bottom right, gear buttons left, slider bottom left); the caller
// adds the pictures, and the slider's wheel picture if it has one. No pedal rests pressed.
// The dispatcher sits beside the controls, not above them, so toggling it off (pause, finish)
// releases the pedals but keeps them on screen. Settings are applied before the controls
// wake, inside a scene's build or on their own.
struct RaceControls {
    static constexpr const char* kRootName = "Controls";
    static constexpr const char* kDispatcherName = "TouchDispatcher";
    // Half the knob's travel either side of the track's centre.
    static constexpr float kSliderHalfTravel = 2.0f;

    engine::GameObject* root = nullptr;
    MTouchSCamController* dispatcher = nullptr;
    MobileControllerButtons* buttons = nullptr;

    static RaceControls Create(engine::Camera& hudCamera, int layer,
                               engine::Transform* parent = nullptr);
};

}  // namespace vehicle
