#pragma once

// Small steps several modes' rules share.

#include <optional>
#include <string>

#include "race/RaceView.h"

namespace engine {
class Component;
}

namespace race {

class GameModeController;
class TrackController;

namespace modes {

// The race timer counts down from seconds, from now, redrawn.
void CountDownFrom(float seconds);
// Hides a HUD label's group (its parent object), or the label itself.
void HideGroupOf(const engine::Component* label);
void Hide(const engine::Component* label);
// The text a mode label of the HUD shows now; empty without the label.
std::string LabelText(const GameModeController& mode, ModeLabel label);
// The start rule of Domination and Overtake: the player stands last (and is marked so) while
// it is at or past the start buoy and no car has yet come round to buoy 0.
std::optional<int> KeptLastUntilLoopBegins(TrackController& track, int carID);

}  // namespace modes
}  // namespace race
