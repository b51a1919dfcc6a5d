/*
 * Assembles a whole track scene from a loaded asset: solid and drawn geometry, markers, the
 * scene's track controller, cameras, finish line, arrows, light and HUD. The first Build finds the
 * race and its asset by scene name and hands over to the second, which creates the parts in order
 * and passes the pointers it collects to BuildRaceControl for wiring. The order matters: the
 * Desert controller looks up the buoys by name, and the race controller needs the cameras and HUD
 * to exist. Without an asset, only the race control is built, with no track.
 */
#include "app/TrackSceneBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/IntroCameraRig.h"
#include "app/RaceHud.h"
#include "app/RaceLayers.h"
#include "app/RoadsideScenery.h"
#include "app/TrackAssets.h"
#include "app/TrackAtmosphere.h"
#include "app/TrackGeometry.h"
#include "app/TrackLooks.h"
#include "app/TrackMarkers.h"
#include "app/TrackScenery.h"
#include "app/TrackTemplates.h"
#include "app/TrackTextures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/vehiclephysics/CarCameraController.h"
#include "hud/UIControl.h"
#include "race/CountryTrackArrows.h"
#include "race/DesertArrow.h"
#include "race/DesertTrackCheckpoint.h"
#include "race/DesertTrackController.h"
#include "race/FinishLineController.h"
#include "race/GameController.h"
#include "race/Timer.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"
#include "setup/RaceData.h"
#include "vehicle/Car.h"
#include "vehicle/CarCameras.h"
#include "vehicle/ChangeCam.h"
#include "vehicle/MainCam.h"

