/*
 * Ties the countdown's camera and dark disc to this component being enabled, and copies the
 * digit's fade to the disc.
 */
#include "hud/CountdownView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "race/Countdown.h"

namespace hud {

void CountdownView::Show(bool shown) {
    if (camera != nullptr) {
        camera->SetEnabled(shown);
    }
    if (disc != nullptr) {
        disc->gameObject().SetActive(shown);
    }
}

void CountdownView::OnEnable() {
    Show(true);
    // Sets the alpha at once, so the disc doesn't appear with the one left from last time.
    LateUpdate();
}

void CountdownView::OnDisable() {
    Show(false);
}

void CountdownView::LateUpdate() {
    if (disc == nullptr || countdown == nullptr || countdown->material == nullptr) {
        return;
    }
    engine::Material* own = disc->material();
    // Digit alpha 0.5 and discAlpha 0.7 give 0.35.
    own->SetColor(own->color().WithAlpha(countdown->material->color().a * discAlpha));
}

}  // namespace hud
