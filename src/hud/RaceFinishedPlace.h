#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class RendererComponent;
class TextMesh;
}  // namespace engine

namespace hud {

// One row of the results table: a finisher's name and result, the row's place number and its
// background. The player's row is tinted and writes the player's place, in words, into the
// screen's place caption ("第2名" for the row whose placeNumeral is "2nd"). The row shows the
// total (whatever the mode ranks by) or the best lap, and can be flipped between them.
class RaceFinishedPlace : public engine::Component {
public:
    // Scene settings.
    engine::Ref<engine::TextMesh> nameDisplay;
    engine::Ref<engine::TextMesh> timeDisplay;
    engine::Ref<engine::TextMesh> placeDisplay;
    engine::Ref<engine::RendererComponent> overlay;
    engine::Ref<engine::TextMesh> playerPlace;
    std::string placeNumeral;
    engine::Color playerColor{0.95f, 0.62f, 0.12f, 1.0f};

    // State.
    std::string totalTime;
    std::string bestLapTime;
    bool isSet = false;
    bool showingTotal = true;

    void Set(std::string_view name, bool isPlayer, std::string total, std::string bestLap);
    // The total or the best lap, once the row is set.
    void RefreshDisplay();
    void Hide();

    // What a place numeral reads in the caption ("1st" -> "第1名"); other values unchanged.
    static std::string PlaceText(std::string_view placeNumeral);
    // The name as the row shows it: "You" is "你".
    static std::string ShownName(std::string_view name);
};

}  // namespace hud
