#include "app/RaceHud.h"

#include <string>
#include <utility>
#include <vector>

#include "app/RaceLayers.h"
#include "career/GameTexts.h"
#include "career/Options.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "foundation/BoolButton.h"
#include "foundation/MTouchSCamController.h"
#include "hud/ControlIcons.h"
#include "hud/CountdownView.h"
#include "hud/HelpBuilder.h"
#include "hud/HudIcons.h"
#include "hud/Minimap.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/ResultPopup.h"
#include "hud/ResultScreens.h"
#include "hud/SpeedDisplay.h"
#include "hud/TouchControlsReveal.h"
#include "hud/UIControl.h"
#include "menus/LoadingWindow.h"
#include "race/Countdown.h"
#include "race/Timer.h"
#include "race/WrongWayDisplay.h"
#include "services/ads/AdColonyInstantVideo.h"
#include "setup/Global.h"
#include "setup/RaceData.h"
#include "vehicle/CarNameDisplay.h"
#include "vehicle/MobileControllerButtons.h"
#include "vehicle/RaceControls.h"
#include "vehicle/SteeringSlider.h"

namespace app {
namespace {

constexpr int kMaxCars = 4;
// The HUD's half width in a 16:9 window.
constexpr float kHalfWidth = RaceHud::kViewHalfHeight * 16.0f / 9.0f;
constexpr float kCaptionSize = 0.34f;
constexpr engine::Color kCaptionColor{1.0f, 0.82f, 0.45f};

std::string Text(std::string_view chinese) {
    return std::string(career::GameTexts::Get(chinese));
}

engine::GameObject* Node(const std::string& name, engine::GameObject* parent, glm::vec2 at,
                         int layer = RaceLayers::kHud) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
    go->SetLayer(layer);
    go->transform().SetLocalPosition(glm::vec3(at, 0.0f));
    return go;
}

engine::TextMesh* Label(const std::string& name, engine::GameObject* parent, glm::vec2 at,
                        float size = 0.4f,
                        engine::TextAnchor anchor = engine::TextAnchor::UpperLeft,
                        std::string text = {}, int layer = RaceLayers::kHud) {
    engine::GameObject* go = Node(name, parent, at, layer);
    auto* label = go->AddComponent<engine::TextMesh>();
    label->characterSize = size;
    label->anchor = anchor;
    label->SetText(std::move(text));
    return label;
}

// A small caption over a display, in the HUD's accent colour.
engine::TextMesh* Caption(const std::string& name, engine::GameObject* parent, glm::vec2 at,
                          std::string_view chinese,
                          engine::TextAnchor anchor = engine::TextAnchor::UpperLeft) {
    engine::TextMesh* caption = Label(name, parent, at, kCaptionSize, anchor, Text(chinese));
    caption->color = kCaptionColor;
    return caption;
}

// A panel holding one label; the controller shows and hides the panel.
engine::TextMesh* PanelLabel(const std::string& panel, const std::string& name,
                             engine::GameObject* parent, glm::vec2 at, bool shown = true) {
    engine::GameObject* holder = Node(panel, parent, at);
    holder->SetActive(shown);
    return Label(name, holder, glm::vec2(0.0f));
}

engine::GameObject* HudBackdrop(const std::string& name, engine::GameObject* parent, glm::vec2 size,
                                engine::Color color, const char* shader = nullptr) {
    engine::GameObject* go = Node(name, parent, glm::vec2(0.0f), parent->layer());
    go->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 0.5f));
    auto material = std::make_shared<engine::Material>(
        shader != nullptr ? engine::Shader::Find(shader) : nullptr, name);
    material->SetColor(color);
    go->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(size.x, size.y), material);
    return go;
}

// A gauge bar: the shader draws it up to its "_Progress", from the left.
std::shared_ptr<engine::Material> Gauge(engine::GameObject* parent, const std::string& name,
                                        glm::vec2 at, glm::vec2 size, engine::Color color) {
    // The empty part of the gauge, dim behind the fill.
    engine::GameObject* track = HudBackdrop(name + "Track", parent, size,
                                            engine::Color(0.02f, 0.02f, 0.04f, 0.6f), "Sprite");
    track->transform().SetLocalPosition({at, 0.6f});
    engine::GameObject* fill = HudBackdrop(name, parent, size, color, "UI/Gauge");
    fill->transform().SetLocalPosition({at, 0.5f});
    return fill->GetComponent<engine::MeshRenderer>()->sharedMaterial();
}

