/*
 * Loads libcurl by name on the first Get and fills a table of function pointers from its symbols.
 * The table is all or nothing: if the library or one symbol is missing, the constructor points
 * every entry at a local function that needs no libcurl. The reason then sits in one static
 * string, which both error-text functions return whatever code they are given.
 */
#include "engine/platform/CurlLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {

// Why libcurl is not open, for its error texts.
std::string& CurlReason() {
    static std::string reason;
    return reason;
}

// What a call does without libcurl: returns nothing, zero or null.
template <class F>
struct CurlUnopened;
template <class R, class... Args>
struct CurlUnopened<R (*)(Args...)> {
    static R Call(Args...) { return R(); }
};
// Matches the variadic easy_setopt and easy_getinfo, whose types the form above does not fit.
template <class R, class... Args>
struct CurlUnopened<R (*)(Args..., ...)> {
    static R Call(Args..., ...) { return R(); }
};

// A zero CURLcode is CURLE_OK, so the general R() would report success here.
CURLcode RefuseGlobalInit(long) {
    return CURLE_FAILED_INIT;
}

CURLcode RefuseEasy(CURL*, CURLoption, ...) {
    return CURLE_FAILED_INIT;
}

CURLcode RefuseInfo(CURL*, CURLINFO, ...) {
    return CURLE_FAILED_INIT;
}

CURLUcode RefuseUrlSet(CURLU*, CURLUPart, const char*, unsigned int) {
    return CURLUE_OUT_OF_MEMORY;
}

CURLUcode RefuseUrlGet(CURLU*, CURLUPart, char**, unsigned int) {
    return CURLUE_OUT_OF_MEMORY;
}

const char* CurlReasonText(CURLcode) {
    return CurlReason().c_str();
}

const char* UrlReasonText(CURLUcode) {
    return CurlReason().c_str();
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    static const CurlLibrary library;
    return library;
}

CurlLibrary::CurlLibrary() {
    // Never closed: libcurl's TLS libraries keep exit handlers of their own.
    library_ = SharedLibrary::Open(kSoname, &problem_).release();
    if (const SharedLibrary* library = library_) {
// Only the first missing symbol is recorded; easy_init, say, is looked up as curl_easy_init.
#define CS_CURL_LOAD(name)                                                   \
    name = reinterpret_cast<decltype(name)>(library->Symbol("curl_" #name)); \
    if (name == nullptr && problem_.empty()) {                               \
        problem_ = std::string(kSoname) + " has no curl_" #name;             \
    }
        CS_CURL_FUNCTIONS(CS_CURL_LOAD)
#undef CS_CURL_LOAD
    }
    if (problem_.empty()) {
        return;
    }
    CurlReason() = "libcurl cannot be opened: " + problem_;
#define CS_CURL_UNOPENED(name) name = &CurlUnopened<decltype(name)>::Call;
    // Overwrites pointers that did load, too. The assignments below must come after it, since it
    // writes every entry.
    CS_CURL_FUNCTIONS(CS_CURL_UNOPENED)
#undef CS_CURL_UNOPENED
    global_init = &RefuseGlobalInit;
    easy_setopt = &RefuseEasy;
    easy_getinfo = &RefuseInfo;
    easy_strerror = &CurlReasonText;
    url_set = &RefuseUrlSet;
    url_get = &RefuseUrlGet;
    url_strerror = &UrlReasonText;
}

}  // namespace engine
