/*
 * Builds the result screens in code: results overlay, prize panel, stage cups, money popup and win
 * prompt. Each builder creates a root node under the given parent, adds the controlling component
 * and stores the panels, icons and labels it lays out in that component's fields. Buttons reach
 * their component through a method name, so these strings must agree with the names registered
 * there. Parts the results opening moves sit at zero inside slot nodes, because its tweens end at
 * local zero.
 */
#include "hud/ResultScreens.h"

#include <string>

#include "career/GameTexts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/MultiTouchButton.h"
#include "hud/ChannelReviewPrompt.h"
#include "hud/HudIcons.h"
#include "hud/PrizeCondition.h"
#include "hud/RaceFinishedOverlay.h"
#include "hud/RaceFinishedPlace.h"
#include "hud/ResultPopup.h"
#include "hud/StageCup.h"
#include "hud/WinAdHook.h"
#include "hud/haoping.h"

namespace hud {
namespace {

using engine::Color;
using CupLook = HudIcons::CupLook;

// Shared by the top bar, the money popup and the win prompt, so a change shows in all three.
constexpr Color kBarColor{0.07f, 0.09f, 0.15f, 0.9f};
// The panel the results sit on: wider and taller than any screen's view, so neither the race
// nor the finish banner shows round the rows.
constexpr glm::vec2 kBackdropSize{40.0f, 12.0f};
// Has to be opaque to cover the race; the opening fades it from clear up to alpha 1.
constexpr Color kBackdropColor{0.03f, 0.04f, 0.08f, 1.0f};
constexpr Color kRowColor{0.1f, 0.12f, 0.2f, 0.88f};
// Only red, green and blue take effect, since RaceFinishedPlace::Set keeps the alpha of the row's
// background, 0.88.
constexpr Color kPlayerRowColor{0.93f, 0.55f, 0.08f, 1.0f};
constexpr Color kHeaderColor{0.75f, 0.8f, 0.9f, 1.0f};
constexpr Color kRaceAgainColor{0.16f, 0.4f, 0.82f, 1.0f};
// Also the colour of the doubling button, the popup's close button and the prompt's rating button.
constexpr Color kContinueColor{0.13f, 0.6f, 0.27f, 1.0f};
constexpr Color kBackColor{0.32f, 0.34f, 0.4f, 1.0f};
// Thin boxes facing the camera, for the touch rays.
constexpr float kTouchDepth = 0.2f;
// The rows' parking place off to the side is 4 local units of a slot this much bigger.
constexpr float kRowSlotScale = 2.5f;

// The node is created under its parent before it is placed, so `at` is read in the parent's space.
engine::GameObject* LayoutNode(const std::string& name, engine::Transform* parent, glm::vec3 at,
                               int layer) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetLayer(layer);
    go->transform().SetLocalPosition(at);
    return go;
}

engine::TextMesh* LayoutText(const std::string& name, engine::Transform* parent, glm::vec3 at,
                             float size, engine::TextAnchor anchor, std::string text, int layer,
                             Color color = Color::White()) {
    auto* label = LayoutNode(name, parent, at, layer)->AddComponent<engine::TextMesh>();
    label->characterSize = size;
    label->anchor = anchor;
    label->alignment = engine::TextAlignment::Center;
    label->color = color;
    // The text serves as the key for GameTexts::Get, which is why captions are written in Chinese
    // here. The lookup happens once, while building.
    label->SetText(std::string(career::GameTexts::Get(text)));
    return label;
}

// A touch target calling `method` on `control`.
void MakeButton(engine::GameObject& go, glm::vec2 size, engine::Component& control,
                const char* method) {
    go.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(size, kTouchDepth));
    auto* button = go.AddComponent<MultiTouchButton>();
    button->control = &control;
    // The name is not checked here: `control` has to answer to it, as RaceFinishedOverlay does
    // through RegisterAction.
    button->methodToCall = method;
}

// Both are returned because the overlay hides buttons through the object and rewrites captions
// through the label.
struct LayoutButtonParts {
    engine::GameObject* object;
    engine::TextMesh* label;
};

