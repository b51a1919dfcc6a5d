/*
 * Scales a bar and its texture by one clamped fraction, measured against the sizes captured before
 * the first change.
 */
#include "menus/LoadingBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"

namespace menus {

void LoadingBar::Init() {
    if (!tf) {
        return;
    }
    initialScale_ = tf->localScale();
    if (auto* renderer = tf->gameObject().GetComponent<engine::RendererComponent>()) {
        initialTextureScale_ = renderer->material()->mainTextureScale();
    }
    initialized_ = true;
}

void LoadingBar::SetProgress(float progress) {
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    if (!tf) {
        return;
    }
    // The full width has to be read before the bar is first scaled: read at progress 0.5, half the
    // width would count as full.
    if (!initialized_) {
        Init();
    }
    tf->SetLocalScale({progress_ * initialScale_.x, initialScale_.y, initialScale_.z});
    if (auto* renderer = tf->gameObject().GetComponent<engine::RendererComponent>()) {
        renderer->material()->SetMainTextureScale({progress_, initialTextureScale_.y});
    }
}

}  // namespace menus
