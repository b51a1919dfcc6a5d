/*
 * Tests an address in stages and returns the reason of the first one that fails: length, bytes,
 * scheme, the start of the host, then libcurl's parser. Each stage relies on the earlier ones, so
 * their order matters. Nothing is kept between calls.
 */
#include "engine/platform/WebAddress.h"

#include <memory>

#include "engine/platform/CurlLibrary.h"

namespace engine {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds A to Z by hand, so "HTTPS" equals "https" whatever the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string WebAddress::Problem(std::string_view address) {
    if (address.empty()) {
        return "the address is empty";
    }
    if (address.size() > kMaxLength) {
        return "the address is longer than " + std::to_string(kMaxLength) + " bytes";
    }
    for (const char c : address) {
        // Unsigned, so that a byte such as 0xC3 compares as 195 and meets the upper bound even
        // where char is signed.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) {
            return "the address holds a blank, a control byte or a non-ASCII byte";
        }
    }
    const size_t colon = address.find(':');
    // Without a colon this is the whole text; the npos test below still refuses a bare "http".
    const std::string_view scheme = address.substr(0, colon);
    if (colon == std::string_view::npos ||
        !(EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https"))) {
        return "the address is not http or https";
    }
    // libcurl would read "http:///x" as the host "x"; a browser would not.
    const size_t authority = colon + 3;
    if (address.substr(colon, 3) != "://" || authority >= address.size() ||
        std::string_view("/?#").find(address[authority]) != std::string_view::npos) {
        return "the address has no host";
    }
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) {
        return "the address cannot be parsed";
    }
    // A string_view need not end in a zero byte, which libcurl expects.
    const std::string text(address);
    if (const CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0);
        code != CURLUE_OK) {
        return code == CURLUE_NO_HOST
                   ? "the address has no host"
                   : std::string("the address is malformed: ") + curl_url_strerror(code);
    }
    char* host = nullptr;
    const CURLUcode hostCode = curl_url_get(url.get(), CURLUPART_HOST, &host, 0);
    const bool hasHost = hostCode == CURLUE_OK && host != nullptr && *host != '\0';
    // libcurl allocated the host, so it is freed here, after hasHost has read it.
    curl_free(host);
    return hasHost ? std::string() : "the address has no host";
}

}  // namespace engine
