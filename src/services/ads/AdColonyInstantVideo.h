#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class TextMesh;
}  // namespace engine

namespace ads {

// The offer of the rewarded video: a button that slides into view (1 s, overshooting) when
// the screen allows it (canShow) and a video is ready (hasAd), and slides back out (1 s) or
// is put away at once otherwise. Once it is in, the shines under it start. A tap on it hides
// it at once, forbids it and plays the video through the ad manager.
//
// One lives for the process with its parent object; the season screen and the results
// screen allow it (CheckVideo, also as a timed call by name that choosing a car or
// restarting cancels), choosing a race forbids it. It sees taps through its own camera, on
// the box of halfSize around it.
class AdColonyInstantVideo final : public engine::Component {
public:
    static inline engine::Ref<AdColonyInstantVideo> instance;
    static constexpr float kSlideSeconds = 1.0f;

    // Scene settings.
    float xMoveOffset = 0.0f;
    float yMoveOffset = 0.0f;
    engine::Ref<engine::TextMesh> rewardText;
    engine::Ref<engine::Camera> camera;
    glm::vec2 halfSize{1.0f, 0.5f};
    // Opens the race's reward popup with the amount (and takes the race's touch input away).
    std::function<void(int amount)> inGameResultPopup;

    bool shown = false;

    AdColonyInstantVideo();
    void Awake() override;
    // Settles the rest position and the in-view marker from the scene settings.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Refresh();
    void SetCanShow(bool value);
    void SetHasAd(bool value);
    // The screen allows the offer.
    void CheckVideo();
    void Show();
    void Hide(bool instant);
    // The button.
    void PlayVideo();

    bool canShow() const { return canShow_; }
    bool hasAd() const { return hasAd_; }
    bool isVisible() const { return isVisible_; }
    bool isMoving() const { return isMoving_; }
    glm::vec3 initPos() const { return initPos_; }
    engine::GameObject* targetAnchor() const { return targetAnchor_.get(); }

    // Called by name when a slide ends.
    void SlidIn();
    void SlidOut();

private:
    bool Tapped() const;

    engine::Ref<engine::GameObject> targetAnchor_;
    glm::vec3 initPos_{0.0f};
    bool canShow_ = false;
    bool hasAd_ = false;
    bool isVisible_ = false;
    bool isMoving_ = false;
};

}  // namespace ads
