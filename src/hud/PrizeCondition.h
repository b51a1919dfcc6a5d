#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "career/GameLanguage.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "setup/GameMode.h"

namespace engine {
class TextMesh;
}

namespace hud {

// The panel of the loading screen that says, before a stage is raced, what each cup needs
// and what it pays: four rows (gold, silver, bronze, no cup), each a condition in the stage's
// mode with its own threshold and the prize of that row (the no-cup row pays the bronze
// amount). One per menu scene; it hides itself when created and fades in when the loader
// shows it.
class PrizeCondition : public engine::Component {
public:
    static inline PrizeCondition* instance = nullptr;
    static constexpr int kRows = 4;
    // Half of the menus' slide time.
    static constexpr float kFadeSeconds = 0.25f;
    // Alpha of the parts tagged "Overlay".
    static constexpr float kOverlayAlpha = 115.0f / 255.0f;

    // Scene settings: one condition and one prize label per row, gold row first.
    std::vector<engine::Ref<engine::TextMesh>> prizeConditionLabels;
    std::vector<engine::Ref<engine::TextMesh>> prizeConditionValuesLabels;

    void Awake() override;
    void OnDestroy() override;

    // The picked stage of the chosen season: its conditions in its mode, in the player's
    // language (a race without a mode keeps the condition texts as they are) and its prizes.
    void InitLabels(setup::GameMode gameMode, int seasonNum, int stageNum);
    // Shows the panel, fading every part in ("Overlay" parts to a see-through 115/255).
    void Show();

    // The four condition texts of a mode with the stage's thresholds, in the language given;
    // none for a mode without conditions. An English text is the whole row's where the texts
    // hold one (a finishing place), else its words around the threshold put into English.
    static std::optional<std::array<std::string, kRows>> ConditionTexts(
        setup::GameMode gameMode, int seasonNum, int stageNum, career::GameLanguage language);
    // "+" and the prize of each row.
    static std::array<std::string, kRows> PrizeTexts(int seasonNum, int stageNum);
};

}  // namespace hud