LayoutButtonParts LayoutButton(const std::string& name, engine::Transform* parent, glm::vec3 at,
                               glm::vec2 size, Color color, std::string text,
                               engine::Component& control, const char* method, int layer) {
    engine::GameObject* go = LayoutNode(name, parent, at, layer);
    // Smaller z is nearer the viewer: the panel at 0.02 lies behind the label at -0.02, which
    // keeps the text readable.
    HudIcons::Panel(&go->transform(), size, color, glm::vec3(0.0f, 0.0f, 0.02f), layer);
    engine::TextMesh* label =
        LayoutText(name + "Label", &go->transform(), glm::vec3(0.0f, 0.0f, -0.02f), 0.45f,
                   engine::TextAnchor::MiddleCenter, std::move(text), layer);
    MakeButton(*go, size, control, method);
    return {go, label};
}

RaceFinishedPlace* ResultRow(engine::Transform* parent, int index, engine::TextMesh* caption,
                             int layer) {
    // The slot is bigger than the row, so the opening's parking place is off screen.
    engine::GameObject* slot =
        LayoutNode("PlaceSlot" + std::to_string(index), parent,
                   glm::vec3(0.0f, 1.25f - 1.05f * static_cast<float>(index), 0.0f), layer);
    // The opening parks a row at local x 4, which this scale turns into 10 units of the parent.
    slot->transform().SetLocalScale(glm::vec3(kRowSlotScale, kRowSlotScale, 1.0f));
    engine::GameObject* go =
        LayoutNode("Place" + std::to_string(index), &slot->transform(), glm::vec3(0.0f), layer);
    // Cancels the slot's scale (2.5 times 0.4 is 1), so the row's parts can be laid out in plain
    // units. Changing only one of the two scales would stretch the row.
    go->transform().SetLocalScale(glm::vec3(1.0f / kRowSlotScale, 1.0f / kRowSlotScale, 1.0f));
    engine::Transform* at = &go->transform();

    auto* row = go->AddComponent<RaceFinishedPlace>();
    engine::GameObject* background =
        HudIcons::Panel(at, {12.2f, 0.92f}, kRowColor, glm::vec3(0.0f, 0.0f, 0.05f), layer);
    // The renderer that Set tints when the row is the player's.
    row->overlay = background->GetComponent<engine::MeshRenderer>();
    row->placeDisplay =
        LayoutText("PlaceNumber", at, {-5.55f, 0.0f, 0.0f}, 0.5f, engine::TextAnchor::MiddleCenter,
                   std::to_string(index + 1), layer);
    row->nameDisplay = LayoutText("Name", at, {-4.9f, 0.0f, 0.0f}, 0.45f,
                                  engine::TextAnchor::MiddleLeft, "", layer);
    row->timeDisplay = LayoutText("Result", at, {5.8f, 0.0f, 0.0f}, 0.45f,
                                  engine::TextAnchor::MiddleRight, "", layer);
    // All rows share this one caption; only the player's row writes to it.
    row->playerPlace = caption;
    // These must match the numerals RaceFinishedPlace::PlaceText knows, odd endings included, or
    // the caption shows the raw numeral. There are four entries, so index must stay below 4;
    // raising kMinPlaces needs more of them.
    static constexpr const char* kNumerals[] = {"1st", "2nd", "3nd", "4nd"};
    row->placeNumeral = kNumerals[index];
    row->playerColor = kPlayerRowColor;
    return row;
}

}  // namespace

