// A folder of saved recordings as the player's data may hold it: the counter file's text, a
// NUL byte, then file names one a line (made empty files). The counter reads as a number from
// 0 to the cap or as missing, and writes back as read; the recordings counted are files of
// that type's name form, each named once, rising.
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "opponents/RecordingFolder.h"

using opponents::RecordingFolder;

namespace {

constexpr setup::CarModel kType = setup::CarModel::Vice;

fuzz::ScratchFolder& Folder() {
    static fuzz::ScratchFolder folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [counter, names] = fuzz::SplitAtNul(fuzz::Text(data, size));
    const std::filesystem::path& folder = Folder().path();
    Folder().Empty();
    std::ofstream(folder / RecordingFolder::CounterFileName(kType), std::ios::binary)
        .write(counter.data(), static_cast<std::streamsize>(counter.size()));
    size_t start = 0;
    for (int made = 0; start < names.size() && made < 16; ++made) {
        const size_t end = std::min(names.find('\n', start), names.size());
        const std::string name(names.substr(start, end - start));
        start = end + 1;
        if (!name.empty() && name != "." && name != ".." &&
            name.find_first_of(std::string("/\0", 2)) == std::string::npos &&
            name != RecordingFolder::CounterFileName(kType)) {
            std::ofstream(folder / name).close();
        }
    }

    const std::vector<int> numbers = RecordingFolder::Numbers(folder, kType);
    for (size_t i = 0; i < numbers.size(); ++i) {
        fuzz::Expect(numbers[i] >= 1 && (i == 0 || numbers[i - 1] < numbers[i]),
                     "recordings count from 1, each once, rising");
        fuzz::Expect(std::filesystem::is_regular_file(
                         folder / RecordingFolder::RecordingFileName(kType, numbers[i])),
                     "a counted recording is the type's file of that number");
    }
    const std::optional<int> read = RecordingFolder::ReadCounter(folder, kType);
    if (read) {
        fuzz::Expect(*read >= 0 && *read <= RecordingFolder::kMaxNumber, "a counter in range");
        fuzz::Expect(RecordingFolder::WriteCounter(folder, kType, *read) &&
                         RecordingFolder::ReadCounter(folder, kType) == read,
                     "a counter writes back as read");
    }
    return 0;
}
