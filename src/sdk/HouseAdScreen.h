#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "foundation/IEscapeBackable.h"
#include "sdk/AdNetwork.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
class TextMesh;
}  // namespace engine
class TouchDispatcher;

namespace sdk {

// The full-screen panel of a house ad, over everything the game draws (its own camera on its
// own layer), kept across scene changes. An interstitial can be closed 2 s of real time after
// it opened; a rewarded video counts down 5 s of real time, then it has paid and can be
// closed. Closing is a click or tap on the close button, or the back key once closing is
// allowed (a video closed early that way pays nothing). While the panel is up the scene's
// touch dispatchers are switched off, so no tap reaches the game behind it. Real time is the
// engine's unscaled frame time: the game clock may be stopped while an ad runs.
//
// Shows that were asked for with a delay wait here, also in real time. Main thread only.
class HouseAdScreen final : public engine::Component, public IEscapeBackable {
public:
    using Closed = std::function<void(bool rewarded)>;

    static constexpr int kLayer = 31;
    static constexpr float kClosableAfterSeconds = 2.0f;
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr float kHalfHeight = 5.0f;
    static constexpr const char* kObjectName = "HouseAdScreen";

    // The screen of the running engine, built on first use.
    static HouseAdScreen& Get();

    HouseAdScreen();
    void Update() override;
    void OnDestroy() override;

    // Opens a panel; false (and nothing happens) while another one is up.
    bool Open(AdFormat format, int season, const engine::Image& picture, Closed onClosed);
    // Runs `action` after delaySeconds of real time.
    void After(float delaySeconds, std::function<void()> action);
    // The close button or the back key; ignored before closing is allowed.
    void Close();
    void EscapeButtonAction() override { Close(); }

    bool isOpen() const { return open_; }
    AdFormat format() const { return format_; }
    bool closable() const;
    // A video has run to its end.
    bool earned() const { return earned_; }
    double openSeconds() const { return elapsed_; }

    // Scene settings.
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::MeshRenderer> picture;
    engine::Ref<engine::TextMesh> title;
    engine::Ref<engine::TextMesh> lines;
    engine::Ref<engine::TextMesh> countdown;
    engine::Ref<engine::GameObject> closeButton;

private:
    struct Delayed {
        double remainingSeconds;
        std::function<void()> action;
    };

    void Build();
    void Refresh();
    bool TouchedClose() const;

    bool open_ = false;
    AdFormat format_ = AdFormat::Interstitial;
    double elapsed_ = 0.0;
    bool earned_ = false;
    Closed onClosed_;
    std::vector<Delayed> delayed_;
    std::vector<engine::Ref<TouchDispatcher>> pausedDispatchers_;
};

}  // namespace sdk
