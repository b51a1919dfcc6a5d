/*
 * Assembles the menu scene by passing one MenuSceneParts through a chain of builders. The camera,
 * the controller and the root menuNew come first, because the screens hang under that root and
 * point their buttons at the controller. Each screen then leaves its root object and focus rows in
 * the parts, which are finally handed to the controller and to MenuFocus. The stage catalogue and
 * the course source are static, so they outlast a build and are set up only if still empty.
 */
#include "app/MenuSceneBuilder.h"

#include <memory>

#include "app/MenuCarScreen.h"
#include "app/MenuGarageScreen.h"
#include "app/MenuKit.h"
#include "app/MenuOlderPanes.h"
#include "app/MenuOptionsScreen.h"
#include "app/MenuPopups.h"
#include "app/MenuSceneParts.h"
#include "app/MenuSeasonScreen.h"
#include "app/MenuStageScreen.h"
#include "app/MenuTitleScreen.h"
#include "app/MenuTopBar.h"
#include "app/TrackAssets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "foundation/STouchSCamController.h"
#include "foundation/TouchLock.h"
#include "menus/CarPictureStudio.h"
#include "menus/Loader.h"
#include "menus/MenuArt.h"
#include "menus/MenuController.h"
#include "menus/MenuFocus.h"
#include "menus/StagePictures.h"
#include "menus/StageSelectPane.h"
#include "race/StageCatalogue.h"

