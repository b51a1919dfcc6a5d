/*
 * Turns a stored text record into fields and numbers, throwing RecordLoadError on failure. Read
 * yields an owned string, while Split and Field hand out views into it, so the record must outlive
 * them.
 */
#include "career/RecordText.h"

#include <charconv>

#include "career/RecordLoadError.h"
#include "career/SecurePrefs.h"

namespace career {

std::string RecordText::Read(std::string_view prefsKey) {
    std::string record = SecurePrefs::GetString(prefsKey);
    if (record.empty()) {
        throw RecordLoadError(RecordLoadError::noData);
    }
    return record;
}

// Empty text gives one empty piece, and a trailing separator adds one: "a;" ends with start equal
// to the size, where substr still returns "".
std::vector<std::string_view> RecordText::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view RecordText::Field(const std::vector<std::string_view>& fields, std::size_t index) {
    if (index >= fields.size()) {
        throw RecordLoadError(RecordLoadError::malformedData);
    }
    return fields[index];
}

int RecordText::ParseInt(std::string_view text) {
    if (text.empty()) {
        throw RecordLoadError(RecordLoadError::malformedData);
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed: from_chars reports overflow through error, but accepts "12x" as 12
    // and shows the leftover only through stop.
    if (error != std::errc() || stop != end) {
        throw RecordLoadError(RecordLoadError::malformedData);
    }
    return value;
}

}  // namespace career
