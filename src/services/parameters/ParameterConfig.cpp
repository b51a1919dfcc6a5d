/*
 * Holds the string settings in an ordered map and moves them to and from JSON. FromJson parses
 * into a new object and leaves current settings alone, so a caller can drop an unreadable text
 * without losing anything. Both text outputs walk the map, so their entries come out in key order.
 */
#include "services/parameters/ParameterConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace projectparams {

std::optional<std::string> ParameterConfig::Get(std::string_view key) const {
    const auto it = parameters.find(key);
    if (it == parameters.end()) {
        return std::nullopt;
    }
    return it->second;
}

ParameterConfig::Map ParameterConfig::GetAll(const Predicate& predicate) const {
    Map selected;
    // Calling an empty std::function throws, so the loop must not be reached without a predicate.
    if (!predicate) {
        return selected;
    }
    for (const auto& [key, value] : parameters) {
        if (predicate(key)) {
            selected.emplace(key, value);
        }
    }
    return selected;
}

std::optional<ParameterConfig> ParameterConfig::FromJson(std::string_view text) {
    // The last argument turns off exceptions: malformed text gives a discarded value, tested on
    // the next line.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return std::nullopt;
    }
    const auto members = root.find("parameters");
    if (members == root.end() || !members->is_object()) {
        return std::nullopt;
    }
    ParameterConfig config;
    for (const auto& [key, value] : members->items()) {
        if (value.is_string()) {
            config.parameters.emplace(key, value.get<std::string>());
        } else {
            engine::LogWarning("project parameter " + key + " is not a string; left out");
        }
    }
    return config;
}

std::string ParameterConfig::ToJson() const {
    // An explicit object makes an empty map write {} instead of null, which FromJson would refuse.
    nlohmann::json members = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        members[key] = value;
    }
    return nlohmann::json{{"parameters", members}}.dump(4);
}

std::string ParameterConfig::GetDebugString() const {
    std::string text;
    for (const auto& [key, value] : parameters) {
        text += "\t" + key + ": " + value + "\n";
    }
    return text;
}

}  // namespace projectparams
