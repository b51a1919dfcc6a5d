/*
 * Checks the MD5 digests that guard the career's records. A table of text and pass pairs pins Hash
 * itself against known values. The key tests then compare HashPrefs and HashWWW with fixed digests
 * of whole records, so a different key or a different order of joining shows up at once. The last
 * test covers the methods that compare a text with a digest, and shows that the two kinds of
 * digest do not stand in for each other.
 */
#include "career/Hasher.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "support/NamedCases.h"

namespace {

using career::Hasher;

struct DigestCase {
    const char* name;
    std::string text;
    std::string pass;
    std::string digest;
};

class HashTest : public testing::TestWithParam<DigestCase> {};

// Published MD5 values of the concatenation: the digest is of text + pass, as UTF-8.
TEST_P(HashTest, IsTheMd5OfTextThenPassInLowercaseHex) {
    EXPECT_EQ(Hasher::Hash(GetParam().text, GetParam().pass), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HashTest,
    testing::Values(
        DigestCase{"empty", "", "", "d41d8cd98f00b204e9800998ecf8427e"},
        DigestCase{"split across text and pass", "a", "bc", "900150983cd24fb0d6963f7d28e17f72"},
        DigestCase{"all in the pass", "", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        DigestCase{"chinese text as utf-8", "你好", "", "7eca689f0d3389d9dea66ae112e5cfd7"},
        DigestCase{"first byte below 16 keeps its zero", "lead", "5",
                   "0c47c867ab7a21b9cc8e2bce295e55a8"}));

// Stored profiles carry digests made with the compiled-in key: if it ever changed, every
// player's profile and statistics would read as damaged and be reset.
TEST(HasherKeyTest, StoredDigestsOfTheDefaultRecordsStayTheSame) {
    EXPECT_EQ(Hasher::HashPrefs("You;0;000000000000000;0;You;1;0"),
              "b41147c243ced383acd3befb61836058");
    EXPECT_EQ(Hasher::HashPrefs("0.0.0.0.0.0;0.0.0.0,0.0.0.0,0.0.0.0,0.0.0.0,0.0.0.0,0.0.0.0;0"),
              "c50396fe95ca34ed0fc9aae3387bb7a8");
    EXPECT_EQ(Hasher::HashWWW("You;0;000000000000000;0;You;1;0"),
              "8051ccc08953ba9ab971b5433b0ce467");
}

TEST(HasherKeyTest, ChecksCompareExactlyAndEachWithItsOwnKey) {
    const std::string text = "Ada;3;012301230123012;0;Ada;0;1";
    const std::string digest = Hasher::HashPrefs(text);
    std::string upper = digest;
    for (char& c : upper) {
        // toupper is undefined for a negative char, hence the step through unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // A digest made of decimal digits alone would be the same in upper case, and the case check
    // below would then prove nothing.
    ASSERT_NE(upper, digest);
    EXPECT_TRUE(Hasher::IsPrefHashOf(text, digest));
    EXPECT_FALSE(Hasher::IsPrefHashOf(text, upper));
    EXPECT_FALSE(Hasher::IsPrefHashOf(text + " ", digest));
    // The digest came from HashPrefs, so the check that belongs to HashWWW has to refuse it
    // although the text is the same.
    EXPECT_FALSE(Hasher::IsHashOf(text, digest));
    EXPECT_TRUE(Hasher::IsHashOf(text, Hasher::HashWWW(text)));
}

}  // namespace
