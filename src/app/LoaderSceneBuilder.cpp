/*
 * Builds the curtain, the tree of objects that covers the screen while the game starts or a race
 * loads. One root holds the sound sources, the loading screen and a second overlay with its own
 * camera, and a touch controller on the root uses the loading screen's camera. The functions here
 * make the objects and store pointers to them in the components' fields, through which the
 * components work on them later. Local z gives the order in depth, a smaller z lying nearer the
 * camera, for pictures and touch areas alike. A single flag separates the start-up curtain, which
 * includes the privacy notice, from the one without it.
 */
#include "app/LoaderSceneBuilder.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/MenuKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/ButtonWithSound.h"
#include "foundation/STouchSCamController.h"
#include "hud/PrizeCondition.h"
#include "hud/ResultScreens.h"
#include "menus/AudioControl.h"
#include "menus/Loader.h"
#include "menus/LoaderClose.h"
#include "menus/LoadingBar.h"
#include "menus/LoadingOverlay.h"
#include "menus/LoadingSpinner.h"
#include "menus/MenuArt.h"
#include "menus/PrivacyNotice.h"

namespace app {

namespace {

// The curtain lies far from every scene's own objects, seen only by its cameras.
constexpr glm::vec3 kCurtainAt{0.0f, 20000.0f, 0.0f};
// Used for the root, the cameras' culling masks and the touch mask. They have to agree, or pieces
// of the curtain would go unseen or untouched.
constexpr int kLayer = MenuKit::kLoaderLayer;
// The prize conditions are laid out in the HUD's units (11 x 4.6 for the panel).
constexpr float kPrizesScale = 46.0f;
// At a scale of 46 the panel of 11 x 4.6 units measures 506 x 211.6 in the menus' units.
constexpr float kPrizesX = -215.0f;
// The link of the privacy notice, and how many of the policy's lines a page holds.
constexpr engine::Color kLinkBlue{0.4f, 0.62f, 1.0f, 1.0f};
// Lines stand 28 units apart from y = 158 downwards, so the tenth is at -94. The Accept button
// reaches up to -156, which bounds how far this number can grow.
constexpr int kPolicyLines = 10;

// Stands 100 units in front of its parent. With clip planes at 0.1 and 300 it covers local z from
// -99.9 to 200, and the pieces built here lie between about -31 and 51. Clearing depth alone keeps
// the picture already drawn by the scene's cameras.
engine::Camera* CurtainCamera(engine::GameObject* parent, const std::string& name, float depth) {
    engine::GameObject* go = MenuKit::Node(name, parent, {0.0f, 0.0f, -100.0f});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = MenuKit::kHalfHeight;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 300.0f;
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->cullingMask = 1u << kLayer;
    camera->depth = depth;
    return camera;
}

// Gives each sound an object and a source of its own, so each keeps its own clip and volume.
engine::AudioSource* Source(engine::GameObject* parent, const char* name, engine::AudioClipPtr clip,
                            float volume) {
    engine::GameObject* go = MenuKit::Node(name, parent);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = std::move(clip);
    source->volume = volume;
    return source;
}

void BuildAudio(engine::GameObject* root) {
    engine::GameObject* audio = MenuKit::Node("AudioControl", root);
    auto* control = audio->AddComponent<menus::AudioControl>();
    control->buttonSound = Source(audio, "ButtonSound", engine::SoundBank::ButtonClick(), 0.7f);
    control->magicSound = Source(audio, "MagicSound", engine::SoundBank::CarSwap(), 0.7f);
    control->music = Source(audio, "Music", engine::SoundBank::MenuMusic(), 0.45f);
}

// The privacy notice of a first launch: a box of the menus' style on the loading screen's left,
// beside the tutorial's panel and over the game's name, with the bar still in view below it.
// The block behind it keeps taps from the curtain while it shows.
void BuildPrivacyNotice(menus::Loader* loader) {
    // Positions in the box are measured from its centre. A height of 460 puts the top edge at 230,
    // the title at 192 and the first line of the notice at 150.
    constexpr glm::vec2 kBox{780.0f, 460.0f};
    constexpr float kTop = kBox.y * 0.5f;
    constexpr float kLeft = -355.0f;
    engine::GameObject* root =
        MenuKit::Node("PrivacyPolicy", &loader->gameObject(), {-200.0f, 20.0f, -30.0f});
    auto* notice = root->AddComponent<menus::PrivacyNotice>();
    // Text starts at x = -355, so a width of 710 ends at 355 and leaves 35 units to each edge of
    // the box. The policy stops at 265 instead, which keeps the column around x = 335 free for the
    // page arrows.
    notice->textWidth = 710.0f;
    notice->policyWidth = 620.0f;
    // The offset of 200, -20 cancels the root's own position, so the block is centred on the
    // screen. Its depth of -29 lies in front of the loader's tap area at -5, so it meets a tap
    // first, and behind the notice's buttons.
    MenuKit::TouchArea(MenuKit::Node("Block", root, {200.0f, -20.0f, 1.0f}), {4000.0f, 2000.0f});
    MenuKit::Panel("Box", root, kBox, {0.0f, 0.0f, 0.5f});
    MenuKit::Label("Title", root, "隐私政策", 34.0f, {0.0f, kTop - 38.0f, 0.0f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kAccentTop);

    engine::TextMesh* text =
        MenuKit::Label("Notice", root, menus::PrivacyNotice::NoticeBody(), 25.0f,
                       {kLeft, kTop - 80.0f, 0.0f}, engine::TextAnchor::UpperLeft);
    text->lineSpacing = 1.2f;
    notice->initialTextObject = text;
    engine::TextMesh* link =
        MenuKit::Label("SeeDetails", root, menus::PrivacyNotice::NoticeLink(), 28.0f,
                       {0.0f, -80.0f, -0.5f}, engine::TextAnchor::MiddleCenter, kLinkBlue);
    // The label doubles as a button: the touch area makes its text tappable. The button names its
    // method as a string, so "Show" has to match a name that PrivacyNotice answers to; the
    // compiler does not check it.
    engine::GameObject* linkObject = &link->gameObject();
    MenuKit::TouchArea(linkObject, {240.0f, 52.0f});
    auto* linkButton = linkObject->AddComponent<ButtonWithSound>();
    linkButton->control = notice;
    linkButton->methodToCall = "Show";
    notice->startButton = linkObject;

    // Starts empty and sits at the same height as the progress bar below.
    notice->errorTextObject =
        MenuKit::Label("Error", root, "", 30.0f, {0.0f, 40.0f, 0.0f},
                       engine::TextAnchor::MiddleCenter, engine::Color(1.0f, 0.45f, 0.4f, 1.0f));

    engine::GameObject* progress = MenuKit::Node("Progress", root, {0.0f, 40.0f, 0.0f});
    // The track begins at -230 and is 460 wide, which centres it. The fill has the same place and
    // size but a smaller z, so it is drawn in front. The LoadingBar gets the fill's transform
    // only, and the track stays as it is.
    MenuKit::LeftAnchoredQuad("Track", progress, {460.0f, 18.0f}, {-230.0f, 0.0f, 0.5f},
                              engine::Color(1.0f, 1.0f, 1.0f, 0.15f), menus::MenuArt::Bar(),
                              "Unlit/Transparent");
    engine::MeshRenderer* fill =
        MenuKit::LeftAnchoredQuad("Fill", progress, {460.0f, 18.0f}, {-230.0f, 0.0f, 0.0f},
                                  MenuKit::kAccent, menus::MenuArt::Bar(), "Unlit/Transparent");
    auto* bar = progress->AddComponent<menus::LoadingBar>();
    bar->tf = &fill->transform();
    notice->progressBarObject = progress;
    notice->progressBar = bar;

    // The policy, a page of lines at a time, with its arrows and page line at the right.
    engine::GameObject* content = MenuKit::Node("Content", root, {0.0f, 0.0f, 0.0f});
    // The labels are made once, empty, and stored from top to bottom, so the index in lineLabels
    // is the line's place on the page.
    for (int i = 0; i < kPolicyLines; ++i) {
        notice->lineLabels.emplace_back(
            MenuKit::Label("Line" + std::to_string(i), content, "", 21.0f,
                           {kLeft, kTop - 72.0f - 28.0f * static_cast<float>(i), 0.0f},
                           engine::TextAnchor::UpperLeft, MenuKit::kText));
    }
    ButtonWithSound* up = MenuKit::IconButton("PageUp", content, menus::MenuArt::Arrow(),
                                              {335.0f, 100.0f, -0.5f}, notice, "PageUp", 52.0f);
    // The same arrow picture serves both buttons: a quarter turn to the left points it up, and one
    // to the right points it down.
    up->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    ButtonWithSound* down = MenuKit::IconButton("PageDown", content, menus::MenuArt::Arrow(),
                                                {335.0f, -60.0f, -0.5f}, notice, "PageDown", 52.0f);
    down->transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
    notice->pageUpButton = &up->gameObject();
    notice->pageDownButton = &down->gameObject();
    notice->pageLabel = MenuKit::Label("Page", content, "", 20.0f, {335.0f, 20.0f, 0.0f},
                                       engine::TextAnchor::MiddleCenter, MenuKit::kDim);
    notice->contentRect = content;
    // The policy page starts hidden, so the short notice and its link are what shows first.
    content->SetActive(false);

    // A child of the root and not of the content, so it does not vanish with the policy page. At y
    // = -185 and 58 high, it ends 16 units above the box's lower edge.
    MenuKit::MakeButton("Accept", root, "Accept", {220.0f, 58.0f}, {0.0f, -kTop + 45.0f, -0.5f},
                        notice, "Close", true);
    loader->privacyPolicy = notice;
}

// Hands the camera back through the reference, because BuildCurtain needs it for the touch
// controller. From back to front the parts stand at z 50 for the planes, 20 for the start-up
// texts, 10 for the panel, 9 for the prizes, 8 for the labels, 5 for the tap hint and -5 for the
// tap area.
void BuildLoader(engine::GameObject* root, engine::Camera*& camera, bool startUp) {
    engine::GameObject* go = MenuKit::Node("Loader", root);
    auto* loader = go->AddComponent<menus::Loader>();
    loader->runStartUp = startUp;
    camera = CurtainCamera(go, "LoaderCamera", 50.0f);
    loader->cam = camera;

    // The planes: the backdrop and a darker see-through layer over it.
    engine::GameObject* planes = MenuKit::Node("LoadingPlanes", go, {0.0f, 0.0f, 50.0f});
    MenuKit::Quad("Picture", planes, {3000.0f, 760.0f}, {0.0f, 0.0f, 1.0f}, engine::Color::White(),
                  menus::MenuArt::Backdrop(engine::Color(0.02f, 0.03f, 0.07f),
                                           engine::Color(0.1f, 0.14f, 0.24f), 3));
    engine::MeshRenderer* shade =
        MenuKit::Quad("Shade", planes, {3000.0f, 760.0f}, {0.0f, 0.0f, 0.0f},
                      engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    shade->gameObject().SetTag("Overlay");
    // Replaces the opaque alpha given above with the loader's own constant, so that the value is
    // kept in one place.
    shade->SetAlpha(menus::Loader::kPlanesOverlayAlpha);
    loader->loadingPlanes = planes;

    // What the start-up alone shows: the game's name and the bar.
    engine::GameObject* startup = MenuKit::Node("Startup", go, {0.0f, 0.0f, 20.0f});
    MenuKit::Label("GameName", startup, "CIRCUIT SEASONS", 76.0f, {-140.0f, 90.0f, 0.0f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kAccentTop);
    MenuKit::Label("Loading", startup, "加载中", 30.0f, {-140.0f, 20.0f, 0.0f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kDim);
    // Runs from -420 to 140, so its middle is at -140, right under the game's name.
    MenuKit::LeftAnchoredQuad("BarTrack", startup, {560.0f, 22.0f}, {-420.0f, -230.0f, 0.5f},
                              engine::Color(1.0f, 1.0f, 1.0f, 0.15f), menus::MenuArt::Bar(),
                              "Unlit/Transparent");
    engine::MeshRenderer* barFill =
        MenuKit::LeftAnchoredQuad("BarFill", startup, {560.0f, 22.0f}, {-420.0f, -230.0f, 0.0f},
                                  MenuKit::kAccent, menus::MenuArt::Bar(), "Unlit/Transparent");
    auto* bar = startup->AddComponent<menus::LoadingBar>();
    bar->tf = &barFill->transform();
    loader->bar = bar;
    loader->startupPanel = startup;

    // The panel that slides in before a race: the turning emblems and the stage's labels.
    engine::GameObject* spinner =
        MenuKit::Node("Spinner", go, {menus::Loader::kSpinnerX, 0.0f, 10.0f});
    MenuKit::Panel("PanelBack", spinner, {420.0f, 560.0f}, {0.0f, 0.0f, 1.0f},
                   engine::Color(0.06f, 0.08f, 0.13f, 0.92f),
                   engine::Color(0.12f, 0.16f, 0.25f, 0.92f));
    engine::MeshRenderer* wheelBig =
        MenuKit::Quad("EmblemBig", spinner, {150.0f, 150.0f}, {0.0f, 150.0f, 0.0f},
                      engine::Color::White(), menus::MenuArt::Emblem());
    engine::MeshRenderer* wheelSmall =
        MenuKit::Quad("EmblemSmall", spinner, {70.0f, 70.0f}, {100.0f, 90.0f, -0.2f},
                      MenuKit::kAccentTop, menus::MenuArt::Emblem());
    auto* turning = spinner->AddComponent<menus::LoadingSpinner>();
    // The two lists go together by index and need the same length. Opposite signs turn the emblems
    // in opposite directions, the small one faster.
    turning->spinners = {&wheelBig->transform(), &wheelSmall->transform()};
    turning->speeds = {-120.0f, 200.0f};
    loader->spinner = spinner;

    // A node of its own at the panel's x, so the labels can be switched apart from the panel. The
    // slots are fixed by index: 0 the stage, 1 the season, 2 the track.
    engine::GameObject* labels =
        MenuKit::Node("GameLoadingLabels", go, {menus::Loader::kSpinnerX, 0.0f, 8.0f});
    loader->gameLoadingLabels[0] =
        MenuKit::Label("StageName", labels, "", 40.0f, {0.0f, 20.0f, 0.0f});
    loader->gameLoadingLabels[1] =
        MenuKit::Label("SeasonLabel", labels, "", 28.0f, {0.0f, -40.0f, 0.0f},
                       engine::TextAnchor::MiddleCenter, MenuKit::kAccentTop);
    loader->gameLoadingLabels[2] =
        MenuKit::Label("TrackName", labels, "", 26.0f, {0.0f, -85.0f, 0.0f},
                       engine::TextAnchor::MiddleCenter, MenuKit::kDim);
    loader->gameLoadingLabelsParent = labels;

    // What each cup of the stage needs and pays, left of the panel; the stage screen fills it.
    hud::PrizeCondition* prizes = hud::ResultScreens::BuildPrizeCondition(&go->transform(), kLayer);
    // Depth 9 puts the prizes in front of the panel at 10 and behind the labels at 8.
    prizes->transform().SetLocalPosition({kPrizesX, 0.0f, 9.0f});
    prizes->transform().SetLocalScale(glm::vec3(kPrizesScale));

    // Takes the same place as the stage's labels, with the text for a first race. The lower line
    // is also handed over by itself, so it can be switched without the title.
    engine::GameObject* tutorial =
        MenuKit::Node("Tutorial", go, {menus::Loader::kSpinnerX, 0.0f, 8.0f});
    MenuKit::Label("TutorialTitle", tutorial, "教程", 44.0f, {0.0f, 10.0f, 0.0f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kAccentTop);
    engine::TextMesh* before = MenuKit::Label(
        "BeforeTutorial", tutorial, "第一场比赛：跟着提示学会驾驶", 22.0f, {0.0f, -45.0f, 0.0f});
    loader->tutorial = tutorial;
    loader->beforeTutorialLabel = &before->gameObject();

    engine::GameObject* tap = MenuKit::Node("TapToContinue", go, {0.0f, -300.0f, 5.0f});
    MenuKit::Label("Text", tap, "点击继续", 40.0f, {0.0f, 0.0f, 0.0f});
    loader->tapToContinue = tap;
    // Larger than the view, so a tap need not hit the hint's words. LoaderClose sits on the same
    // object as the touch area.
    engine::GameObject* area = MenuKit::Node("TapArea", go, {0.0f, 0.0f, -5.0f});
    loader->boxCollider = MenuKit::TouchArea(area, {6000.0f, 3000.0f});
    area->AddComponent<menus::LoaderClose>();
    // The parts the loader handles as a group. The prizes, the tap area and the privacy notice are
    // not among them; the loader has the last two in fields of their own.
    loader->loaderObjects = {planes, spinner, startup, labels, tutorial, tap};
    if (startUp) {
        BuildPrivacyNotice(loader);
    }
}

// Shares the curtain's layer and origin with the loading screen, but its camera has depth 60
// against 50, which places its picture over the loader's.
void BuildOverlay(engine::GameObject* root) {
    engine::GameObject* go = MenuKit::Node("LoadingOverlay", root);
    CurtainCamera(go, "OverlayCamera", 60.0f);
    auto* overlay = go->AddComponent<menus::LoadingOverlay>();
    // Begins fully see-through. The same quad gives the overlay its renderer, its material and its
    // touch area, and both material fields start out with the same shared material.
    engine::MeshRenderer* picture =
        MenuKit::Quad("Picture", go, {3000.0f, 760.0f}, {0.0f, 0.0f, 10.0f}, engine::Color::Clear(),
                      menus::MenuArt::Backdrop(engine::Color(0.05f, 0.04f, 0.1f),
                                               engine::Color(0.18f, 0.12f, 0.3f), 5));
    overlay->loadingRenderer = picture;
    overlay->originalLoaderMat = picture->sharedMaterial();
    overlay->loaderMat = picture->sharedMaterial();
    overlay->loadingCollider = MenuKit::TouchArea(&picture->gameObject(), {6000.0f, 3000.0f});
    engine::GameObject* hint = MenuKit::Node("Hint", go, {0.0f, 0.0f, 5.0f});
    MenuKit::Label("Text", hint, "加载中", 40.0f, {0.0f, 0.0f, 0.0f});
    overlay->hint = hint;
    engine::GameObject* post = MenuKit::Node("HintPostRace", go, {0.0f, 0.0f, 5.0f});
    MenuKit::Label("Title", post, "教程完成！", 56.0f, {0.0f, 80.0f, 0.0f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kAccentTop);
    MenuKit::Label("Line", post, "选择赛季、关卡和赛车，赢取奖杯与金币", 30.0f, {0.0f, 0.0f, 0.0f});
    MenuKit::Label("Tap", post, "点击继续", 30.0f, {0.0f, -90.0f, 0.0f},
                   engine::TextAnchor::MiddleCenter, MenuKit::kDim);
    overlay->hintTutorialPostRace = post;
    // Puts the dots at x = -30, 0 and 30, in a row below the hint's text, and stores them from
    // left to right.
    for (int i = 0; i < 3; ++i) {
        engine::MeshRenderer* dot =
            MenuKit::Quad("Dot" + std::to_string(i), go, {16.0f, 16.0f},
                          {-30.0f + 30.0f * static_cast<float>(i), -60.0f, 5.0f}, MenuKit::kAccent,
                          menus::MenuArt::Dot());
        overlay->dots.emplace_back(&dot->gameObject());
    }
}

// The layers are set up before the first node is placed on one. The camera stays null until
// BuildLoader fills it, so the touch controller has to come after that call.
engine::GameObject* BuildCurtain(bool startUp) {
    MenuKit::SetUpLayers();
    engine::GameObject* root = MenuKit::Node("Curtain", nullptr, kCurtainAt, kLayer);
    engine::Camera* camera = nullptr;
    BuildAudio(root);
    BuildLoader(root, camera, startUp);
    BuildOverlay(root);
    // The curtain's own touches: the tap on a ready race, the tap that closes the hint.
    auto* touch = root->AddComponent<STouchSCamController>();
    touch->cam = camera;
    touch->layerMask = 1u << kLayer;
    // From the camera at z = -100 a reach of 200 ends at z = 100, beyond each touch area built
    // here.
    touch->distance = 200;
    return root;
}

}  // namespace

// Does not use the scene it is given, as the curtain hangs on a root without a parent.
void LoaderSceneBuilder::Build(engine::Scene& /*scene*/) {
    BuildCurtain(true);
}

// Builds the curtain with the start-up flag off and without a privacy notice, so the loader's
// privacyPolicy field is not set here.
void LoaderSceneBuilder::BuildFinished() {
    BuildCurtain(false);
}

}  // namespace app
