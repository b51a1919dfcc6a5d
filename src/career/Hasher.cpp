#include "career/Hasher.h"

// The digest routines of OpenSSL's own MD5. Its EVP interface would first set up the whole
// provider machinery, which costs a process 2 MB of memory for one small digest per save.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include <stdexcept>

namespace career {

std::string Hasher::Hash(std::string_view strToHash, std::string_view pass) {
    MD5_CTX context;
    unsigned char digest[MD5_DIGEST_LENGTH];
    constexpr unsigned int length = MD5_DIGEST_LENGTH;
    if (MD5_Init(&context) != 1 || MD5_Update(&context, strToHash.data(), strToHash.size()) != 1 ||
        MD5_Update(&context, pass.data(), pass.size()) != 1 || MD5_Final(digest, &context) != 1) {
        throw std::runtime_error("MD5 is not available from OpenSSL");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0xf];
    }
    return text;
}

std::string Hasher::HashPrefs(std::string_view strToHash) {
    return Hash(strToHash, prefsKeyString);
}

bool Hasher::IsPrefHashOf(std::string_view checkedString, std::string_view hash) {
    return HashPrefs(checkedString) == hash;
}

std::string Hasher::HashWWW(std::string_view strToHash) {
    return Hash(strToHash, wwwKeyString);
}

bool Hasher::IsHashOf(std::string_view checkedString, std::string_view hash) {
    return HashWWW(checkedString) == hash;
}

}  // namespace career
