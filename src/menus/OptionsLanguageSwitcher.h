#pragma once

#include <memory>
#include <string>
#include <vector>

#include "career/GameLanguage.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class RendererComponent;
class TextMesh;
}  // namespace engine

namespace menus {

// The language choice of the options: Chinese, the game's own, or English. The language in
// use (career::Options::Language) has its checkbox ticked whenever the switcher becomes active
// and after each choice. A choice is stored and flushed at once and rewrites the options' own
// texts in it; screens built after it (a race's HUD, its results and help cards) come up in
// it, since they take their texts from the stored language when they are built.
class OptionsLanguageSwitcher : public engine::Component {
public:
    // A label of the options and its text in Chinese, the key of its other forms.
    struct Text {
        engine::Ref<engine::TextMesh> label;
        std::string chinese;
    };

    std::shared_ptr<engine::Material> checkboxOnMat;
    std::shared_ptr<engine::Material> checkboxOffMat;
    engine::Ref<engine::RendererComponent> chineseCheckbox;
    engine::Ref<engine::RendererComponent> englishCheckbox;
    std::vector<Text> texts;

    OptionsLanguageSwitcher();
    void OnEnable() override;
    void ChineseChosenAction();
    void EnglishChosenAction();
    // Ticks the language in use and writes the texts in it.
    void Refresh();

private:
    void Choose(career::GameLanguage language);
};

}  // namespace menus
