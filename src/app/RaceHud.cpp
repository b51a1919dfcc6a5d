#include "app/RaceHud.h"

#include <string>
#include <vector>

#include "app/RaceLayers.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "hud/HelpBuilder.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/ResultScreens.h"
#include "hud/SpeedDisplay.h"
#include "hud/UIControl.h"
#include "menus/LoadingWindow.h"
#include "race/Countdown.h"
#include "race/Timer.h"
#include "race/WrongWayDisplay.h"
#include "vehicle/RaceControls.h"

namespace app {
namespace {

constexpr int kMaxCars = 4;

engine::GameObject* Node(const std::string& name, engine::GameObject* parent, glm::vec2 at) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
    go->SetLayer(RaceLayers::kHud);
    go->transform().SetLocalPosition(glm::vec3(at, 0.0f));
    return go;
}

engine::TextMesh* Label(const std::string& name, engine::GameObject* parent, glm::vec2 at,
                        float size = 0.4f,
                        engine::TextAnchor anchor = engine::TextAnchor::UpperLeft,
                        std::string text = {}) {
    engine::GameObject* go = Node(name, parent, at);
    auto* label = go->AddComponent<engine::TextMesh>();
    label->characterSize = size;
    label->anchor = anchor;
    label->SetText(std::move(text));
    return label;
}

// A panel holding one label; the controller shows and hides the panel.
engine::TextMesh* PanelLabel(const std::string& panel, const std::string& name,
                             engine::GameObject* parent, glm::vec2 at, bool shown = true) {
    engine::GameObject* holder = Node(panel, parent, at);
    holder->SetActive(shown);
    return Label(name, holder, glm::vec2(0.0f));
}

engine::GameObject* Backdrop(const std::string& name, engine::GameObject* parent, glm::vec2 size,
                             engine::Color color) {
    engine::GameObject* go = Node(name, parent, glm::vec2(0.0f));
    go->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 0.5f));
    auto material = std::make_shared<engine::Material>(nullptr, name);
    material->SetColor(color);
    go->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(size.x, size.y), material);
    return go;
}

// The driving controls with a see-through face over each touch box.
vehicle::RaceControls BuildControls(engine::GameObject& root, engine::Camera& camera) {
    vehicle::RaceControls controls =
        vehicle::RaceControls::Create(camera, RaceLayers::kHud, &root.transform());
    auto face = std::make_shared<engine::Material>(nullptr, "ControlFace");
    face->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.35f));
    face->SetRenderQueue(engine::Material::kTransparentQueue);
    for (auto* box : controls.root->GetComponentsInChildren<engine::BoxCollider>(true)) {
        const glm::vec3 size = box->size();
        box->gameObject().AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(size.x, size.y),
                                                             face);
    }
    return controls;
}

}  // namespace

