#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace menus {

// The loader's progress bar: at progress p (clamped to 0..1) the bar is p of its full width
// and shows p of its picture, so the picture is cut, not stretched.
class LoadingBar : public engine::Component {
public:
    // Scene setting: the bar's transform (its object carries the bar's renderer).
    engine::Ref<engine::Transform> tf;

    void Init();
    void SetProgress(float progress);
    float progress() const { return progress_; }

private:
    glm::vec3 initialScale_{1.0f};
    glm::vec2 initialTextureScale_{1.0f};
    bool initialized_ = false;
    float progress_ = 0.0f;
};

}  // namespace menus
