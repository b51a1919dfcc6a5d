#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace projectparams {

// The build-time settings of the service modules: string values by string key, read from
// JSON of the form {"parameters": {"key": "value", ...}}.
class ParameterConfig {
public:
    using Map = std::map<std::string, std::string, std::less<>>;
    using Predicate = std::function<bool(const std::string& key)>;

    // None when the key is absent.
    std::optional<std::string> Get(std::string_view key) const;
    // A new map of the entries whose key satisfies predicate; empty for an empty predicate.
    Map GetAll(const Predicate& predicate) const;
    // Replaces every entry.
    void SetParams(Map params) { parameters = std::move(params); }

    // None when the text is not JSON or has no "parameters" object. Members of "parameters"
    // that are not strings are left out, with one log line each.
    static std::optional<ParameterConfig> FromJson(std::string_view text);
    // Indented JSON that FromJson reads back.
    std::string ToJson() const;
    // One line per entry: a tab, the key, ": ", the value, a line break.
    std::string GetDebugString() const;

    Map parameters;
};

}  // namespace projectparams
