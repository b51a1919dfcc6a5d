/*
 * Draws a house ad through a camera and layer of its own, counts its time and reports when it is
 * closed. Get finds or builds the objects, Open fills them and pauses the touch dispatchers, and
 * Update then adds time, takes taps and calls Refresh for the button and the countdown. Close
 * undoes what Open did. format_, elapsed_ and earned_ keep their values after Close until the next
 * Open resets them. Update also counts down the actions queued by After, whether or not an ad is
 * up.
 */
#include "sdk/HouseAdScreen.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "foundation/EscapeButtonHandler.h"
#include "foundation/ScreenTap.h"
#include "foundation/TouchDispatcher.h"
#include "sdk/HouseAdArt.h"

namespace sdk {
namespace {

// Far below any scene, so that no scene camera sees the panel.
constexpr glm::vec3 kScreenPosition{0.0f, -20000.0f, 0.0f};
constexpr glm::vec2 kCloseHalfSize{0.75f, 0.35f};
constexpr float kPictureHeight = 5.0f;

// The parts below the root get kLayer here; an object left on another layer would be culled by the
// screen's camera.
engine::GameObject* Node(const char* name, engine::Transform& parent, glm::vec3 at) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    go->SetLayer(HouseAdScreen::kLayer);
    go->transform().SetLocalPosition(at);
    return go;
}

engine::MeshRenderer* Quad(const char* name, engine::Transform& parent, glm::vec3 at,
                           glm::vec2 size, engine::Color color) {
    engine::GameObject* go = Node(name, parent, at);
    auto material = std::make_shared<engine::Material>("Sprite", name);
    material->SetColor(color);
    return go->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(size.x, size.y), material);
}

engine::TextMesh* Text(const char* name, engine::Transform& parent, glm::vec3 at, float size) {
    auto* label = Node(name, parent, at)->AddComponent<engine::TextMesh>();
    label->characterSize = size;
    label->anchor = engine::TextAnchor::MiddleCenter;
    label->alignment = engine::TextAlignment::Center;
    return label;
}

}  // namespace

HouseAdScreen& HouseAdScreen::Get() {
    if (auto* screen = engine::GameObject::FindObjectOfType<HouseAdScreen>(true)) {
        return *screen;
    }
    engine::GameObject* root = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(root);
    root->SetLayer(kLayer);
    root->transform().SetPosition(kScreenPosition);
    auto* screen = root->AddComponent<HouseAdScreen>();
    screen->Build();
    return *screen;
}

HouseAdScreen::HouseAdScreen() = default;

void HouseAdScreen::Build() {
    engine::Transform& root = transform();
    // The camera stands 10 units in front of the panel, so the parts at z 0 to 2 lie 10 to 12
    // units away, well inside the clip planes. A smaller z is nearer: texts at 0, picture at 1,
    // frame at 1.5, backdrop at 2.
    engine::GameObject* cameraObject = Node("Camera", root, {0.0f, 0.0f, -10.0f});
    auto* cam = cameraObject->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = kHalfHeight;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 20.0f;
    // Over every camera of the game.
    cam->depth = 100.0f;
    // Keeps the colours already drawn but clears their depth, so nothing in the scene can hide the
    // panel.
    cam->clearFlags = engine::CameraClearFlags::Depth;
    cam->cullingMask = 1u << kLayer;
    camera = cam;

    engine::GameObject* body = Node("Panel", root, glm::vec3(0.0f));
    panel = body;
    engine::Transform& at = body->transform();
    // Wide enough for any screen shape.
    Quad("Backdrop", at, {0.0f, 0.0f, 2.0f}, {60.0f, 12.0f}, engine::Color::Rgb(16, 20, 32));
    const float pictureWidth =
        kPictureHeight * HouseAdArt::kPictureWidth / static_cast<float>(HouseAdArt::kPictureHeight);
    Quad("Frame", at, {0.0f, 0.6f, 1.5f}, {pictureWidth + 0.2f, kPictureHeight + 0.2f},
         engine::Color::Rgb(255, 200, 40));
    picture = Quad("Picture", at, {0.0f, 0.6f, 1.0f}, {pictureWidth, kPictureHeight},
                   engine::Color::White());
    title = Text("Title", at, {0.0f, 4.1f, 0.0f}, 0.6f);
    lines = Text("Lines", at, {0.0f, -2.9f, 0.0f}, 0.38f);
    countdown = Text("Countdown", at, {0.0f, -4.3f, 0.0f}, 0.4f);
    countdown->color = engine::Color::Rgb(255, 200, 40);
    engine::GameObject* close = Node("Close", at, {0.0f, 4.3f, 0.0f});
    Quad("CloseFace", close->transform(), {0.0f, 0.0f, 0.5f}, kCloseHalfSize * 2.0f,
         engine::Color::Rgb(230, 72, 60));
    Text("CloseLabel", close->transform(), glm::vec3(0.0f), 0.34f)->SetText("关闭");
    closeButton = close;
    // Only the panel is switched off, not the root, whose Update has to go on running for the
    // actions waiting in delayed_.
    body->SetActive(false);
}

