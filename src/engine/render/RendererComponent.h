#pragma once

#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"  // completes Component for derived classes
#include "engine/render/DrawItem.h"
#include "engine/render/Material.h"
#include "engine/tween/IAlphaTarget.h"

namespace engine {

class Camera;

// Base of everything that draws (mesh renderers, text meshes, sprites, particles, lines).
// Disabling the component hides it. Materials sit in slots; a slot holds either a shared
// material (possibly used by many renderers) or the renderer's own instance, which
// `material()` makes from the shared one on first use. Fades drive the alpha of the slot-0
// material's colour (the renderer's own copy, so a shared material is never faded).
class RendererComponent : public Component, public IAlphaTarget {
public:
    RendererComponent();
    ~RendererComponent() override;

    // Register the renderer for drawing; subclasses that override them call these.
    void OnEnable() override;
    void OnDisable() override;

    // Slot 0; none when the renderer has no material.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The renderer's own material of slot 0: a copy of the shared one made on first call
    // (a fresh "Standard" material when the slot is empty); later calls return the same copy.
    Material* material();
    // Puts a material into slot 0 as this renderer's own (no copy is made later).
    void SetMaterial(std::shared_ptr<Material> material);
    // Own copies of every slot, as material() does for slot 0.
    std::vector<Material*> materials();

    // Alpha of the slot-0 material's "_Color" (1 without a material).
    float GetAlpha() const override;
    void SetAlpha(float alpha) override;

    // Sorts before others of the same render queue when lower.
    int sortingOrder = 0;
    // Drawn into the sun's shadow map.
    bool castShadows = false;
    // Not drawn when its bounds lie further than this from the camera (0: any distance).
    float maxDrawDistance = 0.0f;

    // World-space box around what it draws.
    virtual Bounds bounds() const = 0;
    // Appends what it draws for the camera (the render system fills in depth and order).
    virtual void CollectDrawItems(const Camera& camera, std::vector<DrawItem>& out) = 0;

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<RendererComponent*>& all() { return live_; }

protected:
    // The material of a slot for drawing; a shared white "Standard" when the slot is empty.
    const Material* DrawMaterial(size_t slot) const;
    // A draw item of this renderer with the slot's material, its queue and sorting order.
    DrawItem BaseDrawItem(size_t slot) const;

private:
    Material* OwnSlot(size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> own_;
    static inline std::vector<RendererComponent*> live_;
};

}  // namespace engine
