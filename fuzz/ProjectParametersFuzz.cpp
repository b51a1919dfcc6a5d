// The project parameters (the shipped file and the player's own): what is read writes back
// as JSON that reads the same.
#include "FuzzSupport.h"
#include "services/parameters/ParameterConfig.h"
#include "services/parameters/ParameterManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto config = projectparams::ParameterConfig::FromJson(fuzz::Text(data, size));
    if (!config) {
        return 0;
    }
    const auto again = projectparams::ParameterConfig::FromJson(config->ToJson());
    fuzz::Expect(again && again->parameters == config->parameters,
                 "the parameters write back as they read");
    config->GetDebugString();
    for (const auto& [key, value] : config->parameters) {
        projectparams::ParseDecimalInt(value);
    }
    return 0;
}
