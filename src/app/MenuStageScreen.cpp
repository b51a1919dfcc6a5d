/*
 * Builds the stage screen: a bar with a tab per tier above a strip whose panes are whole tiers,
 * each holding two or three stage cards. The outer loop makes a tier's tab, pane and lock, the
 * inner one its cards, while stageNum counts on across the tiers. The cards are built without
 * names or course pictures; TrackSelectInfo receives the empty labels and quad to fill. TierLock
 * collects the parts of its tier that depend on being locked, and StageSelectPane collects the
 * tiers, tracks and cups in building order. The shared top bar row must be ready before this runs.
 */
#include "app/MenuStageScreen.h"

#include <string>

#include "app/MenuKit.h"
#include "app/MenuSceneParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "menus/ItemShine.h"
#include "menus/MenuArt.h"
#include "menus/PaneSwipeNew.h"
#include "menus/SelectMode.h"
#include "menus/SetSwipeAtPos.h"
#include "menus/StageCupIcons.h"
#include "menus/StageSelectPane.h"
#include "menus/TierLock.h"
#include "menus/TrackSelectInfo.h"

namespace app {

namespace {

// Stages per tier, ten in total: numbers 0 to 2, 3 to 5, 6 and 7, 8 and 9. The tier loop below
// runs to a fixed 4, so a change in the number of entries has to be made there too.
constexpr int kTierSizes[] = {3, 3, 2, 2};
// Has to exceed the widest tier: three cards take 2 * 350 + 320 = 1020, which leaves 130 to the
// next tier.
constexpr float kTierSpacing = 1150.0f;
constexpr float kCardSpacing = 350.0f;
constexpr glm::vec2 kStageCard{320.0f, 430.0f};
// The first tab's x; with a spacing of 110 the tabs are at 140, 250, 360 and 470, to the right of
// the class and tier texts.
constexpr float kTierTabsX = 140.0f;
constexpr float kTierTabSpacing = 110.0f;

}  // namespace

void MenuStageScreen::Build(MenuSceneParts& parts) {
    engine::GameObject* screen =
        MenuKit::Node("StageSelect", parts.menuNew, {0.0f, 0.0f, MenuSceneParts::kScreenZ});
    parts.stageSelect = screen;
    auto* pane = screen->AddComponent<menus::StageSelectPane>();
    for (int s = 0; s < menus::StageSelectPane::kSeasonCount; ++s) {
        // Index 0 holds the picture of season 1. An entry is a list, here with one picture in it.
        pane->seasonSprites[static_cast<size_t>(s)] = {menus::MenuArt::SeasonBackdrop(s + 1)};
    }
    // The z is relative to the screen: 60 - 10 - 1 = 49, which is 59 in the scene, one unit in
    // front of the shared backdrop so that it covers it. Season 1 is just the starting picture.
    engine::MeshRenderer* backdrop =
        MenuKit::Quad("StageBackdrop", screen, {3000.0f, 760.0f},
                      {0.0f, 0.0f, MenuSceneParts::kBackdropZ - MenuSceneParts::kScreenZ - 1.0f},
                      engine::Color::White(), menus::MenuArt::SeasonBackdrop(1), "Unlit");
    // Backdrop and stripe hang under the screen itself and not under the fit node, so they keep
    // their full width of 3000 when the content is shrunk.
    engine::MeshRenderer* stripe =
        MenuKit::Quad("StageStripe", screen, {3000.0f, 4.0f}, {0.0f, 196.0f, 2.0f},
                      MenuKit::kAccent.WithAlpha(0.6f));
    pane->backgroundSprites = {backdrop, stripe};

    // The top bar: the season's class, the tier shown, a tab per tier.
    // What the screen shows over its backdrop, shrunk on a screen narrower than 16:9.
    engine::GameObject* fit = MenuKit::FitNode("Fit", screen);
    engine::GameObject* upBar = MenuKit::Node("UpBarStages", fit, {0.0f, 238.0f, -2.0f});
    pane->upBarStages = upBar;
    MenuKit::Panel("StagesBarBG", upBar, {1000.0f, 70.0f}, {0.0f, 0.0f, 1.0f});
    pane->carClassLabel =
        MenuKit::Label("CarClass", upBar, "休闲快速", 34.0f, {-470.0f, 0.0f, 0.0f},
                       engine::TextAnchor::MiddleLeft, MenuKit::kAccentTop);
    // Both the pane and the strip receive this label, so either can change the tier's name.
    engine::TextMesh* tierName = MenuKit::Label(
        "TierName", upBar, " 1 排", 30.0f, {-150.0f, 0.0f, 0.0f}, engine::TextAnchor::MiddleLeft);
    pane->tierNameLabel = tierName;

    engine::GameObject* stripObject = MenuKit::Node("StageBoxes", fit, {0.0f, -40.0f, 0.0f});
    // Behind the items, so a press on an item reaches the item.
    MenuKit::TouchArea(stripObject, {2600.0f, 480.0f})->SetCenter({0.0f, 0.0f, 1.5f});
    auto* strip = stripObject->AddComponent<menus::PaneSwipeNew>();
    strip->currScreen = menus::PaneSwipeNew::CurrScreen::StageSelect;
    // One swipe step is a whole tier, not a card, since the tiers are the strip's panes.
    strip->xPosVal = kTierSpacing;
    strip->tierNameLabel = tierName;
    pane->paneSwipe = strip;
    pane->stageBoxes = stripObject;

    // As on the season screen, the marker is one unit wide and scaled to the tab spacing, and
    // shares the tabs' origin and distance so that it sits under them.
    engine::MeshRenderer* marker = MenuKit::Quad("TierMarker", upBar, {1.0f, 6.0f},
                                                 {kTierTabsX, -30.0f, -0.5f}, MenuKit::kAccent);
    marker->transform().SetLocalScale({kTierTabSpacing, 1.0f, 1.0f});
    strip->movingOverlay = &marker->gameObject();
    strip->movingOverlayOffset = kTierTabsX;
    strip->movingOverlayDistance = kTierTabSpacing;
    pane->movingOverlay = &marker->gameObject();

    menus::MenuFocus::Row stages;
    // Counts from 0 and is not reset between tiers, so it identifies a stage within the season.
    int stageNum = 0;
    for (int t = 0; t < 4; ++t) {
        const std::string tn = std::to_string(t + 1);
        engine::GameObject* tab =
            MenuKit::Node("TierTab" + tn, upBar,
                          {kTierTabsX + kTierTabSpacing * static_cast<float>(t), 0.0f, -1.0f});
        MenuKit::Label("TabLabel", tab, tn, 28.0f, {-16.0f, 2.0f, 0.0f});
        MenuKit::TouchArea(tab, {kTierTabSpacing - 10.0f, 64.0f});
        auto* jump = tab->AddComponent<menus::SetSwipeAtPos>();
        // Tabs and panes count tiers from 0, while tierNum on the lock and the stage counts them
        // from 1.
        jump->positionIndex = t;
        jump->control = strip;
        engine::MeshRenderer* tabCup =
            MenuKit::Quad("TabCup", tab, {26.0f, 26.0f}, {18.0f, 2.0f, 0.0f},
                          engine::Color::White(), menus::MenuArt::Cup(3));
        engine::MeshRenderer* tabLock =
            MenuKit::Quad("TabLock", tab, {28.0f, 28.0f}, {18.0f, 2.0f, -0.2f},
                          engine::Color::White(), menus::MenuArt::Padlock());
        engine::MeshRenderer* tabNew =
            MenuKit::Quad("TabNew", tab, {46.0f, 20.0f}, {24.0f, 24.0f, -0.3f},
                          engine::Color::White(), menus::MenuArt::NewSign());
        MenuKit::Label("TabNewText", &tabNew->gameObject(), "NEW", 13.0f, {0.0f, 0.0f, -0.1f});

        engine::GameObject* tier = MenuKit::Node("Tier" + tn, stripObject);
        // The lock sits on the tier node, which stays active when the padlock below it is hidden.
        // Its three bar lists get one entry each; the stage lists grow with the cards.
        auto* lock = tier->AddComponent<menus::TierLock>();
        lock->tierNum = t + 1;
        lock->upBarLocks = {&tabLock->gameObject()};
        lock->upBarCups = {&tabCup->gameObject()};
        lock->upBarNewSign = {&tabNew->gameObject()};

        const int count = kTierSizes[t];
        for (int k = 0; k < count; ++k, ++stageNum) {
            // Centres the cards on the tier: three are at -350, 0 and 350, two at -175 and 175.
            const float x =
                (static_cast<float>(k) - static_cast<float>(count - 1) * 0.5f) * kCardSpacing;
            engine::GameObject* card =
                MenuKit::Node("Stage" + std::to_string(stageNum), tier, {x, 0.0f, 0.0f});
            engine::MeshRenderer* back =
                MenuKit::Panel("CardBack", card, kStageCard, {0.0f, 0.0f, 1.0f}, MenuKit::kPanel,
                               MenuKit::kPanelTop, "UI/Shine");
            back->material()->SetFloat("_Progress", menus::ItemShine::kSweepParked);
            auto* shine = back->gameObject().AddComponent<menus::ItemShine>();
            shine->stop = true;
            shine->parentObj = screen;
            // No picture is given here; the quad goes to TrackSelectInfo below, as do the two
            // empty labels.
            engine::MeshRenderer* picture = MenuKit::Quad(
                "Course", card, {280.0f, 175.0f}, {0.0f, 92.0f, 0.5f}, engine::Color::White());
            engine::TextMesh* title =
                MenuKit::Label("StageName", card, "", 32.0f, {0.0f, -22.0f, 0.0f});
            engine::TextMesh* track =
                MenuKit::Label("TrackName", card, "", 22.0f, {0.0f, -62.0f, 0.0f},
                               engine::TextAnchor::MiddleCenter, MenuKit::kDim);

            // The three cups have a row node of their own, so the lock can show or hide them with
            // one object.
            engine::GameObject* cupsRow = MenuKit::Node("Cups", card, {0.0f, -140.0f, 0.0f});
            auto* cups = card->AddComponent<menus::StageCupIcons>();
            cups->stageNum = stageNum;
            for (int c = 0; c < 3; ++c) {
                // Cups are placed at -64, 0 and 64. Slot c shows Cup(c + 1), so the array index is
                // one less than the cup's number.
                cups->cups[static_cast<size_t>(c)] =
                    MenuKit::Quad("Cup" + std::to_string(c + 1), cupsRow, {52.0f, 52.0f},
                                  {-64.0f + 64.0f * static_cast<float>(c), 0.0f, 0.0f},
                                  engine::Color::White(), menus::MenuArt::Cup(c + 1));
            }
            // The padlock and the new sign are centred on the cup row, each a little nearer the
            // camera. They are alternatives for one spot, and TierLock gets hold of all three.
            engine::MeshRenderer* boxLock =
                MenuKit::Quad("StageLock", card, {56.0f, 56.0f}, {0.0f, -140.0f, -0.5f},
                              engine::Color::White(), menus::MenuArt::Padlock());
            engine::MeshRenderer* boxNew =
                MenuKit::Quad("StageNew", card, {96.0f, 40.0f}, {0.0f, -140.0f, -0.6f},
                              engine::Color::White(), menus::MenuArt::NewSign());
            MenuKit::Label("StageNewText", &boxNew->gameObject(), "NEW", 22.0f,
                           {0.0f, 0.0f, -0.1f});
            // These four lists run in parallel: entry k in each belongs to the tier's stage k. A
            // card has to add to all of them or the later entries shift.
            lock->stageBoxCups.emplace_back(cupsRow);
            lock->stageBoxLock.emplace_back(&boxLock->gameObject());
            lock->stageBoxNewSign.emplace_back(&boxNew->gameObject());
            lock->lockedElements.emplace_back(shine);

            auto* info = card->AddComponent<menus::TrackSelectInfo>();
            // The track number counts from 0, unlike the tier number next to it, which counts from
            // 1.
            info->stage.selectedTrackNum = stageNum;
            info->stage.tierNum = t + 1;
            info->titleLabel = title;
            info->trackName = track;
            info->picture = picture;
            MenuKit::TouchArea(card, kStageCard);
            auto* item = card->AddComponent<menus::SelectMode>();
            item->control = strip;
            item->currScreen = menus::SelectMode::CurrScreen::StageSelect;
            item->itemShine = {shine};
            // One entry per stage in building order, so the index in both lists equals stageNum.
            pane->tracks.emplace_back(info);
            pane->stageCups.emplace_back(cups);
            // The pane index is the tier's, so the cards of one tier share it: stages 0, 1 and 2
            // all carry 0.
            stages.targets.push_back({item, strip, t});
        }

        // The tier's padlock with the cups it needs.
        engine::GameObject* padlock = MenuKit::Node("TierLock", tier, {0.0f, 92.0f, -2.0f});
        MenuKit::Panel("LockBack", padlock, {300.0f, 150.0f}, {0.0f, 0.0f, 0.3f},
                       engine::Color(0.05f, 0.06f, 0.1f, 0.9f),
                       engine::Color(0.1f, 0.12f, 0.18f, 0.9f));
        MenuKit::Quad("Padlock", padlock, {64.0f, 64.0f}, {0.0f, 30.0f, 0.0f},
                      engine::Color::White(), menus::MenuArt::Padlock());
        MenuKit::Label("Need", padlock, "需要", 28.0f, {-60.0f, -36.0f, 0.0f});
        MenuKit::Quad("NeedCup", padlock, {38.0f, 38.0f}, {0.0f, -36.0f, 0.0f},
                      engine::Color::White(), menus::MenuArt::Cup(3));
        engine::TextMesh* needCups = MenuKit::Label(
            "NeedCups", padlock, "0", 30.0f, {28.0f, -36.0f, 0.0f}, engine::TextAnchor::MiddleLeft);
        lock->lockObject = padlock;
        lock->cupUnlockCountLabel = needCups;
        // A tier has no select button, so the cup count label fills this field as well and it is
        // not left unset.
        lock->selectButtonLabel = needCups;
        // Appended once per tier in tab order, since positionIndex and the focus targets refer to
        // panes by this index.
        strip->panes.emplace_back(&tier->transform());
        pane->tierLocks.emplace_back(lock);
    }
    // Comes after the loops, so the strip knows all four tiers.
    strip->Init();

    // Arrows hinting at the tiers either side, shown once the screen has arrived.
    engine::GameObject* overlays = MenuKit::Node("Overlays", fit, {0.0f, -40.0f, -3.0f});
    // At 600 from the centre the arrows stay clear of the widest tier, whose cards reach 510.
    MenuKit::Quad("ArrowRight", overlays, {56.0f, 56.0f}, {600.0f, 0.0f, 0.0f},
                  MenuKit::kText.WithAlpha(0.5f), menus::MenuArt::Arrow());
    engine::MeshRenderer* left =
        MenuKit::Quad("ArrowLeft", overlays, {56.0f, 56.0f}, {-600.0f, 0.0f, 0.0f},
                      MenuKit::kText.WithAlpha(0.5f), menus::MenuArt::Arrow());
    // The arrow picture points right; a negative x scale mirrors it for the left side.
    left->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    pane->overlays = overlays;

    menus::MenuFocus::Screen focus;
    focus.root = screen;
    // The top bar row is used unchanged here. The stages of all tiers form one row, so the focus
    // can run on from the last card of a tier to the first of the next.
    focus.rows = {parts.topBarRow, stages};
    // Starts the focus on the stages, not on the top bar in row 0.
    focus.firstRow = 1;
    parts.focusScreens.push_back(std::move(focus));
}

}  // namespace app
