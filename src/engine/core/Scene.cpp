/*
 * Forwards a scene's query for its root objects to the engine.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    return Engine::Get().RootObjects(*this);
}

}  // namespace engine
