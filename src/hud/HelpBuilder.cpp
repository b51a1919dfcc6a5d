/*
 * Builds the help parts of the HUD in code, from the full-screen cards to the labels over the
 * controls. One Builder runs the steps in turn and hands the results to UIControl and
 * HelpController as pointers, which is how they are reached later. Buttons has to run before
 * IngamePanel, which places two labels by the positions stored there. Cards, hint and in-race
 * panel are left inactive, so at first only the two buttons show.
 */
#include "hud/HelpBuilder.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "career/GameTexts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "foundation/BoolButton.h"
#include "foundation/UIFloatingElement.h"
#include "hud/FirstTimeHelp.h"
#include "hud/HelpClick.h"
#include "hud/HelpController.h"
#include "hud/HelpPedals.h"
#include "hud/HelpPictures.h"
#include "hud/HelpReset43.h"
#include "hud/HelpSteering.h"
#include "hud/HudButton.h"
#include "hud/IngameHelp.h"
#include "hud/SetPosHelpSteeringLabel.h"
#include "hud/SetPosHelpTilt.h"
#include "hud/UIControl.h"
#include "hud/UIHelpBrake.h"
#include "vehicle/MobileControllerButtons.h"
#include "vehicle/SteeringSlider.h"

namespace hud {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using glm::vec2;
using glm::vec3;

constexpr Color kSoft{0.85f, 0.87f, 0.9f};
constexpr Color kPlate{0.05f, 0.06f, 0.09f, 0.72f};

// Depths in front of the HUD's displays and controls (z 0).
constexpr float kPanelZ = -0.5f;
// Nearer than the in-race panel and the controls, so it darkens both, yet behind the cards at
// -1.2.
constexpr float kUnderlayZ = -1.0f;
constexpr float kCardZ = -1.2f;
// Within a card, each layer a little nearer than the one behind it.
constexpr float kLayerZ = -0.05f;

// The same 5:3 shape as kPanelPixels (11 / 6.6 = 800 / 480), so the panel picture isn't stretched.
// Change both together.
constexpr vec2 kCardSize{11.0f, 6.6f};
// About a pixel per pixel in a 1280 x 720 window.
constexpr glm::ivec2 kPanelPixels{800, 480};
// The left half of the card: 4.4 wide, the picture spans x -4.95 to -0.55 and stays clear of the
// text, which starts at -0.15.
constexpr vec2 kPictureAt{-2.75f, 0.05f};
constexpr vec2 kPictureSize{4.4f, 3.3f};
// Covers the screen at any shape.
constexpr vec2 kScreenCover{40.0f, 12.0f};
constexpr vec2 kButtonSize{1.1f, 1.1f};
// The handbrake's half height, and the slider's width with its knob.
constexpr float kControlHalfHeight = 0.8f;
constexpr float kSliderWidth = 5.2f;
// Gives the height that goes with a chosen width, so a picture keeps its proportions.
constexpr float kPictureAspect =
    static_cast<float>(HelpPictures::kWidth) / static_cast<float>(HelpPictures::kHeight);

constexpr const char* kPrompt = "点击屏幕继续（Enter / 空格 / 手柄 A）";

// Holds what the steps of one build share. It keeps references to the HUD root, the UIControl and
// the controls, so these must outlive it; the builder itself is needed only until Build returns.
class Builder {
public:
    Builder(GameObject& hudRoot, UIControl& ui, const vehicle::MobileControllerButtons& controls,
            int layer)
        : root_(hudRoot), ui_(ui), controls_(controls), layer_(layer) {}

    void Build() {
        GameObject* help = Node(HelpBuilder::kHelpRootName, &root_, vec3(0.0f));
        auto* controller = help->AddComponent<HelpController>();
        // Linked both ways, so either side can reach the other.
        controller->uiControl = &ui_;
        ui_.helpController = controller;

        // Hangs on the help root, not on a card, so one underlay serves all three cards.
        GameObject* underlay = Quad("Underlay", help, {0.0f, 0.0f, kUnderlayZ}, kScreenCover,
                                    Flat(Color::Black().WithAlpha(0.6f), "HelpUnderlay"));
        underlay->SetActive(false);
        controller->underlay = underlay;

        PedalsCard(*controller, *help);
        SteeringCard(*controller, *help);
        ResetCard(*controller, *help);
        Hint(*help);
        Buttons();
        IngamePanel();
    }

private:
    GameObject* Node(const std::string& name, GameObject* parent, vec3 at) {
        // The help's objects are all created here, directly or through Quad and Text, so they all
        // get the builder's layer. The position is local to the parent and takes on its scale.
        GameObject* go = GameObject::Create(name, &parent->transform());
        go->SetLayer(layer_);
        go->transform().SetLocalPosition(at);
        return go;
    }

