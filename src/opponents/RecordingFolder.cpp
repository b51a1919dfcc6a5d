/*
 * Maps a track and car type to the folder, counter and file names used for recordings, and reads
 * those names back into numbers. Recorder uses it to pick the next number, RecordingPlayer to find
 * what can be played. Nothing is cached: Numbers and ReadCounter look at the disk on each call,
 * and the two may disagree, which the callers settle.
 */
#include "opponents/RecordingFolder.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/AppPaths.h"
#include "foundation/IOHelper.h"
#include "setup/Global.h"

namespace opponents {
namespace {

constexpr std::string_view kExtension = ".txt";
// A counter file holds a short number; anything longer is not one.
constexpr size_t kMaxCounterBytes = 64;

bool ParseWholeNumber(std::string_view digits, int& out) {
    // from_chars would accept a minus sign, so the first character must be a digit. Trailing
    // characters or a value too large for int fail the test below.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
        return false;
    }
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return ec == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

std::filesystem::path RecordingFolder::For(const setup::TrackInfo& track) {
    return engine::AppPaths::DataDir() / kRacesFolderName / track.GetRecordingsFolderName();
}

std::filesystem::path RecordingFolder::ForCurrentTrack() {
    const setup::TrackInfo* track = setup::Global::CurrentTrack();
    // Callers must test for the empty path before joining a name to it, or the file would be
    // looked for relative to the working directory.
    return track != nullptr ? For(*track) : std::filesystem::path();
}

std::string RecordingFolder::CounterFileName(setup::CarModel type) {
    return std::string(setup::ModelName(type)) + std::string(kExtension);
}

std::string RecordingFolder::RecordingFileName(setup::CarModel type, int number) {
    return std::string(setup::ModelName(type)) + std::to_string(number) + std::string(kExtension);
}

int RecordingFolder::NumberOf(std::string_view fileName, setup::CarModel type) {
    const std::string_view typeName = setup::ModelName(type);
    if (typeName.empty() || !fileName.starts_with(typeName) || !fileName.ends_with(kExtension)) {
        return 0;
    }
    fileName.remove_prefix(typeName.size());
    // The prefix and extension tests may have matched overlapping characters. Without this check
    // remove_suffix could cut more than is left.
    if (fileName.size() < kExtension.size()) {
        return 0;
    }
    fileName.remove_suffix(kExtension.size());
    int number = 0;
    // "Vice3.txt" leaves "3" and gives 3, while the counter "Vice.txt" leaves nothing and gives 0.
    // Refusing "Vice03.txt" means RecordingFileName rebuilds exactly the name a number came from.
    if (fileName.starts_with('0') || !ParseWholeNumber(fileName, number) || number < 1) {
        return 0;
    }
    return number;
}

std::vector<int> RecordingFolder::Numbers(const std::filesystem::path& folder,
                                          setup::CarModel type) {
    std::vector<int> numbers;
    for (const std::string& name : IOHelper::GetFilesInDir(folder, setup::ModelName(type))) {
        if (const int n = NumberOf(name, type); n > 0) {
            numbers.push_back(n);
        }
    }
    // The order is relied on: Recorder takes the last entry as the highest, and RecordingPlayer
    // does a binary search.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::optional<int> RecordingFolder::ReadCounter(const std::filesystem::path& folder,
                                                setup::CarModel type) {
    std::error_code ec;
    const std::filesystem::path file = folder / CounterFileName(type);
    // On failure file_size returns the largest value of its type, so a missing file ends here
    // whichever half of the test catches it.
    if (std::filesystem::file_size(file, ec) > kMaxCounterBytes || ec) {
        return std::nullopt;
    }
    const std::optional<std::string> text = IOHelper::ReadTextFile(folder, CounterFileName(type));
    if (!text) {
        return std::nullopt;
    }
    // Surrounding white space, as a hand-edited file may have.
    std::string_view digits = *text;
    const size_t first = digits.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // For " 12\r\n" first is 1 and the last digit is at 2, so two characters remain: "12".
    digits = digits.substr(first, digits.find_last_not_of(" \t\r\n") - first + 1);
    int number = 0;
    if (!ParseWholeNumber(digits, number) || number > kMaxNumber) {
        return std::nullopt;
    }
    return number;
}

bool RecordingFolder::WriteCounter(const std::filesystem::path& folder, setup::CarModel type,
                                   int number) {
    return IOHelper::WriteTextFileAtomic(folder, CounterFileName(type), std::to_string(number));
}

}  // namespace opponents
