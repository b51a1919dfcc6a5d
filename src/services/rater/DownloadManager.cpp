/*
 * Turns one web request into a call of the success or the failure callback, either of which may be
 * empty.
 */
#include "services/rater/DownloadManager.h"

#include "foundation/Device.h"

namespace rater {

void DownloadManager::GetText(const std::string& url, Callback onSuccess, Callback onFailure) {
    if (!Device::IsConnected()) {
        // Offline, the callback runs inside GetText, before it returns, so callers must be ready
        // for the answer beforehand.
        if (onFailure) {
            onFailure(kNoInternet);
        }
        return;
    }
    const auto request = engine::WebRequest::Get(url, requestOptions);
    request->SetCompletion([onSuccess = std::move(onSuccess),
                            onFailure = std::move(onFailure)](const engine::WebRequest& done) {
        if (done.succeeded()) {
            if (onSuccess) {
                onSuccess(done.text());
            }
        } else if (onFailure) {
            onFailure(done.error() == engine::WebRequestError::TimedOut ? kTimedOut
                                                                        : done.errorText());
        }
    });
}

}  // namespace rater
