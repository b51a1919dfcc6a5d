/*
 * Gives the render tests an engine whose frames end in a recording backend instead of a window.
 * Tests place cameras and boxes with the helpers, run frames through the base fixture, then
 * inspect the recorded passes or the render system's counters.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "support/EngineTest.h"

// A headless engine drawing through the null backend at 1280 x 720.
class RenderTest : public EngineTest {
protected:
    // Screen and RenderSettings keep static state between tests, so both are reset before the
    // render system is created.
    RenderTest() {
        engine::Screen::Reset();
        engine::RenderSettings::Reset();
        auto backend = std::make_unique<engine::NullRenderer>();
        // The raw pointer has to be taken before the move empties backend. Ownership passes to the
        // render system and with it to the engine.
        null = backend.get();
        render = engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
    }

    // A camera at position looking along +Z.
    engine::Camera* MakeCamera(glm::vec3 position, float depth = 0.0f,
                               uint32_t mask = engine::Camera::kEverything) {
        auto* go = engine::GameObject::Create("Camera");
        go->transform().SetPosition(position);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->depth = depth;
        cam->cullingMask = mask;
        return cam;
    }

    engine::MeshRenderer* MakeBox(const std::string& name, glm::vec3 position, int layer = 0,
                                  std::shared_ptr<engine::Material> material = nullptr) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(position);
        go->SetLayer(layer);
        // Each box without a given material gets its own, so changing one does not affect another.
        if (!material) {
            material = std::make_shared<engine::Material>();
        }
        return go->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), material);
    }

    // Names of the objects drawn by pass i of the last frame, in drawing order.
    std::vector<std::string> Drawn(size_t pass = 0) const {
        std::vector<std::string> names;
        // A missing pass gives an empty list, so a test can expect nothing drawn without checking
        // the pass count first.
        if (pass >= null->passes().size()) {
            return names;
        }
        for (const auto& item : null->passes()[pass].items) {
            // The name is read through the renderer now, not stored with the frame, so that
            // frame's renderers must still exist.
            names.push_back(item.renderer->name());
        }
        return names;
    }

    // Both pointers are borrowed from the engine; tests must not delete them.
    engine::NullRenderer* null = nullptr;
    engine::RenderSystem* render = nullptr;
};
