/*
 * Drives the lock rules for seasons, tiers, cars and garage cars against a fresh preference store.
 * Each test builds a rule, calls Init to get the view for its card, and then mostly asks
 * TryPerformUnlock what a tap would do with the money at hand. The rules share state only through
 * the stored flags, where 1 means open, so a flag written by one rule or by the test itself
 * decides what the next Init sees. The "New" sign tests rely on that too: the first Init that
 * finds the item open shows the sign, and later ones do not.
 */
#include <gtest/gtest.h>

#include <string>

#include "CareerTest.h"
#include "career/CarLockRule.h"
#include "career/SeasonLockRule.h"
#include "career/TierLockRule.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/NamedCases.h"

namespace {

using career::CarLockRule;
using career::SeasonLockRule;
using career::TierLockRule;
using career::UnlockOutcome;
using engine::PlayerPrefs;

struct SeasonCase {
    const char* name;
    int season;
    int cups;
    int storedFlag;  // "S0<season>_Lock" before the card is built
    int money;
    bool locked;
    // What TryPerformUnlock returns after Init has run; a season that Init already opened gives
    // Ignored and takes no gold.
    UnlockOutcome outcome;
    int goldToTake;
};

class SeasonLockTest : public CareerTest, public testing::WithParamInterface<SeasonCase> {};

TEST_P(SeasonLockTest, OpensByCupsOrMoney) {
    const SeasonCase& c = GetParam();
    const std::string flag = "S0" + std::to_string(c.season) + "_Lock";
    // Zero leaves the key absent, as on a fresh install, instead of storing a 0.
    if (c.storedFlag != 0) {
        PlayerPrefs::SetInt(flag, c.storedFlag);
    }
    SeasonLockRule rule(c.season);
    EXPECT_EQ(rule.Init(c.cups).isLocked, c.locked);
    // The flag reads the opposite way to its name: 1 is open, and 0 or an absent key is locked.
    // Init itself must store the 1 when the cups are enough.
    EXPECT_EQ(PlayerPrefs::GetInt(flag), c.locked ? 0 : 1) << "open flag after the card";

    const career::UnlockDecision decision = rule.TryPerformUnlock(c.money);
    EXPECT_EQ(decision.outcome, c.outcome);
    EXPECT_EQ(decision.goldToTake, c.goldToTake);
    // A season is open afterwards if Init opened it or the purchase went through. With 4550 money
    // season 2 starts locked, is bought, and its flag goes from 0 to 1; with 4549 it stays locked
    // and the flag stays 0.
    const bool openNow = !c.locked || c.outcome == UnlockOutcome::Unlocked;
    EXPECT_EQ(rule.isLocked(), !openNow);
    EXPECT_EQ(PlayerPrefs::GetInt(flag), openNow ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeasonLockTest,
    testing::Values(
        SeasonCase{"season 1 is always open", 1, 0, 0, 0, false, UnlockOutcome::Ignored, 0},
        SeasonCase{"11 cups keep season 2 locked", 2, 11, 0, 0, true, UnlockOutcome::NotEnoughMoney,
                   0},
        SeasonCase{"12 cups open season 2", 2, 12, 0, 0, false, UnlockOutcome::Ignored, 0},
        SeasonCase{"4550 money buy season 2", 2, 0, 0, 4550, true, UnlockOutcome::Unlocked, 4550},
        SeasonCase{"4549 money only pulse", 2, 0, 0, 4549, true, UnlockOutcome::NotEnoughMoney, 0},
        SeasonCase{"a stored flag keeps it open below the cups", 3, 5, 1, 0, false,
                   UnlockOutcome::Ignored, 0},
        SeasonCase{"season 5 costs 290000", 5, 47, 0, 290000, true, UnlockOutcome::Unlocked,
                   290000}));

TEST_F(CareerTest, SeasonNewSignShowsOnceTheSeasonIsOpen) {
    SeasonLockRule rule(2);
    EXPECT_FALSE(rule.Init(0).showNewSign);
    EXPECT_EQ(PlayerPrefs::GetInt("S02_New"), 0);
    // The sign is used up by being shown: this Init stores S02_New as 1, which is why the same
    // call two lines below returns false.
    EXPECT_TRUE(rule.Init(12).showNewSign);
    EXPECT_EQ(PlayerPrefs::GetInt("S02_New"), 1);
    EXPECT_FALSE(rule.Init(12).showNewSign);
}

struct TierCase {
    const char* name;
    int season;
    int tier;
    int cups;
    bool locked;
};

// Needs no stored season flag: the cups passed to Init are enough to decide whether a tier is
// open.
class TierLockTest : public CareerTest, public testing::WithParamInterface<TierCase> {};

TEST_P(TierLockTest, OpensByCupsAndIsNeverSold) {
    const TierCase& c = GetParam();
    TierLockRule rule(c.season, c.tier);
    const TierLockRule::View view = rule.Init(c.cups);
    EXPECT_EQ(view.isLocked, c.locked);
    // The store is fresh in each case, so an open tier is being seen for the first time and must
    // show its sign.
    EXPECT_EQ(view.showNewSign, !c.locked);
    const career::UnlockDecision decision = rule.TryPerformUnlock();
    // NotForSale comes back for open tiers as well as locked ones, and the call changes nothing
    // about the lock.
    EXPECT_EQ(decision.outcome, UnlockOutcome::NotForSale);
    EXPECT_EQ(decision.goldToTake, 0);
    EXPECT_TRUE(decision.PulsesLabel());
    EXPECT_EQ(rule.isLocked(), c.locked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TierLockTest,
    testing::Values(TierCase{"tier 1 of season 1 is open", 1, 1, 0, false},
                    TierCase{"tier 2 of season 1 needs 3 cups", 1, 2, 2, true},
                    TierCase{"tier 2 of season 1 with 3 cups", 1, 2, 3, false},
                    TierCase{"tier 1 of a later season is open without its cups", 2, 1, 0, false},
                    TierCase{"tier 4 of season 5 needs 57", 5, 4, 56, true},
                    TierCase{"tier 4 of season 5 with 57", 5, 4, 57, false}));

TEST_F(CareerTest, ATierNewSignShowsOnceAndNothingElseIsStored) {
    TierLockRule rule(1, 2);
    EXPECT_FALSE(rule.Init(2).showNewSign);
    EXPECT_TRUE(rule.Init(3).showNewSign);
    EXPECT_FALSE(rule.Init(3).showNewSign);
    EXPECT_EQ(PlayerPrefs::GetInt("S01TIER_2_New"), 1);
    // Cups opened it for now only: with fewer it is locked again.
    EXPECT_TRUE(rule.Init(2).isLocked);
}

struct CarCase {
    const char* name;
    int season;
    int car;
    int money;
    bool locked;
    UnlockOutcome outcome;
    int goldToTake;
};

// Cars are tested here outside the garage, where the rule is built from a season and a car number
// and tapEnabled stays false even for a locked car.
class CarLockTest : public CareerTest, public testing::WithParamInterface<CarCase> {};

TEST_P(CarLockTest, CarsAreBoughtWithMoney) {
    const CarCase& c = GetParam();
    // The car pane only opens for an open season.
    PlayerPrefs::SetInt("S0" + std::to_string(c.season) + "_Lock", 1);
    CarLockRule rule(c.season, c.car);
    const CarLockRule::View view = rule.Init();
    EXPECT_EQ(view.isLocked, c.locked);
    EXPECT_FALSE(view.seasonLocked);
    EXPECT_FALSE(view.tapEnabled);
    const career::UnlockDecision decision = rule.TryPerformUnlock(c.money);
    EXPECT_EQ(decision.outcome, c.outcome);
    EXPECT_EQ(decision.goldToTake, c.goldToTake);
    const std::string flag =
        "S0" + std::to_string(c.season) + "CAR_" + std::to_string(c.car) + "_Lock";
    // A free car is open without its flag ever being stored, so car 1 expects 0 here although it
    // is not locked.
    EXPECT_EQ(PlayerPrefs::GetInt(flag), c.outcome == UnlockOutcome::Unlocked ? 1 : 0);
    // A second rule object starts from the store alone, which proves that the purchase was written
    // down and not just remembered by the first one.
    EXPECT_EQ(CarLockRule(c.season, c.car).Init().isLocked,
              c.locked && c.outcome != UnlockOutcome::Unlocked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarLockTest,
    testing::Values(
        CarCase{"car 1 is free", 3, 1, 0, false, UnlockOutcome::Ignored, 0},
        CarCase{"car 2 of season 1 costs 280", 1, 2, 280, true, UnlockOutcome::Unlocked, 280},
        CarCase{"279 is not enough", 1, 2, 279, true, UnlockOutcome::NotEnoughMoney, 0},
        CarCase{"car 3 of season 4", 4, 3, 100000, true, UnlockOutcome::Unlocked, 63400}));

struct GarageCase {
    const char* name;
    int garageNum;
    int season;
    int car;
};

// Garage numbers count three cars per season, starting at 1. Number 8 is season (8 - 1) / 3 + 1 =
// 3 and car (8 - 1) % 3 + 1 = 2. Numbers outside 1 to 15, such as 0 and 16, fall back to season 1,
// car 1.
class GarageNumberTest : public CareerTest, public testing::WithParamInterface<GarageCase> {};

TEST_P(GarageNumberTest, GarageNumbersRunOverAllSeasons) {
    const CarLockRule rule = CarLockRule::ForGarage(GetParam().garageNum);
    EXPECT_EQ(rule.seasonNum(), GetParam().season);
    EXPECT_EQ(rule.carNum(), GetParam().car);
    EXPECT_TRUE(rule.isGarage());
}

INSTANTIATE_TEST_SUITE_P(Cases, GarageNumberTest,
                         testing::Values(GarageCase{"first", 1, 1, 1}, GarageCase{"third", 3, 1, 3},
                                         GarageCase{"fourth is season 2's first", 4, 2, 1},
                                         GarageCase{"eighth", 8, 3, 2},
                                         GarageCase{"thirteenth", 13, 5, 1},
                                         GarageCase{"last", 15, 5, 3}, GarageCase{"zero", 0, 1, 1},
                                         GarageCase{"beyond", 16, 1, 1}));

// Garage numbers 4 and 5 are cars 1 and 2 of season 2, which starts locked. The first follows the
// season's flag and ignores any sum of money; the second can be tapped only after the season
// opens, and still has to be bought.
TEST_F(CareerTest, GarageFirstCarOpensWithItsSeasonAndCannotBeBought) {
    CarLockRule first = CarLockRule::ForGarage(4);
    CarLockRule::View view = first.Init();
    EXPECT_TRUE(view.isLocked);
    EXPECT_TRUE(view.seasonLocked);
    EXPECT_FALSE(view.tapEnabled);
    EXPECT_EQ(first.TryPerformUnlock(1000000).outcome, UnlockOutcome::Ignored);

    CarLockRule second = CarLockRule::ForGarage(5);
    EXPECT_FALSE(second.Init().tapEnabled) << "its season is locked";

    // Opens the season behind the rules' backs. The same two objects pick it up because Init reads
    // the flag again on each call.
    PlayerPrefs::SetInt("S02_Lock", 1);
    view = first.Init();
    EXPECT_FALSE(view.isLocked);
    EXPECT_FALSE(view.seasonLocked);
    view = second.Init();
    EXPECT_TRUE(view.isLocked);
    EXPECT_TRUE(view.tapEnabled);
}

}  // namespace