    // Each call makes a new material, so recolouring one plate leaves the others alone.
    static std::shared_ptr<engine::Material> Flat(Color color, const std::string& name) {
        auto material = std::make_shared<engine::Material>("Sprite", name);
        material->SetColor(color);
        return material;
    }

    static std::shared_ptr<engine::Material> Picture(std::shared_ptr<engine::Texture> texture) {
        // The name is read before the texture is moved away below; in the other order texture
        // would be null here.
        auto material = std::make_shared<engine::Material>("Sprite", texture->name());
        material->SetMainTexture(std::move(texture));
        return material;
    }

    GameObject* Quad(const std::string& name, GameObject* parent, vec3 at, vec2 size,
                     std::shared_ptr<engine::Material> material) {
        GameObject* go = Node(name, parent, at);
        // The size goes into the mesh, not into the transform's scale, so children of a quad, such
        // as the arrows on the phone, keep their own size.
        go->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(size.x, size.y),
                                               std::move(material));
        return go;
    }

    engine::TextMesh* Text(const std::string& name, GameObject* parent, vec3 at, float size,
                           std::string text, TextAnchor anchor = TextAnchor::MiddleCenter,
                           Color color = Color::White()) {
        auto* label = Node(name, parent, at)->AddComponent<engine::TextMesh>();
        label->characterSize = size;
        // The same for every label; characterSize is what makes one larger than another.
        label->fontSize = 48;
        label->anchor = anchor;
        // Only centred labels centre their lines. With UpperLeft the lines start at a common left
        // edge.
        label->alignment = anchor == TextAnchor::MiddleCenter ? engine::TextAlignment::Center
                                                              : engine::TextAlignment::Left;
        label->color = color;
        // The text passed in is the key that GameTexts looks up, so changing a string in this code
        // changes the key too.
        label->SetText(std::string(career::GameTexts::Get(text)));
        return label;
    }

    // A card: the object that shows and hides, tapped anywhere on the screen, and its content
    // (panel, title, text, keys line, prompt) laid out around the picture at kPictureAt.
    struct Card {
        GameObject* object;
        // Child of object, raised by 0.2; pictures go here so that they move with the panel.
        GameObject* content;
        // Handed on to HelpPedals and HelpSteering; the reset card has no use for it.
        engine::TextMesh* label;
    };
    // Makes what the three cards have in common and leaves the card inactive. The caller then adds
    // the picture and its own component and stores the card in the controller.
    Card MakeCard(HelpController& controller, GameObject& help, const std::string& name,
                  std::string title, std::string text, std::string keys) {
        GameObject* card = Node(name, &help, {0.0f, 0.0f, kCardZ});
        // As large as the screen cover, not the panel, so a tap beside the panel hits the card as
        // well. The depth of 0.2 gives the box some thickness.
        card->AddComponent<engine::BoxCollider>()->SetSize(vec3(kScreenCover, 0.2f));
        card->AddComponent<HelpClick>()->helpController = &controller;
        GameObject* content = Node("Content", card, {0.0f, 0.2f, 0.0f});
        // The first card paints the picture; the later ones find it here.
        if (panel_ == nullptr) {
            panel_ = Picture(HelpPictures::Panel(kPanelPixels.x, kPanelPixels.y));
        }
        Quad("Panel", content, vec3(0.0f), kCardSize, panel_);
        Text("Title", content, {0.0f, 2.55f, kLayerZ}, 0.55f, std::move(title),
             TextAnchor::MiddleCenter, HelpPictures::kAccent);
        // Anchored at its upper left corner, so more lines grow downwards, from y 1.5 towards the
        // keys line at -0.75.
        engine::TextMesh* label = Text("Text", content, {-0.15f, 1.5f, kLayerZ}, 0.4f,
                                       std::move(text), TextAnchor::UpperLeft);
        label->lineSpacing = 1.15f;
        Text("Keys", content, {-0.15f, -0.75f, kLayerZ}, 0.28f, std::move(keys),
             TextAnchor::UpperLeft, kSoft);
        Text("Prompt", content, {0.0f, -2.7f, kLayerZ}, 0.3f, kPrompt, TextAnchor::MiddleCenter,
             kSoft);
        card->SetActive(false);
        return {card, content, label};
    }