hud::UIControl* RaceHud::Build() {
    engine::GameObject* root = engine::GameObject::Create(kRootName);
    root->SetLayer(RaceLayers::kHud);
    root->transform().SetPosition(glm::vec3(0.0f, kHeight, 0.0f));
    auto* ui = root->AddComponent<hud::UIControl>();

    engine::GameObject* cameraObject = Node(kCameraName, root, glm::vec2(0.0f));
    cameraObject->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -10.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kViewHalfHeight;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 20.0f;
    camera->depth = 10.0f;
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->cullingMask = RaceLayers::Bit(RaceLayers::kHud);

    // The race displays, top left to top right.
    ui->lapDisplay = PanelLabel("LapPanel", "LapDisplay", root, {-8.5f, 4.6f});
    ui->bestLapDisplay = Label("BestLapDisplay", root, {-8.5f, 3.9f}, 0.3f);
    ui->timeDisplay = PanelLabel("TimePanel", "TimeDisplay", root, {-1.2f, 4.6f});
    ui->placeDisplay = Label("PlaceDisplay", root, {7.0f, 4.6f}, 0.6f);
    ui->placeDisplay->gameObject().SetActive(false);

    // On the HUD root, not on its label: the clock must keep counting for the cars still
    // racing when the player's finish (or a mode's layout) hides the time display.
    auto* timer = root->AddComponent<race::Timer>();
    timer->display = ui->timeDisplay;

    engine::GameObject* speedPanel = Node("SpeedPanel", root, {6.0f, 2.6f});
    auto* speed = speedPanel->AddComponent<hud::SpeedDisplay>();
    speed->speedDisplay = Label("Speed", speedPanel, {0.0f, 0.6f}, 0.4f);
    speed->rpmDisplay = Label("Rpm", speedPanel, {0.0f, 1.2f}, 0.25f);
    engine::GameObject* gauge =
        Backdrop("SpeedBar", speedPanel, {2.5f, 0.2f}, engine::Color(0.9f, 0.6f, 0.1f, 1.0f));
    speed->speedBarMaterial = gauge->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    ui->speedDisplay = speed;

    engine::GameObject* wrongWay = Node("WrongWay", root, {0.0f, 2.0f});
    Label("WrongWayText", wrongWay, glm::vec2(0.0f), 0.8f, engine::TextAnchor::MiddleCenter,
          "WRONG WAY")
        ->SetEnabled(false);
    ui->wrongWayDisplay = wrongWay->AddComponent<race::WrongWayDisplay>();

    engine::GameObject* countdown = Node("Countdown", root, {0.0f, 1.0f});
    Label("CountdownText", countdown, glm::vec2(0.0f), 1.5f, engine::TextAnchor::MiddleCenter);
    ui->countdown = countdown->AddComponent<race::Countdown>();
    countdown->SetActive(false);

    // The game modes' displays, all hidden until the mode's layout shows them.
    auto modeLabel = [&](const char* panel, const char* name, glm::vec2 at) {
        return &PanelLabel(panel, name, root, at, false)->gameObject();
    };
    ui->firstPassed_duel = modeLabel("DuelPanel", "FirstPassed", {-1.2f, 4.6f});
    ui->metersStat_Endurance = modeLabel("EndurancePanel", "MetersStat", {-8.5f, 4.6f});
    ui->playerFirst_Domination = modeLabel("PlayerFirstPanel", "PlayerFirst", {-8.5f, 3.2f});
    ui->oponentFirst_Domination = modeLabel("OponentFirstPanel", "OponentFirst", {-8.5f, 2.5f});
    ui->passSpeed_BestSpeed = modeLabel("BestSpeedPanel", "PassSpeed", {-1.2f, 3.9f});
    ui->eliminatedPlayer_Survival =
        &Label("EliminatedPlayer", root, {0.0f, 3.0f}, 0.5f, engine::TextAnchor::MiddleCenter)
             ->gameObject();
    ui->eliminatedPlayer_Survival->SetActive(false);
    ui->collected_Findings = modeLabel("FindingsPanel", "Collected", {-8.5f, 3.2f});

    engine::GameObject* points = Node("PointsKoth", root, {-8.5f, 3.2f});
    for (int i = 0; i < kMaxCars; ++i) {
        const float y = -0.5f * static_cast<float>(i);
        ui->playerName_Koth.push_back(Label("Name" + std::to_string(i), points, {0.0f, y}, 0.3f));
        ui->playerPoints_Koth.push_back(
            Label("Points" + std::to_string(i), points, {3.0f, y}, 0.3f));
    }
    points->SetActive(false);
    ui->points_Koth = points;

    // The finish banner over the track view, and the results screen under it.
    engine::GameObject* banner = Node("RaceFinished", root, {0.0f, 0.0f});
    engine::GameObject* shade =
        Backdrop("Shade", banner, {20.0f, 10.0f}, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    shade->SetTag("Overlay");
    // The controller fades it to see-through; the race shows dimmed behind the banner.
    shade->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetRenderQueue(
        engine::Material::kTransparentQueue);
    Backdrop("Stripe", banner, {20.0f, 1.6f}, engine::Color(0.85f, 0.1f, 0.1f, 1.0f));
    banner->SetActive(false);
    ui->raceFinished = banner;
    engine::GameObject* bannerText = &Label("RaceFinishedText", root, {0.0f, 0.0f}, 1.0f,
                                            engine::TextAnchor::MiddleCenter, "FINISHED")
                                          ->gameObject();
    bannerText->SetActive(false);
    ui->raceFinishedText = bannerText;

    engine::GameObject* exitOverlay = Node("ExitOverlay", root, {0.0f, 0.0f});
    exitOverlay->SetActive(false);
    ui->exitOverlay = exitOverlay;

    engine::GameObject* tutorial = Node("TutorialLabels", root, {0.0f, -2.5f});
    tutorial->SetActive(false);
    ui->tutorialLabels = tutorial;

    // The cover over the last frames of a race left for the menus.
    engine::GameObject* window = Node("LoadingWindow", root, {0.0f, 0.0f});
    engine::GameObject* cover =
        Backdrop("Cover", window, {20.0f, 10.0f}, engine::Color(0.02f, 0.03f, 0.07f, 1.0f));
    cover->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -2.0f));
    cover->SetActive(false);
    window->AddComponent<menus::LoadingWindow>()->loader = cover;

    const vehicle::RaceControls controls = BuildControls(*root, *camera);
    // The help cards, the first-race hint, the in-race help and their buttons.
    hud::HelpBuilder::Build(*root, *ui, *controls.buttons, RaceLayers::kHud);
    // The results screen takes the driving controls, their buttons and the race displays away.
    std::vector<engine::GameObject*> raceOnly{controls.root, speedPanel,
                                              &ui->lapDisplay->transform().parent()->gameObject(),
                                              &ui->bestLapDisplay->gameObject()};
    for (const char* button : {"HelpButton", "ResetButton"}) {
        if (engine::Transform* found = root->transform().Find(button)) {
            raceOnly.push_back(&found->gameObject());
        }
    }
    ui->raceFinishedOverlay = hud::ResultScreens::BuildRaceFinishedOverlay(
        &root->transform(), RaceLayers::kHud, *ui, raceOnly);
    return ui;
}

}  // namespace app
