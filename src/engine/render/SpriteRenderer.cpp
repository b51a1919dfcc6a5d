/*
 * Turns a sprite into a textured quad in local space and offers it as one draw item. Setting a
 * sprite rebuilds the quad at once, while a changed flip is noticed only when draw items are
 * collected. Colour and transform are read anew at each collection, so changing them needs no
 * rebuild.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    // The size is read before the texture pointer is moved from; the texture must not be null.
    sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->width()),
                    static_cast<float>(texture->height())};
    sprite->texture = std::move(texture);
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

SpriteRenderer::SpriteRenderer() : quad_(std::make_shared<Mesh>("Sprite")) {
    SetSharedMaterial(std::make_shared<Material>("Sprite", "Sprite"));
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    RebuildQuad();
}

void SpriteRenderer::RebuildQuad() {
    if (!sprite_ || !sprite_->texture) {
        quad_->Clear();
        return;
    }
    const Sprite& s = *sprite_;
    // A 200 x 100 pixel rectangle at 100 pixels per unit becomes 2 x 1 units, and a centred pivot
    // puts its corners at (-1, -0.5) and (1, 0.5).
    const float ppu = s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit : 100.0f;
    const float w = s.rect.width / ppu;
    const float h = s.rect.height / ppu;
    const float x0 = -s.pivot.x * w;
    const float y0 = -s.pivot.y * h;
    const float tw = static_cast<float>(s.texture->width());
    const float th = static_cast<float>(s.texture->height());
    float u0 = s.rect.x / tw, u1 = (s.rect.x + s.rect.width) / tw;
    float v0 = s.rect.y / th, v1 = (s.rect.y + s.rect.height) / th;
    // Flipping swaps only texture coordinates, so the picture mirrors inside the same rectangle
    // and bounds() is right even before the rebuild.
    if (flipX) {
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(v0, v1);
    }
    quad_->Clear();
    quad_->SetVertices({{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}});
    quad_->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
    quad_->SetUVs({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    quad_->SetTriangles({0, 1, 2, 0, 2, 3});
    builtFlipX_ = flipX;
    builtFlipY_ = flipY;
}

Bounds SpriteRenderer::bounds() const {
    return quad_->bounds().Transformed(transform().localToWorldMatrix());
}

void SpriteRenderer::CollectDrawItems(const Camera& /*camera*/, std::vector<DrawItem>& out) {
    if (builtFlipX_ != flipX || builtFlipY_ != flipY) {
        RebuildQuad();
    }
    // An empty quad also covers a sprite without a texture.
    if (!sprite_ || quad_->vertices().empty()) {
        return;
    }
    DrawItem item = BaseDrawItem(0);
    // The item borrows raw pointers to the mesh and texture, so it must not outlive them.
    item.mesh = quad_.get();
    item.mainTexture = sprite_->texture.get();
    item.tint = color;
    item.localToWorld = transform().localToWorldMatrix();
    out.push_back(item);
}

}  // namespace engine
