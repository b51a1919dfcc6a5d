/*
 * Exercises folder creation, listing, and reading and writing of text files against a real
 * temporary directory that is made for each test and removed afterwards. The rule behind these
 * checks is that a file name must be a plain name inside the given folder, so names with path
 * parts are refused and links are neither listed nor read. Failures come back as false, an empty
 * optional or an empty list.
 */
#include "foundation/IOHelper.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class IOHelperTest : public testing::Test {
protected:
    IOHelperTest() {
        // mkdtemp replaces the six trailing X characters in place, so it needs a writable string.
        // The path is copied into root before that string goes away.
        std::string pattern = (fs::temp_directory_path() / "cs-iohelper-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
    }
    ~IOHelperTest() override {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next step looks at it.
    void Touch(const fs::path& file, const std::string& text = "x") { std::ofstream(file) << text; }
    // Directory iteration has no guaranteed order, so lists are sorted before comparing.
    std::vector<std::string> Sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
};

TEST_F(IOHelperTest, CreateDirIfDoesntExistMakesMissingParentsAndKeepsExistingOnes) {
    const fs::path deep = root / "Monza" / "Reversed";
    EXPECT_TRUE(IOHelper::CreateDirIfDoesntExist(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    Touch(deep / "lap.txt");
    EXPECT_TRUE(IOHelper::CreateDirIfDoesntExist(deep));
    EXPECT_TRUE(fs::exists(deep / "lap.txt"));
    // A file in the way is not a folder.
    Touch(root / "file");
    EXPECT_FALSE(IOHelper::CreateDirIfDoesntExist(root / "file"));
}

TEST_F(IOHelperTest, GetFilesInDirListsMatchingPlainFilesDirectlyInTheFolder) {
    Touch(root / "rec_1.txt");
    Touch(root / "rec_2.txt");
    Touch(root / "other.txt");
    fs::create_directory(root / "rec_dir");
    Touch(root / "rec_dir" / "rec_3.txt");
    // The link's target sits beside root, not in it, so the fixture's cleanup would miss it and
    // the test removes it itself at the end.
    Touch(root.parent_path() / (root.filename().string() + "-outside-rec"));
    fs::create_symlink(root.parent_path() / (root.filename().string() + "-outside-rec"),
                       root / "rec_link");

    // rec_dir and rec_link also start with the prefix, but one is a folder and the other a link;
    // rec_3.txt lies one level too deep.
    EXPECT_EQ(Sorted(IOHelper::GetFilesInDir(root, "rec_")),
              (std::vector<std::string>{"rec_1.txt", "rec_2.txt"}));
    EXPECT_EQ(Sorted(IOHelper::GetFilesInDir(root, "")),
              (std::vector<std::string>{"other.txt", "rec_1.txt", "rec_2.txt"}));
    EXPECT_TRUE(IOHelper::GetFilesInDir(root, "../").empty());
    EXPECT_TRUE(IOHelper::GetFilesInDir(root / "missing", "").empty());
    fs::remove(root.parent_path() / (root.filename().string() + "-outside-rec"));
}

TEST_F(IOHelperTest, NamesThatCouldLeaveTheFolderAreRefused) {
    Touch(root / "secret", "outside");
    fs::create_directory(root / "box");
    const fs::path box = root / "box";
    // The explicit length 3 keeps the embedded zero byte. Built from the bare literal, the string
    // would stop at "a", which is an acceptable name.
    for (const std::string& name :
         {std::string(""), std::string("."), std::string(".."), std::string("../secret"),
          std::string("sub/file"), std::string("/etc/passwd"), std::string("..\\secret"),
          std::string("a\0b", 3)}) {
        EXPECT_FALSE(IOHelper::IsPlainFileName(name)) << name;
        EXPECT_FALSE(IOHelper::ReadTextFile(box, name).has_value()) << name;
        EXPECT_FALSE(IOHelper::WriteTextFileAtomic(box, name, "overwritten")) << name;
    }
    // The "../secret" write from inside box must not have reached this file.
    EXPECT_EQ(IOHelper::ReadTextFile(root, "secret"), "outside");
    // Leading dots are allowed; it is the exact names "." and ".." that are refused.
    for (const char* name : {"lap.txt", "..lap", "名字.txt", ".hidden"}) {
        EXPECT_TRUE(IOHelper::IsPlainFileName(name)) << name;
    }
}

TEST_F(IOHelperTest, ALinkIsNotReadThrough) {
    Touch(root / "secret", "outside");
    fs::create_directory(root / "box");
    // "link.txt" is a plain name, so the refusal has to come from the entry being a link.
    fs::create_symlink(root / "secret", root / "box" / "link.txt");
    EXPECT_FALSE(IOHelper::ReadTextFile(root / "box", "link.txt").has_value());
}

TEST_F(IOHelperTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    EXPECT_TRUE(IOHelper::WriteTextFileAtomic(root, "lap.txt", "first, longer text"));
    // Shorter than the first text, so any bytes left over from it would show up in the read below.
    EXPECT_TRUE(IOHelper::WriteTextFileAtomic(root, "lap.txt", "王五 1:02.3"));
    EXPECT_EQ(IOHelper::ReadTextFile(root, "lap.txt"), "王五 1:02.3");
    EXPECT_EQ(IOHelper::GetFilesInDir(root, ""), (std::vector<std::string>{"lap.txt"}));
    // Writing does not create a missing folder.
    EXPECT_FALSE(IOHelper::WriteTextFileAtomic(root / "missing", "lap.txt", "x"));
    EXPECT_FALSE(IOHelper::ReadTextFile(root, "absent.txt").has_value());
}

}  // namespace
