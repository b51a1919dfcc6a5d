#pragma once

#include <array>
#include <cstddef>

namespace engine {

// The mixer's groups: every source plays on one bus, and each bus has its own volume, so the
// player's music and sound settings each reach every source of their kind.
enum class AudioBus { Sound, Music };

// The process-wide bus volumes, applied in the mix on top of each source's own volume and
// under the listener's master volume.
class AudioBuses {
public:
    static constexpr std::size_t kCount = 2;

    static float Volume(AudioBus bus) { return volumes_[Index(bus)]; }
    // 0..1; out-of-range values are clamped and a non-finite value is refused (the volume
    // stays).
    static void SetVolume(AudioBus bus, float volume);
    // Every bus back to full volume.
    static void ResetState() { volumes_.fill(1.0f); }

private:
    static std::size_t Index(AudioBus bus) { return static_cast<std::size_t>(bus); }

    static inline std::array<float, kCount> volumes_{1.0f, 1.0f};
};

}  // namespace engine
