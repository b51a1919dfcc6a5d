#pragma once

namespace engine {
class GameObject;
}
namespace vehicle {
class MobileControllerButtons;
}

namespace hud {

class UIControl;

// Builds into the race HUD what helps the player: the tutorial race's three help cards with
// their dark underlay and HelpController, the blinking first-race hint, the in-race help panel
// the help button opens, and the two HUD buttons the help talks about (help and car reset,
// each also on a key and a gamepad button). Everything is on `layer` and goes into the
// UIControl's settings (helpController, firstTimeHelp, ingameHelp).
//
// HUD units: the HUD camera's half height is 5, z towards the camera is negative. The cards lie
// in front of everything (z -1 and nearer) and their colliders cover the whole screen; the
// in-race help panel lies just in front of the controls and has no colliders, so the race can
// be driven with it open. Its labels sit on the controls they name, read from `controls`. It is
// laid out in the units its layout adjusters (UIHelpBrake, SetPosHelpSteeringLabel,
// SetPosHelpTilt) place things in: one panel unit is the slider's distance from the middle
// over -UIHelpBrake::kTiltX, so that with tilt steering the handbrake's label lands on the
// slider's place, where the handbrake then is.
class HelpBuilder {
public:
    static constexpr const char* kHelpRootName = "Help";

    static void Build(engine::GameObject& hudRoot, UIControl& ui,
                      const vehicle::MobileControllerButtons& controls, int layer);
};

}  // namespace hud
