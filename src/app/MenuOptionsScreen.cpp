/*
 * Builds the options screen of the newer menus: a steering page and a sound page behind two tabs,
 * with the language choice and the way to the older menus below both. Labels pass through Worded,
 * which registers them with the language switcher, and a Refresh near the end applies the stored
 * language to them. Helpers return the pieces that the switchers, sliders and focus rows need, and
 * Build wires them together. It reads the other screens, the options button and the top bar row
 * from parts, so those must be filled in first.
 */
#include "app/MenuOptionsScreen.h"

#include <memory>
#include <string>
#include <utility>

#include "app/MenuKit.h"
#include "app/MenuSceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/ButtonWithSound.h"
#include "menus/MenuArt.h"
#include "menus/OptionsControlsSwitcher.h"
#include "menus/OptionsLanguageSwitcher.h"
#include "menus/OptionsPageSwitcher.h"
#include "menus/OptionsPane.h"
#include "menus/VolumeSlider.h"

namespace app {

namespace {

// Ends of the volume track in the slider row's own coordinates. Being symmetrical about 0, they
// keep the touch box, which is centred on the row, centred on the track as well.
constexpr float kTrackStart = -200.0f;
constexpr float kTrackEnd = 200.0f;

// A text of the options, kept by the language switcher so that a choice rewrites it.
engine::TextMesh* Worded(menus::OptionsLanguageSwitcher* words, engine::TextMesh* label,
                         const std::string& chinese) {
    // The Chinese text is stored beside the label and must be the wording the label was made with.
    // A label that isn't registered here keeps its text whatever language is chosen.
    words->texts.push_back({label, chinese});
    return label;
}

// MakeButton returns the button and not its text, so the label is looked up among the button's
// children. Use it on buttons that carry a single text, as a second one would make the result
// depend on search order.
engine::TextMesh* ButtonLabel(ButtonWithSound* button) {
    return button->GetComponentInChildren<engine::TextMesh>(true);
}

// Each call makes its own material, so the tabs and the language choice hold separate ticked and
// unticked pairs.
std::shared_ptr<engine::Material> CheckboxMaterial(bool ticked) {
    auto material = std::make_shared<engine::Material>("Unlit/Transparent", "Checkbox");
    material->SetMainTexture(menus::MenuArt::Checkbox(ticked));
    return material;
}

// A steering method: its picture (which glows when chosen), its name and its select prompt.
engine::MeshRenderer* Method(engine::GameObject* page, const std::string& name,
                             const std::string& text, std::shared_ptr<engine::Texture> picture,
                             float x, bool mirrored, engine::Component* control,
                             const std::string& method, engine::GameObject*& select,
                             ButtonWithSound*& button, menus::OptionsLanguageSwitcher* words) {
    engine::GameObject* card = MenuKit::Node(name, page, {x, -40.0f, 0.0f});
    MenuKit::Panel("Back", card, {300.0f, 320.0f}, {0.0f, 0.0f, 0.5f});
    engine::MeshRenderer* art =
        MenuKit::Quad("Picture", card, {240.0f, 180.0f}, {0.0f, 50.0f, 0.0f},
                      engine::Color(0.8f, 0.82f, 0.88f), std::move(picture));
    // A negative x scale flips the picture, letting one swipe drawing serve both sides. It is set
    // on the picture alone, since on the card it would mirror the texts too.
    if (mirrored) {
        art->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    }
    Worded(words, MenuKit::Label("Name", card, text, 30.0f, {0.0f, -70.0f, 0.0f}), text);
    button = MenuKit::MakeButton("Select", card, "选择", {180.0f, 56.0f}, {0.0f, -125.0f, -0.5f},
                                 control, method, true);
    Worded(words, ButtonLabel(button), "选择");
    // The same button goes out in two forms: its object for the steering switcher and its
    // component for the focus row. The returned renderer is the picture.
    select = &button->gameObject();
    return art;
}

// A volume slider: its name, the track, the filled part and the knob.
menus::VolumeSlider* Slider(engine::GameObject* page, const std::string& name,
                            const std::string& text, float y, bool music, engine::Camera* camera,
                            menus::OptionsLanguageSwitcher* words) {
    // The row is shifted 60 to the right to make room for the name, so the track runs from -140 to
    // 260 on the page while the slider's own numbers stay -200 to 200.
    engine::GameObject* row = MenuKit::Node(name, page, {60.0f, y, 0.0f});
    Worded(words,
           MenuKit::Label("Name", row, text, 30.0f, {-250.0f, 0.0f, 0.0f},
                          engine::TextAnchor::MiddleRight),
           text);
    MenuKit::LeftAnchoredQuad("Track", row, {kTrackEnd - kTrackStart, 22.0f},
                              {kTrackStart, 0.0f, 0.3f}, engine::Color(1.0f, 1.0f, 1.0f, 0.18f),
                              menus::MenuArt::Bar(), "Unlit/Transparent");
    // Built at the full 400 units with its origin on the track's left end, so scaling its x to 0.5
    // would cover the left 200 units. Its depth of 0.2 puts it between the track at 0.3 and the
    // knob at 0.
    engine::MeshRenderer* fill = MenuKit::LeftAnchoredQuad(
        "Fill", row, {kTrackEnd - kTrackStart, 22.0f}, {kTrackStart, 0.0f, 0.2f}, MenuKit::kAccent,
        menus::MenuArt::Bar(), "Unlit/Transparent");
    engine::MeshRenderer* knob =
        MenuKit::Quad("Knob", row, {40.0f, 40.0f}, {kTrackStart, 0.0f, 0.0f},
                      engine::Color::White(), menus::MenuArt::Dot());
    // 480 x 70, which leaves 40 units past each end so the knob can still be grabbed at the
    // extremes. The two sliders are 100 apart in y, so their boxes don't meet.
    MenuKit::TouchArea(row, {(kTrackEnd - kTrackStart) + 80.0f, 70.0f});
    auto* slider = row->AddComponent<menus::VolumeSlider>();
    slider->isMusic = music;
    slider->startX = kTrackStart;
    slider->endX = kTrackEnd;
    slider->indicator = &knob->transform();
    slider->bar = &fill->transform();
    slider->mainCam = camera;
    return slider;
}

}  // namespace

// The screens from parts are copied into the pane as they are at this moment; one that is built
// later would not reach it.
void MenuOptionsScreen::Build(MenuSceneParts& parts) {
    constexpr float kZ = 5.5f;
    engine::GameObject* options = MenuKit::Node("Options", parts.menuNew, {0.0f, 0.0f, kZ});
    parts.options = options;
    auto* pane = options->AddComponent<menus::OptionsPane>();
    pane->seasonSelect = parts.seasonSelect;
    pane->stageSelect = parts.stageSelect;
    pane->carSelect = parts.carSelect;
    pane->garage = parts.garage;
    MenuKit::ShadeAndBlock(options, 1.5f, engine::Color(0.03f, 0.04f, 0.08f, 0.94f));

    // The shade hangs from options and the content from this fitted node. If the shade were inside
    // it, it would shrink on narrow screens and uncover the edges.
    engine::GameObject* boxes = MenuKit::FitNode("Boxes", options);
    pane->boxes = boxes;
    auto* words = boxes->AddComponent<menus::OptionsLanguageSwitcher>();
    words->checkboxOnMat = CheckboxMaterial(true);
    words->checkboxOffMat = CheckboxMaterial(false);
    Worded(words,
           MenuKit::Label("Title", boxes, "设置", 40.0f, {0.0f, 238.0f, 0.0f},
                          engine::TextAnchor::MiddleCenter, MenuKit::kAccentTop),
           "设置");

    // The two tabs.
    auto* switcher = boxes->AddComponent<menus::OptionsPageSwitcher>();
    switcher->checkboxOnMat = CheckboxMaterial(true);
    switcher->checkboxOffMat = CheckboxMaterial(false);
    // Both pages take up the same area, so they are separate nodes that the page switcher can show
    // in turn. What belongs to both, such as the language row, is attached to boxes instead.
    engine::GameObject* controlsPage = MenuKit::Node("ControlsPage", boxes);
    engine::GameObject* soundPage = MenuKit::Node("SoundPage", boxes);
    ButtonWithSound* controlsTab =
        MenuKit::MakeButton("ControlsTab", boxes, "", {240.0f, 64.0f}, {-150.0f, 160.0f, 0.0f},
                            switcher, "SwitchToControlsPage");
    ButtonWithSound* soundTab =
        MenuKit::MakeButton("SoundTab", boxes, "", {240.0f, 64.0f}, {150.0f, 160.0f, 0.0f},
                            switcher, "SwitchToSoundPage");
    // The label is moved 20 to the right to make room for the 36-unit box at x -70, and both sit
    // 0.6 in front of the button's face.
    switcher->controlsPageLabel = Worded(
        words,
        MenuKit::Label("ControlsLabel", &controlsTab->gameObject(), "操控", 30.0f,
                       {20.0f, 0.0f, -0.6f}, engine::TextAnchor::MiddleCenter, MenuKit::kAccentTop),
        "操控");
    switcher->soundPageLabel = Worded(
        words,
        MenuKit::Label("SoundLabel", &soundTab->gameObject(), "声音", 30.0f, {20.0f, 0.0f, -0.6f},
                       engine::TextAnchor::MiddleCenter, MenuKit::kAccentTop),
        "声音");
    switcher->controlsPageCheckbox =
        MenuKit::Quad("ControlsCheck", &controlsTab->gameObject(), {36.0f, 36.0f},
                      {-70.0f, 0.0f, -0.6f}, engine::Color::White());
    switcher->soundPageCheckbox =
        MenuKit::Quad("SoundCheck", &soundTab->gameObject(), {36.0f, 36.0f}, {-70.0f, 0.0f, -0.6f},
                      engine::Color::White());
    switcher->controlsPage = controlsPage;
    switcher->soundPage = soundPage;

    // The steering page.
    auto* steering = controlsPage->AddComponent<menus::OptionsControlsSwitcher>();
    // Filled by Method through its reference parameters. The buttons are needed again for the
    // focus rows at the end.
    ButtonWithSound* tilt = nullptr;
    ButtonWithSound* swipeRight = nullptr;
    ButtonWithSound* swipeLeft = nullptr;
    engine::GameObject* tiltSelect = nullptr;
    engine::GameObject* rightSelect = nullptr;
    engine::GameObject* leftSelect = nullptr;
    steering->tiltRenderer =
        Method(controlsPage, "Tilt", "倾斜", menus::MenuArt::TiltPicture(), -330.0f, false,
               steering, "TiltChosenAction", tiltSelect, tilt, words);
    steering->swipeRightRenderer =
        Method(controlsPage, "SwipeRight", "滑动（右）", menus::MenuArt::SwipePicture(), 0.0f,
               false, steering, "SwipeChosenAction", rightSelect, swipeRight, words);
    steering->swipeLeftRenderer =
        Method(controlsPage, "SwipeLeft", "滑动（左）", menus::MenuArt::SwipePicture(), 330.0f,
               true, steering, "SwipeChosenAction", leftSelect, swipeLeft, words);
    steering->tiltSelect = tiltSelect;
    steering->swipeRightSelect = rightSelect;
    steering->swipeLeftSelect = leftSelect;

    // The sound page.
    menus::VolumeSlider* music =
        Slider(soundPage, "Music", "音乐", 40.0f, true, parts.camera, words);
    menus::VolumeSlider* sound =
        Slider(soundPage, "Sound", "音效", -60.0f, false, parts.camera, words);

    // The language, under either page: each choice a box ticked like the tabs'.
    constexpr float kLanguageY = -232.0f;
    Worded(words,
           MenuKit::Label("LanguageName", boxes, "语言", 30.0f, {-150.0f, kLanguageY, 0.0f},
                          engine::TextAnchor::MiddleRight),
           "语言");
    // Makes one language choice and returns the button for the focus row and the box for the
    // switcher. The label skips Worded on purpose of the code's rule above: each language keeps
    // its own name in either setting.
    const auto language = [&](const char* name, const char* text, float x, const char* method) {
        ButtonWithSound* button = MenuKit::MakeButton(name, boxes, "", {210.0f, 48.0f},
                                                      {x, kLanguageY, 0.0f}, words, method);
        MenuKit::Label(std::string(name) + "Label", &button->gameObject(), text, 26.0f,
                       {18.0f, 0.0f, -0.6f});
        engine::MeshRenderer* box =
            MenuKit::Quad(std::string(name) + "Check", &button->gameObject(), {30.0f, 30.0f},
                          {-70.0f, 0.0f, -0.6f}, engine::Color::White());
        return std::pair{button, box};
    };
    const auto [chinese, chineseBox] = language("Chinese", "中文", -15.0f, "ChineseChosenAction");
    const auto [english, englishBox] =
        language("English", "English", 215.0f, "EnglishChosenAction");
    words->chineseCheckbox = chineseBox;
    words->englishCheckbox = englishBox;

    ButtonWithSound* older =
        MenuKit::MakeButton("OlderMenus", boxes, "经典菜单", {260.0f, 56.0f}, {0.0f, -302.0f, 0.0f},
                            parts.controller, "UseOlderMenus");
    // The last text to register before Refresh. One added after that call would stay in Chinese
    // until the texts are next rewritten.
    Worded(words, ButtonLabel(older), "经典菜单");
    // In the stored language from the start.
    words->Refresh();

    // The button was made before this pane existed, so its target is set here. Its method name is
    // left as it was given when the button was made.
    parts.optionsButton->GetComponent<ButtonWithSound>()->control = pane;

    menus::MenuFocus::Screen focus;
    focus.root = options;
    // The rows of both pages are listed together in screen order, so this one screen serves
    // whichever tab is open.
    focus.rows = {parts.topBarRow,
                  {{{controlsTab}, {soundTab}}},
                  {{{tilt}, {swipeRight}, {swipeLeft}}},
                  {{{music}}},
                  {{{sound}}},
                  {{{chinese}, {english}}},
                  {{{older}}}};
    // Row 0 is the top bar, so focus starts at the tabs in row 1. Adding a row above the tabs
    // means raising this index.
    focus.firstRow = 1;
    parts.focusScreens.push_back(std::move(focus));
}

}  // namespace app
