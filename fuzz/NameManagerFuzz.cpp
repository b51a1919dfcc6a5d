// The driver names asset. The names it gives go, decorated, into the race results and their
// JSON, so each must be a whole UTF-8 line, and handing them out must end.
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/Random.h"
#include "foundation/StringExtensions.h"
#include "setup/NameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto names = setup::NameManager::ReadNames(fuzz::Text(data, size), "names");
    for (const std::string& name : names) {
        fuzz::Expect(!name.empty(), "no empty name");
        fuzz::Expect(name.find('\n') == std::string::npos, "a name is one line");
        fuzz::Expect(StringExtensions::RepairUtf8(name) == name, "a name is UTF-8");
    }
    setup::NameManager::Reset();
    setup::NameManager::SetBaseNames(names);
    engine::Random::InitState(size);
    // More than the recent-names window, so picks have to skip recent ones.
    for (const std::string& name : setup::NameManager::GetRandomNames(12)) {
        fuzz::Expect(name.empty() == names.empty(), "a name when there are names");
        nlohmann::json(name).dump();  // throws on a name that is not UTF-8
    }
    return 0;
}
