#pragma once

namespace ads {
class AdColonyInstantVideo;
}

namespace app {

// Lays out the rewarded video's offer button: a persistent object with a camera of its own
// over the scenes' cameras and under the ads' panel, the button parked off the right edge
// (it slides 4 units in), its label with the reward, a breathing glow behind it and a shine
// sweeping across it.
class OfferButton {
public:
    static constexpr int kLayer = 26;

    static ads::AdColonyInstantVideo* Build();
};

}  // namespace app
