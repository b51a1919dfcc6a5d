#pragma once

#include <stdexcept>

namespace career {

// A stored record could not be read: "No data" when it is missing or empty, "Malformed data"
// when it is damaged (a digest that does not match, a missing field, a field that is not a
// number). The records' owners catch it and fall back to their defaults.
class RecordLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static constexpr const char* noData = "No data";
    static constexpr const char* malformedData = "Malformed data";
};

}  // namespace career
