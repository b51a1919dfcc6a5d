/*
 * Builds the default table that ties axis and button names to keys and device inputs. InputSystem
 * looks entries up by these exact names, so renaming one makes queries for the old name read
 * neutral. A key may serve several entries at once: UpArrow drives Vertical, Throttle and MenuUp
 * together.
 */
#include "engine/input/InputBindings.h"

namespace engine {

InputBindings InputBindings::Defaults() {
    InputBindings b;
    // Order is name, negative keys, positive keys, device axis; dead zone, sensitivity, gravity
    // and snap keep their defaults.
    b.axes.push_back({"Horizontal",
                      {KeyCode::LeftArrow, KeyCode::A},
                      {KeyCode::RightArrow, KeyCode::D},
                      "LeftX"});
    b.axes.push_back(
        {"Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}, "LeftY"});
    // With no negative keys, the keyboard can only push this axis towards +1.
    b.axes.push_back({"Throttle", {}, {KeyCode::UpArrow, KeyCode::W}, "TriggerRight"});
    b.axes.push_back({"Brake", {}, {KeyCode::DownArrow, KeyCode::S}, "TriggerLeft"});
    b.axes.push_back({"Handbrake", {}, {KeyCode::Space}, "ButtonAxisA"});
    // The empty device axis name makes UpdateAxes skip the analogue lookup, leaving only the key.
    b.axes.push_back({"Clutch", {}, {KeyCode::LeftShift}, ""});
    b.buttons.push_back({"ShiftUp", {KeyCode::E}, {"RightShoulder"}});
    b.buttons.push_back({"ShiftDown", {KeyCode::Q}, {"LeftShoulder"}});
    b.buttons.push_back({"StartEngine", {KeyCode::Return}, {"Start"}});
    b.buttons.push_back({"Submit", {KeyCode::Return, KeyCode::Space}, {"A"}});
    b.buttons.push_back({"Cancel", {KeyCode::Escape}, {"B", "Back"}});
    b.buttons.push_back({"ResetCar", {KeyCode::R}, {"Y"}});
    b.buttons.push_back({"Help", {KeyCode::H, KeyCode::F1}, {"X"}});
    // Moving between the menus' items and rows.
    b.buttons.push_back({"MenuLeft", {KeyCode::LeftArrow}, {"DPadLeft"}});
    b.buttons.push_back({"MenuRight", {KeyCode::RightArrow}, {"DPadRight"}});
    b.buttons.push_back({"MenuUp", {KeyCode::UpArrow}, {"DPadUp"}});
    b.buttons.push_back({"MenuDown", {KeyCode::DownArrow}, {"DPadDown"}});
    return b;
}

}  // namespace engine
