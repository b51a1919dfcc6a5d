#pragma once

namespace rater {

// The player's answer to the rating window, as reported to analytics.
enum class RaterResult {
    NotShown = 0,
    Later = 1,
    Low = 2,   // 1 to 3 stars
    High = 3,  // 4 to 5 stars
    CameBackAfterHigh = 4,
};

}  // namespace rater
