#pragma once

namespace sdk {

// The channel's ad ids the game asks for by number.
enum class MyAdID : int {
    // The rewarded video that pays a race's prize a second time.
    Video_53 = 53,
    // The interstitial of a paused race.
    InsertAd_121 = 121,
    // The interstitial of the way from a race back to the menus.
    InsertAd_162 = 162,
};

}  // namespace sdk
