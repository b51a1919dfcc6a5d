/*
 * Mirrors the state of a privacy policy object onto the scene's texts, buttons and progress bar.
 * Awake creates the policy, Start closes at once or fills in the notice, and Update follows the
 * policy through Refresh until it closes. The first time the policy text is visible, Refresh has
 * it broken into lines, which ShowPage then deals out to the labels. closing_ ends all of this
 * once Close has run.
 */
#include "menus/PrivacyNotice.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "menus/LoadingBar.h"
#include "menus/MenuMotion.h"
#include "menus/TextWrap.h"
#include "services/info/PrivacyPolicy.h"

namespace menus {

namespace {

constexpr std::string_view kLinkOpen = "<color=blue>";
constexpr std::string_view kLinkClose = "</color>";

}  // namespace

PrivacyNotice::PrivacyNotice() {
    RegisterAction("Show", [this] { Show(); });
    RegisterAction("Close", [this] { Close(); });
    RegisterAction("PageUp", [this] { PageUp(); });
    RegisterAction("PageDown", [this] { PageDown(); });
}

// Defined here because the header only forward-declares info::PrivacyPolicy, and unique_ptr needs
// the full type to delete it.
PrivacyNotice::~PrivacyNotice() = default;

std::string PrivacyNotice::NoticeBody() {
    const std::string_view text = info::PrivacyPolicy::textWelcome;
    // Without a link tag, find gives npos and substr takes the whole text.
    std::string body(text.substr(0, text.find(kLinkOpen)));
    while (!body.empty() && body.back() == ' ') {
        body.pop_back();
    }
    return body;
}

// Takes what stands between the two colour tags; the consent text must contain the opening one.
std::string PrivacyNotice::NoticeLink() {
    const std::string_view text = info::PrivacyPolicy::textWelcome;
    const size_t open = text.find(kLinkOpen) + kLinkOpen.size();
    return std::string(text.substr(open, text.find(kLinkClose) - open));
}

void PrivacyNotice::Awake() {
    policy_ = std::make_unique<info::PrivacyPolicy>();
}

void PrivacyNotice::Start() {
    if (progressBar) {
        progressBar->Init();
    }
    // Every subscriber to the closing (the loader) is in place now.
    if (policy_->Created()) {
        Close();
        return;
    }
    if (engine::TextMesh* notice = initialTextObject.get()) {
        std::string wrapped;
        for (const std::string& line : TextWrap::Lines(*notice, NoticeBody(), textWidth)) {
            // The newline goes in front of a line, so the text neither starts nor ends with one.
            wrapped += (wrapped.empty() ? "" : "\n") + line;
        }
        notice->SetText(wrapped);
    }
    Refresh();
}

void PrivacyNotice::Update() {
    if (closing_) {
        return;
    }
    // The policy can reach Closed without Close being called on this view; the object still has to
    // be removed then.
    if (policy_->state() == info::PrivacyPolicy::State::Closed) {
        Close();
        return;
    }
    if (policy_->policyVisible() && !lines_.empty()) {
        if (engine::Input::GetKeyDown(engine::KeyCode::DownArrow)) {
            PageDown();
        } else if (engine::Input::GetKeyDown(engine::KeyCode::UpArrow)) {
            PageUp();
        }
    }
    Refresh();
}

void PrivacyNotice::Refresh() {
    const info::PrivacyPolicy& policy = *policy_;
    MenuMotion::Show(initialTextObject ? &initialTextObject->gameObject() : nullptr,
                     policy.noticeTextVisible());
    MenuMotion::Show(startButton.get(), policy.startButtonVisible());
    MenuMotion::Show(progressBarObject.get(), policy.progressBarVisible());
    if (progressBar && policy.progressBarVisible()) {
        progressBar->SetProgress(policy.progress());
    }
    if (engine::TextMesh* error = errorTextObject.get()) {
        error->SetText(policy.errorText());
        MenuMotion::Show(&error->gameObject(), !policy.errorText().empty());
    }
    // Built once: building again every frame would set firstLine_ back to 0 and throw the reader
    // to page one. It also comes before the box is shown, so the box appears already filled.
    if (policy.policyVisible() && !linesBuilt_) {
        BuildLines();
    }
    MenuMotion::Show(contentRect.get(), policy.policyVisible());
}

void PrivacyNotice::BuildLines() {
    linesBuilt_ = true;
    lines_.clear();
    // The first label stands for all of them when measuring, so the labels should share font and
    // size. With no label to measure, paragraphs stay unbroken.
    engine::TextMesh* measure = lineLabels.empty() ? nullptr : lineLabels.front().get();
    const std::vector<std::string>& paragraphs = policy_->paragraphs();
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) {
            lines_.emplace_back();
        }
        if (measure == nullptr) {
            lines_.push_back(paragraphs[i]);
            continue;
        }
        for (std::string& line : TextWrap::Lines(*measure, paragraphs[i], policyWidth)) {
            lines_.push_back(std::move(line));
        }
    }
    firstLine_ = 0;
    ShowPage();
}

void PrivacyNotice::ShowPage() {
    const int perPage = static_cast<int>(lineLabels.size());
    const int count = static_cast<int>(lines_.size());
    for (int i = 0; i < perPage; ++i) {
        if (engine::TextMesh* label = lineLabels[static_cast<size_t>(i)].get()) {
            const int line = firstLine_ + i;
            label->SetText(line < count ? lines_[static_cast<size_t>(line)] : "");
        }
    }
    // Rounds up: 25 lines at 10 a page give (25 + 9) / 10 = 3 pages. At firstLine_ 20 the page is
    // 3, the last five labels are blanked and the down button goes. An empty policy still counts
    // as one page.
    const int pages = perPage > 0 ? std::max(1, (count + perPage - 1) / perPage) : 1;
    const int page = perPage > 0 ? firstLine_ / perPage + 1 : 1;
    if (engine::TextMesh* label = pageLabel.get()) {
        label->SetText(std::to_string(page) + " / " + std::to_string(pages));
    }
    MenuMotion::Show(pageUpButton.get(), page > 1);
    MenuMotion::Show(pageDownButton.get(), page < pages);
}

void PrivacyNotice::PageDown() {
    const int perPage = static_cast<int>(lineLabels.size());
    // Moves by whole pages, which keeps firstLine_ a multiple of perPage: with 25 lines it goes 0,
    // 10, 20 and stops, as 30 is past the end.
    if (perPage > 0 && firstLine_ + perPage < static_cast<int>(lines_.size())) {
        firstLine_ += perPage;
        ShowPage();
    }
}

void PrivacyNotice::PageUp() {
    const int perPage = static_cast<int>(lineLabels.size());
    if (firstLine_ > 0) {
        firstLine_ = std::max(0, firstLine_ - perPage);
        ShowPage();
    }
}

void PrivacyNotice::Show() {
    if (!closing_) {
        policy_->Show();
        Refresh();
    }
}

void PrivacyNotice::Close() {
    if (closing_) {
        return;
    }
    // Set before the policy closes, so a call back into Close from there returns at once and the
    // object is destroyed a single time.
    closing_ = true;
    policy_->Close();
    engine::Destroy(&gameObject());
}

bool PrivacyNotice::IsOpen() const {
    return !closing_ && gameObject().activeInHierarchy();
}

}  // namespace menus