namespace app {

namespace {

// The course of a track driven one way, from the start line on, seen from above.
std::vector<glm::vec2> Course(setup::TrackInfo::Track track, bool reversed) {
    // Gives one (x, z) point per buoy in driving order, dropping the height. The first point is
    // not repeated at the end, so whoever draws a closed course has to join the ends.
    std::vector<glm::vec2> course;
    // A track without an asset or buoys gives an empty course. The check also keeps count above
    // zero for the remainders below.
    const auto asset = TrackAssets::Get(track);
    if (!asset || asset->buoys.empty()) {
        return course;
    }
    const race::TrackDirection& direction = asset->Direction(reversed);
    const auto count = static_cast<int>(asset->buoys.size());
    // The buoys are stored in one order only, so a direction that runs against it walks the
    // indices downwards.
    const int step = direction.indexAgainstDriving ? -1 : 1;
    // Taking the remainder twice brings any start into 0 to count - 1, since % keeps the sign in
    // C++: with 12 buoys, -1 becomes 11 and 13 becomes 1.
    for (int k = 0, i = ((direction.startBuoy % count) + count) % count; k < count; ++k) {
        const glm::vec3 p = asset->buoys[static_cast<size_t>(i)].position;
        course.emplace_back(p.x, p.z);
        // Adding count before the remainder keeps a downward step from going negative: from 0 with
        // 12 buoys, (0 - 1 + 12) % 12 = 11.
        i = (i + step + count) % count;
    }
    return course;
}

// Loads the catalogue once for all later builds. After a load error the pointer stays null, the
// menus are still built, and the next build tries again.
void LoadStages() {
    if (menus::StageSelectPane::catalogue) {
        return;
    }
    try {
        menus::StageSelectPane::catalogue =
            std::make_shared<const race::StageCatalogue>(race::StageCatalogue::Load());
    } catch (const race::StageCatalogue::Error& e) {
        engine::LogWarning(e.what());
    }
}

void BuildCamera(MenuSceneParts& parts) {
    // With the camera at z -100 and the far plane at 300, the depths in MenuSceneParts, from -40
    // to 60, fall well inside the view.
    engine::GameObject* go =
        MenuKit::Node("MenuCamera", nullptr, {0.0f, 0.0f, -100.0f}, MenuKit::kMenuLayer);
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = MenuKit::kHalfHeight;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 300.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = MenuKit::kInk;
    // The mask has a single bit set, so this camera leaves out the studio, which is on another
    // layer.
    camera->cullingMask = 1u << MenuKit::kMenuLayer;
    go->AddComponent<engine::AudioListener>();
    parts.camera = camera;

    engine::GameObject* touch = MenuKit::Node("MenuTouch", nullptr);
    // Touches go through the same camera and layer that draw the menus, so what is pressed matches
    // what is seen.
    auto* dispatcher = touch->AddComponent<STouchSCamController>();
    dispatcher->cam = camera;
    dispatcher->layerMask = 1u << MenuKit::kMenuLayer;
    dispatcher->distance = 200;

    // At z -40 the lock lies in front of the popups (-20) and the focus marker (-30). It starts
    // inactive, as its large touch area would otherwise cover the buttons.
    engine::GameObject* lock =
        MenuKit::Node("TouchLock", nullptr, {0.0f, 0.0f, MenuSceneParts::kLockZ});
    MenuKit::TouchArea(lock, {6000.0f, 3000.0f});
    lock->AddComponent<TouchLock>();
    lock->SetActive(false);
}

// The car pictures are taken far from the menus, lit by the menu scene's sun.
void BuildStudio() {
    engine::GameObject* sun = MenuKit::Node("Sun", nullptr);
    sun->transform().SetEulerAngles({40.0f, 30.0f, 0.0f});
    sun->AddComponent<engine::Light>()->intensity = 1.1f;

    // The studio is 5000 to the side, beyond the backdrops, which reach 1500 from the centre, and
    // on a layer the menu camera does not draw.
    engine::GameObject* studio =
        MenuKit::Node("CarPictureStudio", nullptr, {5000.0f, 0.0f, 0.0f}, MenuKit::kStudioLayer);
    engine::GameObject* lens = MenuKit::Node("StudioCamera", studio, {-4.6f, 2.3f, 5.4f});
    // The lens position is local to the studio, but LookAt takes a world point, hence the studio's
    // world position. The aim is 0.35 above its origin, about 7.4 from the lens and so between the
    // clip planes.
    lens->transform().LookAt(studio->transform().position() + glm::vec3(0.0f, 0.35f, 0.0f));
    auto* camera = lens->AddComponent<engine::Camera>();
    camera->fieldOfView = 28.0f;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 40.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // Zero alpha leaves the area around the car transparent.
    camera->backgroundColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    camera->cullingMask = 1u << MenuKit::kStudioLayer;
    camera->depth = -10.0f;
    auto* pictures = studio->AddComponent<menus::CarPictureStudio>();
    pictures->studioLayer = MenuKit::kStudioLayer;
    pictures->studioCamera = camera;
}

// Run this after all the screen builders: the list is copied here, so a screen added to the parts
// later would not reach MenuFocus.
void BuildFocus(MenuSceneParts& parts) {
    engine::GameObject* go = MenuKit::Node("MenuFocus", nullptr);
    auto* focus = go->AddComponent<menus::MenuFocus>();
    // What is built later lies over what was built before: popups first.
    focus->screens.assign(parts.focusScreens.rbegin(), parts.focusScreens.rend());
    // The marker's z of -30 puts it over the popups at -20. It is built one unit square, so its
    // scale equals its size, and stays hidden until there is something to mark.
    engine::MeshRenderer* frame =
        MenuKit::Quad("FocusFrame", go, {1.0f, 1.0f}, {0.0f, 0.0f, MenuSceneParts::kMarkerZ},
                      engine::Color::White(), menus::MenuArt::Frame());
    frame->gameObject().SetActive(false);
    focus->marker = &frame->gameObject();
}

}  // namespace

void MenuSceneBuilder::Build(engine::Scene& /*scene*/) {
    // The menus light their car pictures and draw their screens with the plain settings, not
    // the sky, fog, shadows and edge smoothing of the race they may come back from.
    engine::RenderSettings::Reset();
    MenuKit::SetUpLayers();
    LoadStages();
    if (!menus::StagePictures::courseSource) {
        menus::StagePictures::courseSource = Course;
    }

    // The parts live only for the length of this call; whatever is needed afterwards must be
    // copied out of them below.
    MenuSceneParts parts;
    BuildCamera(parts);
    // The controller first: it starts before the screens do.
    engine::GameObject* controllerObject = MenuKit::Node("MenuController", nullptr);
    parts.controller = controllerObject->AddComponent<menus::MenuController>();

    parts.menuNew = MenuKit::Node("MenuNew", nullptr);
    MenuKit::Quad("Backdrop", parts.menuNew, {3000.0f, 760.0f},
                  {0.0f, 0.0f, MenuSceneParts::kBackdropZ}, engine::Color::White(),
                  menus::MenuArt::Backdrop(engine::Color(0.04f, 0.06f, 0.11f),
                                           engine::Color(0.12f, 0.17f, 0.28f), 0));
    MenuTitleScreen::Build(parts);
    // The top bar goes before the career screens: they copy topBarRow by value, and the season
    // screen also copies the gameUpBar and backButton pointers, so later changes to these would be
    // missed.
    MenuTopBar::Build(parts);
    MenuSeasonScreen::Build(parts);
    MenuStageScreen::Build(parts);
    MenuCarScreen::Build(parts);
    MenuGarageScreen::Build(parts);
    MenuOptionsScreen::Build(parts);
    // The popups follow the screens so that their focus entries end up ahead of them once the list
    // is reversed.
    MenuPopups::Build(parts);

    parts.menuOld = MenuKit::Node("MenuOld", nullptr);
    MenuOlderPanes::Build(parts);
    parts.menuOld->SetActive(false);

    menus::MenuController& menu = *parts.controller;
    menu.menuNew = parts.menuNew;
    menu.menuOld = parts.menuOld;
    menu.gameUpBar = parts.gameUpBar;
    menu.seasonSelect = parts.seasonSelect;
    menu.stageSelect = parts.stageSelect;
    menu.carSelect = parts.carSelect;
    menu.hiddenAtStart.emplace_back(parts.garage);
    menu.hiddenAtStart.emplace_back(parts.options);

    // The season cards have already asked CarPictureStudio for their pictures by now, so its
    // Picture has to work before a studio exists.
    BuildStudio();
    BuildFocus(parts);
}

}  // namespace app
