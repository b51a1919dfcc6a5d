/*
 * Checks the drivetrain by itself, without a car or a physics world, by calling it directly with
 * chosen speeds, gears and time steps. Time passes only through the step handed to Shift, so the
 * order of the Shift calls in a test decides whether a gear change is still under way.
 */
#include <gtest/gtest.h>

#include "engine/vehiclephysics/Drivetrain.h"

using engine::Drivetrain;

TEST(DrivetrainTest, DisplaySpeedIsSevenPointTwoTimesTruncated) {
    struct Case {
        float metresPerSecond;
        int shown;
    };
    const Case cases[] = {
        {0.0f, 0},    {0.1f, 0},    {0.14f, 1},   {1.0f, 7},
        {13.88f, 99}, {13.9f, 100}, {50.0f, 360}, {49.99f, 359},
    };
    for (const Case& c : cases) {
        // The product is cut off, not rounded: 13.88 x 7.2 = 99.94 shows 99, and 0.14 x 7.2 =
        // 1.008 shows 1.
        EXPECT_EQ(Drivetrain::DisplaySpeedFor(c.metresPerSecond), c.shown) << c.metresPerSecond;
    }
}

TEST(DrivetrainTest, TorqueRisesToThePeakAndStopsAtTheLimiter) {
    Drivetrain d;
    EXPECT_FLOAT_EQ(d.TorqueShare(d.minRpm), d.idleTorqueShare);
    EXPECT_FLOAT_EQ(d.TorqueShare(d.peakRpm), 1.0f);
    EXPECT_GT(d.TorqueShare(d.peakRpm), d.TorqueShare(d.peakRpm + 1000));
    EXPECT_EQ(d.TorqueShare(d.maxRpm), 0.0f);
}

TEST(DrivetrainTest, ShiftsOneGearPerShiftTimeAndJumpsIntoReverse) {
    Drivetrain d;
    d.automatic = false;
    d.SetGear(Drivetrain::kFirst);
    // The first request changes gear at once, from first (2) to 3, and starts the shift time that
    // holds back the next change.
    d.Shift(5, 0.01f);
    EXPECT_EQ(d.gear(), 3);
    d.Shift(5, 0.01f);
    EXPECT_EQ(d.gear(), 3);  // still shifting
    d.Shift(5, d.shiftTime);
    EXPECT_EQ(d.gear(), 4);
    d.Shift(Drivetrain::kReverse, d.shiftTime);
    EXPECT_EQ(d.gear(), Drivetrain::kReverse);
    // Going into or out of reverse is a single jump, unlike the single steps between forward
    // gears.
    d.Shift(99, d.shiftTime);
    EXPECT_EQ(d.gear(), d.gearCount() - 1);              // clamped to the gears there are
    EXPECT_EQ(d.Drive(1.0f, 0.0f, 0.34f, 0.01f), 0.0f);  // no drive mid-shift
}

TEST(DrivetrainTest, NeutralGivesNoDriveAndReverseDrivesBackwards) {
    Drivetrain d;
    d.SetGear(Drivetrain::kNeutral);
    EXPECT_EQ(d.Drive(1.0f, 0.0f, 0.34f, 0.01f), 0.0f);
    // SetGear puts the gear in without a shift time, so drive is available on the very next call.
    d.SetGear(Drivetrain::kReverse);
    EXPECT_LT(d.Drive(1.0f, 0.0f, 0.34f, 0.01f), 0.0f);
    d.SetGear(Drivetrain::kFirst);
    EXPECT_GT(d.Drive(1.0f, 0.0f, 0.34f, 0.01f), 0.0f);
    EXPECT_EQ(d.Drive(0.0f, 0.0f, 0.34f, 0.01f), 0.0f);
}
