/*
 * Loads the driver names and hands out random ones, sometimes with changed case, a number or
 * ornaments. Init passes the asset through ReadNames and SetBaseNames into baseNames;
 * GetRandomName picks from there, checks the pick against lastUsedNames and returns it decorated.
 * Both lists are static, so all callers share one history.
 */
#include "setup/NameManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "foundation/StringExtensions.h"

namespace setup {
namespace {

using engine::Random;

// Byte ranges of the UTF-8 characters of a text, so names in any script stay whole.
std::vector<std::pair<size_t, size_t>> Characters(std::string_view text) {
    std::vector<std::pair<size_t, size_t>> spans;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        // Bytes of the form 10xxxxxx continue a character and join the byte before them: in "Zoé"
        // the last character starts at byte 2 and gives the span (2, 2).
        while (i + length < text.size() &&
               (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
            ++length;
        }
        spans.emplace_back(i, length);
        i += length;
    }
    return spans;
}

void UpperCaseAt(std::string& text, size_t byte) {
    char& c = text[byte];
    // Only ASCII letters change; the bytes of a longer UTF-8 character fall outside this range and
    // stay intact.
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
}

}  // namespace

std::vector<std::string> NameManager::ReadNames(std::string_view text, std::string_view file) {
    std::vector<std::string> names;
    size_t start = 0;
    size_t lineNumber = 0;
    // The end of the text counts as a line end too: in "Al\nBo" the second line runs from 3 to 5,
    // then start becomes 6 and the loop stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string line(text.substr(start, end - start));
        ++lineNumber;
        // Files with CR LF line ends would otherwise leave the carriage return on each name.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Names go into the results and their JSON, which must be UTF-8.
        if (std::string repaired = StringExtensions::RepairUtf8(line); repaired != line) {
            engine::LogWarning(std::string(file) + ":" + std::to_string(lineNumber) +
                               ": the name is not UTF-8; its broken bytes show as U+FFFD");
            line = std::move(repaired);
        }
        // A trailing line feed or a blank line would hand out an empty driver name.
        if (!line.empty()) {
            names.push_back(std::move(line));
        }
        start = end + 1;
    }
    return names;
}

void NameManager::Init() {
    std::vector<std::string> names;
    if (const auto asset = engine::Resources::LoadTextAsset("Common/Text/names")) {
        names = ReadNames(asset->text, asset->file.string());
    }
    if (names.empty()) {
        engine::LogWarning("no driver names in \"Common/Text/names\"; opponents stay unnamed");
    }
    SetBaseNames(names);
}

void NameManager::SetBaseNames(const std::vector<std::string>& names) {
    baseNames.clear();
    for (const std::string& name : names) {
        if (std::find(baseNames.begin(), baseNames.end(), name) == baseNames.end()) {
            baseNames.push_back(name);
        }
    }
}

std::string NameManager::GetRandomName() {
    if (baseNames.empty()) {
        return "";
    }
    const int last = static_cast<int>(baseNames.size()) - 1;
    std::string name;
    // Starting with an empty history, 3 base names give three different picks and then repeats are
    // allowed. With 6, a full history of five leaves exactly one candidate.
    do {
        name = baseNames[Random::Inclusive(0, last)];
    } while (lastUsedNames.size() < baseNames.size() &&
             std::find(lastUsedNames.begin(), lastUsedNames.end(), name) != lastUsedNames.end());
    // The plain name is stored, because the search above compares it with entries of baseNames,
    // not with decorated forms.
    lastUsedNames.push_back(name);
    if (lastUsedNames.size() > kRecentNames) {
        lastUsedNames.pop_front();
    }
    return DecorateName(name);
}

// With more than five base names, any six picks in a row have different base names; a count of 0
// or less gives an empty list.
std::vector<std::string> NameManager::GetRandomNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(GetRandomName());
    }
    return names;
}

std::string NameManager::DecorateName(std::string_view baseName) {
    std::string name(baseName);
    auto characters = Characters(name);
    // Nine names in ten take this branch, and a third of those get one capital, at the first or
    // the last character.
    if (Random::Inclusive(0, 9) != 0) {
        if (Random::Inclusive(0, 2) == 0) {
            bool lastLetter = Random::Inclusive(0, 1) == 1;
            // An empty name has no last character, and back() on an empty vector is undefined.
            if (!characters.empty()) {
                UpperCaseAt(name, lastLetter ? characters.back().first : 0);
            }
        }
    } else {
        for (const auto& [byte, length] : characters) {
            // Upper-casing keeps the byte count, so the spans computed at the start stay valid
            // throughout the loop.
            if (Random::Inclusive(0, 1) == 0 && length == 1) {
                UpperCaseAt(name, byte);
            }
        }
    }
    if (Random::Inclusive(0, 7) == 0) {
        name += std::to_string(Random::Inclusive(1, 2013));
    }
    // Ornaments go on after the number and enclose it: "Max" with 7 and "xX" becomes "xXMax7xX".
    if (Random::Inclusive(0, 9) == 0) {
        const auto& decorators = Random::Inclusive(0, 3) == 0 ? ooDecorators : xxDecorators;
        // The range 0 to 4 fits the five entries of both lists, so shortening either needs a
        // change here.
        const std::string& d = decorators[Random::Inclusive(0, 4)];
        name = d + name + d;
    }
    return name;
}

void NameManager::Reset() {
    baseNames.clear();
    lastUsedNames.clear();
}

}  // namespace setup
