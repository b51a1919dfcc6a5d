/*
 * Carries a colour as four plain floats with the small arithmetic needed to fade, tint and dim it.
 * Methods return a new value and leave the object as it was. Apart from the t of Lerp nothing is
 * clamped, so scaling can push a channel past 1, and code that packs channels into bytes has to
 * clamp for itself.
 */
#pragma once

#include <glm/glm.hpp>

namespace engine {

// Linear RGBA, each channel 0..1 (alpha 1 is opaque).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // An opaque colour from 0..255 channel values.
    static constexpr Color Rgb(int red, int green, int blue) {
        // Plain division, with no gamma curve and no range check: 255 gives 1, 51 gives 0.2 and
        // 510 would give 2.
        return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                static_cast<float>(blue) / 255.0f, 1.0f};
    }
    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    // Channel-wise; t is clamped to 0..1.
    static Color Lerp(const Color& from, const Color& to, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }
    // Alpha is multiplied too, so White() changes nothing and 0.5 times 0.5 gives 0.25.
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Brightness times k; alpha kept.
    Color operator*(float k) const { return {r * k, g * k, b * k, a}; }
    bool operator==(const Color&) const = default;
};

}  // namespace engine
