/*
 * Checks small text conversions: lists of numbers or flags written to strings and parsed back, and
 * UTF-8 text trimmed, shortened or repaired without splitting a character. Numbers have two forms.
 * Bare digits run together and are read back one number per character, while the delimited form
 * restores whole lists, negative and multi-digit values included. The digit parser does not reject
 * other characters, but the delimited one throws on a bad piece.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/BoolExtensions.h"
#include "foundation/Helper.h"
#include "foundation/StringBuilderExtensions.h"
#include "foundation/StringExtensions.h"

namespace {

TEST(StringBuilderExtensionsTest, AppendsNumberListsInTheSavedEncodings) {
    std::string b = "x";
    StringBuilderExtensions::AppendCollection(b, std::vector<int>{0, 3, 1, 2});
    EXPECT_EQ(b, "x0312");

    b.clear();
    StringBuilderExtensions::AppendCollection(b, std::vector<bool>{true, false, false, true});
    EXPECT_EQ(b, "1001");

    b.clear();
    // The separator goes between items only, with none at the end. It also keeps 12 whole, which
    // the bare form would read back as 1 and 2.
    StringBuilderExtensions::AppendCollection(b, std::vector<int>{3, 0, 12}, '.');
    EXPECT_EQ(b, "3.0.12");

    b = "keep";
    // An empty list adds nothing, not even a separator, and leaves the existing text alone.
    StringBuilderExtensions::AppendCollection(b, std::vector<int>{}, '.');
    StringBuilderExtensions::AppendCollection(b, std::vector<int>{});
    EXPECT_EQ(b, "keep");

    b.clear();
    StringBuilderExtensions::AppendCollection(b, std::vector<long long>{-5, 1234567890123}, ',');
    EXPECT_EQ(b, "-5,1234567890123");
}

TEST(StringBuilderExtensionsTest, RemoveLastDropsOneWholeCharacter) {
    struct Case {
        std::string before;
        std::string after;
    };
    // A character may span several bytes: dropping the last one from "王五" or "ab€" removes three
    // bytes, and empty text stays empty.
    for (const Case& c :
         std::vector<Case>{{"", ""}, {"a", ""}, {"1,2,", "1,2"}, {"王五", "王"}, {"ab€", "ab"}}) {
        std::string b = c.before;
        StringBuilderExtensions::RemoveLast(b);
        EXPECT_EQ(b, c.after) << c.before;
    }
}

TEST(BoolExtensionsTest, ToBit) {
    EXPECT_EQ(BoolExtensions::ToBit(true), 1);
    EXPECT_EQ(BoolExtensions::ToBit(false), 0);
}

// Each number is the character's code minus that of '0', so "a/" gives 97 - 48 = 49 and 47 - 48 =
// -1.
TEST(HelperTest, DigitFormGivesOneNumberPerCharacter) {
    EXPECT_EQ(Helper::ParseStringToIntArray("0312"), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_TRUE(Helper::ParseStringToIntArray("").empty());
    // Not an error: other characters give other numbers.
    EXPECT_EQ(Helper::ParseStringToIntArray("a/"), (std::vector<int>{'a' - '0', '/' - '0'}));
}

TEST(HelperTest, DelimitedFormReadsBackWhatAppendCollectionWrote) {
    // Covers the largest 32-bit int and the empty list. Empty text must read back as no numbers,
    // although an empty piece between separators is an error.
    const std::vector<std::vector<int>> lists = {{3, 0, 12}, {7}, {-4, 0, 2147483647}, {}};
    for (const auto& list : lists) {
        std::string text;
        StringBuilderExtensions::AppendCollection(text, list, '.');
        EXPECT_EQ(Helper::ParseStringToIntArray(text, '.'), list) << text;
    }
    // Spaces around a piece and a leading plus sign are accepted.
    EXPECT_EQ(Helper::ParseStringToIntArray(" 5|+6|-7 ", '|'), (std::vector<int>{5, 6, -7}));
}

TEST(HelperTest, DelimitedFormRejectsAPieceThatIsNotANumber) {
    // "3.0." and ".3" fail on the empty piece at one end, "1.2e3" splits into 1 and the bad piece
    // 2e3, and "99999999999" does not fit an int. A space is refused inside a number, unlike
    // around it.
    for (const char* text :
         {"3..12", "3.x.12", "3.0.", ".3", "1.2e3", "99999999999", "+-1", "0x10", "1 2", "七"}) {
        EXPECT_THROW(Helper::ParseStringToIntArray(text, '.'), std::invalid_argument) << text;
    }
}

TEST(StringExtensionsTest, ShortenTo) {
    struct Case {
        std::string text;
        int length;
        std::string expected;
    };
    // The limit includes the three dots, so 16 keeps 13 characters and 5 keeps 2. A limit of 2
    // leaves no room for text, yet all three dots are still returned, so the result can be longer
    // than the limit.
    const std::vector<Case> cases = {
        {"ABCDEFGHIJKLMNOPQRST", 16, "ABCDEFGHIJKLM..."},  // 20 characters
        {"ABCDEFGHIJKLMNOP", 16, "ABCDEFGHIJKLMNOP"},      // exactly 16 stays
        {"ABCDEFGHIJKLMNOPQ", 16, "ABCDEFGHIJKLM..."},
        {"", 16, ""},
        // Chinese names count characters, not bytes, and are never cut inside one.
        {"张伟", 16, "张伟"},
        {"欧阳娜娜的超级跑车队第一号车手小明同学", 16, "欧阳娜娜的超级跑车队第一号..."},
        {"王小明abc", 5, "王小..."},
        {"abcd", 2, "..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::ShortenTo(c.text, c.length), c.expected)
            << c.text << " to " << c.length;
    }
}

TEST(StringExtensionsTest, RepairUtf8ReplacesEachBrokenPieceWithOneReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        std::string text;
        std::string expected;
    };
    // A sequence that is valid so far but cut short becomes one replacement, as with E2 82. When
    // the second byte is already not allowed, each byte is replaced: 80 may not follow E0, so E0
    // 80 AF gives three. The literal "a\xFF" is split from "b" because the hex escape would take
    // the b as another digit.
    const std::vector<Case> cases = {
        {"", ""},
        {"plain ascii", "plain ascii"},
        {"张伟 é \xF0\x9F\x8F\x8E", "张伟 é \xF0\x9F\x8F\x8E"},  // up to four bytes stay
        {"a\xFF"
         "b",
         "a" + r + "b"},                      // never a UTF-8 byte
        {"\x80\x80", r + r},                  // stray continuations
        {"\xC3(", r + "("},                   // lead without continuation
        {"end\xE2\x82", "end" + r},           // cut short: one piece
        {"\xC0\xAF", r + r},                  // overlong '/'
        {"\xE0\x80\xAF", r + r + r},          // overlong in three bytes
        {"\xED\xA0\x80", r + r + r},          // a surrogate half
        {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
        {"\xF0\x9F\x8F", r},                  // four bytes cut to three
    };
    for (const Case& c : cases) {
        const std::string repaired = StringExtensions::RepairUtf8(c.text);
        // PrintToString keeps broken bytes readable in the failure message.
        EXPECT_EQ(repaired, c.expected) << testing::PrintToString(c.text);
        // What comes out is well-formed: repairing again changes nothing.
        EXPECT_EQ(StringExtensions::RepairUtf8(repaired), repaired);
    }
}

}  // namespace
