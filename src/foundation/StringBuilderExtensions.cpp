#include "foundation/StringBuilderExtensions.h"

void StringBuilderExtensions::RemoveLast(std::string& builder) {
    // Drop continuation bytes (10xxxxxx) and then the lead byte, so a multi-byte character
    // never leaves half of itself behind.
    while (!builder.empty()) {
        const auto byte = static_cast<unsigned char>(builder.back());
        builder.pop_back();
        if ((byte & 0xC0) != 0x80) {
            return;
        }
    }
}
