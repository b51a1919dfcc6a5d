#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// Opponent driver names: base names from the names asset, decorated at random, avoiding the
// last few handed out.
class NameManager {
public:
    static inline std::vector<std::string> baseNames;
    static inline const std::vector<std::string> xxDecorators = {"xXx", "Xx", "xX", "x", "X"};
    static inline const std::vector<std::string> ooDecorators = {"oOo", "Oo", "oO", "o", "O"};
    static inline std::deque<std::string> lastUsedNames;
    static constexpr size_t kRecentNames = 5;

    // Loads "Common/Text/names", one base name per line.
    static void Init();
    // The base names of a names text, one per line: blank lines are skipped and broken UTF-8
    // is repaired, with a warning naming `file` and the line.
    static std::vector<std::string> ReadNames(std::string_view text, std::string_view file);
    // Keeps the first of repeated names: a pick skips the recent names while there are more
    // names than recent ones, so with repeats it could find none left and never end.
    static void SetBaseNames(const std::vector<std::string>& names);
    // Empty when no base names are loaded.
    static std::string GetRandomName();
    static std::vector<std::string> GetRandomNames(int count);
    static std::string DecorateName(std::string_view name);
    // Forgets names and recent picks (tests, a fresh process).
    static void Reset();
};

}  // namespace setup
