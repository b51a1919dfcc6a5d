// The recording text format: what is written, that it reads back to the written precision
// whatever the locale, and that damaged text is refused with its reason.
#include <stdlib.h>

#include <clocale>
#include <cmath>
#include <fstream>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "RecordingFixture.h"
#include "opponents/RecordingFile.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

namespace {

using namespace opponents;

using opponents::testing::RecordingTest;

TEST(RecordingFileFormat, WritesTheDocumentedLineAndNoFinalLineFeed) {
    const Snapshot example{{12.5f, 0.84f, -301.27f}, {0.0f, 182.4f, 359.9f}, 17.083f};
    EXPECT_EQ(RecordingFile::Format(std::vector{example}),
              "12.50,0.84,-301.27 0.0,182.4,359.9 17.083");
    // Each number here is a rounding edge. -0.004 at two decimals and -0.04 at one round to zero
    // and must lose their minus sign, as must the time -0.0; 1e-7 comes out as 0.00, not with an
    // exponent; 359.96 becomes 360.0 and is not wrapped round to 0.0.
    const Snapshot rounding{{-0.004f, 2.0f, 1e-7f}, {-0.04f, 359.96f, 90.0f}, -0.0f};
    EXPECT_EQ(RecordingFile::Format(std::vector{example, rounding}),
              "12.50,0.84,-301.27 0.0,182.4,359.9 17.083\n0.00,2.00,0.00 0.0,360.0,90.0 0.000");
    EXPECT_EQ(RecordingFile::Format({}), "");
}

TEST(RecordingFileFormat, PosesAtTheWrittenPrecisionReadBackExactly) {
    // Values with no more decimals than their field keeps come back bit for bit.
    const std::vector<Snapshot> poses = {
        {{12.5f, 0.84f, -301.27f}, {0.0f, 182.4f, 359.9f}, 17.083f},
        {{-1234.56f, 98.76f, 0.01f}, {270.5f, 0.1f, 45.0f}, 17.084f},
        {{0.0f, -0.5f, 9999.99f}, {359.9f, 180.0f, 0.3f}, 600.125f},
    };
    const RecordingFile::Result read = RecordingFile::Parse(RecordingFile::Format(poses));
    ASSERT_TRUE(read.ok()) << read.error;
    // The comparison is exact, so Parse has to give the float nearest to the decimal text, the
    // same one the compiler makes of the literal: -301.27f is written as -301.27 and must come
    // back as that very float.
    EXPECT_EQ(read.snapshots, poses);
}

TEST(RecordingFileFormat, AnyPoseReadsBackWithinHalfItsLastDigitAndWritesTheSameText) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-5000.0f, 5000.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::vector<Snapshot> poses;
    float time = 0.0f;
    for (int i = 0; i < 500; ++i) {
        // Steps of 0 to 2 s never take the time back, which Parse would refuse. After 500 of them
        // the time is at most about 1000 s, where neighbouring floats are some 0.00006 apart; half
        // the last digit, 0.0005, plus that spacing stays under the 0.0006 allowed below.
        time += std::uniform_real_distribution<float>(0.0f, 2.0f)(random);
        poses.push_back({{coordinate(random), coordinate(random), coordinate(random)},
                         {angle(random), angle(random), angle(random)},
                         time});
    }
    const std::string text = RecordingFile::Format(poses);
    const RecordingFile::Result read = RecordingFile::Parse(text);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.snapshots.size(), poses.size());
    for (size_t i = 0; i < poses.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            // Half the last digit, plus the float's own spacing at that size.
            EXPECT_NEAR(read.snapshots[i].position[axis], poses[i].position[axis], 0.0051f);
            EXPECT_NEAR(read.snapshots[i].rotation[axis], poses[i].rotation[axis], 0.0501f);
        }
        EXPECT_NEAR(read.snapshots[i].time, poses[i].time, 0.0006f);
    }
    // What was read back is already at the written precision, so saving a loaded recording again
    // does not let it drift.
    EXPECT_EQ(RecordingFile::Format(read.snapshots), text);
}

