#include "foundation/TestGPU.h"

#include <string>

#include "engine/platform/DeviceInfo.h"
#include "engine/render/RendererComponent.h"

TestGPU::TestGPU() {
    RegisterAction("CheckGPU", [this] { CheckGPU(); });
}

void TestGPU::CheckGPU() {
    // Both parts are looked for separately: the chip reports its name with a trade mark sign
    // between them.
    const std::string& name = engine::DeviceInfo::graphicsDeviceName();
    faultyGPU = name.find("Adreno") != std::string::npos && name.find("205") != std::string::npos;
    engine::GameObject* feathers = chickenFeathers.get();
    if (!faultyGPU || !faultyGpuMaterial || feathers == nullptr) {
        return;
    }
    if (auto* renderer = feathers->GetComponent<engine::RendererComponent>()) {
        renderer->SetSharedMaterial(faultyGpuMaterial);
    }
}
