#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a quad on the object's XY plane facing -Z, tinted by `color`.
class SpriteRenderer : public RendererComponent {
public:
    SpriteRenderer();

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
    void CollectDrawItems(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    void RebuildQuad();

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Mesh> quad_;
    bool builtFlipX_ = false;
    bool builtFlipY_ = false;
};

}  // namespace engine