    void PedalsCard(HelpController& controller, GameObject& help) {
        const Card card = MakeCard(controller, help, "HelpPedals", "油门和刹车",
                                   "按住右踏板加速，\n按住左踏板制动。\n两个踏板都在屏幕右下方。",
                                   "键盘：↑ 或 W 加速，↓ 或 S 制动");
        // Kept in a variable because two places hold it: the quad gets a copy of the pointer, then
        // HelpPedals gets this one. The card therefore starts with the throttle picture.
        auto flash1 = Picture(HelpPictures::Pedals(HelpPictures::Pedal::Throttle));
        GameObject* picture =
            Quad("Picture", card.content, vec3(kPictureAt, kLayerZ), kPictureSize, flash1);
        auto* pedals = card.object->AddComponent<HelpPedals>();
        // HelpPedals sits on the card's object, not on the picture, so it has to be given the
        // renderer that shows its materials.
        pedals->rend = picture->GetComponent<engine::MeshRenderer>();
        pedals->label = card.label;
        pedals->flashMat1 = std::move(flash1);
        pedals->flashMat2 = Picture(HelpPictures::Pedals(HelpPictures::Pedal::Brake));
        pedals->swipeMat = Picture(HelpPictures::PedalsOnScreen());
        controller.helpPedalsObj = card.object;
        controller.helpPedals = pedals;
    }

    void SteeringCard(HelpController& controller, GameObject& help) {
        const Card card = MakeCard(controller, help, "HelpSteering", "转向",
                                   "左右倾斜设备\n转动汽车", "键盘：← → 或 A D 转向");
        // The arrows turn with the phone, round their own centre, so they slide along
        // themselves.
        GameObject* device = Quad("Device", card.content, vec3(kPictureAt, 2.0f * kLayerZ),
                                  {2.8f, 2.1f}, Picture(HelpPictures::Device()));
        // The phone is at 2 * kLayerZ = -0.1 and this offset is +0.05, which puts the arrows at
        // -0.05: behind the phone, still in front of the panel.
        Quad("TiltArrows", device, {0.0f, 0.0f, -kLayerZ}, kPictureSize,
             Picture(HelpPictures::TiltArrows()));
        // Takes the same place as the phone, so it starts hidden; HelpSteering receives it as
        // swipeTut.
        GameObject* slider = Quad("SwipeTut", card.content, vec3(kPictureAt, 2.0f * kLayerZ),
                                  kPictureSize, Picture(HelpPictures::Slider()));
        slider->SetActive(false);
        auto* steering = device->AddComponent<HelpSteering>();
        steering->label = card.label;
        steering->swipeTut = slider;
        controller.helpSteeringObj = card.object;
        controller.helpSteering = steering;
    }

    void ResetCard(HelpController& controller, GameObject& help) {
        const Card card = MakeCard(controller, help, "HelpReset", "重置赛车",
                                   "赛车卡住或翻车时，\n按右侧的重置按钮，\n赛车就回到赛道上。",
                                   "键盘：R　　手柄：Y");
        Quad("Picture", card.content, vec3(kPictureAt, kLayerZ), kPictureSize,
             Picture(HelpPictures::ResetPicture()));
        card.content->AddComponent<HelpReset43>();
        controller.helpResetObj = card.object;
    }

    void Hint(GameObject& help) {
        // At z -0.3 the hint lies in front of the controls but behind the in-race panel, the
        // underlay and the cards.
        GameObject* holder = Node("FirstTimeHelp", &help, {0.0f, -0.9f, -0.3f});
        auto* hint = holder->AddComponent<FirstTimeHelp>();
        GameObject* shown = Node("Hint", holder, vec3(0.0f));
        Quad("Plate", shown, vec3(0.0f), {5.6f, 1.3f}, Flat(kPlate, "HintPlate"));
        Text("Text", shown, {0.0f, 0.15f, kLayerZ}, 0.55f, "按住油门出发！",
             TextAnchor::MiddleCenter, HelpPictures::kAccent);
        Text("Keys", shown, {0.0f, -0.38f, kLayerZ}, 0.26f, "键盘：↑ 或 W",
             TextAnchor::MiddleCenter, kSoft);
        shown->SetActive(false);
        hint->hint = shown;
        ui_.firstTimeHelp = hint;
    }

    // The help button and the reset button, above the handbrake.
    void Buttons() {
        const vec3 handbrake = At(controls_.handbrakeButton);
        // Both buttons sit 2.6 above the handbrake, 1.4 apart from centre to centre. Being 1.1
        // wide, they leave a gap of 0.3.
        helpButtonAt_ = {handbrake.x - 1.4f, handbrake.y + 2.6f};
        resetButtonAt_ = {handbrake.x, handbrake.y + 2.6f};
        GameObject* help =
            Button("HelpButton", helpButtonAt_, HelpPictures::RoundButton(), "HelpAction", "Help");
        Text("Mark", help, {0.0f, 0.0f, kLayerZ}, 0.6f, "?");
        Button("ResetButton", resetButtonAt_, HelpPictures::ResetIcon(), "ResetCarAction",
               "ResetCar");
    }

