#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

// Numbers read from the game's JSON assets, checked before they are converted: converting a
// value beyond the target's range (1e30 to an int) is undefined, and one beyond a float's
// range would turn into an infinity. Each throws Malformed saying what is wrong.
class JsonNumbers {
public:
    struct Malformed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static float Float(const nlohmann::json& value);
    // A whole number from low to high; `what` names it in the message.
    static int64_t Whole(const nlohmann::json& value, int64_t low, int64_t high, const char* what);
    static int Int(const nlohmann::json& value, const char* what);
    // Three floats from offset on in an array that holds them.
    static glm::vec3 Vec3(const nlohmann::json& array, size_t offset = 0);
};
