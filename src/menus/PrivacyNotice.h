#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace info {
class PrivacyPolicy;
}

namespace menus {

class LoadingBar;

// The privacy notice on the loading screen of a first launch, drawn as a popup of the menus:
// the consent text with its blue "See details." link, an accept button, and in place of the
// text, once the link is pressed, a progress bar, then the downloaded policy or an error line.
// The logic is info::PrivacyPolicy's; this view mirrors its state every frame and calls Show
// (the link) and Close (accept; the loader routes the back button here too).
//
// The policy's paragraphs are broken into lines to fit the box, a blank line between two
// paragraphs, and shown a page at a time: the arrows (or the Up and Down keys) turn the page,
// and the page line says where the reader is. A notice accepted on an earlier launch closes as
// it starts, without being seen; a closed notice removes its object.
class PrivacyNotice : public engine::Component {
public:
    // Scene settings.
    engine::Ref<engine::TextMesh> initialTextObject;
    engine::Ref<engine::GameObject> startButton;
    engine::Ref<engine::TextMesh> errorTextObject;
    engine::Ref<engine::GameObject> progressBarObject;
    engine::Ref<LoadingBar> progressBar;
    engine::Ref<engine::GameObject> contentRect;
    std::vector<engine::Ref<engine::TextMesh>> lineLabels;
    engine::Ref<engine::GameObject> pageUpButton;
    engine::Ref<engine::GameObject> pageDownButton;
    engine::Ref<engine::TextMesh> pageLabel;
    // How wide the notice's and the policy's lines may be, local units.
    float textWidth = 600.0f;
    float policyWidth = 560.0f;

    PrivacyNotice();
    ~PrivacyNotice() override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void Show();
    void Close();
    void PageUp();
    void PageDown();

    // Shown and not closed yet.
    bool IsOpen() const;
    const info::PrivacyPolicy* policy() const { return policy_.get(); }
    // The policy's lines and the first one on the page.
    const std::vector<std::string>& lines() const { return lines_; }
    int firstLine() const { return firstLine_; }

    // The notice's own text and link, out of the consent text and its colour markup.
    static std::string NoticeBody();
    static std::string NoticeLink();

private:
    void Refresh();
    void BuildLines();
    void ShowPage();

    std::unique_ptr<info::PrivacyPolicy> policy_;
    std::vector<std::string> lines_;
    int firstLine_ = 0;
    bool linesBuilt_ = false;
    bool closing_ = false;
};

}  // namespace menus
