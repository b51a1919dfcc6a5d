#pragma once

#include <string>
#include <string_view>

namespace career {

// Keyed digests that make hand-edited preference records visible. A digest is the MD5 of the
// UTF-8 bytes of the text followed directly by a key string, written as 32 lowercase hex
// digits. The digest is evidence of tampering, not secrecy: the key strings ship inside the
// game.
//
// MD5 comes from OpenSSL's MD5 routines, which need no set-up.
class Hasher {
public:
    // Used for everything SecurePrefs stores. Never change it: every stored profile and
    // statistics record would then read as damaged and be reset.
    static constexpr std::string_view prefsKeyString = "c1rCu1t5s";
    // Used by HashWWW and IsHashOf only. Never change it either: digests made by one version
    // must check in the next.
    static constexpr std::string_view wwwKeyString = "w3Qz";

    // The digest text of strToHash + pass. Throws std::runtime_error if OpenSSL offers no MD5.
    static std::string Hash(std::string_view strToHash, std::string_view pass);
    static std::string HashPrefs(std::string_view strToHash);
    // Exact comparison: a digest in uppercase hex does not match.
    static bool IsPrefHashOf(std::string_view checkedString, std::string_view hash);
    static std::string HashWWW(std::string_view strToHash);
    static bool IsHashOf(std::string_view checkedString, std::string_view hash);
};

}  // namespace career
