#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextMesh;
}

namespace hud {

// The menus' counter strip: the player's cup total and money, refreshed on
// Global::CountsChanged.
class BarUpController : public engine::Component {
public:
    static inline BarUpController* instance = nullptr;

    engine::Ref<engine::TextMesh> cupCountLabel;
    engine::Ref<engine::TextMesh> goldCountLabel;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Both labels from Global::cupCount and Global::goldCount.
    void UpdateStats();
};

}  // namespace hud
