/*
 * Stores text with its digest and checks the pair on reading. SetString and GetString derive the
 * companion key through HashKey, so both sides agree on where the digest lives.
 */
#include "career/SecurePrefs.h"

#include "career/Hasher.h"
#include "career/RecordLoadError.h"
#include "engine/platform/PlayerPrefs.h"

namespace career {

using engine::PlayerPrefs;

std::string SecurePrefs::HashKey(std::string_view prefsKey) {
    return std::string(prefsKey) + std::string(hashKeySuffix);
}

void SecurePrefs::SetString(std::string_view prefsKey, std::string_view prefString) {
    const std::string hashKey = HashKey(prefsKey);
    const std::string hash = Hasher::HashPrefs(prefString);
    PlayerPrefs::SetStrings({{prefsKey, prefString}, {hashKey, hash}});
}

// The default covers only an absent key: a present but damaged record still throws, and an empty
// one reads as empty.
std::string SecurePrefs::GetString(std::string_view prefsKey, std::string_view defaultValue) {
    if (!PlayerPrefs::HasKey(prefsKey)) {
        return std::string(defaultValue);
    }
    return GetString(prefsKey);
}

std::string SecurePrefs::GetString(std::string_view prefsKey) {
    std::string value = PlayerPrefs::GetString(prefsKey, "");
    if (value.empty()) {
        return value;
    }
    const std::string hashKey = HashKey(prefsKey);
    if (PlayerPrefs::HasKey(hashKey) &&
        Hasher::IsPrefHashOf(value, PlayerPrefs::GetString(hashKey, ""))) {
        return value;
    }
    // Removal comes before the throw, so the next read finds no key and returns empty text instead
    // of failing again.
    DeleteKey(prefsKey);
    // A digest of the digest key may be left over from an older damaged write.
    DeleteKey(hashKey);
    throw RecordLoadError(RecordLoadError::malformedData);
}

// Each key is tested separately, so a digest left without its record, or a record without its
// digest, is still removed.
void SecurePrefs::DeleteKey(std::string_view prefsKey) {
    if (PlayerPrefs::HasKey(prefsKey)) {
        PlayerPrefs::DeleteKey(prefsKey);
    }
    const std::string hashKey = HashKey(prefsKey);
    if (PlayerPrefs::HasKey(hashKey)) {
        PlayerPrefs::DeleteKey(hashKey);
    }
}

}  // namespace career
