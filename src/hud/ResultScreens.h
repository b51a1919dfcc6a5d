#pragma once

#include <vector>

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace hud {

class PrizeCondition;
class RaceFinishedOverlay;
class ResultPopup;
class StageCup;

// Lays out the results screen and its companions by code, in the units of an orthographic
// camera with a half height of 5 (16:9 screens are about 17.8 wide; everything stays within
// 13 so 4:3 screens show it all), every object on `layer`, the buttons touch targets of the
// multi-touch dispatcher. Each builder returns the component with its settings wired.
class ResultScreens {
public:
    // The results screen, under parent: the top bar (place caption, three cups, the prize
    // with its coin, a white frame), the results header (tap: totals or best laps), four
    // rows with their backgrounds, and the buttons race again, continue and back, which call
    // RaceAgainAction, BackToMenuAction and BackToMenuAction on `hudActions` (the HUD's
    // controller). `hideWhenShown` go when the screen opens (the driving controls).
    static RaceFinishedOverlay* BuildRaceFinishedOverlay(
        engine::Transform* parent, int layer, engine::Component& hudActions,
        const std::vector<engine::GameObject*>& hideWhenShown);
    // The prize conditions of the loading screen: four rows of cups, condition and prize
    // over a see-through backdrop (tagged "Overlay").
    static PrizeCondition* BuildPrizeCondition(engine::Transform* parent, int layer);
    // A stage button's cups: three small cups in a row over a highlight bar.
    static StageCup* BuildStageCup(engine::Transform* parent, int layer, int stageNum);
    // The popup of money just won, with its close button.
    static ResultPopup* BuildResultPopup(engine::Transform* parent, int layer);
    // What a won race's results screen adds, hidden until then: the win hook and, under it,
    // the channel's review prompt (rate and close buttons, the close one after 2 s).
    static engine::GameObject* BuildWinHooks(engine::Transform* parent, int layer);
};

}  // namespace hud
