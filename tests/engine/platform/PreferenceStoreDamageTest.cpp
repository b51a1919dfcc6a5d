/*
 * Damages a preference file in different ways and checks that PreferenceStore::Open moves it aside
 * under a dated name, bytes unchanged, and carries on with a fresh store. Each damage function
 * leaves a bad file at the path it is given, and a table of DamageCase values feeds them to one
 * parameterized test. That test adds companion files, opens the store and compares what was moved
 * with what it read beforehand. The remaining tests cover two damaged files in a row and an empty
 * file, which counts as new.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SqliteFile.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using platformtest::Query;

// A store with enough rows to span many pages, closed cleanly.
void WriteRealStore(const std::filesystem::path& file) {
    // The values alone take 300 * 200 = 60000 bytes, more than 14 pages of 4096, so there is room
    // to cut or overwrite pages well past the first.
    auto store = PreferenceStore::Open(file);
    for (int i = 0; i < 300; ++i) {
        store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    ASSERT_TRUE(store->Save());
}

// The first half, header included, stays intact, so only the missing pages give the damage away.
void Truncated(const std::filesystem::path& file) {
    WriteRealStore(file);
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// A b-tree page whose header is garbage: SQLite's own check answers in two lines.
void BrokenPage(const std::filesystem::path& file) {
    WriteRealStore(file);
    std::string bytes = ReadBytes(file);
    // Offset 16384 starts the fifth page when pages are 4096 bytes. The check below keeps the
    // eight replaced bytes inside the file, so its length does not change.
    const size_t page = 4 * 4096;
    ASSERT_GT(bytes.size(), page + 8);
    bytes.replace(page, 8, "\x0d\xff\xff\xff\xff\xff\xff\xff");
    WriteBytes(file, bytes);
}

// An SQLite header is 100 bytes long, so half of it is gone.
void CutInsideHeader(const std::filesystem::path& file) {
    WriteRealStore(file);
    std::filesystem::resize_file(file, 50);
}

void Garbage(const std::filesystem::path& file) {
    // The fixed seed yields the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    WriteBytes(file, bytes);
}

void TextFile(const std::filesystem::path& file) {
    WriteBytes(file, "Player=Ada\nGoldCount=100\n");
}

// The database itself is sound and has a table of the right name; only its columns can show that
// it is not a preference store.
void WrongTableShape(const std::filesystem::path& file) {
    WriteBytes(file, "");
    Query(file, "CREATE TABLE prefs (key INTEGER PRIMARY KEY, value TEXT)");
}

// Also a sound database, but without a prefs table.
void ForeignDatabase(const std::filesystem::path& file) {
    WriteBytes(file, "");
    Query(file, "CREATE TABLE scores (player TEXT, points INTEGER)");
}

// A key changed in the table but not in its index. SQLite's quick check passes such a file,
// and saving that key would then add a second row, which the next start reads first.
void IndexOutOfStepWithTable(const std::filesystem::path& file) {
    {
        // The inner block closes the store before the file's bytes are read and rewritten.
        auto store = PreferenceStore::Open(file);
        store->SetString("alpha", "one");
        store->SetString("omega", "two");
        ASSERT_TRUE(store->Save());
    }
    std::string bytes = ReadBytes(file);
    const size_t inTable = bytes.find("omega");  // the table's page comes before its index's
    ASSERT_NE(inTable, std::string::npos);
    // The new key has the same length, so nothing else in the page shifts. The index still says
    // "omega".
    bytes.replace(inTable, 5, "delta");
    WriteBytes(file, bytes);
}

// Empty text is refused, so a name ending in a bare "-" does not pass. The unsigned char matters
// because isdigit is undefined for negative values.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "prefs.db.corrupt-YYYYMMDD-HHMMSS", optionally followed by "-N".
bool IsDatedName(std::string_view name) {
    constexpr std::string_view kPrefix = "prefs.db.corrupt-";
    if (name.substr(0, kPrefix.size()) != kPrefix) {
        return false;
    }
    name.remove_prefix(kPrefix.size());
    // 8 digits, a dash and 6 digits make 15 characters. The length is tested first, so the later
    // accesses stay in range. "12345678-123456-2" leaves "-2" and passes; the digits are not
    // checked to be a real date.
    if (name.size() < 15 || !AllDigits(name.substr(0, 8)) || name[8] != '-' ||
        !AllDigits(name.substr(9, 6))) {
        return false;
    }
    name.remove_prefix(15);
    return name.empty() || (name[0] == '-' && AllDigits(name.substr(1)));
}

struct DamageCase {
    const char* name;
    void (*damage)(const std::filesystem::path& file);
};

void PrintTo(const DamageCase& param, std::ostream* out) {
    *out << param.name;
}

class MoveAsideTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder_ / "prefs.db"; }

    // Names of the moved-aside main files, sorted.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> names;
        for (const std::string& name : folder_.Entries()) {
            // A companion ending in "-wal" or "-shm" fails this test, since letters follow the
            // dash, so only main files are counted.
            if (IsDatedName(name)) {
                names.push_back(name);
            }
        }
        return names;
    }

    TempFolder folder_;
};

// The base is already a Test, so only the parameter interface is added. Plain TEST_F tests can
// then share MoveAsideTest.
class PreferenceStoreDamageTest : public MoveAsideTest,
                                  public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PreferenceStoreDamageTest, DamagedFileIsMovedAsideWithItsCompanionsAndAFreshStoreWorks) {
    GetParam().damage(File());
    // Written after the damage, because several damage functions open and close a database at this
    // path themselves.
    WriteBytes(folder_ / "prefs.db-wal", "log left by a crash");
    WriteBytes(folder_ / "prefs.db-shm", "index");
    // Read before Open, which puts a new store at the same path.
    const std::string damagedBytes = ReadBytes(File());

    ::testing::internal::CaptureStderr();
    auto store = PreferenceStore::Open(File());
    const std::string log = ::testing::internal::GetCapturedStderr();

    const std::vector<std::string> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u) << log;
    const std::filesystem::path aside = folder_ / moved[0];
    EXPECT_EQ(ReadBytes(aside), damagedBytes);
    EXPECT_EQ(ReadBytes(aside.string() + "-wal"), "log left by a crash");
    EXPECT_TRUE(std::filesystem::exists(aside.string() + "-shm"));
    // One newline means one log line, and it must name the new location.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(aside.string()), std::string::npos) << log;

    // Several damage functions start from a store that holds key1, so finding it would mean old
    // data was carried over.
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Save());
    // Closes the fresh store, so the next Open reads it from disk. The count after that shows it
    // was not taken for damaged too.
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(File())->GetInt("fresh"), 1);
    EXPECT_EQ(MovedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PreferenceStoreDamageTest,
    ::testing::Values(DamageCase{"Truncated", Truncated}, DamageCase{"BrokenPage", BrokenPage},
                      DamageCase{"CutInsideHeader", CutInsideHeader},
                      DamageCase{"Garbage", Garbage}, DamageCase{"TextFile", TextFile},
                      DamageCase{"WrongTableShape", WrongTableShape},
                      DamageCase{"ForeignDatabase", ForeignDatabase},
                      DamageCase{"IndexOutOfStepWithTable", IndexOutOfStepWithTable}),
    [](const auto& info) { return std::string(info.param.name); });

// Two damaged files in a row (likely within one second) must both be kept.
TEST_F(MoveAsideTest, SecondDamagedFileDoesNotReplaceTheFirst) {
    Garbage(File());
    const std::string first = ReadBytes(File());
    PreferenceStore::Open(File()).reset();
    // Overwrites the fresh store that the first Open left at this path.
    TextFile(File());
    PreferenceStore::Open(File()).reset();

    const std::vector<std::string> moved = MovedAside();
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(folder_ / moved[0]),
                                         ReadBytes(folder_ / moved[1])};
    // Both lists are sorted, so the result does not depend on which file got which name.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {first, "Player=Ada\nGoldCount=100\n"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

// A file of zero bytes has nothing worth keeping, so it is used in place.
TEST_F(MoveAsideTest, EmptyFileIsAFreshStoreNotDamage) {
    WriteBytes(File(), "");
    auto store = PreferenceStore::Open(File());
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Save());
    EXPECT_TRUE(MovedAside().empty());
}

}  // namespace
}  // namespace engine
