#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class NetworkSystem;
struct Transfer;
struct TransferOutcome;

// Why a request failed; None while it runs and after it succeeded.
enum class WebRequestError {
    None,
    BadAddress,        // not an acceptable http or https address (WebAddress)
    Connection,        // no answer: host unknown, refused, reset, nothing sent back
    TimedOut,          // the whole-request budget ran out
    Tls,               // the certificate could not be verified, or TLS failed
    TooManyRedirects,  // more redirects than the limit (a loop)
    ProtocolRefused,   // a redirect led to a scheme other than http or https
    HttpStatus,        // the server answered with a status outside 200..299
    TooLarge,          // the body was larger than the cap
    NotText,           // the body is not UTF-8 text
    Aborted,           // Abort(), or the engine shut down first
};

// Limits of one request. The budget covers everything: look-up, connecting, TLS, redirects
// and the body, so a server that stalls or trickles ends the request at the budget.
struct WebRequestOptions {
    double timeoutSeconds = 5.0;
    // Capped by the whole budget.
    double connectTimeoutSeconds = 3.0;
    // A larger body ends the request with TooLarge instead of being kept.
    std::int64_t maxBodyBytes = 1024 * 1024;
    long maxRedirects = 5;
    // A PEM file of certificates to trust instead of the system's; empty = the system's.
    std::filesystem::path trustedCertificates;
};

// A GET of a text resource, run off the main thread by the NetworkSystem.
//
// The state below changes only on the main thread, in the frame's platform step where the
// network system hands over finished answers (NetworkSystem::BeginFrame), so the frame loop
// never waits on the network and a request never finishes in the middle of a frame. Only the
// progress moves in between. The completion callback runs in that step too, never inside Get.
//
// A request that succeeds has a 2xx status and a UTF-8 body no larger than the cap; every
// other ending is a failure with an error kind and a text for logs. Only http and https are
// fetched, also across redirects; certificates are always verified.
//
// Main thread only. The network system keeps a running request alive, so a caller may drop
// its handle and still get the callback.
class WebRequest {
    struct Key {};

public:
    using Completion = std::function<void(const WebRequest&)>;

    // Starts fetching url in the running engine's network system.
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});

    WebRequest(Key, std::string url, WebRequestOptions options);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    const std::string& url() const { return url_; }
    const WebRequestOptions& options() const { return options_; }
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && error_ == WebRequestError::None; }
    WebRequestError error() const { return error_; }
    // What went wrong, for logs; empty while running and after success.
    const std::string& errorText() const { return errorText_; }
    // The last HTTP status received; 0 when none came.
    long responseCode() const { return responseCode_; }
    // The body once succeeded; empty otherwise.
    const std::string& text() const { return text_; }
    // Share of the body received, 0..1: 0 while the length is unknown, 1 once done.
    float downloadProgress() const;

    // Called once when the request ends, unless it was aborted by Abort() or the engine shut
    // down. Replaces an earlier callback.
    void SetCompletion(Completion onDone) { onDone_ = std::move(onDone); }
    // Ends a running request at once with Aborted; its callback is not called.
    void Abort();

private:
    friend class NetworkSystem;

    // The network system ends the request; false if it had already ended.
    bool Finish(TransferOutcome outcome);

    std::string url_;
    WebRequestOptions options_;
    std::shared_ptr<Transfer> transfer_;
    NetworkSystem* system_ = nullptr;  // while running
    Completion onDone_;
    bool done_ = false;
    WebRequestError error_ = WebRequestError::None;
    std::string errorText_;
    long responseCode_ = 0;
    std::string text_;
};

}  // namespace engine
