#pragma once

namespace engine {

// A rectangle by its lower-left corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
