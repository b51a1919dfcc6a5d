// A race recording, as saved in the data folder or shipped: read, or refused saying which
// line and why. What is read writes back as text that reads the same.
#include <string>

#include "FuzzSupport.h"
#include "opponents/RecordingFile.h"

using opponents::RecordingFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RecordingFile::Result read = RecordingFile::Parse(fuzz::Text(data, size));
    if (!read.ok()) {
        fuzz::Expect(read.snapshots.empty(), "a refused recording has no snapshots");
        fuzz::Expect(read.error.find('\n') == std::string::npos, "a refusal is one line");
        return 0;
    }
    fuzz::Expect(read.snapshots.size() <= RecordingFile::kMaxSnapshots, "at most the cap");
    fuzz::Expect(RecordingFile::AllFinite(read.snapshots), "every value is finite");
    for (size_t i = 1; i < read.snapshots.size(); ++i) {
        fuzz::Expect(read.snapshots[i - 1].time <= read.snapshots[i].time, "time never goes back");
    }
    const std::string text = RecordingFile::Format(read.snapshots);
    const RecordingFile::Result again = RecordingFile::Parse(text);
    fuzz::Expect(again.ok() && again.snapshots.size() == read.snapshots.size(),
                 "a read recording writes back as one that reads");
    fuzz::Expect(RecordingFile::Format(again.snapshots) == text,
                 "a written recording reads back as written");
    return 0;
}
