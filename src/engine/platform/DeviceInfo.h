#pragma once

#include <string>
#include <thread>
#include <utility>

#include <unistd.h>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// What the device says about itself: screen size in pixels, graphics device, model, processor
// count, memory, motion sensors, and whether a network is reachable. The window and platform
// layers keep it current; tests set what they need. Headless runs see a 1280 x 720 screen, no
// graphics device, no motion sensors, no network, and this machine's processor count and
// memory. Reachability is a stored value unless a source is installed (a window run installs
// SystemReachability::Read), which is then asked every time. Main thread only.
//
// Header-only so that any layer can read it without linking the platform library.
class DeviceInfo {
public:
    static int screenWidth() { return state().screenWidth; }
    static int screenHeight() { return state().screenHeight; }
    static const std::string& graphicsDeviceName() { return state().graphicsDeviceName; }
    static const std::string& deviceModel() { return state().deviceModel; }
    static int processorCount() { return state().processorCount; }
    static int systemMemorySizeMB() { return state().systemMemorySizeMB; }
    static NetworkReachability internetReachability() {
        return state().reachabilitySource != nullptr ? state().reachabilitySource()
                                                     : state().reachability;
    }
    static bool supportsGyroscope() { return state().gyroscope; }
    static bool supportsAccelerometer() { return state().accelerometer; }

    static void SetScreenSize(int width, int height) {
        state().screenWidth = width;
        state().screenHeight = height;
    }
    static void SetGraphicsDeviceName(std::string name) {
        state().graphicsDeviceName = std::move(name);
    }
    static void SetDeviceModel(std::string model) { state().deviceModel = std::move(model); }
    static void SetProcessorCount(int count) { state().processorCount = count; }
    static void SetSystemMemorySizeMB(int megabytes) { state().systemMemorySizeMB = megabytes; }
    // A fixed answer; drops an installed source.
    static void SetInternetReachability(NetworkReachability r) {
        state().reachability = r;
        state().reachabilitySource = nullptr;
    }
    // Asked on every internetReachability(); null goes back to the stored value.
    static void SetReachabilitySource(NetworkReachability (*source)()) {
        state().reachabilitySource = source;
    }
    static void SetMotionSensors(bool gyroscope, bool accelerometer) {
        state().gyroscope = gyroscope;
        state().accelerometer = accelerometer;
    }

    // Back to the headless values.
    static void Reset() { state() = Headless(); }

private:
    struct State {
        int screenWidth;
        int screenHeight;
        std::string graphicsDeviceName;
        std::string deviceModel;
        int processorCount;
        int systemMemorySizeMB;
        NetworkReachability reachability;
        NetworkReachability (*reachabilitySource)();
        bool gyroscope;
        bool accelerometer;
    };
    static State Headless() {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        const long long memoryMB = pages > 0 && pageSize > 0
                                       ? static_cast<long long>(pages) * pageSize / (1024 * 1024)
                                       : 0;
        const unsigned processors = std::thread::hardware_concurrency();
        return State{1280,
                     720,
                     "Null Device",
                     "Linux desktop",
                     processors > 0 ? static_cast<int>(processors) : 1,
                     static_cast<int>(memoryMB),
                     NetworkReachability::NotReachable,
                     nullptr,
                     false,
                     false};
    }
    static State& state() {
        static State s = Headless();
        return s;
    }
};

}  // namespace engine
