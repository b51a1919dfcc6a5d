#pragma once

#include <functional>
#include <string>

#include "engine/platform/WebRequest.h"

namespace rater {

// Fetches a text by web request and answers on the main thread, in a later frame.
//
// Without a reachable network the failure callback gets kNoInternet at once. Otherwise the
// request runs with the request options (a whole budget of 5 s by default); when it ends,
// success gets the body, failure gets kTimedOut for a spent budget or the request's error
// text. Exactly one of the two callbacks runs, unless the engine shuts down first.
class DownloadManager {
public:
    using Callback = std::function<void(const std::string&)>;

    static constexpr const char* kNoInternet = "No internet";
    static constexpr const char* kTimedOut = "Timed out";

    static void GetText(const std::string& url, Callback onSuccess, Callback onFailure);

    // The limits of later downloads (a shorter budget, a certificate to trust in tests).
    static void SetRequestOptions(engine::WebRequestOptions options) {
        requestOptions = std::move(options);
    }
    static void Reset() { requestOptions = {}; }

    static inline engine::WebRequestOptions requestOptions;
};

}  // namespace rater
