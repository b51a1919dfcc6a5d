#pragma once

#include <string_view>

namespace career {

// The "new" sign of an item that has just opened: shown the first time the item is laid out
// open, never again. Its flag (1 once shown) is stored under the item's "_New" key.
class NewSign {
public:
    // True the first time, storing the flag; false once it is stored.
    static bool ShowOnce(std::string_view newKey);
};

}  // namespace career
