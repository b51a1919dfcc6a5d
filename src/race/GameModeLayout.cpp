/*
 * Turns a mode's JSON marker data into a GameModeLayout, giving either a complete layout or none.
 * Load fetches the text by name and hands it to Parse, which checks the members and the format
 * version before ReadLayout converts the numbers.
 */
#include "race/GameModeLayout.h"

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "foundation/JsonNumbers.h"

namespace race {

namespace {

using nlohmann::json;

constexpr int kLayoutFormatVersion = 1;

// The exact size matters: callers read fixed indexes afterwards without checking again.
bool IsNumbers(const json& value, size_t size) {
    if (!value.is_array() || value.size() != size) {
        return false;
    }
    for (const json& item : value) {
        if (!item.is_number()) {
            return false;
        }
    }
    return true;
}

// The markers, or none when a number is out of range.
std::optional<GameModeLayout> ReadLayout(const json& root, const json& markers) {
    GameModeLayout layout;
    for (const json& item : markers) {
        if (!IsNumbers(item, 7)) {
            return std::nullopt;
        }
        // Items 0 to 2 are the pose's point, 3 its yaw and 4 to 6 the box size: [10, 0, 5, 90, 8,
        // 4, 2] is an 8 by 4 by 2 box at (10, 0, 5).
        layout.markers.push_back({{JsonNumbers::Vec3(item, 0), JsonNumbers::Float(item[3])},
                                  JsonNumbers::Vec3(item, 4)});
    }
    // An absent "back" leaves backSize empty; one that is present but malformed rejects the whole
    // layout.
    if (const auto back = root.find("back"); back != root.end()) {
        if (!IsNumbers(*back, 3)) {
            return std::nullopt;
        }
        layout.backSize = JsonNumbers::Vec3(*back, 0);
    }
    return layout;
}

}  // namespace

std::optional<GameModeLayout> GameModeLayout::Load(std::string_view name) {
    const auto text = engine::Resources::LoadText("GameModes/" + std::string(name));
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text);
}

std::optional<GameModeLayout> GameModeLayout::Parse(std::string_view text) {
    // With exceptions turned off, broken JSON comes back as a discarded value, which the object
    // test below refuses.
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object()) {
        return std::nullopt;
    }
    const auto format = root.find("format");
    const auto mode = root.find("mode");
    const auto track = root.find("track");
    const auto markers = root.find("markers");
    // Each iterator is compared with end() before it is dereferenced, so the order within each
    // pair has to stay.
    if (format == root.end() || !format->is_number() || mode == root.end() || !mode->is_string() ||
        track == root.end() || !track->is_string() || markers == root.end() ||
        !markers->is_array()) {
        return std::nullopt;
    }
    try {
        if (JsonNumbers::Int(*format, "the format") != kLayoutFormatVersion) {
            return std::nullopt;
        }
        auto layout = ReadLayout(root, *markers);
        if (layout) {
            // Both were checked to be strings above, so these conversions cannot fail on the type.
            layout->mode = mode->get<std::string>();
            layout->track = track->get<std::string>();
        }
        return layout;
    } catch (const JsonNumbers::Malformed&) {
        // A number that JsonNumbers refuses ends as an empty result, like the other malformed
        // input.
        return std::nullopt;
    }
}

}  // namespace race
