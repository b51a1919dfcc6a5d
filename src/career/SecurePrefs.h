#pragma once

#include <string>
#include <string_view>

namespace career {

// Text records stored in the preference store together with their digest (Hasher::HashPrefs)
// under a companion key, the record's key + "SHAsh". Reading checks the pair: a record whose
// digest is missing or does not match is removed, with its companion, and the read fails
// with "Malformed data" (RecordLoadError), so its owner falls back to its defaults.
//
// A record and its digest are set in one step of the store, so they are saved in the same
// transaction: no crash or concurrent save can leave one without the other. Nothing here
// flushes the store; owners that need the record on disk at once save the store themselves.
class SecurePrefs {
public:
    // Part of every companion key's name in stored files: never change it.
    static constexpr std::string_view hashKeySuffix = "SHAsh";

    static std::string HashKey(std::string_view prefsKey);

    static void SetString(std::string_view prefsKey, std::string_view prefString);
    // defaultValue when the store has no prefsKey; otherwise the verified read below.
    static std::string GetString(std::string_view prefsKey, std::string_view defaultValue);
    // The verified value. An absent key or an empty value reads as the empty text without any
    // check; a damaged record throws RecordLoadError("Malformed data") after removing it.
    static std::string GetString(std::string_view prefsKey);
    // Removes prefsKey and its companion, whichever are present.
    static void DeleteKey(std::string_view prefsKey);
};

}  // namespace career