// Switches the process to a language that writes decimal commas, in the C library and in
// C++ streams, and back at the end.
class CommaLocale {
public:
    CommaLocale() : previousCxx_(std::locale()) {
        // A null name only asks for the current locale. The answer is copied into previousC_
        // because a later setlocale may overwrite the buffer it points to.
        const char* previous = std::setlocale(LC_ALL, nullptr);
        previousC_ = previous != nullptr ? previous : "C";
        if (std::setlocale(LC_ALL, kName) == nullptr) {
            // Not installed: compile it into a scratch folder.
            const TempFolder& folder = folder_.emplace();
            // The path is in single quotes so that the shell takes it as one word. If the command
            // fails, the C library's locale stays as it was and CommasInC tells the test so.
            const std::string command =
                "localedef -i de_DE -f UTF-8 '" + (folder / kName).string() + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) == 0) {
                // LOCPATH sends the C library to the scratch folder, so it has to be set before
                // setlocale is tried again.
                setenv("LOCPATH", folder.Path().c_str(), 1);
                std::setlocale(LC_ALL, kName);
            }
        }
        struct Comma : std::numpunct<char> {
            char do_decimal_point() const override { return ','; }
        };
        // The locale owns the facet and frees it with its last copy, so there is no delete. Put
        // together from a facet, it has no name to hand on to setlocale, which is why the C
        // library needs its own switch above.
        std::locale::global(std::locale(std::locale::classic(), new Comma));
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, previousC_.c_str());
        std::locale::global(previousCxx_);
        // The destructor's body runs before folder_ is destroyed, so LOCPATH no longer names the
        // scratch folder when that is removed.
        if (folder_) {
            unsetenv("LOCPATH");
        }
    }
    // The C library writes decimal commas now.
    static bool CommasInC() {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 0.5);
        return std::string(text) == "0,5";
    }

private:
    static constexpr const char* kName = "de_DE.UTF-8";
    std::string previousC_;
    std::locale previousCxx_;
    std::optional<TempFolder> folder_;
};

TEST(RecordingFileFormat, UsesDecimalPointsUnderALanguageWithDecimalCommas) {
    const std::vector<Snapshot> poses = {
        {{12.5f, 0.84f, -301.27f}, {0.0f, 182.4f, 359.9f}, 17.083f}};
    const std::string expected = "12.50,0.84,-301.27 0.0,182.4,359.9 17.083";
    CommaLocale comma;
    if (!CommaLocale::CommasInC()) {
        GTEST_SKIP() << "no locale with decimal commas could be made on this machine";
    }
    // A stream takes the global locale when it is constructed, so it has to come after comma.
    // Without this check and the one above, the expectations below would also pass with no decimal
    // commas in force.
    std::ostringstream stream;
    stream << 0.5;
    ASSERT_EQ(stream.str(), "0,5");
    EXPECT_EQ(RecordingFile::Format(poses), expected);
    const RecordingFile::Result read = RecordingFile::Parse(expected);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.snapshots, poses);
}

TEST(RecordingFileFormat, EmptyLinesAndWindowsLineEndsAreSkipped) {
    // The carriage return must not count as part of the time 0.000. The two empty lines yield no
    // snapshots, so the second pose is at index 1, and its time 1.5 shows that fewer decimals than
    // Format writes are accepted.
    const RecordingFile::Result read = RecordingFile::Parse(
        "1.00,2.00,3.00 0.0,0.0,0.0 0.000\r\n\n\n4.00,5.00,6.00 1.0,2.0,3.0 1.5\n");
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.snapshots.size(), 2u);
    EXPECT_EQ(read.snapshots[1].position, glm::vec3(4.0f, 5.0f, 6.0f));
    EXPECT_FLOAT_EQ(read.snapshots[1].time, 1.5f);
    EXPECT_TRUE(RecordingFile::Parse("").snapshots.empty());
}

struct MalformedCase {
    const char* name;
    std::string text;
    // What the refusal says, in part.
    const char* says;
};

class MalformedRecording : public ::testing::TestWithParam<MalformedCase> {};

// A refusal is all or nothing: in cases such as Short and TimeGoesBack the first line is good, yet
// its snapshot must not be handed out.
TEST_P(MalformedRecording, IsRefusedWithItsReasonAndNoSnapshots) {
    const RecordingFile::Result read = RecordingFile::Parse(GetParam().text);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.snapshots.empty());
    EXPECT_NE(read.error.find(GetParam().says), std::string::npos) << read.error;
}

const std::string kGood = "1.00,2.00,3.00 0.0,0.0,0.0 0.000\n";

