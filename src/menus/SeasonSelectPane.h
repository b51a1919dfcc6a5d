#pragma once

#include <climits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace menus {

class ItemShine;
class PaneSwipeNew;

// The season screen: five season cards on a strip, the season top bar with its moving marker,
// and the slides that bring the screen in and take it away.
//
// At its start the cards stand 950 units to the right of their places and the marker at 850;
// a player back from a race (not the tutorial) has the last season selected at once and lands
// on stage select without a visible slide; otherwise the top bars fade in and the cards slide
// in one after the other (each 0.05 s after the one before, ease-out over moveTime), after
// which the touch lock opens and the first card starts to shine. Sliding out moves everything
// 3600 to the left (ease-in), then the screen goes; sliding back from stage select brings it
// in from the left at the season last chosen.
class SeasonSelectPane : public engine::Component {
public:
    static constexpr int kNoSeason = INT_MAX;
    static constexpr float kOverlayParkX = 850.0f;
    static constexpr float kBoxesParkOffset = 950.0f;
    static constexpr float kSlideDistance = 3600.0f;
    static constexpr float kItemDelay = 0.05f;

    static inline SeasonSelectPane* instance = nullptr;
    // The common slide time of the menus, game-clock seconds.
    static inline float moveTime = 0.5f;
    static inline int prevSelectedSeasonNum = kNoSeason;
    // The next season and stage slides are instant (back from a race).
    static inline bool instantFade = false;
    // The menu scene was entered from a race.
    static inline bool backFromGame = false;
    // The race just run was the tutorial race.
    static inline bool wasTutorial = false;
    // Season of the race being started; 0 before the first race.
    static inline int selSeNum = 0;

    // Scene settings.
    std::vector<engine::Ref<engine::GameObject>> seasonBoxes;
    engine::Ref<engine::GameObject> movingOverlay;
    engine::Ref<ItemShine> initItemShine;
    engine::Ref<engine::GameObject> upBarSeasons;
    engine::Ref<engine::GameObject> flag;
    engine::Ref<engine::GameObject> gameUpBar;
    engine::Ref<engine::GameObject> seasonsBarBG;
    engine::Ref<PaneSwipeNew> swipeControl;
    engine::Ref<engine::GameObject> backButton;

    int selectedSeasonNum = kNoSeason;

    SeasonSelectPane();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void FadeIn();
    void SlideIn(bool instant);
    void SlideOut(bool slideNext, bool instant);
    void SlideFromBack();
    // From the title a second time: the cards parked to the right again, then the start's
    // fade and slide.
    void EnterAgain();
    bool started() const { return started_; }

    // The process-wide state of a fresh start (tests).
    static void ResetState();

private:
    void ParkOffScreen();
    void UnlockWithShine();
    void UnlockWithDeactive();
    void SlideNext();
    void Unlock();

    glm::vec3 movingOverlayInitPos_{0.0f};
    glm::vec3 seasonBoxesInitPos_{0.0f};
    glm::vec3 upBarSeasonsInitPos_{0.0f};
    bool started_ = false;
};

}  // namespace menus
