/*
 * Keeps a picture rocking without a per-frame update: each swing is one tween that names the
 * action to run at its end, and that action starts the opposite swing.
 */
#include "hud/HelpSteering.h"

#include "career/GameTexts.h"
#include "career/Options.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"

namespace hud {

namespace {
constexpr const char* kSwingName = "HelpSteeringSwing";
}

HelpSteering::HelpSteering() {
    // The tween finds its follow-up by string, so these names must match the ones handed to Swing.
    RegisterAction("RotateDown", [this] { RotateDown(); });
    RegisterAction("RotateUp", [this] { RotateUp(); });
}

void HelpSteering::Init() {
    if (career::Options::SteeringWithGyro()) {
        RotateDown();
        return;
    }
    if (swipeTut != nullptr) {
        swipeTut->SetActive(true);
    }
    gameObject().SetActive(false);
    if (label != nullptr) {
        label->SetText(std::string(career::GameTexts::Get(kTouchText)));
    }
}

void HelpSteering::Stop() {
    engine::Tween::Stop(gameObject(), kSwingName);
    transform().SetLocalEulerAngles(glm::vec3(0.0f));
}

void HelpSteering::RotateDown() {
    Swing(downRotVec, "RotateUp");
}

void HelpSteering::RotateUp() {
    Swing(glm::vec3(0.0f), "RotateDown");
}

void HelpSteering::Swing(glm::vec3 to, const char* next) {
    // The clock scale is read once as a swing starts: at scale 0.01, a rotationTime of 2 gives a
    // tween of 0.02 clock seconds.
    engine::Tween::RotateTo(gameObject(), to, rotationTime * engine::Time::timeScale(),
                            {.ease = engine::EaseType::OutCubic,
                             .name = kSwingName,
                             .onCompleteTarget = this,
                             .onComplete = next});
}

}  // namespace hud