// DecimalComma is caught by its count: 1,5,2,3 splits into four numbers, not three. The line limit
// counts empty lines as well, although they yield no snapshots. The last argument names each test
// after its case, so the case names must be distinct and valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    RecordingFileFormat, MalformedRecording,
    ::testing::Values(
        MalformedCase{"Short", kGood + "1.00,2.00 0.0,0.0,0.0 1.0", "line 2: '1.00,2.00' is not"},
        MalformedCase{"NoTime", kGood + "1.00,2.00,3.00 0.0,0.0,0.0", "line 2: expected"},
        MalformedCase{"ExtraField", "1.00,2.00,3.00 0.0,0.0,0.0 1.0 7", "line 1: expected"},
        MalformedCase{"TwoSpaces", "1.00,2.00,3.00  0.0,0.0,0.0 1.0", "line 1: expected"},
        MalformedCase{"FourNumbers", "1,2,3,4 0,0,0 1", "is not three numbers"},
        MalformedCase{"EmptyNumber", "1,,3 0,0,0 1", "an empty number"},
        MalformedCase{"Words", kGood + kGood + "a,b,c 0,0,0 1", "line 3: 'a' is not a number"},
        MalformedCase{"TrailingJunk", "1.0x,2,3 0,0,0 1", "'1.0x' is not a number"},
        MalformedCase{"DecimalComma", "1,5,2,3 0,0,0 1", "is not three numbers"},
        MalformedCase{"PlusSign", "+1,2,3 0,0,0 1", "'+1' is not a number"},
        MalformedCase{"NaN", "nan,2,3 0,0,0 1", "'nan' is not a finite number"},
        MalformedCase{"Infinity", "1,2,3 0,inf,0 1", "'inf' is not a finite number"},
        MalformedCase{"Overflow", "1,2,3 0,0,0 1e999", "is not a"},
        MalformedCase{"TimeGoesBack", kGood + "1,2,3 0,0,0 5\n1,2,3 0,0,0 4",
                      "line 3: the time goes"},
        MalformedCase{"HugeLineCount", std::string(RecordingFile::kMaxSnapshots, '\n'),
                      "more than 100000 lines"},
        MalformedCase{"HugeText", std::string(RecordingFile::kMaxBytes + 1, ' '), "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

class RecordingFileOnDisk : public RecordingTest {};

TEST_F(RecordingFileOnDisk, SavesWholeAndLoadsBack) {
    const std::vector<Snapshot> poses = Straight(12);
    ASSERT_TRUE(std::filesystem::create_directories(dataDir / "f"));
    ASSERT_TRUE(RecordingFile::Save(dataDir / "f", "Vice1.txt", poses));
    const RecordingFile::Result read = RecordingFile::Load(dataDir / "f", "Vice1.txt");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.snapshots, poses);
    // Only the file itself is left: the temporary one was renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir / "f"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(RecordingFileOnDisk, NonFinitePosesAreNotWritten) {
    std::vector<Snapshot> poses = Straight(3);
    // Parse refuses a number that is not finite, so a file with this one could not be loaded
    // again; Save fails for the whole recording and leaves no file.
    poses[1].position.y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(RecordingFile::Save(dataDir, "Vice1.txt", poses));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "Vice1.txt"));
}

TEST_F(RecordingFileOnDisk, RefusesNamesThatLeaveTheFolderMissingFilesAndHugeOnes) {
    for (const char* name : {"", ".", "..", "../Vice1.txt", "sub/Vice1.txt", "\\Vice1.txt"}) {
        const RecordingFile::Result read = RecordingFile::Load(dataDir, name);
        EXPECT_NE(read.error.find("would leave"), std::string::npos) << name << ": " << read.error;
        EXPECT_FALSE(RecordingFile::Save(dataDir, name, Straight(3))) << name;
    }
    // The length 11 keeps the zero byte and the dot after it. Without a length the string would
    // end at the zero byte and be the acceptable name Vice1.txt.
    EXPECT_NE(
        RecordingFile::Load(dataDir, std::string("Vice1.txt\0.x", 11)).error.find("would leave"),
        std::string::npos);
    EXPECT_EQ(RecordingFile::Load(dataDir, "Vice9.txt").error, "no such recording");

    // A sparse file: large on paper, nothing written.
    { std::ofstream(dataDir / "Huge1.txt"); }
    std::filesystem::resize_file(dataDir / "Huge1.txt", RecordingFile::kMaxBytes + 1);
    EXPECT_NE(RecordingFile::Load(dataDir, "Huge1.txt").error.find("larger than"),
              std::string::npos);
}

}  // namespace