// A textured face over a control.
engine::GameObject* Face(const char* name, engine::Transform& at, glm::vec2 size,
                         hud::ControlIcons::Face face) {
    engine::GameObject* go = engine::GameObject::Create(name, &at);
    go->SetLayer(at.gameObject().layer());
    go->transform().SetLocalPosition({0.0f, 0.0f, 0.1f});
    auto material = std::make_shared<engine::Material>("Sprite", name);
    material->SetMainTexture(hud::ControlIcons::Paint(face));
    go->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(size.x, size.y), material);
    return go;
}

// The driving controls with a drawn face on each touch box; on a desktop the faces wait for
// the first touch or click.
vehicle::RaceControls BuildControls(engine::GameObject& root, engine::Camera& camera) {
    vehicle::RaceControls controls =
        vehicle::RaceControls::Create(camera, RaceLayers::kHud, &root.transform());
    using Icon = hud::ControlIcons::Face;
    auto* reveal = root.AddComponent<hud::TouchControlsReveal>();
    vehicle::MobileControllerButtons& buttons = *controls.buttons;
    const std::pair<BoolButton*, Icon> faces[] = {
        {buttons.brakeButton, Icon::Brake},         {buttons.throttleButton, Icon::Throttle},
        {buttons.handbrakeButton, Icon::Handbrake}, {buttons.gearUpButton, Icon::GearUp},
        {buttons.gearDownButton, Icon::GearDown},
    };
    for (const auto& [button, icon] : faces) {
        if (button == nullptr) {
            continue;
        }
        const glm::vec3 size = button->GetComponent<engine::BoxCollider>()->size();
        reveal->faces.emplace_back(Face("Face", button->transform(), size, icon));
    }
    if (vehicle::SteeringSlider* slider = buttons.steeringSlider) {
        const glm::vec3 size = slider->GetComponent<engine::BoxCollider>()->size();
        reveal->faces.emplace_back(
            Face("Face", slider->transform(), {size.x, size.y * 0.5f}, Icon::SliderTrack));
        if (slider->indicator != nullptr) {
            reveal->faces.emplace_back(
                Face("Face", *slider->indicator, {size.y, size.y}, Icon::Knob));
        }
    }
    return controls;
}

// A flat camera in front of the HUD seeing one layer over what the cameras below drew.
engine::Camera* FlatCamera(const char* name, engine::GameObject* root, int layer, float depth) {
    engine::GameObject* go = Node(name, root, glm::vec2(0.0f));
    go->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -10.0f));
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = RaceHud::kViewHalfHeight;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 20.0f;
    camera->depth = depth;
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->cullingMask = RaceLayers::Bit(layer);
    return camera;
}

// A rectangle of HUD units (centre x, y and size) as a share of the view.
engine::Rect ViewportRect(glm::vec2 low, glm::vec2 high) {
    return {(low.x + kHalfWidth) / (2.0f * kHalfWidth),
            (low.y + RaceHud::kViewHalfHeight) / (2.0f * RaceHud::kViewHalfHeight),
            (high.x - low.x) / (2.0f * kHalfWidth),
            (high.y - low.y) / (2.0f * RaceHud::kViewHalfHeight)};
}

}  // namespace

