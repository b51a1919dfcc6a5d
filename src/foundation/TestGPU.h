#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

// Works around one graphics chip that draws a material wrongly: on it, the renderer of
// chickenFeathers gets faultyGpuMaterial in its first slot. Scene data calls CheckGPU by name.
class TestGPU : public engine::Component {
public:
    TestGPU();

    std::shared_ptr<engine::Material> faultyGpuMaterial;
    engine::Ref<engine::GameObject> chickenFeathers;
    bool faultyGPU = false;

    void CheckGPU();
};
