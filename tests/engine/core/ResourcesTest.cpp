/*
 * Checks how resource paths turn into text assets and object templates. The fixture writes a small
 * assets tree into a temporary folder, points Resources at it, and undoes both afterwards. Text is
 * looked up on disk below that folder, whereas templates come from what a test has registered
 * under a path. Both lookups report a miss or a refused path with an empty result.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Resources;

// Creates the parent folders first, because an ofstream does not. Binary mode keeps newlines and
// NUL bytes as given, and the temporary stream closes at the end of the statement, so the file is
// complete before anything reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A private assets folder, with a secret file beside it that no resource path may reach.
class ResourcesTest : public EngineTest {
protected:
    ResourcesTest() {
        // Process id and test name keep tests that run in parallel out of each other's folders;
        // the removal below clears what an earlier run with the same id may have left.
        base = fs::temp_directory_path() /
               ("cs-resources-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        Write(base / "assets/Common/Text/names.txt", "Ann\nBo\n");
        Write(base / "assets/Tracks/monza.json", "{\"laps\": 3}");
        // The explicit length is needed: the text starts with a NUL, so without it the string
        // would be empty.
        Write(base / "assets/Data/blob.bytes", std::string("\0\1\2", 3));
        Write(base / "assets/Exact.cfg", "exact");
        Write(base / "secret.txt", "secret");
        // A folder whose name looks like a text file, so a lookup of "Folder" that tested only for
        // existence would wrongly match.
        fs::create_directories(base / "assets/Folder.txt");
        Resources::SetAssetsDir(base / "assets");
    }
    ~ResourcesTest() override {
        // The assets folder is a static setting that outlives the fixture, so it is reset before
        // the folder goes.
        Resources::SetAssetsDir({});
        fs::remove_all(base);
    }
    fs::path base;
};

TEST_F(ResourcesTest, TextAssetsByResourcePath) {
    struct Case {
        // A std::string, not a C string, so that the last case keeps all 12 characters past its
        // NUL.
        std::string path;
        std::optional<std::string> expected;
    };
    // Names without an extension find .txt, .json and .bytes files, and a full file name works
    // too.
    const Case cases[] = {
        {"Common/Text/names", "Ann\nBo\n"},
        {"Tracks/monza", "{\"laps\": 3}"},
        {"Data/blob", std::string("\0\1\2", 3)},
        {"Exact.cfg", "exact"},
        {"Common/Text/missing", std::nullopt},
        {"Folder", std::nullopt},  // a folder is no text asset
        // Paths that could leave the assets folder are refused, even where a file is there.
        {"../secret", std::nullopt},
        {"Common/../../secret", std::nullopt},
        {(base / "secret").string(), std::nullopt},
        {"/etc/hostname", std::nullopt},
        {"Common\\..\\..\\secret", std::nullopt},
        {"./Exact.cfg", std::nullopt},
        {"Common//Text/names", std::nullopt},
        {"Common/Text/names/", std::nullopt},
        {"", std::nullopt},
        {std::string("Exact.cfg\0.x", 12), std::nullopt},  // the OS would stop at the NUL
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resources::LoadText(c.path), c.expected) << "path '" << c.path << "'";
    }
}

TEST_F(ResourcesTest, AssetsDirFallsBackToTheEnvironment) {
    EXPECT_EQ(Resources::AssetsDir(), base / "assets");
    Resources::SetAssetsDir({});
    // The exact value can be checked only where the variable is set; without it the folder must
    // still not be empty.
    if (const char* env = std::getenv("CS_ASSETS_DIR")) {
        EXPECT_EQ(Resources::AssetsDir(), fs::path(env));
    }
    EXPECT_FALSE(Resources::AssetsDir().empty());
}

// Templates by resource path; instantiating builds a fresh tree under a parent or in the world.
TEST_F(ResourcesTest, TemplatesByResourcePath) {
    EXPECT_EQ(Resources::LoadTemplate("Cars/Missing"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("../Cars/Buggy"), nullptr);
    Resources::RegisterTemplate(
        "Cars/Buggy", std::make_shared<engine::ObjectTemplate>("Buggy", [](GameObject& root) {
            // A local offset: under the garage at (10, 0, 0) the first copy ends up at (10, 1, 0).
            root.transform().SetLocalPosition({0, 1, 0});
            GameObject::Create("Wheel", &root.transform());
        }));
    auto buggy = Resources::LoadTemplate("Cars/Buggy");
    ASSERT_NE(buggy, nullptr);

    GameObject* garage = GameObject::Create("Garage");
    garage->transform().SetPosition({10, 0, 0});
    GameObject* parked = buggy->Instantiate(&garage->transform());
    EXPECT_EQ(parked->name(), "Buggy");
    EXPECT_EQ(parked->transform().parent(), &garage->transform());
    EXPECT_TRUE(Near(parked->transform().position(), {10, 1, 0}));
    EXPECT_NE(GameObject::Find("Garage/Buggy/Wheel"), nullptr);

    // This overload takes a world position, so the result is (5, 0, 5) and not (15, 0, 5), and it
    // overrides the offset set by the builder. The quaternion lists w first, making it the
    // identity.
    GameObject* placed = buggy->Instantiate({5, 0, 5}, glm::quat(1, 0, 0, 0), &garage->transform());
    EXPECT_TRUE(Near(placed->transform().position(), {5, 0, 5}));
    EXPECT_EQ(placed->transform().parent(), &garage->transform());
    EXPECT_NE(placed, parked);
    // The two copies; each Wheel is a grandchild and does not count.
    EXPECT_EQ(garage->transform().childCount(), 2);
}

}  // namespace