// hudActions takes the presses that leave the screen and must answer to "BackToMenuAction" and
// "RaceAgainAction"; the overlay handles its own two buttons. The overlay is not hidden here,
// since its Awake does that.
RaceFinishedOverlay* ResultScreens::BuildRaceFinishedOverlay(
    engine::Transform* parent, int layer, engine::Component& hudActions,
    const std::vector<engine::GameObject*>& hideWhenShown) {
    engine::BuildScope scope;
    // In front of the finish banner.
    engine::GameObject* root =
        LayoutNode("RaceFinishedOverlay", parent, {0.0f, 0.0f, -1.0f}, layer);
    auto* overlay = root->AddComponent<RaceFinishedOverlay>();
    engine::Transform* at = &root->transform();
    // At z 0.3 it lies behind the bar at 0.1 and the row backgrounds at 0.05.
    overlay->backdrop =
        HudIcons::Panel(at, kBackdropSize, kBackdropColor, {0.0f, 0.0f, 0.3f}, layer);

    // The top bar.
    constexpr float kBarY = 3.55f;
    HudIcons::Panel(at, {13.0f, 2.0f}, kBarColor, {0.0f, kBarY, 0.1f}, layer);
    overlay->borderBar =
        HudIcons::Frame(at, {13.0f, 2.0f}, 0.06f, Color::White(), {0.0f, kBarY, 0.05f}, layer);
    // The slot holds the place in the bar while the caption inside it moves from (1, 0, 0) to
    // zero.
    engine::GameObject* captionSlot = LayoutNode("CaptionSlot", at, {-4.7f, kBarY, 0.0f}, layer);
    engine::GameObject* caption =
        LayoutNode("PositionLabel", &captionSlot->transform(), glm::vec3(0.0f), layer);
    engine::TextMesh* captionText =
        LayoutText("PlayerPlace", &caption->transform(), glm::vec3(0.0f), 0.85f,
                   engine::TextAnchor::MiddleCenter, "", layer);
    // The node that moves and the text that is written are separate: the overlay slides this node,
    // the rows write captionText below it.
    overlay->positionLabel = caption;
    // The cups stand at x -1.9, -0.3 and 1.3. Outline and filled cup are added in the same pass,
    // so both lists share one index.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* cupSlot =
            LayoutNode("CupSlot" + std::to_string(i), at,
                       {-1.9f + 1.6f * static_cast<float>(i), kBarY, 0.0f}, layer);
        overlay->winCups.push_back(
            HudIcons::Cup(&cupSlot->transform(), CupLook::Outline, 1.4f, glm::vec3(0.0f), layer));
        // Lies 0.05 in front of its outline and covers it once switched on. It hangs on the slot,
        // not on the outline, so the outline's rise does not move it.
        overlay->winCupsFull.push_back(HudIcons::Cup(&cupSlot->transform(), CupLook::Filled, 1.4f,
                                                     {0.0f, 0.0f, -0.05f}, layer));
    }
    engine::GameObject* prizeSlot = LayoutNode("PrizeSlot", at, {4.2f, kBarY, 0.0f}, layer);
    // Rests at zero in its slot; the opening records that position, lifts the prize and later
    // slides it back.
    engine::GameObject* gold = LayoutNode("Gold", &prizeSlot->transform(), glm::vec3(0.0f), layer);
    HudIcons::Coin(&gold->transform(), 0.9f, {-1.0f, 0.0f, 0.0f}, layer);
    // ShowPrize asks for a single text below gold, so a second label here could receive the amount
    // instead.
    LayoutText("Prize", &gold->transform(), {-0.4f, 0.0f, 0.0f}, 0.7f,
               engine::TextAnchor::MiddleLeft, "", layer, Color(1.0f, 0.88f, 0.35f));
    overlay->gold = gold;

    // The results header: a tap flips the rows between totals and best laps.
    overlay->timeLabel = LayoutText("ResultHeader", at, {5.8f, 2.05f, 0.0f}, 0.4f,
                                    engine::TextAnchor::MiddleRight, "", layer, kHeaderColor);
    MakeButton(overlay->timeLabel->gameObject(), {3.0f, 0.6f}, *overlay, "SwapTimesAction");
    engine::GameObject* doubleAd =
        LayoutButton("DoubleAD", at, {-4.7f, 2.05f, 0.0f}, {3.0f, 0.7f}, kContinueColor, "双倍奖励",
                     *overlay, "Double", layer)
            .object;
    // Stays off until Opening finds both a rewarded video and a prize above 0.
    doubleAd->SetActive(false);
    overlay->DoubleAD = doubleAd;

    // Added in finishing order, because SetFinished uses the car's place as the index.
    for (int i = 0; i < RaceFinishedOverlay::kMinPlaces; ++i) {
        overlay->places.push_back(ResultRow(at, i, captionText, layer));
    }

    // The bottom bar.
    constexpr float kButtonsY = -3.65f;
    const LayoutButtonParts back =
        LayoutButton("Back", at, {-5.0f, kButtonsY, 0.0f}, {2.4f, 1.0f}, kBackColor, "返回",
                     hudActions, "BackToMenuAction", layer);
    overlay->backButton = back.object;
    overlay->backLabel = back.label;
    const LayoutButtonParts again =
        LayoutButton("RaceAgain", at, {-0.2f, kButtonsY, 0.0f}, {3.8f, 1.0f}, kRaceAgainColor,
                     "再赛一次", hudActions, "RaceAgainAction", layer);
    overlay->raceAgainObj = again.object;
    overlay->raceAgainLabel = again.label;
    // Calls the same action as the back button, so there is still a way to the menu when
    // SetForTutorial hides that one.
    const LayoutButtonParts next =
        LayoutButton("Continue", at, {4.4f, kButtonsY, 0.0f}, {3.8f, 1.0f}, kContinueColor, "继续",
                     hudActions, "BackToMenuAction", layer);
    overlay->continueObj = next.object;
    overlay->continueLabel = next.label;

    // Opening switches these off when the results first show; null entries do no harm, as
    // ShowObject skips them.
    for (engine::GameObject* object : hideWhenShown) {
        overlay->startCam.emplace_back(object);
    }
    return overlay;
}