namespace app {
namespace {

using Track = setup::TrackInfo::Track;

// Well past the farthest fog end, 1600 m in the Desert, so that ground is lost in the haze before
// it is cut off.
constexpr float kCameraFarClip = 3000.0f;
constexpr glm::vec2 kArrowBoardSize{4.0f, 1.5f};

uint32_t WorldLayers() {
    // Every layer but the HUD's, which has a camera of its own.
    return engine::Camera::kEverything & ~RaceLayers::kHudMask;
}

// Cameras with a higher depth draw later, over the others: the chase camera uses 0, the intro rigs
// 1 and the corner picture 2.
engine::Camera* AddWorldCamera(engine::GameObject& go, float depth) {
    auto* camera = go.AddComponent<engine::Camera>();
    camera->farClipPlane = kCameraFarClip;
    camera->cullingMask = WorldLayers();
    camera->depth = depth;
    return camera;
}

void BuildLight(Track track) {
    const TrackAtmosphere& atmosphere = TrackAtmosphere::For(track);
    TrackAtmosphere::Apply(atmosphere);
    engine::GameObject* go = engine::GameObject::Create(TrackSceneBuilder::kLightName);
    // Pitch and yaw come from the track's set, with no roll. Angles and intensity go on the light
    // because Apply does not carry them.
    go->transform().SetEulerAngles(glm::vec3(atmosphere.sunAngles, 0.0f));
    auto* sun = go->AddComponent<engine::Light>();
    sun->color = atmosphere.sunColor;
    sun->intensity = atmosphere.sunIntensity;
}

// Returns null for a track without rigs, which BuildCameras accepts.
engine::GameObject* BuildIntroCameras(const race::TrackAsset& asset) {
    if (asset.cameraRigs.empty()) {
        return nullptr;
    }
    engine::GameObject* root = engine::GameObject::Create(TrackSceneBuilder::kIntroCamerasName);
    for (const race::CameraRig& rig : asset.cameraRigs) {
        engine::GameObject* go = engine::GameObject::Create(rig.name, &root->transform());
        // Over the chase camera, under the HUD.
        AddWorldCamera(*go, 1.0f);
        go->AddComponent<IntroCameraRig>()->poses = rig.poses;
        // All rigs start switched off; since they draw over the chase camera, an active one would
        // hide it.
        go->SetActive(false);
    }
    return root;
}

void BuildFinishLine(const race::TrackAsset& asset, bool reversed) {
    const race::TrackDirection& direction = asset.Direction(reversed);
    // The line belongs to a driving direction, and a direction without one gets no object.
    if (!direction.finishLine) {
        return;
    }
    // The line's parent is the origin, so the Domination position is a track position.
    engine::GameObject* go =
        TrackMarkers::Place(TrackSceneBuilder::kFinishLineName, *direction.finishLine, nullptr);
    auto material = std::make_shared<engine::Material>("Decal", "FinishLine");
    material->SetMainTexture(TrackTextures::Chequer());
    // A slab 2 cm thick and 1 m long along the track, as wide as the asset's width.
    go->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(glm::vec3(asset.width, 0.02f, 1.0f)),
                                           std::move(material));
    go->AddComponent<race::FinishLineController>();
}

void BuildArrows(const race::TrackAsset& asset) {
    if (asset.arrows.empty()) {
        return;
    }
    engine::GameObject* root = engine::GameObject::Create(TrackSceneBuilder::kArrowsName);
    auto material = std::make_shared<engine::Material>(nullptr, "Arrows");
    material->SetColor(engine::Color(1.0f, 0.8f, 0.1f, 1.0f));
    // One board mesh and one material serve all the arrows.
    auto board = engine::Mesh::Quad(kArrowBoardSize.x, kArrowBoardSize.y);
    for (size_t i = 0; i < asset.arrows.size(); ++i) {
        const std::string name = "Arrow" + std::to_string(i);
        engine::GameObject* go =
            TrackMarkers::Place(name.c_str(), asset.arrows[i], &root->transform());
        go->AddComponent<engine::MeshRenderer>(board, material);
    }
    // The component holds the very material the boards are drawn with, so a change to it shows on
    // all of them at once. It is moved away only here, after the loop has finished using it.
    root->AddComponent<race::CountryTrackArrows>()->arrows = std::move(material);
}

// A gate's ring: a thick circle round its axis (local x), which the checkpoint turns to face
// the camera and spins, as tall as twice the opening so that it stands out over the dunes.
std::shared_ptr<engine::Mesh> GateRing(glm::vec3 opening) {
    constexpr int kSegments = 28;
    constexpr float kTube = 1.0f;
    const float radius = opening.y * 1.1f;
    // The chord between neighbouring segment centres plus 0.2 m of overlap, which closes the
    // wedge-shaped gaps on the outer side where the straight boxes meet. For an opening 5 m high
    // the radius is 5.5 m and each piece 1.23 + 0.2 = 1.43 m long.
    const float length = 2.0f * radius * std::sin(3.14159265f / kSegments) + 0.2f;
    const std::shared_ptr<engine::Mesh> piece = engine::Mesh::Box({kTube, kTube, length});
    std::vector<engine::CombineInstance> parts;
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kSegments;
        // The matrices apply right to left: a piece is first moved out along y by the radius, then
        // turned about x. Piece 7 of 28 is turned by 90 degrees and so ends up on the z axis.
        glm::mat4 m = glm::rotate(glm::mat4(1.0f), angle, glm::vec3(1.0f, 0.0f, 0.0f));
        m = glm::translate(m, glm::vec3(0.0f, radius, 0.0f));
        parts.push_back({piece.get(), 0, m});
    }
    // The parts hold bare pointers to the piece, which has to stay alive until this returns.
    return engine::Mesh::Combine(parts);
}

