#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RendererComponent;
class TextMesh;
class Texture;
}  // namespace engine
namespace race {
class StageCatalogue;
}

namespace menus {

class PaneSwipeNew;
class StageCupIcons;
class TierLock;
class TrackSelectInfo;

// The stage screen: the chosen season's ten stages in four tiers on the tier strip, the top
// bar with the season's class name and the tier label, and the season's backgrounds.
//
// Init fills it for the season chosen on the season screen: the class name, the pictures, the
// stages of the season (from the stage catalogue), the tier locks, the strip back at tier 1 and
// the stages' cups. The screen waits off to the right (MoveOutsideScreen) and slides in with
// ease-out over moveTime, the boxes 0.15 s late, its overlays shown 0.2 s after it arrived;
// back from a race it is placed at once at the last chosen tier. It slides out to the left with
// ease-in and goes 0.5 s later.
class StageSelectPane : public engine::Component {
public:
    static constexpr int kSeasonCount = 5;
    static constexpr float kOverlayParkX = 1240.0f;
    static constexpr float kUpBarParkX = 1500.0f;
    static constexpr float kBoxesParkX = 1400.0f;
    static constexpr float kOverlayGoneX = -1240.0f;
    static constexpr float kUpBarGoneX = -1500.0f;
    static constexpr float kBoxesGoneX = -3800.0f;
    static constexpr float kBoxesDelay = 0.15f;
    static constexpr float kOverlaysDelay = 0.2f;

    static inline StageSelectPane* instance = nullptr;
    // The tier (strip position) of the last chosen stage.
    static inline int prevSelectedTierNum = 0;
    // The stages of the five seasons; the screen shows none without them.
    static inline std::shared_ptr<const race::StageCatalogue> catalogue;

    // The class name shown for a season (1..5; any other reads as season 1).
    static std::string_view SeasonClassName(int seasonNum);

    // Scene settings.
    std::array<std::vector<std::shared_ptr<engine::Texture>>, kSeasonCount> seasonSprites;
    std::vector<engine::Ref<engine::RendererComponent>> backgroundSprites;
    engine::Ref<engine::TextMesh> carClassLabel;
    engine::Ref<engine::TextMesh> tierNameLabel;
    std::vector<engine::Ref<TrackSelectInfo>> tracks;
    engine::Ref<PaneSwipeNew> paneSwipe;
    engine::Ref<engine::GameObject> upBarStages;
    engine::Ref<engine::GameObject> stageBoxes;
    engine::Ref<engine::GameObject> overlays;
    engine::Ref<engine::GameObject> movingOverlay;
    std::vector<engine::Ref<TierLock>> tierLocks;
    std::vector<engine::Ref<StageCupIcons>> stageCups;

    int selectedTrackNum = 0;
    engine::Ref<TrackSelectInfo> selectedTrackInfo;

    StageSelectPane();
    void Awake() override;
    void OnDestroy() override;

    void Init();
    void MoveOutsideScreen();
    void SlideIn(bool instant);
    void SlideOut(bool slideNext);
    void StageSelect();
    // The stage chosen, with the car of the car screen: the race set-up.
    void AfterCarSelectSetup(int carNum);
    int selectedSeasonNum() const { return selectedSeasonNum_; }

private:
    void EnableOverlays();
    void UnlockWithDeactive();
    void SlideNext();
    void RecordRestPositions();

    int selectedSeasonNum_ = 1;
    glm::vec3 movingOverlayInitPos_{0.0f};
    glm::vec3 upBarStagesInitPos_{0.0f};
    glm::vec3 stageBoxesInitPos_{0.0f};
};

}  // namespace menus