hud::UIControl* RaceHud::Build() {
    engine::GameObject* root = engine::GameObject::Create(kRootName);
    root->SetLayer(RaceLayers::kHud);
    root->transform().SetPosition(glm::vec3(0.0f, kHeight, 0.0f));
    auto* ui = root->AddComponent<hud::UIControl>();

    engine::Camera* camera = FlatCamera(kCameraName, root, RaceLayers::kHud, 10.0f);

    // The race displays, each under its caption: lap (or the Desert's gates) top left, the
    // clock at the top, the position top right.
    ui->lapDisplay = PanelLabel("LapPanel", "LapDisplay", root, {-8.5f, 4.45f});
    // The Desert's counter counts gates, not laps.
    const bool desert =
        setup::Global::raceData && setup::Global::raceData->trackInfo &&
        setup::Global::raceData->trackInfo->track == setup::TrackInfo::Track::Desert;
    Caption("LapCaption", &ui->lapDisplay->transform().parent()->gameObject(), {0.0f, 0.38f},
            desert ? "检查点" : "圈");
    ui->bestLapDisplay = Label("BestLapDisplay", root, {-8.5f, 3.75f}, 0.3f);
    ui->timeDisplay = PanelLabel("TimePanel", "TimeDisplay", root, {-1.2f, 4.6f});
    ui->placeDisplay =
        Label("PlaceDisplay", root, {8.5f, 4.45f}, 0.6f, engine::TextAnchor::UpperRight);
    Caption("PlaceCaption", &ui->placeDisplay->gameObject(), {0.0f, 0.38f}, "名次",
            engine::TextAnchor::UpperRight);
    ui->placeDisplay->gameObject().SetActive(false);

    // On the HUD root, not on its label: the clock must keep counting for the cars still
    // racing when the player's finish (or a mode's layout) hides the time display.
    auto* timer = root->AddComponent<race::Timer>();
    timer->display = ui->timeDisplay;

    // Speed, its gauge and the gear with the revs, right under the position.
    engine::GameObject* speedPanel = Node("SpeedPanel", root, {8.5f, 3.1f});
    auto* speed = speedPanel->AddComponent<hud::SpeedDisplay>();
    speed->speedUnit = " " + Text("千米/时");
    if (career::Options::Language() == career::GameLanguage::English) {
        speed->gearPrefix = Text("档") + " ";
        speed->gearCaption.clear();
    } else {
        speed->gearCaption = " " + Text("档");
    }
    speed->speedDisplay =
        Label("Speed", speedPanel, {0.0f, 0.0f}, 0.45f, engine::TextAnchor::LowerRight);
    speed->speedBarMaterial = Gauge(speedPanel, "SpeedBar", {-1.3f, -0.18f}, {2.6f, 0.2f},
                                    engine::Color(0.95f, 0.62f, 0.1f));
    speed->rpmBarMaterial = Gauge(speedPanel, "RevsBar", {-1.3f, -0.4f}, {2.6f, 0.08f},
                                  engine::Color(0.9f, 0.25f, 0.2f));
    speed->rpmDisplay =
        Label("Gear", speedPanel, {-2.8f, -0.5f}, 0.45f, engine::TextAnchor::LowerRight);
    ui->speedDisplay = speed;

    engine::GameObject* wrongWay = Node("WrongWay", root, {0.0f, 2.0f});
    engine::TextMesh* wrongWayText = Label("WrongWayText", wrongWay, glm::vec2(0.0f), 0.8f,
                                           engine::TextAnchor::MiddleCenter, Text("逆行！"));
    wrongWayText->color = engine::Color(1.0f, 0.3f, 0.25f);
    wrongWayText->SetEnabled(false);
    ui->wrongWayDisplay = wrongWay->AddComponent<race::WrongWayDisplay>();

    // The countdown, large in the middle over a dark disc, seen by its own camera: the race
    // switches the HUD camera off while the intro camera flies.
    engine::Camera* overIntro = FlatCamera("Countdown Camera", root, RaceLayers::kCountdown, 11.0f);
    overIntro->SetEnabled(false);
    constexpr glm::vec2 kCountdownAt{0.0f, 1.4f};
    engine::GameObject* disc = Node("CountdownDisc", root, kCountdownAt, RaceLayers::kCountdown);
    disc->transform().SetLocalPosition({kCountdownAt, 0.5f});
    disc->transform().SetLocalScale({3.2f, 3.2f, 1.0f});
    auto discMaterial = std::make_shared<engine::Material>("Sprite", "CountdownDisc");
    discMaterial->SetColor(engine::Color(0.03f, 0.04f, 0.07f, 0.0f));
    auto* discRenderer =
        disc->AddComponent<engine::MeshRenderer>(hud::HudIcons::DiscMesh(0.5f, 40), discMaterial);
    disc->SetActive(false);
    engine::GameObject* countdown = Node("Countdown", root, kCountdownAt, RaceLayers::kCountdown);
    engine::TextMesh* digit = Label("CountdownText", countdown, glm::vec2(0.0f), 2.4f,
                                    engine::TextAnchor::MiddleCenter, {}, RaceLayers::kCountdown);
    digit->fontSize = 96;
    ui->countdown = countdown->AddComponent<race::Countdown>();
    // Each digit stays up most of its second, so it can be read.
    ui->countdown->fadeOut.delaySeconds = 0.7f;
    auto* view = countdown->AddComponent<hud::CountdownView>();
    view->countdown = ui->countdown.get();
    view->camera = overIntro;
    view->disc = discRenderer;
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

    // The course in the left corner under the lap display, with every car's dot.
    engine::GameObject* map = Node("Minimap", root, {-7.4f, 2.0f});
    auto* minimap = map->AddComponent<hud::Minimap>();
    minimap->layer = RaceLayers::kHud;
    // Its backing, a little larger than the course.
    HudBackdrop("MinimapBacking", map, {minimap->size + 0.2f, minimap->size + 0.2f},
                engine::Color(0.02f, 0.03f, 0.05f, 0.35f), "Sprite");

    // The finish banner over the track view, and the results screen under it.
    engine::GameObject* banner = Node("RaceFinished", root, {0.0f, 0.0f});
    engine::GameObject* shade =
        HudBackdrop("Shade", banner, {20.0f, 10.0f}, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    shade->SetTag("Overlay");
    // The controller fades it to see-through; the race shows dimmed behind the banner.
    shade->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetRenderQueue(
        engine::Material::kTransparentQueue);
    HudBackdrop("Stripe", banner, {20.0f, 1.6f}, engine::Color(0.85f, 0.1f, 0.1f, 1.0f));
    banner->SetActive(false);
    ui->raceFinished = banner;
    engine::GameObject* bannerText = &Label("RaceFinishedText", root, {0.0f, 0.0f}, 1.0f,
                                            engine::TextAnchor::MiddleCenter, Text("完成！"))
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
        HudBackdrop("Cover", window, {20.0f, 10.0f}, engine::Color(0.02f, 0.03f, 0.07f, 1.0f));
    cover->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -2.0f));
    cover->SetActive(false);
    window->AddComponent<menus::LoadingWindow>()->loader = cover;

    const vehicle::RaceControls controls = BuildControls(*root, *camera);
    // The help cards, the first-race hint, the in-race help and their buttons.
    hud::HelpBuilder::Build(*root, *ui, *controls.buttons, RaceLayers::kHud);
    // The results screen takes the driving controls, their buttons and the race displays away.
    std::vector<engine::GameObject*> raceOnly{controls.root, speedPanel, map,
                                              &ui->lapDisplay->transform().parent()->gameObject(),
                                              &ui->bestLapDisplay->gameObject()};
    for (const char* button : {"HelpButton", "ResetButton"}) {
        if (engine::Transform* found = root->transform().Find(button)) {
            raceOnly.push_back(&found->gameObject());
        }
    }
    ui->raceFinishedOverlay = hud::ResultScreens::BuildRaceFinishedOverlay(
        &root->transform(), RaceLayers::kHud, *ui, raceOnly);

    // The opponents' name plates keep off the displays: lap and best lap with the map, the
    // clock, the position with the speed, and the help and reset buttons.
    vehicle::CarNameDisplay::keepOutZones = {
        ViewportRect({-8.7f, 0.8f}, {-6.1f, 4.9f}),
        ViewportRect({-1.4f, 4.0f}, {1.4f, 4.9f}),
        ViewportRect({4.6f, 2.4f}, {8.7f, 4.9f}),
        ViewportRect({5.2f, 0.2f}, {8.2f, 1.4f}),
    };
    ui->raceFinishedOverlay->winHooks =
        hud::ResultScreens::BuildWinHooks(&root->transform(), RaceLayers::kHud);
    // The offer's video pays here through the race's own popup, which takes the driving
    // controls away until it closes.
    hud::ResultPopup* reward =
        hud::ResultScreens::BuildResultPopup(&root->transform(), RaceLayers::kHud);
    if (ads::AdColonyInstantVideo* offer = ads::AdColonyInstantVideo::instance.get()) {
        offer->inGameResultPopup = [popup = engine::Ref<hud::ResultPopup>(reward)](int amount) {
            if (popup == nullptr) {
                return;
            }
            popup->Open(amount);
            if (auto* touch = engine::GameObject::FindObjectOfType<MTouchSCamController>(true)) {
                touch->Toggle(false);
            }
        };
    }
    return ui;
}

}  // namespace app
