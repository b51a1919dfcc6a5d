/*
 * Reads the remaining training races once, on Awake; a count of zero or below deactivates the
 * whole object, and later changes are not followed.
 */
#include "race/TrainingRaceCountDisplay.h"

#include <string>

#include "career/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

namespace race {

void TrainingRaceCountDisplay::Awake() {
    const int left = career::PlayerData::trainingRaces;
    if (left <= 0) {
        gameObject().SetActive(false);
        return;
    }
    if (auto* text = GetComponent<engine::TextMesh>()) {
        text->SetText(std::to_string(left) + " training\nrace left!");
    }
}

}  // namespace race
