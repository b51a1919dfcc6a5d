#pragma once

namespace engine {

// The published easing curves (quad to quint, sine, expo, circ, back, elastic, bounce), each
// as ease-in, ease-out and ease-in-out.
enum class EaseType {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for progress t in 0..1 (clamped). Exactly 0 at t = 0 and exactly 1 at
// t = 1 for every curve; back and elastic leave 0..1 in between.
float Ease(EaseType type, float t);

}  // namespace engine
