#pragma once

namespace engine {

// Something whose opacity a fade can drive: a renderer's material colour, a text, a sprite.
// Implemented by components (a component class also derives from this), so a fade finds the
// targets of an object and its children among their components.
class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    // 0 transparent .. 1 opaque; fades never pass values outside that range.
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
