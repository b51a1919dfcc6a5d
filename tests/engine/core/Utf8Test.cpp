/*
 * Runs one table of byte strings through both DecodeUtf8 and IsUtf8, so each row checks the
 * decoded text and the verdict on the same input.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, DecodesReplacingMalformedBytesAndTellsWellFormedText) {
    struct Case {
        std::string in;
        std::u32string out;
        bool wellFormed;
    };
    // Each byte of a malformed sequence becomes its own U+FFFD, so E5 8D gives two. The NUL row
    // passes length 3 because a bare literal would end at the NUL.
    const Case cases[] = {
        {"GO!", U"GO!", true},
        {"千米/时", U"千米/时", true},
        {"\xF0\x9F\x9A\x97", U"\U0001F697", true},
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3), true},
        {"a\xFF"
         "b",
         U"a\uFFFDb", false},
        {"\xE5\x8D", U"\uFFFD\uFFFD", false},                      // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD", false},                      // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false},            // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", false},  // past U+10FFFF
        {"caf\xE9", U"caf\uFFFD", false},                          // Latin-1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::DecodeUtf8(c.in), c.out) << c.in;
        EXPECT_EQ(engine::IsUtf8(c.in), c.wellFormed) << c.in;
    }
}

}  // namespace
