#pragma once

#include <functional>
#include <memory>
#include <string>

namespace sdk {

enum class AdFormat { Interstitial, RewardedVideo };

// What one placement of an ad network tells its owner. Every notice comes on the network's
// own thread; none comes after the placement has been destroyed.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> loadFailed;
    // A rewarded video was watched to its end (before it closes).
    std::function<void()> rewarded;
    std::function<void()> closed;
};

// One ad unit of the network: load an ad, ask whether one is ready, show it.
class AdPlacement {
public:
    virtual ~AdPlacement() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the ready ad; false when none is ready or another ad is on screen.
    virtual bool Show() = 0;
};

// The ad network behind the game's own placements (the entry and in-game interstitials and
// the rewarded video of the offer button).
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual std::unique_ptr<AdPlacement> CreatePlacement(const std::string& unitId, AdFormat format,
                                                         AdListener listener) = 0;
};

}  // namespace sdk
