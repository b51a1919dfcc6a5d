/*
 * Runs the privacy notice as a small state machine: Show goes from Notice through a connection
 * check to the download, which ends in PolicyShown or Failed, and Close ends it from any state.
 * Both requests share request_, one after the other. A marker in the player prefs, written by
 * Close, makes later Created and Show calls close at once.
 */
#include "services/info/PrivacyPolicy.h"

#include "engine/platform/PlayerPrefs.h"
#include "foundation/EventExtensions.h"
#include "services/parameters/ParameterManager.h"

namespace info {

namespace {

constexpr std::string_view kParagraphBreak = "\r\n\r\n";

}  // namespace

PrivacyPolicy::PrivacyPolicy() {
    const auto& params = projectparams::ParameterManager::Instance();
    std::string base = params.Get(kBaseUrlKey).value_or("");
    // One final slash is dropped, so a base written with or without it gives the same url_.
    if (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    url_ = base + kPolicyPath;
    connectionCheckUrl_ = params.Get(kConnectionCheckUrlKey).value_or("");
}

PrivacyPolicy::~PrivacyPolicy() {
    if (request_) {
        // The completions capture `this`, so a running request is aborted before the object goes.
        request_->Abort();
    }
}

bool PrivacyPolicy::Created() {
    if (CheckPrefs()) {
        Close();
        return true;
    }
    return false;
}

void PrivacyPolicy::Show() {
    // Fires on each call, even when the marker then closes the notice straight away.
    EventExtensions::EventExtensions::Fire(onShow, true);
    if (CheckPrefs()) {
        Close();
        return;
    }
    // Only the first state starts a request, so a repeated Show during the check or the download,
    // or after a failure, does nothing more.
    if (state_ != State::Notice) {
        return;
    }
    state_ = State::CheckingConnection;
    // The check runs first so that a failure here gets the connection text, while one in
    // StartDownload gets the unexpected-error text.
    request_ = engine::WebRequest::Get(connectionCheckUrl_, requestOptions);
    request_->SetCompletion([this](const engine::WebRequest& check) {
        request_.reset();
        if (check.succeeded()) {
            StartDownload();
        } else {
            Fail(textErrorConnection);
        }
    });
}

void PrivacyPolicy::StartDownload() {
    state_ = State::Downloading;
    request_ = engine::WebRequest::Get(url_, requestOptions);
    request_->SetCompletion([this](const engine::WebRequest& download) {
        request_.reset();
        if (download.succeeded()) {
            paragraphs_ = ParseData(download.text());
            state_ = State::PolicyShown;
        } else {
            Fail(textErrorUnexpected);
        }
    });
}

void PrivacyPolicy::Fail(const char* text) {
    errorText_ = text;
    state_ = State::Failed;
}

void PrivacyPolicy::Close() {
    if (state_ == State::Closed) {
        return;
    }
    if (request_) {
        request_->Abort();
        request_.reset();
    }
    // Set before the event, so a handler that calls Close again returns at the top.
    state_ = State::Closed;
    EventExtensions::EventExtensions::Fire(onClosed, true);
    SetPrefs();
}

bool PrivacyPolicy::CheckPrefs() {
    return engine::PlayerPrefs::GetInt(kMarkerKey) != 0;
}

void PrivacyPolicy::SetPrefs() {
    engine::PlayerPrefs::SetInt(kMarkerKey, 1);
    engine::PlayerPrefs::Save();
}

float PrivacyPolicy::progress() const {
    // The connection check has a request too, but its progress is reported as 0.
    return request_ && state_ == State::Downloading ? request_->downloadProgress() : 0.0f;
}

std::vector<std::string> PrivacyPolicy::ParseData(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(kParagraphBreak, start);
        // Without a further break, end is npos and substr cuts the count to the rest of the text.
        // Empty pieces are kept: a text ending in a break yields a last empty paragraph, and an
        // empty text yields one.
        pieces.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + kParagraphBreak.size();
    }
}

}  // namespace info
