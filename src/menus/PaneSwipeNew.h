#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/Touchable.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace menus {

// A horizontal strip of items that follows the finger, coasts to the nearest item when let go
// and can be sent to an item by code (the season, tier and car strips).
//
// The strip's position is a float counted in items: 0 shows the first item at the strip's
// origin, -k item k + 1; items stand xPosVal apart. A drag moves the position by the finger's
// travel in screen widths x N / xSpeedVal (N items), held within -N..1 so the strip can be
// pulled one item past either end. On release the strip picks the nearest item (halves to the
// even one), or the next item towards the drag when the drag was longer than a tenth of an
// item, within 0..1-N, and coasts there 0.05 item per frame (SetAtNearest); a code-driven move
// (SetAtNumber) coasts the same way. Every change of position lays the items out: item i at
// x = xPosVal (i + p), pushed back in depth with its distance from the centre, and the marker
// that moves against the strip, held within its own track.
//
// The strip takes presses on its own collider and, through SelectMode, on its items.
class PaneSwipeNew : public Touchable {
public:
    enum class CurrScreen { SeasonSelect = 0, StageSelect = 1, CarSelect = 2 };

    // Scene settings.
    std::vector<engine::Ref<engine::Transform>> panes;
    float xPosVal = 554.0f;
    float xSpeedVal = 2.45f;
    float setAtNearestSpeed = 0.05f;
    float waitTime = 1e-5f;
    engine::Ref<engine::GameObject> movingOverlay;
    float movingOverlayOffset = 0.0f;
    float movingOverlayDistance = 0.0f;
    engine::Ref<engine::TextMesh> tierNameLabel;
    CurrScreen currScreen = CurrScreen::SeasonSelect;

    // State.
    float actualPosition = 0.0f;
    bool isMoving = false;
    bool canShine = false;
    // A code-driven move runs on some strip; shared by all strips.
    static inline bool autoSetEnabled = false;

    PaneSwipeNew();
    void Awake() override;

    float ActualPosition() const { return actualPosition; }
    void SetActualPosition(float position);

    // Position 0, laid out.
    void Init();
    void OnTouchDown() override;
    void OnTouchDrag() override;
    void OnTouchUp() override;
    // Position -|index|, laid out at once.
    void SetAtNumberInstant(int index);
    // Coasts to item |index| unless another code-driven move runs.
    void SetAtNumberCall(int index);
    // Coasts to position `target` and snaps there, as a release does.
    void SetAtNearest(int target);
    // A coast under way lands at once.
    void FinishMove();
    // The release's target for a position, a drag (start minus now) and a strip of N items.
    static int ReleaseTarget(float position, float posDif, int itemCount);
    // Lays the items and the marker out for the current position.
    void LayOut();

    int itemCount() const { return static_cast<int>(panes.size()); }
    // The item nearest to the centre, 0-based.
    int CurrentItem() const;

private:
    engine::Routine SetAtNearestRoutine();
    engine::Routine SetAtNumberRoutine();
    // One coasting step towards target; true when it has arrived.
    bool StepTowards(float target);
    void Snap();
    float PointerViewportX() const;

    float startPosition_ = 0.0f;
    float posDif_ = 0.0f;
    float posDifStart_ = 0.0f;
    int nearestTarget_ = 0;
    int numberTarget_ = 0;
    bool setRatioOnce_ = false;
    double time_ = 0.0;

    static constexpr float kSnapPrecision = 0.05f;
    static constexpr float kZCoordParam = 0.4f;
    static constexpr float kMaxDepth = 0.3f;
    static constexpr float kSwipePosChangeOffset = 0.1f;
};

}  // namespace menus
