#pragma once

#include <memory>
#include <string>

#include "HudFixture.h"
#include "career/Options.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "foundation/Device.h"
#include "hud/HelpBuilder.h"
#include "hud/HelpController.h"
#include "support/TempFolder.h"
#include "vehicle/MobileControllerButtons.h"
#include "vehicle/RaceControls.h"

// The HUD of HudTest with its camera, the driving controls and their touch dispatcher, and the
// help built into it as the race scene has it, over a 1280 x 720 screen with scripted input.
// The clock runs at the race's scale; the player's settings live in a store of the test's own,
// music at 0.6 and sound at 0.4.
class HelpTest : public HudTest {
public:
    static constexpr int kHudLayer = 5;

protected:
    explicit HelpTest(bool tilt = true) {
        engine::PlayerPrefs::Open(folder / "prefs.db");
        engine::Time::SetTimeScale(race::GameController::kTimeScale);
        auto* input = engine.AddSystem(std::make_unique<engine::InputSystem>());
        script = static_cast<engine::ScriptedInputSource*>(
            input->AddSource(std::make_unique<engine::ScriptedInputSource>()));
        career::Options::SetSteeringWithGyro(tilt);
        career::Options::SetMusicVolume(0.6f);
        career::Options::SetSoundVolume(0.4f);

        engine::GameObject* root = &ui->gameObject();
        auto* cameraObject = engine::GameObject::Create("HUD Camera", &root->transform());
        cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        controls = vehicle::RaceControls::Create(*camera, kHudLayer, &root->transform());
        hud::HelpBuilder::Build(*root, *ui, *controls.buttons, kHudLayer);
        help = ui->helpController.get();
    }
    ~HelpTest() override {
        engine::PlayerPrefs::Close();
        engine::DeviceInfo::Reset();
        Device::Reset();
    }

    // The screen shape the layouts see.
    static void SetScreen(int width, int height) {
        engine::DeviceInfo::SetScreenSize(width, height);
        Device::RefreshAspectRatio();
    }
    engine::GameObject* InPanel(const std::string& path) const {
        engine::Transform* found = ui->ingameHelp->transform().Find(path);
        return found != nullptr ? &found->gameObject() : nullptr;
    }
    int64_t NextFrame() const { return engine::Time::frameCount() + 1; }

    TempFolder folder;
    engine::ScriptedInputSource* script = nullptr;
    engine::Camera* camera = nullptr;
    vehicle::RaceControls controls;
    hud::HelpController* help = nullptr;
};
