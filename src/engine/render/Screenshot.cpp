/*
 * Passes a capture request on to the running engine's render system; true means the request was
 * placed, not that a file exists yet.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool Screenshot::CaptureScreenshot(std::filesystem::path pngPath) {
    Engine* engine = Engine::TryGet();
    RenderSystem* render = engine != nullptr ? engine->GetSystem<RenderSystem>() : nullptr;
    if (render == nullptr) {
        return false;
    }
    render->RequestCapture(std::move(pngPath));
    return true;
}

}  // namespace engine
