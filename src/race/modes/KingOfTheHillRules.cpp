/*
 * Keeps a points table for up to four cars, fed by checkpoint passes and closed when the player
 * finishes. CheckpointPassed adds points by current standing and redraws the table through
 * ShowRow. Finish tops the opponents up to the fixed total, then ranks all cars and writes their
 * lines. The points live in mode.kothPoints, indexed by car number, whereas table rows are ordered
 * by score.
 */
#include "race/modes/KingOfTheHillRules.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "race/GameController.h"
#include "race/GameModeController.h"
#include "vehicle/Car.h"

namespace race {
namespace {

void SetText(engine::TextMesh* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

// Gives null without a game controller or for a number past the last car; carID must not be
// negative.
const vehicle::Car* CarOf(const GameModeController& mode, int carID) {
    return mode.gameController != nullptr && carID < mode.CarCount()
               ? mode.gameController->cars[static_cast<size_t>(carID)].get()
               : nullptr;
}

// Rows outside the table are skipped, but carID indexes kothPoints directly, so callers must keep
// it within that array.
void ShowRow(const GameModeController& mode, int row, int carID) {
    const RaceView* view = mode.View();
    if (view == nullptr || row < 0 || static_cast<size_t>(row) >= view->KothRows()) {
        return;
    }
    const vehicle::Car* car = CarOf(mode, carID);
    SetText(view->KothNameLabel(static_cast<size_t>(row)), car != nullptr ? car->playerName : "");
    SetText(view->KothPointsLabel(static_cast<size_t>(row)),
            std::to_string(mode.kothPoints[static_cast<size_t>(carID)]));
}

}  // namespace

void KingOfTheHillRules::SetUp(GameModeController& mode) const {
    const RaceView* view = mode.View();
    if (view == nullptr) {
        return;
    }
    const int n = std::min<int>(mode.CarCount(), static_cast<int>(mode.kothPoints.size()));
    for (int i = 0; i < n && static_cast<size_t>(i) < view->KothRows(); ++i) {
        const vehicle::Car* car = mode.gameController->cars[static_cast<size_t>(i)].get();
        SetText(view->KothNameLabel(static_cast<size_t>(i)), car != nullptr ? car->playerName : "");
    }
}

void KingOfTheHillRules::CheckpointPassed(GameModeController& mode, int carID, int /*num*/,
                                          bool /*alreadyPassed*/) const {
    // The smaller of the car count and the array size bounds every index into cars and points
    // below.
    const int n = std::min<int>(mode.CarCount(), static_cast<int>(mode.kothPoints.size()));
    if (carID < 0 || carID >= n) {
        return;
    }
    mode.kothPoints[static_cast<size_t>(carID)] += PointsFor(mode.Standing(carID));
    ShowRow(mode, carID, carID);
    // Rows follow the points; with equal points the later car takes the shared row.
    for (int i = 0; i < n; ++i) {
        // A car's row is the number of other cars with at least as many points: with 5, 3, 1 and
        // 0, the car on 1 has two above it and takes row 2.
        int row = 0;
        for (int j = 0; j < n; ++j) {
            row += j != i && mode.kothPoints[static_cast<size_t>(j)] >=
                                 mode.kothPoints[static_cast<size_t>(i)]
                       ? 1
                       : 0;
        }
        ShowRow(mode, row, i);
    }
}

void KingOfTheHillRules::Finish(GameController& control, GameModeController& mode,
                                int carID) const {
    // The player's finish writes the lines for all cars, so the opponents' own finishes add
    // nothing.
    if (carID != 0) {
        return;
    }
    std::array<int, 4>& points = mode.kothPoints;
    auto sum = [&points] { return points[0] + points[1] + points[2] + points[3]; };
    // Whatever the leader left is shared out among the opponents; car 2 takes the remainder
    // of the division, so the points add up to 60.
    const int share = (kTotalPoints - sum()) / 3;
    const int carCount = std::min<int>(static_cast<int>(control.cars.size()), points.size());
    for (int i = 1; i < carCount; ++i) {
        if (control.cars[static_cast<size_t>(i)] != nullptr) {
            control.cars[static_cast<size_t>(i)]->gameObject().SetActive(false);
        }
        points[static_cast<size_t>(i)] += share;
    }
    // sum() is evaluated again here and so includes the shares. From 10, 5, 3, 2 the missing 40
    // give shares of 13, making 10, 18, 16, 15; that is 59, and car 2 gets the last point. This
    // must come before the places are counted.
    points[2] += kTotalPoints - sum();
    for (int i = 0; i < carCount; ++i) {
        // The place is the number of cars with strictly more points, so equal cars share one: 10,
        // 18, 17, 15 give places 3, 0, 1, 2.
        const int place =
            static_cast<int>(std::count_if(points.begin(), points.begin() + carCount, [&](int p) {
                return p > points[static_cast<size_t>(i)];
            }));
        control.WriteLine(place, i, std::to_string(points[static_cast<size_t>(i)]));
    }
}

int KingOfTheHillRules::ResultValue(const GameModeController& mode, int /*playerStanding*/) const {
    return mode.kothPoints[0];
}

int KingOfTheHillRules::PointsFor(int standing) {
    return standing >= 1 && standing <= 3 ? 4 - standing : 0;
}

}  // namespace race
