#pragma once

#include <string>

#include <curl/curl.h>

namespace engine {

class SharedLibrary;

// libcurl, opened at the first call of one of its functions, so a run that makes no web
// request and checks no web address (a headless race) never maps libcurl and the twenty-odd
// TLS, Kerberos and LDAP libraries it pulls in (about 5 MB of a headless race's memory).
//
// Include this header instead of <curl/curl.h>. Each libcurl function the game calls is a
// macro for its pointer here, so calls read as libcurl's own; one not listed fails to link,
// and belongs in the list. When libcurl cannot be opened, every call fails the way libcurl
// reports failure: starting it returns CURLE_FAILED_INIT, making a handle returns null, and
// the error texts say why.
class CurlLibrary {
public:
#define CS_CURL_FUNCTIONS(X) \
    X(easy_cleanup)          \
    X(easy_getinfo)          \
    X(easy_init)             \
    X(easy_setopt)           \
    X(easy_strerror)         \
    X(free)                  \
    X(global_init)           \
    X(multi_add_handle)      \
    X(multi_cleanup)         \
    X(multi_info_read)       \
    X(multi_init)            \
    X(multi_perform)         \
    X(multi_poll)            \
    X(multi_remove_handle)   \
    X(multi_wakeup)          \
    X(url)                   \
    X(url_cleanup)           \
    X(url_get)               \
    X(url_set)               \
    X(url_strerror)

#define CS_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
    CS_CURL_FUNCTIONS(CS_CURL_POINTER)
#undef CS_CURL_POINTER

    // The library's soname, the same for every libcurl 7 and 8 release.
    static constexpr const char* kSoname = "libcurl.so.4";

    // Opened on the first call; the functions stay for the rest of the process.
    static const CurlLibrary& Get();
    // Empty when libcurl is open, else why it is not.
    const std::string& problem() const {
        return problem_;
    }

private:
    CurlLibrary();
    const SharedLibrary* library_ = nullptr;
    std::string problem_;
};

}  // namespace engine

// curl.h makes these two macros of their own names, to count their arguments.
#undef curl_easy_setopt
#undef curl_easy_getinfo
#define CS_CURL_CALL(name) (::engine::CurlLibrary::Get().name)
#define curl_easy_cleanup CS_CURL_CALL(easy_cleanup)
#define curl_easy_getinfo CS_CURL_CALL(easy_getinfo)
#define curl_easy_init CS_CURL_CALL(easy_init)
#define curl_easy_setopt CS_CURL_CALL(easy_setopt)
#define curl_easy_strerror CS_CURL_CALL(easy_strerror)
#define curl_free CS_CURL_CALL(free)
#define curl_global_init CS_CURL_CALL(global_init)
#define curl_multi_add_handle CS_CURL_CALL(multi_add_handle)
#define curl_multi_cleanup CS_CURL_CALL(multi_cleanup)
#define curl_multi_info_read CS_CURL_CALL(multi_info_read)
#define curl_multi_init CS_CURL_CALL(multi_init)
#define curl_multi_perform CS_CURL_CALL(multi_perform)
#define curl_multi_poll CS_CURL_CALL(multi_poll)
#define curl_multi_remove_handle CS_CURL_CALL(multi_remove_handle)
#define curl_multi_wakeup CS_CURL_CALL(multi_wakeup)
#define curl_url CS_CURL_CALL(url)
#define curl_url_cleanup CS_CURL_CALL(url_cleanup)
#define curl_url_get CS_CURL_CALL(url_get)
#define curl_url_set CS_CURL_CALL(url_set)
#define curl_url_strerror CS_CURL_CALL(url_strerror)
