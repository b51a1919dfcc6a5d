/*
 * Keeps a box as centre and half size and derives its corners on demand. Growing goes through the
 * corners and back by way of SetMinMax.
 */
#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box by centre and half size (extents).
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    // Takes the full size: (2, 4, 6) is stored as extents (1, 2, 3).
    Bounds(glm::vec3 c, glm::vec3 size) : center(c), extents(size * 0.5f) {}

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    void SetMinMax(glm::vec3 lo, glm::vec3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // A default box is the point at the origin, so growing one keeps the origin inside. Start from
    // a first point instead.
    void Encapsulate(glm::vec3 p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
    bool Contains(glm::vec3 p) const {
        const glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // The box around this one after an affine transform.
    Bounds Transformed(const glm::mat4& m) const {
        const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
        const glm::mat3 a = glm::mat3(m);
        glm::vec3 e{0.0f};
        for (int col = 0; col < 3; ++col) {
            // Absolute values stop opposite signs cancelling: a unit-extent cube turned 45 degrees
            // about z gets extents of about (1.41, 1.41, 1).
            e += glm::abs(a[col]) * extents[col];
        }
        Bounds out;
        out.center = c;
        out.extents = e;
        return out;
    }
};

}  // namespace engine
