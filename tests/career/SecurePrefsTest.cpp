/*
 * Checks that SecurePrefs stores each value with a digest under a second key and refuses a pair
 * that does not match. The tests write through SecurePrefs, then use PlayerPrefs to inspect or
 * alter the raw entries behind it. A refused read throws RecordLoadError and deletes the entries,
 * so the next read finds the key absent.
 */
#include "career/SecurePrefs.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "CareerTest.h"
#include "career/Hasher.h"
#include "career/RecordLoadError.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/NamedCases.h"

namespace {

using career::Hasher;
using career::RecordLoadError;
using career::SecurePrefs;
using engine::PlayerPrefs;

constexpr const char* kKey = "Player";
// The value's key plus a fixed suffix, spelled out here so that a changed suffix fails the tests
// instead of orphaning stored digests.
constexpr const char* kHashKey = "PlayerSHAsh";

class SecurePrefsTest : public CareerTest {};

TEST_F(SecurePrefsTest, ValueAndDigestAreStoredAndReadBackAfterARestart) {
    // The multi-byte characters check that text and digest both come back unchanged after storage.
    SecurePrefs::SetString(kKey, "赛车手;1;000000000000000;0;赛车手;0;0");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString(kHashKey),
              Hasher::HashPrefs("赛车手;1;000000000000000;0;赛车手;0;0"));
    EXPECT_EQ(SecurePrefs::GetString(kKey), "赛车手;1;000000000000000;0;赛车手;0;0");
}

TEST_F(SecurePrefsTest, NeverWrittenReadsEmptyAndTheDefaultOnlyWhenAbsent) {
    EXPECT_EQ(SecurePrefs::GetString(kKey), "");
    EXPECT_EQ(SecurePrefs::GetString(kKey, "fallback"), "fallback");
    // Writes the value alone, without a digest. That counts as damage, not absence, so the default
    // passed below must not hide it.
    PlayerPrefs::SetString(kKey, "edited");
    EXPECT_THROW(SecurePrefs::GetString(kKey, "fallback"), RecordLoadError);
}

// How a stored pair was damaged; every case must fail, leaving neither key behind.
struct DamageCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*damage)();
};

class SecurePrefsDamageTest : public CareerTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(SecurePrefsDamageTest, FailsAsMalformedAndRemovesBothKeys) {
    SecurePrefs::SetString(kKey, "Ada;0;000000000000000;0;Ada;1;0");
    // This is the name the digest key's own digest would have. Removing the pair has to remove
    // this entry as well.
    PlayerPrefs::SetString(std::string(kHashKey) + "SHAsh", "left over");
    GetParam().damage();
    try {
        SecurePrefs::GetString(kKey);
        // Reached only if the read returns. It records a failure without leaving the test, so the
        // key checks below still run.
        ADD_FAILURE() << "the damaged record was accepted";
    } catch (const RecordLoadError& error) {
        EXPECT_STREQ(error.what(), "Malformed data");
    }
    EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(kHashKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string(kHashKey) + "SHAsh"));
    // Read again: now simply absent.
    EXPECT_EQ(SecurePrefs::GetString(kKey), "");
}

// The digest must match exactly, including the case of its letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecurePrefsDamageTest,
    testing::Values(
        DamageCase{"digest removed", [] { PlayerPrefs::DeleteKey(kHashKey); }},
        DamageCase{"value edited", [] { PlayerPrefs::SetString(kKey, "Ada;0;0;0;Ada;9;0"); }},
        DamageCase{"digest edited", [] { PlayerPrefs::SetString(kHashKey, std::string(32, '0')); }},
        DamageCase{"digest in uppercase", [] {
                       // This case needs at least one lowercase letter in the digest; otherwise
                       // the edit would change nothing and the read would succeed.
                       std::string digest = PlayerPrefs::GetString(kHashKey);
                       for (char& c : digest) {
                           // toupper is undefined for negative values, which a plain char can
                           // hold, hence the cast to unsigned char.
                           c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                       }
                       PlayerPrefs::SetString(kHashKey, digest);
                   }}));

// An empty value is accepted without comparing digests, so the mismatched one does no harm and the
// key stays.
TEST_F(SecurePrefsTest, AnEmptyValueNeedsNoDigest) {
    SecurePrefs::SetString(kKey, "");
    PlayerPrefs::SetString(kHashKey, "anything");
    EXPECT_EQ(SecurePrefs::GetString(kKey), "");
    EXPECT_TRUE(PlayerPrefs::HasKey(kKey));
}

// Deletes a complete pair first, then a digest whose value is already gone; a missing value must
// not stop the digest's removal.
TEST_F(SecurePrefsTest, DeleteKeyRemovesWhicheverOfThePairIsThere) {
    SecurePrefs::SetString(kKey, "x");
    SecurePrefs::DeleteKey(kKey);
    EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(kHashKey));
    PlayerPrefs::SetString(kHashKey, "orphan");
    SecurePrefs::DeleteKey(kKey);
    EXPECT_FALSE(PlayerPrefs::HasKey(kHashKey));
}

}  // namespace
