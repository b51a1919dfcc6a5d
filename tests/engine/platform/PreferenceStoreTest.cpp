/*
 * Checks a preference store on an ordinary, writable disk: typed values come back unchanged, saves
 * and closes reach the file, and the table keeps its shape. Each test works on one prefs.db in the
 * fixture's folder. A typical test writes through a store inside a block, lets the block end so
 * that the store is closed, then looks again through a new store or through raw SQL. The SQL route
 * goes through Query on a connection of its own, so a mistake shared by the store's writing and
 * reading code can still show.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/SqliteFile.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using platformtest::Query;
using platformtest::Rows;

// GoogleTest builds a new fixture for each test. Stores are locals of the test body, so they are
// closed before folder_ is destroyed.
class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder_ / "prefs.db"; }
    // May be called while another store is open on the same path; the caller owns the result.
    std::unique_ptr<PreferenceStore> OpenStore() const { return PreferenceStore::Open(File()); }

    TempFolder folder_;
};

// Values seen through a store that is still open and through one that reopened the file.
TEST_F(PreferenceStoreTest, ValuesKeepTheirTypeAndOtherGettersGiveDefaults) {
    auto writer = OpenStore();
    writer->SetInt("laps", 7);
    writer->SetFloat("volume", 0.25f);
    writer->SetString("name", "Ada");
    ASSERT_TRUE(writer->Save());
    // Must come after Save: reader is checked against saved values while writer still has the file
    // open.
    auto reader = OpenStore();

    for (const PreferenceStore* store : {writer.get(), reader.get()}) {
        SCOPED_TRACE(store == writer.get() ? "open store" : "reopened file");
        EXPECT_EQ(store->GetInt("laps"), 7);
        // A getter of another type answers with its default instead of converting: laps is 7, yet
        // GetFloat must give -1, not 7.
        EXPECT_FLOAT_EQ(store->GetFloat("laps", -1.f), -1.f);
        EXPECT_EQ(store->GetString("laps", "def"), "def");

        EXPECT_FLOAT_EQ(store->GetFloat("volume"), 0.25f);
        EXPECT_EQ(store->GetInt("volume", -1), -1);
        EXPECT_EQ(store->GetString("volume", "def"), "def");

        EXPECT_EQ(store->GetString("name"), "Ada");
        EXPECT_EQ(store->GetInt("name", -1), -1);
        EXPECT_FLOAT_EQ(store->GetFloat("name", -1.f), -1.f);

        EXPECT_FALSE(store->HasKey("missing"));
        // Without a default argument the getters fall back to 0, 0.f and empty text; an argument
        // such as 42 wins over that.
        EXPECT_EQ(store->GetInt("missing"), 0);
        EXPECT_EQ(store->GetFloat("missing"), 0.f);
        EXPECT_EQ(store->GetString("missing"), "");
        EXPECT_EQ(store->GetInt("missing", 42), 42);
    }
}

TEST_F(PreferenceStoreTest, NumbersRoundTripExactly) {
    const std::vector<int> ints = {0, -1, 1, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    // Negative zero, the smallest denormal and the infinities are the values that rounding or a
    // detour through text would most easily change.
    const std::vector<float> floats = {0.f,
                                       -0.f,
                                       0.1f,
                                       -123.456f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    {
        auto store = OpenStore();
        for (std::size_t i = 0; i < ints.size(); ++i) {
            store->SetInt("i" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            store->SetFloat("f" + std::to_string(i), floats[i]);
        }
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenStore();
    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(store->GetInt("i" + std::to_string(i), 99), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // The default 99 is not among the written numbers, so a lost key cannot pass as a match.
        const float read = store->GetFloat("f" + std::to_string(i), 99.f);
        // Compares bytes because -0.f == 0.f is true and would hide a lost sign.
        EXPECT_EQ(std::memcmp(&read, &floats[i], sizeof read), 0)
            << "wrote " << floats[i] << ", read " << read;
    }
}

// SQLite turns a bound NaN into NULL; storing it would either lose the key or block every save.
TEST_F(PreferenceStoreTest, NanIsRefusedAndDoesNotBlockSaving) {
    auto store = OpenStore();
    store->SetFloat("speed", 3.f);
    // The refused value must leave the earlier 3 alone, first in memory and then in the file.
    store->SetFloat("speed", std::nanf(""));
    store->SetInt("other", 1);
    EXPECT_FLOAT_EQ(store->GetFloat("speed"), 3.f);
    ASSERT_TRUE(store->Save());
    EXPECT_FLOAT_EQ(OpenStore()->GetFloat("speed"), 3.f);
}

TEST_F(PreferenceStoreTest, TrickyKeysAndValuesRoundTripAndLeaveTheTableAlone) {
    // Each text is used both as a key and as a value. Quotes and SQL fragments would break the
    // statement, or run, if they were pasted into it.
    const std::vector<std::string> texts = {
        "",
        "plain",
        "it's",
        "say \"hi\"",
        "a;b;c",
        "'); DROP TABLE prefs; --",
        "\"); DELETE FROM prefs; --",
        "赛季冠军 — 第三站",
        "emoji 🏁",
        "line\nbreak\ttab",
        "back\\slash %_ wildcards",
        std::string(100000, 'x'),
    };
    {
        auto store = OpenStore();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            store->SetString(texts[i], texts[i]);
            // The prefix gives each text a second key with a number, so 12 texts should make 24
            // rows.
            store->SetInt("n:" + texts[i], static_cast<int>(i));
        }
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenStore();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Cut to 40 bytes so that a failure on the last text does not print 100000 characters.
        SCOPED_TRACE(texts[i].substr(0, 40));
        EXPECT_EQ(store->GetString(texts[i], "missing"), texts[i]);
        EXPECT_EQ(store->GetInt("n:" + texts[i], -1), static_cast<int>(i));
    }
    // An exact count shows that no embedded DELETE ran and that no two keys fell together.
    EXPECT_EQ(Query(File(), "SELECT count(*) FROM prefs"),
              Rows{{std::to_string(2 * texts.size())}});
}

TEST_F(PreferenceStoreTest, FileHoldsOneTypedTableInWalMode) {
    {
        auto store = OpenStore();
        store->SetInt("laps", 42);
        store->SetFloat("volume", 1.5f);
        store->SetString("name", "Ada");
        // Digits must stay text: a column with numeric affinity would turn this into 42.
        store->SetString("digits", "42");
        ASSERT_TRUE(store->Save());
    }
    // The extra parentheses stop the preprocessor from splitting the braced rows at their commas.
    EXPECT_EQ(Query(File(), "SELECT type, name FROM sqlite_schema WHERE type = 'table'"),
              (Rows{{"table", "prefs"}}));
    // With no declared type the value column has BLOB affinity, so SQLite keeps each value in the
    // type it was bound with.
    EXPECT_EQ(Query(File(), "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid"),
              (Rows{{"key", "TEXT", "1"}, {"value", "", "0"}}));
    EXPECT_EQ(Query(File(), "SELECT key, typeof(value), value FROM prefs ORDER BY key"),
              (Rows{{"digits", "text", "42"},
                    {"laps", "integer", "42"},
                    {"name", "text", "Ada"},
                    {"volume", "real", "1.5"}}));
    // WAL mode is recorded in the database file, so this separate connection reports it without
    // having set it.
    EXPECT_EQ(Query(File(), "PRAGMA journal_mode"), Rows{{"wal"}});
}

TEST_F(PreferenceStoreTest, OverwriteWithAnotherTypeReplacesTheRow) {
    {
        auto store = OpenStore();
        store->SetInt("k", 1);
        ASSERT_TRUE(store->Save());
        // The integer is already saved, so this save has an existing row to replace.
        store->SetString("k", "now text");
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetString("k"), "now text");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    // Expecting exactly one result row also rules out an integer row left beside the text one.
    EXPECT_EQ(Query(File(), "SELECT typeof(value) FROM prefs WHERE key = 'k'"), Rows{{"text"}});
}

TEST_F(PreferenceStoreTest, DeletesReachTheFile) {
    {
        auto store = OpenStore();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Save());
        // b is already in the file, so the next save has to remove a row, not just forget an
        // unsaved change.
        store->DeleteKey("b");
        EXPECT_FALSE(store->HasKey("b"));
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = OpenStore();
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_TRUE(store->HasKey("c"));
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("a"));
        // Set after DeleteAll and saved together with it: the clearing must not take this newer
        // key along.
        store->SetInt("after", 9);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(Query(File(), "SELECT key, value FROM prefs"), (Rows{{"after", "9"}}));
}

TEST_F(PreferenceStoreTest, ClosingWritesWhatWasNotSaved) {
    {
        auto store = OpenStore();
        store->SetInt("saved", 1);
        store->SetInt("doomed", 1);
        ASSERT_TRUE(store->Save());
        // No Save follows these two changes. The end of the block destroys the store, which has to
        // write both the new key and the deletion.
        store->SetInt("unsaved", 5);
        store->DeleteKey("doomed");
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("saved"), 1);
    EXPECT_EQ(store->GetInt("unsaved"), 5);
    EXPECT_FALSE(store->HasKey("doomed"));
}

// Rows a typed getter cannot represent (hand edits) are reported as present but give defaults,
// and stay in the file untouched by saves of other keys.
TEST_F(PreferenceStoreTest, ForeignValuesInTheFileAreKeptButNotMisread) {
    // Opening and closing once creates the prefs table that the INSERT needs.
    OpenStore().reset();
    // 1099511627776 is 2 to the power of 40: it fits SQLite's 64-bit integers but not a 32-bit
    // int.
    Query(File(), "INSERT INTO prefs VALUES ('huge', 1099511627776), ('blob', x'00ff'), ('ok', 3)");
    {
        auto store = OpenStore();
        EXPECT_TRUE(store->HasKey("huge"));
        EXPECT_EQ(store->GetInt("huge", -1), -1);
        EXPECT_EQ(store->GetInt("ok"), 3);
        // Gives the save something to write, so the check below can tell whether the other rows
        // survive it.
        store->SetInt("ok", 4);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(Query(File(), "SELECT key, typeof(value) FROM prefs ORDER BY key"),
              (Rows{{"blob", "blob"}, {"huge", "integer"}, {"ok", "integer"}}));
}

}  // namespace
}  // namespace engine
