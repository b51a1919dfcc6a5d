/*
 * Runs HTTP transfers on one background thread that drives a libcurl multi handle. Submit queues a
 * Transfer under the mutex and wakes the thread; Run takes the queue, configures an easy handle
 * for each, lets libcurl move the data and passes a TransferOutcome to the deliver callback on
 * that same thread. Progress and cancellation travel through the atomics of the shared Transfer. A
 * cancelled transfer, or one still unfinished when the worker is destroyed, is dropped without a
 * delivery.
 */
#include "engine/platform/TransferWorker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/core/Utf8.h"
#include "engine/platform/CurlLibrary.h"

#ifndef CS_VERSION
#define CS_VERSION "unknown"
#endif

namespace engine {

namespace {

// One transfer while the thread runs it; its address is handed to libcurl's callbacks.
struct Running {
    std::shared_ptr<Transfer> transfer;
    std::string body;
    bool tooLarge = false;
    // Starts empty so that CurlText can tell whether libcurl wrote any detail. libcurl keeps this
    // pointer, so the object must stay in place until its easy handle is cleaned up.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& running = *static_cast<Running*>(user);
    const size_t bytes = size * count;
    // A negative limit counts as 0, which refuses the first byte. With a cap of 10 and 8 bytes
    // held, a chunk of 3 makes 11 and is refused whole, while a chunk of 2 still fits.
    const auto cap =
        static_cast<size_t>(std::max<std::int64_t>(0, running.transfer->options.maxBodyBytes));
    if (running.body.size() + bytes > cap) {
        running.tooLarge = true;
        return 0;  // anything but `bytes` ends the transfer with CURLE_WRITE_ERROR
    }
    running.body.append(data, bytes);
    return bytes;
}

// A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, so a cancel can
// take effect in the middle of a download. Relaxed order is enough because no other data is
// published through these atomics.
int Progress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Running*>(user)->transfer;
    transfer.expectedBytes.store(static_cast<std::int64_t>(expected), std::memory_order_relaxed);
    transfer.receivedBytes.store(static_cast<std::int64_t>(received), std::memory_order_relaxed);
    return transfer.cancelled.load(std::memory_order_relaxed) ? 1 : 0;
}

long Milliseconds(double seconds) {
    // Written as a negated comparison so that NaN also lands here.
    if (!(seconds > 0.0)) {
        return 1;  // 0 would mean "no limit" to libcurl
    }
    // Rounding up keeps a tiny limit from becoming 0: 0.0004 s gives 1 ms, and 2.5 s gives 2500
    // ms. The ceiling is one day, which keeps the cast within the range of long.
    return static_cast<long>(std::min(std::ceil(seconds * 1000.0), 86400000.0));
}

CURL* Configure(Running& running) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        return nullptr;
    }
    const WebRequestOptions& options = running.transfer->options;
    const long budgetMs = Milliseconds(options.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_URL, running.transfer->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // libcurl reads -1 as unlimited redirects, so negative values are raised to 0.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, std::max(0L, options.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, budgetMs);
    // Connecting is part of the whole budget: with a 5 s timeout and a 10 s connect timeout, 5000
    // ms is set here.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     std::min(budgetMs, Milliseconds(options.connectTimeoutSeconds)));
    // Keeps libcurl from using signals for its timeouts, which does not work well in a process
    // with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.trustedCertificates.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, options.trustedCertificates.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_USERAGENT, TransferWorker::UserAgent());
    // Stops a transfer early when the server announces its size; WriteBody enforces the cap on the
    // bytes that really arrive.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(std::max<std::int64_t>(0, options.maxBodyBytes)));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &running);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &running);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, running.errorBuffer);
    return easy;
}

std::string CurlText(CURLcode code, const char* detail) {
    std::string text = curl_easy_strerror(code);
    if (detail != nullptr && *detail != '\0') {
        text += ": ";
        text += detail;
    }
    return text;
}

WebRequestError ErrorFor(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return WebRequestError::TimedOut;
        case CURLE_TOO_MANY_REDIRECTS:
            return WebRequestError::TooManyRedirects;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return WebRequestError::ProtocolRefused;
        case CURLE_FILESIZE_EXCEEDED:
            return WebRequestError::TooLarge;
        case CURLE_ABORTED_BY_CALLBACK:
            return WebRequestError::Aborted;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return WebRequestError::Tls;
        default:
            return WebRequestError::Connection;
    }
}

