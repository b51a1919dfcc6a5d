#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace career {

// Reading the fields of a stored text record. Every failure is a RecordLoadError
// ("Malformed data"), so one catch in the record's owner covers a damaged record.
class RecordText {
public:
    // The verified record under prefsKey (SecurePrefs); "No data" when it is absent or empty.
    static std::string Read(std::string_view prefsKey);
    // The pieces between separators, empty ones included ("a;;b" gives "a", "", "b").
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    // fields[index], or a failure when the record has fewer fields.
    static std::string_view Field(const std::vector<std::string_view>& fields, std::size_t index);
    // A decimal integer with an optional minus sign, nothing else around it, within int.
    static int ParseInt(std::string_view text);
};

}  // namespace career
