#include "career/Hasher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace career {

namespace {

struct MdFree {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};
struct CtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// Fetched once: a fetch searches the providers, a digest then only runs the algorithm.
const EVP_MD* Md5() {
    static const std::unique_ptr<EVP_MD, MdFree> md(EVP_MD_fetch(nullptr, "MD5", nullptr));
    return md.get();
}

}  // namespace

std::string Hasher::Hash(std::string_view strToHash, std::string_view pass) {
    const EVP_MD* md = Md5();
    const std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (md == nullptr || ctx == nullptr || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), strToHash.data(), strToHash.size()) != 1 ||
        EVP_DigestUpdate(ctx.get(), pass.data(), pass.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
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