// Moves the body out only for a 2xx response holding UTF-8 text; in the other cases the body stays
// empty and errorText says why. The response code is filled in even on failure, and is 0 if no
// response came.
TransferOutcome Outcome(CURL* easy, CURLcode code, Running& running) {
    TransferOutcome outcome;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.responseCode);
    const std::int64_t cap = running.transfer->options.maxBodyBytes;
    // Tested before the general error branch because a refusal by WriteBody arrives as
    // CURLE_WRITE_ERROR, which ErrorFor would turn into Connection.
    if (running.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        outcome.error = WebRequestError::TooLarge;
        outcome.errorText = "the body is larger than " + std::to_string(cap) + " bytes";
    } else if (code != CURLE_OK) {
        outcome.error = ErrorFor(code);
        outcome.errorText = CurlText(code, running.errorBuffer);
    } else if (outcome.responseCode < 200 || outcome.responseCode > 299) {
        outcome.error = WebRequestError::HttpStatus;
        outcome.errorText = "HTTP status " + std::to_string(outcome.responseCode);
    } else if (!IsUtf8(running.body)) {
        outcome.error = WebRequestError::NotText;
        outcome.errorText = "the body is not UTF-8 text";
    } else {
        outcome.body = std::move(running.body);
    }
    return outcome;
}

void GlobalInit() {
    // The static makes the initialisation run once, even with several threads, and keeps its
    // result, so after a failure every later worker throws too.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) {
        throw std::runtime_error(std::string("libcurl cannot start: ") +
                                 curl_easy_strerror(result));
    }
}

}  // namespace

const char* TransferWorker::UserAgent() {
    // Joined by the compiler, so CS_VERSION must be a string literal.
    return "circuit-seasons/" CS_VERSION;
}

TransferWorker::TransferWorker(Deliver deliver) : deliver_(std::move(deliver)) {
    GlobalInit();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) {
        throw std::runtime_error("libcurl cannot make a multi handle");
    }
    // Started last, since Run uses multi_ at once.
    thread_ = std::thread([this] { Run(); });
}

TransferWorker::~TransferWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The flag is set before the wakeup, so the thread finds it when its poll returns. The multi
    // handle is cleaned up only after the join because Run uses it to its very end.
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
}

void TransferWorker::Submit(std::shared_ptr<Transfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    // A wakeup sent while the thread is not polling makes its next poll return at once, so a
    // transfer queued at any moment is picked up promptly.
    curl_multi_wakeup(multi_);
}

void TransferWorker::Wake() {
    curl_multi_wakeup(multi_);
}

void TransferWorker::Run() {
    std::map<CURL*, std::unique_ptr<Running>> running;
    // The order matters: the easy handle leaves the multi handle before its cleanup, and the
    // Running that libcurl points into is freed last. Returns the next iterator so that loops can
    // go on after the erase.
    const auto drop = [this, &running](std::map<CURL*, std::unique_ptr<Running>>::iterator it) {
        curl_multi_remove_handle(multi_, it->first);
        curl_easy_cleanup(it->first);
        return running.erase(it);
    };
    while (true) {
        std::vector<std::shared_ptr<Transfer>> incoming;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                break;
            }
            // Taking the whole queue by swap keeps the lock short and leaves it free while
            // deliver_ runs.
            incoming.swap(incoming_);
        }
        for (auto& transfer : incoming) {
            auto entry = std::make_unique<Running>();
            entry->transfer = std::move(transfer);
            CURL* easy = Configure(*entry);
            if (easy == nullptr || curl_multi_add_handle(multi_, easy) != CURLM_OK) {
                // The handle may be null here, which curl_easy_cleanup accepts.
                curl_easy_cleanup(easy);
                deliver_(
                    entry->transfer,
                    TransferOutcome{
                        WebRequestError::Connection, "libcurl cannot start the transfer", 0, {}});
                continue;
            }
            running.emplace(easy, std::move(entry));
        }
        // Runs before curl_multi_perform, so a transfer cancelled while still queued is dropped
        // before any work is done on it.
        for (auto it = running.begin(); it != running.end();) {
            it = it->second->transfer->cancelled.load() ? drop(it) : std::next(it);
        }

        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            const auto it = running.find(message->easy_handle);
            if (it == running.end()) {
                continue;
            }
            Running& entry = *it->second;
            // Checked again because the cancel may have come during curl_multi_perform.
            if (!entry.transfer->cancelled.load()) {
                TransferOutcome outcome = Outcome(it->first, message->data.result, entry);
                deliver_(entry.transfer, std::move(outcome));
            }
            // Comes after the result has been read, since removing the handle invalidates the
            // message.
            drop(it);
        }
        // Sleeps until there is socket activity, a libcurl timer or a wakeup, and for one second
        // at most.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto it = running.begin(); it != running.end();) {
        it = drop(it);
    }
}

}  // namespace engine