PrizeCondition* ResultScreens::BuildPrizeCondition(engine::Transform* parent, int layer) {
    engine::BuildScope scope;
    engine::GameObject* root = LayoutNode("PrizeCondition", parent, glm::vec3(0.0f), layer);
    auto* panel = root->AddComponent<PrizeCondition>();
    engine::Transform* at = &root->transform();
    engine::GameObject* backdrop = HudIcons::Panel(at, {11.0f, 4.6f}, Color(0.0f, 0.0f, 0.0f, 1.0f),
                                                   {0.0f, 0.0f, 0.1f}, layer);
    // The tag, not the alpha of 1 above, decides how see-through the panel ends up: parts tagged
    // this way fade to 115/255, about 0.45.
    backdrop->SetTag("Overlay");
    // Rows sit at y 1.65, 0.55, -0.55 and -1.65, evenly about the panel's middle. Gold must come
    // first, since the labels are stored in row order.
    for (int row = 0; row < PrizeCondition::kRows; ++row) {
        const float y = 1.65f - 1.1f * static_cast<float>(row);
        // Gold three cups, silver two, bronze one, the no-cup row an empty place.
        const int cups = 3 - row;
        for (int i = 0; i < 3; ++i) {
            // For row 1, cups is 2, so places 0 and 1 are filled and place 2 is an outline; row 3
            // gets three outlines.
            const bool filled = i < cups;
            HudIcons::Cup(at, filled ? CupLook::Filled : CupLook::Outline, 0.7f,
                          {-4.9f + 0.6f * static_cast<float>(i), y, 0.0f}, layer);
        }
        panel->prizeConditionLabels.push_back(
            LayoutText("Condition" + std::to_string(row), at, {-3.2f, y, 0.0f}, 0.38f,
                       engine::TextAnchor::MiddleLeft, "", layer));
        HudIcons::Coin(at, 0.55f, {3.3f, y, 0.0f}, layer);
        panel->prizeConditionValuesLabels.push_back(
            LayoutText("Prize" + std::to_string(row), at, {3.75f, y, 0.0f}, 0.42f,
                       engine::TextAnchor::MiddleLeft, "", layer, Color(1.0f, 0.88f, 0.35f)));
    }
    return panel;
}

StageCup* ResultScreens::BuildStageCup(engine::Transform* parent, int layer, int stageNum) {
    engine::BuildScope scope;
    engine::GameObject* root = LayoutNode("StageCup", parent, glm::vec3(0.0f), layer);
    auto* display = root->AddComponent<StageCup>();
    display->stageNum = stageNum;
    engine::Transform* at = &root->transform();
    display->upBar = HudIcons::Panel(at, {1.9f, 0.12f}, Color(1.0f, 0.8f, 0.2f, 1.0f),
                                     {0.0f, -0.4f, 0.05f}, layer);
    // Added from left to right, at x -0.6, 0 and 0.6, so index 0 in stageCups is the leftmost cup.
    for (int i = 0; i < 3; ++i) {
        display->stageCups.emplace_back(HudIcons::Cup(
            at, CupLook::Filled, 0.6f, {-0.6f + 0.6f * static_cast<float>(i), 0.0f, 0.0f}, layer));
    }
    return display;
}

