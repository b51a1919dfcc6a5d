/*
 * Tests the device queries that classify the screen shape, report whether there is a network and
 * judge the hardware. Tests write pretend values into DeviceInfo and read the answers from Device.
 * Screen answers are kept after first use until refreshed, while the network and hardware answers
 * follow each change at once. Both classes hold static state, so the fixture resets them around
 * each test.
 */
#include "foundation/Device.h"

#include <gtest/gtest.h>

#include "engine/platform/DeviceInfo.h"

namespace {

using engine::DeviceInfo;
using engine::NetworkReachability;

class DeviceTest : public testing::Test {
protected:
    DeviceTest() {
        DeviceInfo::Reset();
        Device::Reset();
    }
    // Resets again on the way out, so a pretend screen or model does not leak into other tests in
    // the same process.
    ~DeviceTest() override {
        DeviceInfo::Reset();
        Device::Reset();
    }
};

struct ScreenCase {
    int width;
    int height;
    // Chosen from the raw ratio: 1.49 is still Ratio43, 1.5 to 1.59 give Ratio32, 1.6 to 1.74 give
    // Ratio1610, and 1.741 is already Ratio169.
    ScreenRatio ratio;
    // The longer side divided by the shorter, so it is never below 1 and does not change when the
    // device is turned.
    float raw;
    // Width divided by height as held: 1280 x 720 gives about 1.78, but 720 x 1280 gives 0.5625.
    float uiRange;
};

class DeviceScreen : public DeviceTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(DeviceScreen, ClassifiesTheScreenShape) {
    const ScreenCase& c = GetParam();
    DeviceInfo::SetScreenSize(c.width, c.height);
    // The fixture has just cleared the kept values, so this first query computes them from the
    // size set above.
    EXPECT_EQ(Device::ScreenAspect(), c.ratio);
    EXPECT_FLOAT_EQ(Device::ScreenAspectRaw(), c.raw);
    EXPECT_FLOAT_EQ(Device::UIRange(), c.uiRange);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DeviceScreen,
    testing::Values(ScreenCase{1280, 720, ScreenRatio::Ratio169, 16.0f / 9.0f, 16.0f / 9.0f},
                    ScreenCase{1024, 768, ScreenRatio::Ratio43, 4.0f / 3.0f, 4.0f / 3.0f},
                    ScreenCase{960, 640, ScreenRatio::Ratio32, 1.5f, 1.5f},
                    ScreenCase{1280, 800, ScreenRatio::Ratio1610, 1.6f, 1.6f},
                    // Portrait: same class and raw ratio, the held ratio inverted.
                    ScreenCase{720, 1280, ScreenRatio::Ratio169, 16.0f / 9.0f, 9.0f / 16.0f},
                    ScreenCase{100, 100, ScreenRatio::Ratio43, 1.0f, 1.0f},
                    // The bounds belong to the lower class; just above them, the next one.
                    ScreenCase{149, 100, ScreenRatio::Ratio43, 1.49f, 1.49f},
                    ScreenCase{150, 100, ScreenRatio::Ratio32, 1.5f, 1.5f},
                    ScreenCase{159, 100, ScreenRatio::Ratio32, 1.59f, 1.59f},
                    ScreenCase{1600, 1000, ScreenRatio::Ratio1610, 1.6f, 1.6f},
                    ScreenCase{174, 100, ScreenRatio::Ratio1610, 1.74f, 1.74f},
                    ScreenCase{1741, 1000, ScreenRatio::Ratio169, 1.741f, 1.741f},
                    ScreenCase{2340, 1080, ScreenRatio::Ratio169, 2340.0f / 1080.0f,
                               2340.0f / 1080.0f}));

TEST_F(DeviceTest, ScreenValuesAreKeptUntilRefreshed) {
    DeviceInfo::SetScreenSize(1280, 720);
    EXPECT_EQ(Device::UIRange(), 16.0f / 9.0f);  // first use computes all three
    DeviceInfo::SetScreenSize(768, 1024);        // turned and resized
    // Changing the size does not discard the kept values, so the old answers stay until
    // RefreshAspectRatio is called. Code that handles a turn of the screen has to make that call.
    EXPECT_EQ(Device::ScreenAspect(), ScreenRatio::Ratio169);
    EXPECT_EQ(Device::ScreenAspectRaw(), 16.0f / 9.0f);
    Device::RefreshAspectRatio();
    EXPECT_EQ(Device::ScreenAspect(), ScreenRatio::Ratio43);
    // 768 / 1024 = 0.75, which shows that the refresh recomputes all the values and not just the
    // class.
    EXPECT_FLOAT_EQ(Device::UIRange(), 0.75f);
}

TEST_F(DeviceTest, ScreenWithoutASizeStaysUnsetAndIsAskedAgain) {
    DeviceInfo::SetScreenSize(0, 0);
    // An unset result is not kept: the valid size set further down is picked up without a refresh.
    EXPECT_EQ(Device::ScreenAspect(), ScreenRatio::RatioUnset);
    EXPECT_EQ(Device::ScreenAspectRaw(), 0.0f);
    // One missing side is enough to count as no size, so the ratio is never computed with a zero
    // divisor.
    DeviceInfo::SetScreenSize(1024, 0);
    EXPECT_EQ(Device::UIRange(), 0.0f);
    DeviceInfo::SetScreenSize(1024, 768);
    EXPECT_EQ(Device::ScreenAspect(), ScreenRatio::Ratio43);
}

TEST_F(DeviceTest, ConnectedOnAnyReachability) {
    EXPECT_FALSE(Device::IsConnected());  // headless: no network
    DeviceInfo::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Device::IsConnected());
    DeviceInfo::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(Device::IsConnected());
    DeviceInfo::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(Device::IsConnected());
}

TEST_F(DeviceTest, HardwareDecentUnlessAnOldPhoneModel) {
    const struct {
        const char* model;
        bool decent;
    } kModels[] = {
        {"iPhone2,1", false}, {"iPhone3,3", false},    {"iPhone4,1", true},
        {"iPhone12,1", true}, {"Linux desktop", true}, {"", true},
    };
    for (const auto& m : kModels) {
        // No reset is needed between models, because this answer is not kept the way the screen
        // values are.
        DeviceInfo::SetDeviceModel(m.model);
        EXPECT_EQ(Device::IsHardwareDecent(), m.decent) << m.model;
    }
}

// Checks the values that hold after a reset, which other tests start from. Processor count and
// memory get only lower bounds, so the test does not depend on one machine's figures.
TEST_F(DeviceTest, HeadlessDeviceInfo) {
    EXPECT_EQ(DeviceInfo::screenWidth(), 1280);
    EXPECT_EQ(DeviceInfo::screenHeight(), 720);
    EXPECT_EQ(DeviceInfo::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_GE(DeviceInfo::processorCount(), 1);
    EXPECT_GT(DeviceInfo::systemMemorySizeMB(), 0);
    EXPECT_TRUE(Device::IsHardwareDecent());
    EXPECT_EQ(Device::ScreenAspect(), ScreenRatio::Ratio169);
}

}  // namespace
