/*
 * Turns a list of world points into a strip of triangles, rebuilt on each collection because its
 * sides can depend on the camera. Each point yields two vertices, one to either side, and
 * neighbouring pairs are joined by two triangles. The result goes into the renderer's own mesh,
 * which the emitted draw item points to.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

LineRenderer::LineRenderer() : mesh_(std::make_shared<Mesh>("Line")) {
    SetSharedMaterial(std::make_shared<Material>("Trail", "Line"));
}

void LineRenderer::SetPositions(std::vector<glm::vec3> positions) {
    positions_ = std::move(positions);
}

void LineRenderer::SetPointColors(std::vector<Color> colors) {
    pointColors_ = std::move(colors);
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) {
        return Bounds(transform().position(), glm::vec3(0.0f));
    }
    Bounds b(positions_[0], glm::vec3(0.0f));
    for (const glm::vec3& p : positions_) {
        b.Encapsulate(p);
    }
    // Extents are half sizes, so half the wider end width covers the strip's sides.
    b.extents += glm::vec3(std::max(startWidth, endWidth) * 0.5f);
    return b;
}

void LineRenderer::CollectDrawItems(const Camera& camera, std::vector<DrawItem>& out) {
    const size_t n = positions_.size();
    // One point has no direction, and t below divides by n - 1.
    if (n < 2) {
        return;
    }
    const glm::vec3 eye = camera.transform().position();
    // A colour count that differs from the point count falls back to the start-to-end blend.
    const bool perPoint = pointColors_.size() == n;
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> idx;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 p = positions_[i];
        // Runs from the previous point to the next, so a corner takes a direction between its two
        // segments; the end points use their single segment.
        const glm::vec3 along = positions_[std::min(i + 1, n - 1)] - positions_[i > 0 ? i - 1 : 0];
        glm::vec3 side = alignment == LineAlignment::View ? glm::cross(along, eye - p)
                                                          : glm::cross(math::kUp, along);
        const float len = glm::length(side);
        // A line pointing straight at the eye has no side, so the strip narrows to nothing there
        // instead of dividing by zero.
        side = len > math::kEpsilon ? side / len : glm::vec3(0.0f);
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const float half = math::LerpUnclamped(startWidth, endWidth, t) * 0.5f;
        v.push_back(p - side * half);
        v.push_back(p + side * half);
        uv.push_back({t, 0.0f});
        uv.push_back({t, 1.0f});
        const Color c = perPoint ? pointColors_[i] : Color::Lerp(startColor, endColor, t);
        colors.insert(colors.end(), 2, c);
        if (i + 1 < n) {
            // For i = 1, a is 2 and the triangles are 2, 3, 5 and 2, 5, 4.
            const auto a = static_cast<uint32_t>(2 * i);
            idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    // Vertices must go in before triangles, because SetTriangles checks the indices against them.
    mesh_->Clear();
    mesh_->SetVertices(std::move(v));
    mesh_->SetUVs(std::move(uv));
    mesh_->SetColors(std::move(colors));
    mesh_->SetTriangles(std::move(idx));

    DrawItem item = BaseDrawItem(0);
    item.mesh = mesh_.get();
    out.push_back(item);
}

}  // namespace engine
