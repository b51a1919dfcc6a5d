#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RendererComponent;
class TextMesh;
}  // namespace engine
namespace vehicle {
class CarDetails;
}

namespace menus {

class CarLock;
class PaneSwipeNew;
class SelectMode;

// The car screen: the chosen season's three cars on a strip, each with its picture (drawn from
// the car's model), its name and class as the player reads them, three stat bars and its lock.
//
// It waits off to the right, slides in with ease-out over moveTime, slides back out to the
// right on back (ease-in), and away to the left towards a race or an overlay. Choosing a car
// writes the race (the stage screen's stage with this car, StageRaceSetup), then the curtain
// comes down: the screen and the top bar leave, the loader's panel slides in with the stage's
// labels and prize conditions, and two slide times later the loading planes close and the
// track starts loading.
class CarSelectPaneNew : public engine::Component {
public:
    static constexpr int kCarsPerSeason = 3;
    static constexpr float kParkX = 1400.0f;
    static constexpr float kBoxesBackX = 2700.0f;
    static constexpr float kBoxesAwayX = -2700.0f;
    static constexpr float kUpBarAwayX = -1800.0f;
    static constexpr float kGameUpBarAwayY = 470.0f;

    static inline CarSelectPaneNew* instance = nullptr;

    // Scene settings, one entry per car item.
    std::vector<engine::Ref<engine::RendererComponent>> backgroundSprites;
    std::vector<engine::Ref<vehicle::CarDetails>> carDetails;
    std::vector<engine::Ref<engine::TextMesh>> carNameDisplayBox;
    std::vector<engine::Ref<engine::TextMesh>> carClass;
    std::vector<engine::Ref<engine::RendererComponent>> statAccel;
    std::vector<engine::Ref<engine::RendererComponent>> statSpeed;
    std::vector<engine::Ref<engine::RendererComponent>> statHandling;
    std::vector<engine::Ref<CarLock>> carLocks;
    std::vector<engine::Ref<SelectMode>> items;
    // The season's class in the top bar.
    engine::Ref<engine::TextMesh> carNameDisplayUpBar;
    engine::Ref<PaneSwipeNew> paneSwipe;
    engine::Ref<engine::GameObject> carBoxes;
    engine::Ref<engine::GameObject> upBar;
    engine::Ref<engine::GameObject> gameUpBar;
    engine::Ref<engine::GameObject> popupNoCash;

    CarSelectPaneNew();
    void Awake() override;
    void OnDestroy() override;

    void Init();
    void MoveOutsideScreen();
    void SlideIn();
    void SlideOut();
    void SlideOutPanes();
    void SlideOutToGame();
    void CarSelected(int n);
    void CloseNoCash();
    int selectedSeasonNum() const { return selectedSeasonNum_; }

private:
    void Deactive();
    void UnlockWithDeactive();
    void GoToGame();

    int selectedSeasonNum_ = 1;
    glm::vec3 carBoxesInitPos_{0.0f};
    glm::vec3 upBarInitPos_{0.0f};
};

}  // namespace menus
