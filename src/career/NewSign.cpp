/*
 * Tests and sets one preference flag per key, an absent flag counting as not yet shown.
 */
#include "career/NewSign.h"

#include "engine/platform/PlayerPrefs.h"

namespace career {

bool NewSign::ShowOnce(std::string_view newKey) {
    if (engine::PlayerPrefs::GetInt(newKey, 0) != 0) {
        return false;
    }
    engine::PlayerPrefs::SetInt(newKey, 1);
    return true;
}

}  // namespace career
