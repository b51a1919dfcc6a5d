/*
 * Lets the player pick one of two languages and redraws the checkboxes and labels from the stored
 * choice. Both actions go through Choose, which ends in Refresh, as does enabling the component.
 */
#include "menus/OptionsLanguageSwitcher.h"

#include "career/GameTexts.h"
#include "career/Options.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"

namespace menus {

OptionsLanguageSwitcher::OptionsLanguageSwitcher() {
    RegisterAction("ChineseChosenAction", [this] { ChineseChosenAction(); });
    RegisterAction("EnglishChosenAction", [this] { EnglishChosenAction(); });
}

void OptionsLanguageSwitcher::OnEnable() {
    Refresh();
}

void OptionsLanguageSwitcher::ChineseChosenAction() {
    Choose(career::GameLanguage::Chinese);
}

void OptionsLanguageSwitcher::EnglishChosenAction() {
    Choose(career::GameLanguage::English);
}

void OptionsLanguageSwitcher::Choose(career::GameLanguage language) {
    // Choosing the language already in use skips the store but still refreshes.
    if (career::Options::Language() != language) {
        career::Options::SetLanguage(language);
    }
    Refresh();
}

void OptionsLanguageSwitcher::Refresh() {
    const career::GameLanguage language = career::Options::Language();
    // Both boxes are set on each refresh, so the tick of the former language is cleared too.
    const auto tick = [this](engine::RendererComponent* box, bool on) {
        if (box != nullptr) {
            box->SetSharedMaterial(on ? checkboxOnMat : checkboxOffMat);
        }
    };
    tick(chineseCheckbox.get(), language == career::GameLanguage::Chinese);
    tick(englishCheckbox.get(), language == career::GameLanguage::English);
    for (const Text& text : texts) {
        if (text.label != nullptr) {
            // The lookup starts from the stored Chinese text, not from what the label shows, so
            // switching back and forth keeps working.
            text.label->SetText(std::string(career::GameTexts::In(language, text.chinese)));
        }
    }
}

}  // namespace menus
