/*
 * Fills one row of the results table and, for the player, the shared place caption. Set stores
 * both results and leaves the choice between them to RefreshDisplay, so flipping showingTotal and
 * refreshing needs no new data.
 */
#include "hud/RaceFinishedPlace.h"

#include <array>
#include <utility>

#include "career/GameTexts.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/TextMesh.h"

namespace hud {

std::string RaceFinishedPlace::PlaceText(std::string_view placeNumeral) {
    // The scene's numerals, misspelt ones included.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kWords{{
        {"1st", "第1名"},
        {"2st", "第2名"},
        {"2nd", "第2名"},
        {"3nd", "第3名"},
        {"4nd", "第4名"},
        {"5nd", "第5名"},
        {"6nd", "第6名"},
    }};
    // Only exact matches are put into words: "3nd" is found, while "3rd" would come back as it is.
    for (const auto& [numeral, words] : kWords) {
        if (numeral == placeNumeral) {
            return std::string(career::GameTexts::Get(words));
        }
    }
    return std::string(placeNumeral);
}

std::string RaceFinishedPlace::ShownName(std::string_view name) {
    return name == "You" ? std::string(career::GameTexts::Get("你")) : std::string(name);
}

void RaceFinishedPlace::Set(std::string_view name, bool isPlayer, std::string total,
                            std::string bestLap) {
    totalTime = std::move(total);
    bestLapTime = std::move(bestLap);
    if (isPlayer) {
        if (overlay != nullptr) {
            engine::Material* material = overlay->material();
            // Keeps the background's own alpha: a row at 0.88 stays at 0.88 though playerColor has
            // 1.
            material->SetColor(playerColor.WithAlpha(material->color().a));
        }
        if (playerPlace != nullptr) {
            playerPlace->SetText(PlaceText(placeNumeral));
        }
    }
    if (nameDisplay != nullptr) {
        nameDisplay->SetText(ShownName(name));
    }
    // Must be set before the refresh, which writes nothing for an unset row.
    isSet = true;
    RefreshDisplay();
}

void RaceFinishedPlace::RefreshDisplay() {
    if (isSet && timeDisplay != nullptr) {
        timeDisplay->SetText(showingTotal ? totalTime : bestLapTime);
    }
}

void RaceFinishedPlace::Hide() {
    gameObject().SetActive(false);
}

}  // namespace hud
