/*
 * Turns a track's data into scene objects that carry a race controller, and registers recipes for
 * them under resource paths. Register stores closures; when a template is instantiated, its
 * closure fetches the asset and BuildController fills the new root. The buoys are looked up in the
 * scene at that moment, so they must already be there when a controller is built.
 */
#include "app/TrackTemplates.h"

#include "app/TrackAssets.h"
#include "app/TrackMarkers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "race/GameModeController.h"
#include "race/TrackCheckpoint.h"
#include "race/TrackController.h"

namespace app {
namespace {

// The result serves both as the last part of the resource path and as the template's own name. The
// return after the switch covers a value outside the enum.
const char* VariantName(TrackTemplates::Variant variant) {
    switch (variant) {
        case TrackTemplates::Variant::Normal:
            return "NormalTrack";
        case TrackTemplates::Variant::Reverse:
            return "ReverseTrack";
        case TrackTemplates::Variant::Tutorial:
            return "TutorialTrack";
    }
    return "NormalTrack";
}

}  // namespace

std::string TrackTemplates::Path(setup::TrackInfo::Track track, Variant variant) {
    return "Tracks/" + std::string(setup::TrackInfo::TrackName(track)) + "/" + VariantName(variant);
}

std::string TrackTemplates::GameModePath(setup::TrackInfo::Track track) {
    return "Tracks/" + std::string(setup::TrackInfo::TrackName(track)) + "/GameMode";
}

race::TrackController* TrackTemplates::BuildController(engine::GameObject& root,
                                                       const race::TrackAsset& asset,
                                                       Variant variant) {
    // Only Reverse asks for the other direction; Tutorial runs on the same checkpoints, grid and
    // start buoy as Normal.
    const race::TrackDirection& direction = asset.Direction(variant == Variant::Reverse);
    auto* controller = root.AddComponent<race::TrackController>();
    controller->isReverse = direction.indexAgainstDriving;
    controller->lapCount = 1;
    controller->checkpointCount = -1;
    controller->startBuoy = direction.startBuoy;

    engine::GameObject* checkpoints = engine::GameObject::Create("Checkpoints", &root.transform());
    // List order follows the data, so the number in a checkpoint's name is also its index in the
    // controller's list.
    for (size_t i = 0; i < direction.checkpoints.size(); ++i) {
        const std::string name = "Checkpoint" + std::to_string(i);
        engine::GameObject* go = TrackMarkers::BuildCheckpoint(
            name.c_str(), direction.checkpoints[i], &checkpoints->transform());
        controller->checkpoints.push_back(go->GetComponent<race::TrackCheckpoint>());
    }
    engine::GameObject* grid = engine::GameObject::Create("StartLocations", &root.transform());
    for (size_t i = 0; i < direction.grid.size(); ++i) {
        const std::string name = "Start" + std::to_string(i);
        controller->startLocations.push_back(
            &TrackMarkers::Place(name.c_str(), direction.grid[i], &grid->transform())->transform());
    }
    // Only pointers are copied: the buoys stay children of their own root, and buoys added to it
    // later do not reach this list. Without that root the list is left as it was.
    if (engine::GameObject* buoys = engine::GameObject::Find(TrackMarkers::kBuoysName)) {
        const std::vector<engine::Transform*>& children = buoys->transform().children();
        controller->buoys.assign(children.begin(), children.end());
    }
    return controller;
}

void TrackTemplates::Register(engine::Engine& engine, setup::TrackInfo::Track track) {
    // Track and variant are captured by value, since the closure runs after this loop has ended.
    for (Variant variant : {Variant::Normal, Variant::Reverse, Variant::Tutorial}) {
        engine.RegisterTemplate(
            Path(track, variant),
            std::make_shared<engine::ObjectTemplate>(VariantName(variant),
                                                     [track, variant](engine::GameObject& root) {
                                                         if (auto asset = TrackAssets::Get(track)) {
                                                             BuildController(root, *asset, variant);
                                                         }
                                                     }));
    }
    engine.RegisterTemplate(
        GameModePath(track),
        std::make_shared<engine::ObjectTemplate>("GameMode", [](engine::GameObject& root) {
            // This template reads no track data, so its contents are the same for every track.
            engine::GameObject::Create("Checkpoints", &root.transform());
            root.AddComponent<race::GameModeController>();
        }));
}

}  // namespace app
