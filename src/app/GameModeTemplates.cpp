#include "app/GameModeTemplates.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "race/GameController.h"
#include "race/GameModeController.h"

namespace app {

void GameModeTemplates::RegisterAll(engine::Engine& engine) {
    for (std::string_view path : race::GameController::kGameModePaths) {
        if (path.empty()) {
            continue;  // a plain race uses the scene's own template
        }
        const std::string name(path.substr(path.find('/') + 1));
        engine.RegisterTemplate(
            std::string(path),
            std::make_shared<engine::ObjectTemplate>(name, [](engine::GameObject& root) {
                // The mode's rules place their rings on these markers; none are laid yet.
                engine::GameObject::Create("Checkpoints", &root.transform());
                root.AddComponent<race::GameModeController>();
            }));
    }
}

}  // namespace app
