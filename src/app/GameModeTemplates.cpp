/*
 * Builds the object templates for the game modes and registers them under the paths the mode rules
 * name. RegisterAll loads each mode's layout once and stores it in the template's build function,
 * which passes it to BuildMode. That lays out the marker triggers and gives the controller
 * pointers to them together with the shared ring template. A mode whose layout cannot be loaded is
 * still registered, with a controller but no markers.
 */
#include "app/GameModeTemplates.h"

#include <memory>
#include <string>

#include "app/RaceLayers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "race/FindingBack.h"
#include "race/GameModeController.h"
#include "race/GameModeLayout.h"
#include "race/modes/ModeRules.h"

namespace app {
namespace {

// The ring frame is a unit square; modes that size their rings scale it, the others show it
// at its own size.
constexpr glm::vec3 kRingOwnScale{6.0f, 6.0f, 1.0f};
// Thickness before scaling: at the ring's own scale of 6 a bar is 0.36 wide across the ring, but
// still 0.06 deep, as z is not scaled.
constexpr float kRingBar = 0.06f;
// Trigger boxes reach this far below the road, so a car on a bump still enters them.
constexpr float kBelowRoad = 1.0f;

// Created once and handed to every mode's controller. The four bars share one material and two
// meshes, and their centres lie 0.5 from the middle, on the edges of the unit square.
engine::TemplatePtr RingTemplate() {
    static const engine::TemplatePtr ring =
        std::make_shared<engine::ObjectTemplate>("Ring", [](engine::GameObject& root) {
            auto material = std::make_shared<engine::Material>(nullptr, "ModeRing");
            material->SetColor(engine::Color(1.0f, 0.55f, 0.05f, 1.0f));
            auto across = engine::Mesh::Box(glm::vec3(1.0f, kRingBar, kRingBar));
            auto up = engine::Mesh::Box(glm::vec3(kRingBar, 1.0f, kRingBar));
            const struct {
                const char* name;
                glm::vec3 at;
                bool horizontal;
            } bars[] = {{"Top", {0.0f, 0.5f, 0.0f}, true},
                        {"Bottom", {0.0f, -0.5f, 0.0f}, true},
                        {"Left", {-0.5f, 0.0f, 0.0f}, false},
                        {"Right", {0.5f, 0.0f, 0.0f}, false}};
            for (const auto& bar : bars) {
                engine::GameObject* go = engine::GameObject::Create(bar.name, &root.transform());
                go->transform().SetLocalPosition(bar.at);
                go->AddComponent<engine::MeshRenderer>(bar.horizontal ? across : up, material);
            }
            root.transform().SetLocalScale(kRingOwnScale);
        });
    return ring;
}

// The box is raised so that its bottom sits kBelowRoad under the object's origin whatever its
// height: a height of 4 puts the centre at 1 and the box from -1 to 3.
void AddTrigger(engine::GameObject& go, glm::vec3 size) {
    go.SetLayer(RaceLayers::kIgnoreRaycast);
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(glm::vec3(0.0f, size.y * 0.5f - kBelowRoad, 0.0f));
    box->SetTrigger(true);
}

// The markers wait, switched off, under "Checkpoints"; the mode's controller copies them into
// its checkpoints.
void BuildMode(engine::GameObject& root, const race::GameModeLayout* layout) {
    engine::GameObject* markers = engine::GameObject::Create("Checkpoints", &root.transform());
    markers->SetActive(false);
    auto* controller = root.AddComponent<race::GameModeController>();
    // Set before the layout is checked, so a mode without markers has its ring template too.
    controller->ringTemplate = RingTemplate();
    if (layout == nullptr) {
        return;
    }
    for (size_t i = 0; i < layout->markers.size(); ++i) {
        const race::GameModeMarker& marker = layout->markers[i];
        engine::GameObject* go =
            engine::GameObject::Create("Checkpoint" + std::to_string(i), &markers->transform());
        go->transform().SetLocalPosition(marker.pose.position);
        go->transform().SetLocalRotation(marker.pose.Rotation());
        AddTrigger(*go, marker.size);
        // Only some layouts have this second trigger. As a child of the marker it takes over the
        // marker's position and rotation.
        if (layout->backSize) {
            engine::GameObject* back = engine::GameObject::Create("Back", &go->transform());
            AddTrigger(*back, *layout->backSize);
            back->AddComponent<race::FindingBack>();
        }
        // Pushed in layout order, so checkpoint i is marker i.
        controller->checkpoints.push_back(&go->transform());
    }
}

}  // namespace

void GameModeTemplates::RegisterAll(engine::Engine& engine) {
    for (const race::ModeRules* rules : race::ModeRules::All()) {
        const std::string_view path = rules->templatePath();
        if (path.empty()) {
            continue;  // a plain race uses the scene's own template
        }
        // The name is what follows the first slash: "a/b" gives "b". Without a slash find returns
        // npos, and adding 1 wraps to 0, so the whole path is kept.
        const std::string name(path.substr(path.find('/') + 1));
        // Shared because the build function outlives this loop; its captured copy keeps the layout
        // alive, and a null one tells BuildMode there are no markers.
        std::shared_ptr<const race::GameModeLayout> layout;
        if (auto loaded = race::GameModeLayout::Load(name)) {
            layout = std::make_shared<const race::GameModeLayout>(std::move(*loaded));
        } else {
            engine::LogError("game mode data " + std::string(path) +
                             " is missing or damaged; the mode has no markers");
        }
        engine.RegisterTemplate(std::string(path), std::make_shared<engine::ObjectTemplate>(
                                                       name, [layout](engine::GameObject& root) {
                                                           BuildMode(root, layout.get());
                                                       }));
    }
}

}  // namespace app
