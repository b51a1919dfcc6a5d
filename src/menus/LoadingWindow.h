#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace menus {

// The plain cover of a race scene that hides the scene change back to the menus; it goes with
// its scene.
class LoadingWindow : public engine::Component {
public:
    static inline LoadingWindow* instance = nullptr;

    // Scene setting: the cover.
    engine::Ref<engine::GameObject> loader;

    void Awake() override;
    void OnDestroy() override;
    void Show();
};

}  // namespace menus