// A flat arrow pointing down its local -y (the arrow's rotation turns it up), bright yellow on
// a dark rim, 1.3 m long before its object's scale.
std::shared_ptr<engine::Mesh> ArrowMesh() {
    std::vector<glm::vec3> vertices;
    std::vector<engine::Color> colors;
    std::vector<uint32_t> triangles;
    // Adds one arrow to the shared lists, its outline pushed outwards by grow.
    auto shape = [&](float grow, float z, engine::Color color) {
        // Indices count from this shape's first vertex: 0 for the rim, 7 for the yellow arrow.
        const auto first = static_cast<uint32_t>(vertices.size());
        // Runs from the tip through one side of the head and shaft and back along the other. The
        // tip moves by 1.6 times grow because a sharp corner needs more than the sides for an even
        // rim: at 0.08 it goes from -0.65 to -0.778.
        const glm::vec2 outline[] = {
            {0.0f, -0.65f - 1.6f * grow},        {0.5f + grow, -0.1f + 0.5f * grow},
            {0.18f + grow, -0.1f + 0.5f * grow}, {0.18f + grow, 0.65f + grow},
            {-0.18f - grow, 0.65f + grow},       {-0.18f - grow, -0.1f + 0.5f * grow},
            {-0.5f - grow, -0.1f + 0.5f * grow},
        };
        for (const glm::vec2 p : outline) {
            vertices.emplace_back(p, z);
            colors.push_back(color);
        }
        // The head, then the shaft.
        triangles.insert(triangles.end(), {first, first + 1, first + 6, first + 2, first + 3,
                                           first + 4, first + 2, first + 4, first + 5});
    };
    // The rim comes first in the triangle list, and 1 cm of z keeps its face from coinciding with
    // the yellow one.
    shape(0.08f, 0.01f, engine::Color(0.12f, 0.08f, 0.02f));
    shape(0.0f, 0.0f, engine::Color(1.0f, 0.86f, 0.12f));
    auto mesh = std::make_shared<engine::Mesh>("DesertArrow");
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

// The Desert keeps its own controller: the whole numbered gate pool, each gate with its ring;
// the course chosen for a race keeps some of them. The grid hangs under one object that the
// controller turns towards the first gate.
race::TrackController* BuildDesertController(const race::TrackAsset& asset) {
    engine::GameObject* go = engine::GameObject::Create(TrackSceneBuilder::kTrackControllerName);
    auto* controller = go->AddComponent<race::DesertTrackController>();
    controller->isReverse = false;
    controller->lapCount = 1;
    controller->checkpointCount = -1;
    controller->startBuoy = asset.normal.startBuoy;

    engine::GameObject* gates =
        engine::GameObject::Create(TrackSceneBuilder::kGatesName, &go->transform());
    // A copy, because the asset is shared and constant. Sorting it makes the controller's
    // checkpoint list follow the gate numbers whatever the order in the data: gates 3, 1, 2 are
    // added as 1, 2, 3.
    std::vector<race::DesertGate> pool = asset.gates;
    std::sort(pool.begin(), pool.end(), [](const race::DesertGate& a, const race::DesertGate& b) {
        return a.number < b.number;
    });
    // Unlit, so that it glows the same from every side against the sand and the sky.
    auto ringMaterial = std::make_shared<engine::Material>("Unlit/Transparent", "GateRing");
    ringMaterial->SetColor(engine::Color(1.0f, 0.5f, 0.08f, 0.9f));
    for (const race::DesertGate& gate : pool) {
        const std::string name = "Gate" + std::to_string(gate.number);
        engine::GameObject* gateObject =
            TrackMarkers::Place(name.c_str(), gate.box.pose, &gates->transform());
        gateObject->SetLayer(RaceLayers::kIgnoreRaycast);
        // A trigger like that of BuildCheckpoint, but with the Desert's own checkpoint component,
        // which also needs the ring.
        auto* box = gateObject->AddComponent<engine::BoxCollider>();
        box->SetSize(gate.box.size);
        box->SetTrigger(true);
        engine::GameObject* ring = engine::GameObject::Create("Ring", &gateObject->transform());
        auto* checkpoint = gateObject->AddComponent<race::DesertTrackCheckpoint>();
        // The ring floats over the opening, its middle at the top of it.
        ring->transform().SetLocalPosition({0.0f, 0.5f * gate.box.size.y, 0.0f});
        // Each gate has its own ring mesh, since the radius depends on its opening; the material
        // is shared by all of them.
        checkpoint->ring =
            ring->AddComponent<engine::MeshRenderer>(GateRing(gate.box.size), ringMaterial);
        controller->checkpoints.push_back(checkpoint);
    }

    engine::GameObject* grid = engine::GameObject::Create("StartPositions", &go->transform());
    if (!asset.normal.grid.empty()) {
        grid->transform().SetPosition(asset.normal.grid.front().position);
    }
    for (size_t i = 0; i < asset.normal.grid.size(); ++i) {
        const std::string name = "Start" + std::to_string(i);
        controller->startLocations.push_back(
            &TrackMarkers::Place(name.c_str(), asset.normal.grid[i], &grid->transform())
                 ->transform());
    }
    controller->startPositions = &grid->transform();
    // Found by name, so BuildBuoys must have run before; otherwise the controller's list stays
    // empty. The children are in index order, and so is the list.
    if (engine::GameObject* buoys = engine::GameObject::Find(TrackMarkers::kBuoysName)) {
        const std::vector<engine::Transform*>& children = buoys->transform().children();
        controller->buoys.assign(children.begin(), children.end());
    }
    // The arrow is read from behind the car like a dial: it stands upright across the car
    // and tips towards the next gate. Low over the roof, it stays under the HUD's clock.
    auto arrowMaterial = std::make_shared<engine::Material>("Sprite", "DesertArrow");
    auto arrowMesh = ArrowMesh();
    // Nothing is created yet: the function runs on each instance's root. It captures the mesh and
    // material by shared pointer, so they live as long as the template and are shared by its
    // instances.
    controller->arrowTemplate = std::make_shared<engine::ObjectTemplate>(
        "DesertArrow", [arrowMaterial, arrowMesh](engine::GameObject& root) {
            root.AddComponent<race::DesertArrow>()->followHeight = 1.7f;
            // Shrinks the 1.3 m arrow to just under 1 m.
            root.transform().SetLocalScale(glm::vec3(0.75f));
            root.AddComponent<engine::MeshRenderer>(arrowMesh, arrowMaterial);
        });
    return controller;
}

// The scene's own controller before the race controller swaps in the one for the race.
race::TrackController* BuildTrackController(const race::TrackAsset& asset, Track track) {
    if (track == Track::Desert) {
        return BuildDesertController(asset);
    }
    // Other tracks get an instance of their normal variant, even for a reversed race. If that
    // template cannot be loaded the result is null and the scene goes on without a controller.
    engine::TemplatePtr normal = engine::Resources::LoadTemplate(
        TrackTemplates::Path(track, TrackTemplates::Variant::Normal));
    if (!normal) {
        return nullptr;
    }
    engine::GameObject* go = normal->Instantiate();
    // The same name as the Desert's controller, whatever the template called its root.
    go->SetName(TrackSceneBuilder::kTrackControllerName);
    return go->GetComponent<race::TrackController>();
}

// What the race controller needs from the cameras: the chase controller on the main camera and the
// object of the corner picture. Both belong to the scene; these are plain pointers.
struct Cameras {
    engine::CarCameraController* chase = nullptr;
    engine::GameObject* aux = nullptr;
};

Cameras BuildCameras(const race::TrackAsset* asset, engine::GameObject* introCameras) {
    Cameras cameras;
    engine::GameObject* main = engine::GameObject::Create(TrackSceneBuilder::kMainCameraName);
    main->SetTag("MainCamera");
    // Without an asset or a grid the camera stays at its default pose.
    if (asset != nullptr && !asset->normal.grid.empty()) {
        const race::TrackPose& first = asset->normal.grid.front();
        // The offset is turned with the first grid place, so the camera starts 2 m above it and 6
        // m behind, looking the way the car faces.
        main->transform().SetPositionAndRotation(
            first.position + first.Rotation() * glm::vec3(0.0f, 2.0f, -6.0f), first.Rotation());
    }
    AddWorldCamera(*main, 0.0f);
    cameras.chase = main->AddComponent<vehicle::CarCameras>();
    // Asks for the controller each time it is called, because the cameras are built before the
    // race controller exists. Until there is one, the list is empty.
    main->AddComponent<vehicle::ChangeCam>()->raceCars = [] {
        const race::GameController* control = race::GameController::instance;
        std::vector<vehicle::Car*> cars;
        if (control != nullptr) {
            for (const engine::Ref<vehicle::Car>& car : control->cars) {
                cars.push_back(car.get());
            }
        }
        return cars;
    };
    auto* registry = main->AddComponent<vehicle::MainCam>();
    if (introCameras != nullptr) {
        // Looks a rig up by its name in the track data; a name this track does not have gives
        // null.
        auto rig = [introCameras](const char* name) -> engine::GameObject* {
            engine::Transform* found = introCameras->transform().Find(name);
            return found != nullptr ? &found->gameObject() : nullptr;
        };
        registry->monzaCam = rig("monzaCam");
        registry->aznomCam = rig("aznomCam");
        registry->countryCam = rig("countryCam");
        registry->highwayCam = rig("highwayCam");
        registry->canyonCam = rig("canyonCam");
    }

    cameras.aux = engine::GameObject::Create(TrackSceneBuilder::kAuxCameraName);
    engine::Camera* aux = AddWorldCamera(*cameras.aux, 2.0f);
    // A picture in the corner of the race view.
    aux->rect = engine::Rect{0.7f, 0.7f, 0.28f, 0.28f};
    cameras.aux->AddComponent<engine::CarCameraController>();
    cameras.aux->SetActive(false);
    return cameras;
}

// The race controller with the cameras and the HUD it drives.
void BuildRaceControl(const race::TrackAsset* asset, Track track,
                      race::TrackController* trackController, engine::GameObject* introCameras,
                      std::shared_ptr<engine::PhysicMaterial> wallMaterial) {
    // Cameras and HUD come first because the race controller below is given pointers into both.
    BuildLight(track);
    Cameras cameras = BuildCameras(asset, introCameras);
    hud::UIControl* ui = RaceHud::Build();

    engine::GameObject* go = engine::GameObject::Create(TrackSceneBuilder::kGameControllerName);
    auto* control = go->AddComponent<race::GameController>();
    control->track = trackController;
    control->timer = ui->gameObject().GetComponent<race::Timer>();
    control->camControl = cameras.chase;
    control->auxCam = cameras.aux;
    // Relies on RaceHud::Build having made a child of this name with a camera on it; the lookup is
    // not checked for null.
    control->hudCamera =
        ui->transform().Find(RaceHud::kCameraName)->gameObject().GetComponent<engine::Camera>();
    control->ui = ui;
    // Loads the template of one variant of this track. The race controller receives all three, so
    // it can choose once the race is known.
    auto templateOf = [track](TrackTemplates::Variant variant) {
        return engine::Resources::LoadTemplate(TrackTemplates::Path(track, variant));
    };
    control->normalTrackTemplate = templateOf(TrackTemplates::Variant::Normal);
    control->reverseTrackTemplate = templateOf(TrackTemplates::Variant::Reverse);
    control->tutorialTrackTemplate = templateOf(TrackTemplates::Variant::Tutorial);
    control->wallMaterial = std::move(wallMaterial);
    control->gameModeTemplate =
        engine::Resources::LoadTemplate(TrackTemplates::GameModePath(track));
}

}  // namespace

