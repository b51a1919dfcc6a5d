/*
 * Keeps the list of enabled renderers and each renderer's material slots, and builds the draw
 * items that subclasses fill in. Two parallel vectors describe the slots: the material, and
 * whether this renderer owns it. Getters and drawing only read a slot, while asking for a mutable
 * material swaps a shared one for a copy first. The vectors must keep the same length, because
 * slot numbers index both.
 */
#include "engine/render/RendererComponent.h"

#include <algorithm>

namespace engine {

bool DrawItem::transparent() const {
    return renderQueue > Material::kLastOpaqueQueue;
}

RendererComponent::RendererComponent() = default;
RendererComponent::~RendererComponent() = default;

void RendererComponent::OnEnable() {
    live_.push_back(this);
}

void RendererComponent::OnDisable() {
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
}

const std::shared_ptr<Material>& RendererComponent::sharedMaterial() const {
    // Static because the result is returned by reference and must outlive the call.
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_[0];
}

void RendererComponent::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.resize(1);
        own_.resize(1);
    }
    materials_[0] = std::move(material);
    // Clears ownership, so the next material() call copies the new material instead of editing it
    // in place.
    own_[0] = false;
}

void RendererComponent::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    own_.assign(materials_.size(), false);
}

Material* RendererComponent::material() {
    if (materials_.empty()) {
        materials_.resize(1);
        own_.resize(1);
    }
    return OwnSlot(0);
}

float RendererComponent::GetAlpha() const {
    return !materials_.empty() && materials_[0] ? materials_[0]->color().a : 1.0f;
}

void RendererComponent::SetAlpha(float alpha) {
    // The first fade of a shared material makes the copy here; reading the alpha never does.
    Material* own = material();
    own->SetColor(own->color().WithAlpha(alpha));
}

void RendererComponent::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // A null material is not marked as owned, so material() can still create one later.
    own_[0] = materials_[0] != nullptr;
}

std::vector<Material*> RendererComponent::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < materials_.size(); ++i) {
        out.push_back(OwnSlot(i));
    }
    return out;
}

Material* RendererComponent::OwnSlot(size_t slot) {
    if (!own_[slot]) {
        const auto& shared = materials_[slot];
        // The copy is finished before the assignment drops this slot's reference to the shared
        // material.
        materials_[slot] =
            shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        own_[slot] = true;
    }
    return materials_[slot].get();
}

const Material* RendererComponent::DrawMaterial(size_t slot) const {
    // Static, since draw items carry the raw pointer beyond this call.
    static const Material fallback;
    if (slot < materials_.size() && materials_[slot]) {
        return materials_[slot].get();
    }
    return &fallback;
}

DrawItem RendererComponent::BaseDrawItem(size_t slot) const {
    DrawItem item;
    item.renderer = this;
    item.material = DrawMaterial(slot);
    item.renderQueue = item.material->renderQueue();
    item.sortingOrder = sortingOrder;
    return item;
}

}  // namespace engine
