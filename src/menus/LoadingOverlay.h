#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "foundation/EventDelegate.h"

namespace engine {
class Collider;
class GameObject;
class Material;
class RendererComponent;
}  // namespace engine

namespace menus {

// A full-screen overlay that fades in to black and then to its picture, with animated dots
// and a hint, and fades out again; kept with the loader across scene changes. It carries the
// hint shown after the tutorial race: leaving the tutorial from its results brings it in with
// that hint, the menus then make it tappable, and the tap closes it.
//
// Fade in (game clock): from clear to black over 0.3 s, then from black to the picture's white
// over 0.3 s, then the after-fade action; the dots count up every 0.5 s from 0.1 s on (0, 1,
// ..., n, then 0). Fade out: from white to clear over 0.3 s, then the picture and its touch
// area are switched off.
class LoadingOverlay : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kDotsFirst = 0.1f;
    static constexpr float kDotsEvery = 0.5f;

    static inline LoadingOverlay* instance = nullptr;
    // Run when a fade-in ends.
    static inline std::function<void()> actionAfterFade;

    // Scene settings.
    engine::Ref<engine::GameObject> hint;
    engine::Ref<engine::GameObject> hintTutorialPostRace;
    std::vector<engine::Ref<engine::GameObject>> dots;
    engine::Ref<engine::RendererComponent> loadingRenderer;
    engine::Ref<engine::Collider> loadingCollider;
    std::shared_ptr<engine::Material> loaderMat;
    std::shared_ptr<engine::Material> originalLoaderMat;

    LoadingOverlay();
    void Awake() override;
    void OnDestroy() override;

    static void FadeIn(std::function<void()> actionAfter);
    static void FadeOut();
    void FadeInInstance();
    void FadeOutInstance();
    void AnimDots();
    // The race's results of the tutorial were left: the post-tutorial hint.
    void EnablePostTrialRaceHint();
    // In the menus: the hint takes the tap that closes it.
    void EnablePostTrialRaceHintMenu();
    void ClosePostTrialRaceHint();
    bool showingPostRaceHint() const;
    int visibleDotCount() const { return visibleDotCount_; }

private:
    engine::Routine FadeInRoutine();
    engine::Routine FadeOutRoutine();
    void SetColor(engine::Color color);

    int visibleDotCount_ = 0;
    SubscriptionId subscription_ = kNoSubscription;
};

}  // namespace menus
