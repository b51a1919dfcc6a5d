#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"  // completes Component for derived classes
#include "engine/render/Color.h"

namespace engine {

// A directional light shining along its object's forward. The first enabled one lights the
// scene; the render settings' ambient colour lights what faces away from it.
class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

    // The light in use, or none.
    static Light* sun();

private:
    static inline std::vector<Light*> live_;
};

}  // namespace engine