    GameObject* Button(const std::string& name, vec2 at, std::shared_ptr<engine::Texture> face,
                       const char* action, const char* inputButton) {
        // Hung on the HUD root, not on the help object, at the depth of the other controls.
        GameObject* go = Quad(name, &root_, vec3(at, 0.0f), kButtonSize, Picture(std::move(face)));
        go->AddComponent<engine::BoxCollider>()->SetSize(vec3(kButtonSize, 0.2f));
        auto* button = go->AddComponent<HudButton>();
        button->control = &ui_;
        // The action is passed by name, so renaming it elsewhere means changing the string here;
        // the compiler won't notice a mismatch.
        button->methodToCall = action;
        button->inputButton = inputButton;
        return go;
    }

    // Where a control sits on the HUD.
    template <class Control>
    static vec3 At(const Control* control) {
        // A control that isn't set counts as lying at the HUD's origin.
        return control != nullptr ? control->transform().localPosition() : vec3(0.0f);
    }

    // The in-race help: a label on each control, the steering explained for the method in use,
    // the keys at the top. Laid out in panel units (see HelpBuilder).
    void IngamePanel() {
        const vec3 slider = At(controls_.steeringSlider);
        // HUD units per panel unit, chosen so that kTiltX in panel units falls on the slider's x
        // left of the middle: kTiltX * unit = -|slider.x|. The slider must be off centre, since
        // positions and sizes below are divided by unit.
        const float unit = std::abs(slider.x) / -UIHelpBrake::kTiltX;
        GameObject* panel = Node("IngameHelp", &root_, {0.0f, 0.0f, kPanelZ});
        // Only x and y are scaled; with z at 1 the kLayerZ steps keep their depth.
        panel->transform().SetLocalScale(vec3(unit, unit, 1.0f));
        panel->SetActive(false);
        ui_.ingameHelp = panel;
        // Cancels the panel's scale, so places can be given in HUD units: with unit 2, y 3.25 is
        // stored as 1.625 and the panel doubles it again. z isn't scaled and passes through. Sizes
        // and text heights are divided by unit for the same reason.
        const auto local = [unit](vec2 hud, float z = 0.0f) { return vec3(hud / unit, z); };

        // The keys, top middle.
        GameObject* keys = Node("Keys", panel, local({0.0f, 3.25f}));
        Quad("Plate", keys, vec3(0.0f), vec2(9.4f, 1.25f) / unit, Flat(kPlate, "KeysPlate"));
        Text("Title", keys, local({0.0f, 0.25f}, kLayerZ), 0.4f / unit, "操作说明",
             TextAnchor::MiddleCenter, HelpPictures::kAccent);
        Text("Line", keys, local({0.0f, -0.28f}, kLayerZ), 0.26f / unit,
             "方向键或 W A S D 驾驶 · 空格 手刹 · Q / E 换挡 · R 重置 · H 帮助",
             TextAnchor::MiddleCenter, kSoft);

        const auto tag = [&](const std::string& name, vec2 at, const std::string& text) {
            GameObject* go = Node(name, panel, local(at));
            // Wide characters take a whole em, Latin ones about half.
            float ems = 0.0f;
            // Measures the looked-up text, not the key, so the plate fits what is really shown.
            for (const char32_t c : engine::DecodeUtf8(std::string(career::GameTexts::Get(text)))) {
                ems += c < 0x1100 ? 0.55f : 1.0f;
            }
            // Two Chinese characters give 0.3 * 2 + 0.3 = 0.9; four Latin letters count 2.2 ems
            // and give 0.96.
            const float width = 0.3f * ems + 0.3f;
            Quad("Plate", go, vec3(0.0f), vec2(width, 0.42f) / unit, Flat(kPlate, "TagPlate"));
            Text("Text", go, vec3(0.0f, 0.0f, kLayerZ), 0.28f / unit, text);
            return go;
        };
        tag("Brake", At(controls_.brakeButton), "刹车");
        tag("Throttle", At(controls_.throttleButton), "油门");
        tag("GearUp", At(controls_.gearUpButton), "升挡");
        tag("GearDown", At(controls_.gearDownButton), "降挡");
        // 0.8 below the button's centre: past its half height of 0.55 and the plate's 0.21, a gap
        // of 0.04 remains.
        tag("Reset", resetButtonAt_ - vec2(0.0f, 0.8f), "重置");
        tag("Help", helpButtonAt_ - vec2(0.0f, 0.8f), "帮助");

        // Between the handbrake's two places: below it on the right with the slider, above it
        // on the slider's place with tilt steering.
        const vec3 handbrake = At(controls_.handbrakeButton);
        // Halfway between the handbrake's lower edge and the slider's upper edge. With the
        // handbrake at y 0 and the slider at -3 that is 0.5 * (-0.8 - 2.2) = -1.5.
        const float betweenY =
            0.5f * ((handbrake.y - kControlHalfHeight) + (slider.y + kControlHalfHeight));
        GameObject* handbrakeTag = tag("Handbrake", {handbrake.x, betweenY}, "手刹");
        Anchor(*handbrakeTag, UIFloatingElement::UIFloatSide::Right);
        handbrakeTag->AddComponent<UIHelpBrake>();

        GameObject* steeringTag = tag("Steering", {slider.x, betweenY}, "转向");
        Anchor(*steeringTag, UIFloatingElement::UIFloatSide::Left);
        steeringTag->AddComponent<SetPosHelpSteeringLabel>();

        // Tilt steering: the phone with its arrows and its keys on a backdrop, bottom middle,
        // under the steering label.
        const float tiltY = slider.y - 0.1f;
        // Half a layer deep, so it lies between the panel's own depth and the phone. Centred 0.3
        // above the phone, it reaches from 1.0 below to 1.6 above tiltY and so takes in the text
        // at -0.75.
        GameObject* backdrop =
            Quad("SteerTiltBG", panel, local({0.0f, tiltY + 0.3f}, 0.5f * kLayerZ),
                 vec2(3.4f, 2.6f) / unit, Flat(kPlate, "TiltPlate"));
        GameObject* tilt = Node("SteerTilt", panel, local({0.0f, tiltY}, kLayerZ));
        GameObject* phone = Quad("Device", tilt, vec3(0.0f), vec2(1.5f, 1.1f) / unit,
                                 Picture(HelpPictures::Device()));
        // In front of the phone this time, and again its child, so they turn with it. The widths
        // keep the steering card's ratio: 2.36 / 1.5 and 4.4 / 2.8 are both about 1.57.
        Quad("Arrows", phone, vec3(0.0f, 0.0f, kLayerZ), vec2(2.36f, 1.77f) / unit,
             Picture(HelpPictures::TiltArrows()));
        Text("Text", tilt, local({0.0f, -0.75f}, kLayerZ), 0.24f / unit, "倾斜设备转向（Z / X）");
        tilt->AddComponent<SetPosHelpTilt>();

        // The slider: arrows along it.
        GameObject* swipe = Quad("SteerSwipe", panel, local({slider.x, slider.y}, kLayerZ),
                                 vec2(kSliderWidth, kSliderWidth / kPictureAspect) / unit,
                                 Picture(HelpPictures::Slider()));
        Anchor(*swipe, UIFloatingElement::UIFloatSide::Left);

        // Gets both the tilt and the slider parts. The backdrop is passed separately because it is
        // a sibling of tilt, so switching tilt alone leaves it as it is.
        auto* adapts = panel->AddComponent<IngameHelp>();
        adapts->steerTilt = tilt;
        adapts->steerTiltBG = backdrop;
        adapts->steerSwipe = swipe;
    }

    // Leaves the type at its default, Relative, so the element keeps its distance from the given
    // side. The shift depends on the camera's orthographic size, hence the camera found under the
    // HUD root; an empty cam would mean the main one.
    void Anchor(GameObject& go, UIFloatingElement::UIFloatSide side) {
        auto* anchor = go.AddComponent<UIFloatingElement>();
        anchor->side = side;
        anchor->cam = root_.GetComponentInChildren<engine::Camera>(true);
    }

    GameObject& root_;
    UIControl& ui_;
    const vehicle::MobileControllerButtons& controls_;
    int layer_;
    // In HUD units, like resetButtonAt_; zero until Buttons has run.
    vec2 helpButtonAt_{0.0f};
    // The three cards share one panel picture.
    std::shared_ptr<engine::Material> panel_;
    vec2 resetButtonAt_{0.0f};
};

}  // namespace

void HelpBuilder::Build(GameObject& hudRoot, UIControl& ui,
                        const vehicle::MobileControllerButtons& controls, int layer) {
    engine::BuildScope scope;
    // A local: after Build the objects live on in the scene, and the builder with its working
    // values is gone.
    Builder builder(hudRoot, ui, controls, layer);
    builder.Build();
}

}  // namespace hud
