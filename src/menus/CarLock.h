#pragma once

#include <optional>

#include "career/CarLockRule.h"
#include "menus/LockView.h"

namespace engine {
class Collider;
}

namespace menus {

// The lock of a car of the car screen or the garage (career::CarLockRule): the first car of a
// season is free, the others are bought with money. A locked car shows its padlock and price
// (or, in a season still locked, a notice saying so instead of the price) and is greyed; a
// purchase plays the unlock, too little money shows the not-enough-money popup. In the garage
// the car's collider takes taps only while the car can be bought.
class CarLock : public LockView {
public:
    // Scene settings.
    // The car's number in its season (1..3); in the garage its number over all seasons.
    int carNum = 1;
    bool isGarage = false;
    engine::Ref<engine::TextMesh> priceLabel;
    int priceValue = 0;
    engine::Ref<engine::GameObject> carLock;
    engine::Ref<engine::GameObject> upBarCup;
    engine::Ref<engine::GameObject> upBarNewSign;
    engine::Ref<engine::GameObject> seasonLockLabel;
    engine::Ref<engine::GameObject> goldSprite;
    engine::Ref<engine::GameObject> needLabel;
    engine::Ref<engine::TextMesh> goldUnlockLabel;
    engine::Ref<engine::GameObject> noCashPopup;
    // The garage car's touch area.
    engine::Ref<engine::Collider> tapCollider;

    // The lock test and what the car shows.
    void Init();
    void TryPerformUnlock() override;
    int seasonNum() const { return rule_ ? rule_->seasonNum() : 1; }

private:
    std::optional<career::CarLockRule> rule_;
};

}  // namespace menus
