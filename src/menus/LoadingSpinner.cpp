/*
 * Pairs each transform with the speed at the same index; extra entries in the longer list are
 * ignored, empty references skipped.
 */
#include "menus/LoadingSpinner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace menus {

void LoadingSpinner::Update() {
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < spinners.size() && i < speeds.size(); ++i) {
        if (engine::Transform* t = spinners[i].get()) {
            t->Rotate({0.0f, 0.0f, speeds[i] * dt});
        }
    }
}

}  // namespace menus
