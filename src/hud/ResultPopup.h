#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/IEscapeBackable.h"

namespace engine {
class TextMesh;
}

namespace hud {

// A small popup that shows an amount of money just won (a rewarded video's reward). While open
// it takes the back button, which closes it as its button does. Closing gives the scene's
// multi-touch dispatcher back (the race's driving controls), which the opener switched off.
class ResultPopup : public engine::Component, public IEscapeBackable {
public:
    // Scene settings.
    engine::Ref<engine::TextMesh> goldAmount;

    ResultPopup();
    void OnDestroy() override;

    // Writes the amount and shows the popup.
    void Open(int amount);
    // Button and back button.
    void Close();
    void EscapeButtonAction() override { Close(); }
};

}  // namespace hud