ResultPopup* ResultScreens::BuildResultPopup(engine::Transform* parent, int layer) {
    engine::BuildScope scope;
    // Under the same parent, z -2 puts the popup in front of the results overlay at -1; the win
    // prompt at -2.5 lies in front of both.
    engine::GameObject* root = LayoutNode("ResultPopup", parent, {0.0f, 0.0f, -2.0f}, layer);
    auto* popup = root->AddComponent<ResultPopup>();
    engine::Transform* at = &root->transform();
    HudIcons::Panel(at, {6.0f, 3.6f}, kBarColor, {0.0f, 0.0f, 0.1f}, layer);
    HudIcons::Frame(at, {6.0f, 3.6f}, 0.06f, Color::White(), {0.0f, 0.0f, 0.05f}, layer);
    HudIcons::Coin(at, 1.0f, {-1.1f, 0.6f, 0.0f}, layer);
    popup->goldAmount =
        LayoutText("GoldAmount", at, {-0.4f, 0.6f, 0.0f}, 0.8f, engine::TextAnchor::MiddleLeft, "",
                   layer, Color(1.0f, 0.88f, 0.35f));
    // The popup is its own control here; its constructor registers "Close".
    LayoutButton("Close", at, {0.0f, -0.9f, 0.0f}, {2.6f, 0.9f}, kContinueColor, "确定", *popup,
                 "Close", layer);
    // Starts hidden, and Open shows it once the amount is written.
    root->SetActive(false);
    return popup;
}

// Three levels are nested: the root with the hook, the prompt below it and the window below that.
// The prompt is the control for both buttons, so it sits above the window and stays active when
// only the window is switched off.
engine::GameObject* ResultScreens::BuildWinHooks(engine::Transform* parent, int layer) {
    engine::BuildScope scope;
    engine::GameObject* root = LayoutNode("WinHooks", parent, {0.0f, 0.0f, -2.5f}, layer);
    auto* hook = root->AddComponent<WinAdHook>();
    engine::GameObject* promptObject =
        LayoutNode("ChannelReviewPrompt", &root->transform(), glm::vec3(0.0f), layer);
    auto* prompt = promptObject->AddComponent<ChannelReviewPrompt>();
    hook->prompt = promptObject;

    engine::GameObject* window =
        LayoutNode("Haoping", &promptObject->transform(), glm::vec3(0.0f), layer);
    engine::Transform* at = &window->transform();
    HudIcons::Panel(at, {8.0f, 4.2f}, kBarColor, {0.0f, 0.0f, 0.1f}, layer);
    HudIcons::Frame(at, {8.0f, 4.2f}, 0.06f, kPlayerRowColor, {0.0f, 0.0f, 0.05f}, layer);
    LayoutText("Title", at, {0.0f, 1.3f, 0.0f}, 0.6f, engine::TextAnchor::MiddleCenter,
               "喜欢这款游戏吗？", layer, Color(1.0f, 0.88f, 0.35f));
    LayoutText("Text", at, {0.0f, 0.4f, 0.0f}, 0.4f, engine::TextAnchor::MiddleCenter,
               "给我们一个五星好评吧！", layer);
    LayoutButton("Rate", at, {-1.6f, -1.1f, 0.0f}, {2.8f, 0.9f}, kContinueColor, "去好评", *prompt,
                 "ClickHaoPing", layer);
    // "CLoseHaoping" has to be spelt just as the prompt knows it, capital L included, or the
    // button calls nothing.
    const LayoutButtonParts close =
        LayoutButton("Close", at, {1.6f, -1.1f, 0.0f}, {2.8f, 0.9f}, kBackColor, "关闭", *prompt,
                     "CLoseHaoping", layer);
    window->AddComponent<haoping>()->Close = close.object;
    prompt->Haoping = window;
    // Hidden apart from the root: switching the root on after a win leaves the window off until it
    // is switched on itself.
    window->SetActive(false);
    root->SetActive(false);
    return root;
}

}  // namespace hud