bool HouseAdScreen::Open(AdFormat format, int season, const engine::Image& image, Closed onClosed) {
    // A refusal leaves the running ad untouched and does not call onClosed, so the caller has to
    // answer for the refused ad itself.
    if (open_) {
        return false;
    }
    open_ = true;
    format_ = format;
    elapsed_ = 0.0;
    earned_ = false;
    onClosed_ = std::move(onClosed);
    if (picture != nullptr) {
        picture->material()->SetMainTexture(std::make_shared<engine::Texture>(image, "HouseAd"));
    }
    if (title != nullptr) {
        title->SetText(HouseAdArt::Title(season));
    }
    if (lines != nullptr) {
        lines->SetText(HouseAdArt::Lines(season, format));
    }
    // Taps belong to the ad until it closes.
    pausedDispatchers_.clear();
    // Only dispatchers found enabled are remembered, so one that was already off for another
    // reason stays off when Close restores the list.
    for (TouchDispatcher* dispatcher : engine::GameObject::FindObjectsOfType<TouchDispatcher>()) {
        if (dispatcher->enabled()) {
            dispatcher->SetEnabled(false);
            pausedDispatchers_.emplace_back(dispatcher);
        }
    }
    EscapeButtonHandler::Register(this);
    if (panel != nullptr) {
        panel->SetActive(true);
    }
    Refresh();
    return true;
}

void HouseAdScreen::After(float delaySeconds, std::function<void()> action) {
    delayed_.push_back({std::max(0.0, static_cast<double>(delaySeconds)), std::move(action)});
}

// Decides whether the close button shows, and is stricter than Close for a video: at 3 s the
// button is still hidden, while the back key already closes the ad without its reward.
bool HouseAdScreen::closable() const {
    if (!open_) {
        return false;
    }
    return format_ == AdFormat::RewardedVideo ? earned_ : elapsed_ >= kClosableAfterSeconds;
}

void HouseAdScreen::Close() {
    // The back key may leave a video early, without its reward.
    if (!open_ || elapsed_ < kClosableAfterSeconds) {
        return;
    }
    open_ = false;
    EscapeButtonHandler::Deregister(this);
    if (panel != nullptr) {
        panel->SetActive(false);
    }
    for (const engine::Ref<TouchDispatcher>& dispatcher : pausedDispatchers_) {
        if (dispatcher != nullptr) {
            dispatcher->SetEnabled(true);
        }
    }
    pausedDispatchers_.clear();
    // Moved out and called last, with open_ already false and the member empty, so the callback
    // may open the next ad without its new onClosed_ being wiped.
    Closed done = std::move(onClosed_);
    onClosed_ = nullptr;
    if (done) {
        done(format_ == AdFormat::RewardedVideo && earned_);
    }
}

bool HouseAdScreen::TouchedClose() const {
    return camera != nullptr && closeButton != nullptr && closeButton->activeSelf() &&
           ScreenTap::Began(*camera, closeButton->transform().position(), kCloseHalfSize);
}

void HouseAdScreen::Update() {
    const double dt = engine::Time::unscaledDeltaTime();
    if (!delayed_.empty()) {
        // Due actions are collected first and run after the loop, because an action may call
        // After, and growing delayed_ would invalidate the iterator. They run in the order they
        // were queued.
        std::vector<std::function<void()>> due;
        for (auto it = delayed_.begin(); it != delayed_.end();) {
            it->remainingSeconds -= dt;
            if (it->remainingSeconds <= 0.0) {
                due.push_back(std::move(it->action));
                it = delayed_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& action : due) {
            action();
        }
    }
    if (!open_) {
        return;
    }
    // Taken before the time is added, so a tap counts from the frame after the button appeared: a
    // step from 1.99 s to 2.01 s shows it, the next Update accepts the tap.
    const bool wasClosable = closable();
    elapsed_ += dt;
    if (format_ == AdFormat::RewardedVideo && elapsed_ >= kVideoSeconds) {
        earned_ = true;
    }
    if (wasClosable && TouchedClose()) {
        Close();
        return;
    }
    Refresh();
}

void HouseAdScreen::Refresh() {
    if (closeButton != nullptr) {
        closeButton->SetActive(closable());
        if (camera != nullptr) {
            // The orthographic size is half the view's height, so times the aspect it gives half
            // the width. At 16:9 that is 8.89, which puts the button's centre at x 7.89 and y 4.4,
            // its edges 0.25 from the screen's.
            const float halfWidth = kHalfHeight * camera->aspect();
            closeButton->transform().SetLocalPosition({halfWidth - kCloseHalfSize.x - 0.25f,
                                                       kHalfHeight - kCloseHalfSize.y - 0.25f,
                                                       0.0f});
        }
    }
    if (countdown == nullptr) {
        return;
    }
    if (format_ != AdFormat::RewardedVideo) {
        countdown->SetText("");
    } else if (earned_) {
        countdown->SetText("奖励已到账");
    } else {
        // Rounds up, so 4.7 s left reads 5 and 0.8 s reads 1; 0 is not reached, since earned_ is
        // set at 5 s.
        const int left = static_cast<int>(std::ceil(kVideoSeconds - elapsed_));
        countdown->SetText("视频还剩 " + std::to_string(left) + " 秒");
    }
}

void HouseAdScreen::OnDestroy() {
    EscapeButtonHandler::Deregister(this);
}

}  // namespace sdk
