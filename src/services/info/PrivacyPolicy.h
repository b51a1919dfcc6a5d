#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/WebRequest.h"
#include "foundation/EventDelegate.h"

namespace info {

// The privacy notice of the first launch: a consent text with a link to the full policy, and
// an accept button. This is its logic; the notice on screen is a view that shows what the
// getters below say each frame and calls Show (the link) and Close (accept, or the back key).
//
// Created() closes a notice that the player accepted on an earlier launch. Show checks the
// connection by fetching the connection-check address (connected = that request ends
// without error), then downloads the policy from the configured base address +
// "/privacy_policy.txt" with a progress value, and splits it into paragraphs at every
// "\r\n\r\n" (empty pieces stay). A failure shows "No internet connection." or "Unexpected
// error occurred." in place of the notice text; the accept button stays usable and nothing is
// retried. Close raises onClosed(true), stores the marker (int 1 under "pelvarno", saved at
// once) and ends the notice; a running request is dropped.
//
// The addresses are the project parameters kBaseUrlKey and kConnectionCheckUrlKey.
// Main thread only.
class PrivacyPolicy {
public:
    enum class State {
        Notice,              // consent text, link and accept button
        CheckingConnection,  // link pressed
        Downloading,         // progress bar instead of the consent text
        PolicyShown,         // the paragraphs, with their scroll bar
        Failed,              // an error line instead of the consent text
        Closed,              // accepted: the view goes away
    };

    static constexpr const char* textWelcome =
        "We use device identifiers to personalise content and ads, to provide social media "
        "features and to analyse our traffic. We also share such identifiers and other "
        "information from your device with our social media, advertising and analytics  "
        "partners. <color=blue>See details.</color>";
    static constexpr const char* textErrorConnection = "No internet connection.";
    static constexpr const char* textErrorUnexpected = "Unexpected error occurred.";
    static constexpr const char* kMarkerKey = "pelvarno";
    static constexpr const char* kPolicyPath = "/privacy_policy.txt";
    static constexpr const char* kBaseUrlKey = "info_privacy_policy_base_url";
    static constexpr const char* kConnectionCheckUrlKey = "info_connection_check_url";

    // Reads the addresses from the project parameters.
    PrivacyPolicy();
    ~PrivacyPolicy();
    PrivacyPolicy(const PrivacyPolicy&) = delete;
    PrivacyPolicy& operator=(const PrivacyPolicy&) = delete;

    // The view has been created: closes at once when the marker is set. True if it closed.
    bool Created();
    // The link: raises onShow(true); closes when the marker is set; otherwise, from the
    // notice, starts the connection check.
    void Show();
    // Accept: raises onClosed(true), stores the marker, ends the notice. Once.
    void Close();

    static bool CheckPrefs();
    // Stores the marker without closing.
    static void SetPrefs();

    // The policy text split into paragraphs.
    static std::vector<std::string> ParseData(std::string_view text);

    State state() const { return state_; }
    // The policy's address.
    const std::string& url() const { return url_; }
    const std::string& connectionCheckUrl() const { return connectionCheckUrl_; }

    bool noticeTextVisible() const {
        return state_ == State::Notice || state_ == State::CheckingConnection;
    }
    bool startButtonVisible() const { return state_ == State::Notice; }
    bool progressBarVisible() const { return state_ == State::Downloading; }
    // The progress bar's share, 0..1.
    float progress() const;
    bool policyVisible() const { return state_ == State::PolicyShown; }
    const std::vector<std::string>& paragraphs() const { return paragraphs_; }
    // The error line; empty unless Failed.
    const std::string& errorText() const { return errorText_; }

    // Raised with true when a notice closes / when the policy is asked for.
    static inline EventDelegate<bool> onClosed;
    static inline EventDelegate<bool> onShow;

    // The limits of the notice's requests (a shorter budget, a certificate to trust in tests).
    static inline engine::WebRequestOptions requestOptions;

private:
    void StartDownload();
    void Fail(const char* text);

    std::string url_;
    std::string connectionCheckUrl_;
    State state_ = State::Notice;
    std::shared_ptr<engine::WebRequest> request_;
    std::vector<std::string> paragraphs_;
    std::string errorText_;
};

}  // namespace info