void TrackSceneBuilder::Build(engine::Scene& scene, GameScenes::Looks looks) {
    // The scene's name decides the race, and the race must carry a track info, since the pointer
    // is followed at once.
    const setup::TrackInfo& info = *race::GameController::RaceForScene(scene.name()).trackInfo;
    const Track track = info.track;
    if (auto asset = TrackAssets::Get(track)) {
        Build(asset, info, looks);
        return;
    }
    engine::LogError("track data of " + std::string(setup::TrackInfo::TrackName(track)) +
                     " is missing or damaged; the scene has no track");
    // Even without track data the scene gets its layers, light, cameras, HUD and race controller;
    // the track, intro rigs and wall surface are null.
    RaceLayers::SetUp();
    BuildRaceControl(nullptr, track, nullptr, nullptr, nullptr);
}

void TrackSceneBuilder::Build(const std::shared_ptr<const race::TrackAsset>& loaded,
                              const setup::TrackInfo& info, GameScenes::Looks looks) {
    // The asset must not be null here. The shared pointer itself is passed on to the geometry,
    // whose colliders keep the asset alive.
    const race::TrackAsset& asset = *loaded;
    const Track track = info.track;
    RaceLayers::SetUp();
    std::shared_ptr<engine::PhysicMaterial> wallMaterial;
    if (looks == GameScenes::Looks::Drawn) {
        // Read once: the drawn road and walls and the roadside objects both come from it.
        const std::optional<TrackScenery> scenery = TrackScenery::Load(asset.name);
        // Points into the optional above, so it and the looks built on it are used only inside
        // this block. Null when the file did not load, and then the meshes are drawn as they are.
        const TrackScenery* drawn = scenery ? &*scenery : nullptr;
        TrackLooks trackLooks(asset, drawn);
        wallMaterial = TrackGeometry::Build(loaded, &trackLooks);
        RoadsideScenery::Build(asset, track, drawn);
    } else {
        // Without looks there are colliders but no renderers for the track and no roadside
        // objects; everything after this is built the same way.
        wallMaterial = TrackGeometry::Build(loaded);
    }
    TrackMarkers::BuildTrackPoints(asset);
    // Has to come before the track controller, which on the Desert collects these buoys by name.
    TrackMarkers::BuildBuoys(asset);
    race::TrackController* trackController = BuildTrackController(asset, track);

    engine::GameObject* introCameras = BuildIntroCameras(asset);
    BuildFinishLine(asset, info.reversed);
    BuildArrows(asset);
    // Last, because it takes the controller, rigs and wall surface made above.
    BuildRaceControl(&asset, track, trackController, introCameras, std::move(wallMaterial));
}

}  // namespace app
