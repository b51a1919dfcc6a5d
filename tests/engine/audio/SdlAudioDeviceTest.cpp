/*
 * Checks against SDL's dummy driver that submitted audio is queued up to a fixed limit, and that
 * OpenOrSilent returns a device.
 */
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SdlAudioDevice.h"

using engine::SdlAudioDevice;

namespace {

class SdlAudioDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        // Must be set before the device is constructed, because SDL reads it when it picks a
        // driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        try {
            device = std::make_unique<SdlAudioDevice>();
        } catch (const std::runtime_error& e) {
            // Skipping in SetUp also skips the test body, which would otherwise use a null device.
            GTEST_SKIP() << "SDL audio unavailable: " << e.what();
        }
    }

    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, QueuesTheMixAndBoundsTheQueue) {
    const std::vector<float> block(4800 * 2, 0.1f);
    device->Submit(block);
    // The dummy driver drains in real time; right after a submit most of it is still queued.
    EXPECT_GT(device->queuedFrames(), 0);
    // With the first block this submits 52800 frames far faster than they play.
    for (int i = 0; i < 10; ++i) {
        device->Submit(block);
    }
    EXPECT_LE(device->queuedFrames(), SdlAudioDevice::kMaxQueuedFrames);
}

TEST_F(SdlAudioDeviceTest, OpenOrSilentAlwaysGivesADevice) {
    // Closes the fixture's device before another is opened.
    device.reset();
    EXPECT_NE(SdlAudioDevice::OpenOrSilent(), nullptr);
}

}  // namespace
