/*
 * Checks the best cup kept for each season and stage, stored as an integer under a key such as
 * Season1Stage0Cup. Raise keeps the higher of the stored cup and the new one, and its Change
 * reports the record before and after.
 */
#include "career/StageCupRecord.h"

#include <gtest/gtest.h>

#include "CareerTest.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

using career::StageCupRecord;
using engine::PlayerPrefs;

class StageCupRecordTest : public CareerTest {};

TEST_F(StageCupRecordTest, TheRecordOnlyRises) {
    EXPECT_EQ(StageCupRecord::GetCupStatus(1, 0), 0);
    StageCupRecord::Change change = StageCupRecord::Raise(1, 0, 1);
    EXPECT_TRUE(change.Raised());
    EXPECT_EQ(change.previous, 0);
    EXPECT_EQ(change.record, 1);

    change = StageCupRecord::Raise(1, 0, 3);
    EXPECT_EQ(change.previous, 1);
    EXPECT_EQ(change.record, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Season1Stage0Cup"), 3);

    // A worse result, 2 after 3, leaves the record at 3.
    change = StageCupRecord::Raise(1, 0, 2);
    EXPECT_FALSE(change.Raised());
    EXPECT_EQ(change.record, 3);
    EXPECT_EQ(StageCupRecord::GetCupStatus(1, 0), 3);
    // Other stages and seasons keep their own records.
    EXPECT_EQ(StageCupRecord::GetCupStatus(2, 0), 0);
    EXPECT_EQ(StageCupRecord::GetCupStatus(1, 1), 0);
}

// Limits apply to reading and raising: a stored 7 reads as 3, so raising it to 4 changes nothing,
// and a first result of 9 is recorded as 3.
TEST_F(StageCupRecordTest, RecordsStayWithinNoCupToGold) {
    PlayerPrefs::SetInt("Season5Stage9Cup", 7);
    EXPECT_EQ(StageCupRecord::GetCupStatus(5, 9), 3);
    EXPECT_FALSE(StageCupRecord::Raise(5, 9, 4).Raised());
    EXPECT_EQ(StageCupRecord::Raise(4, 9, 9).record, 3);
}

}  // namespace
