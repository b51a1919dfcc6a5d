/*
 * Converts between snapshots and their text, and moves that text to and from disk. Going out, Save
 * refuses values that are not finite, then Format builds the lines through AppendLine. Coming in,
 * Load checks the name and size before Parse splits each line into fields, triples and numbers.
 * The small readers report failure through a shared reason string, which Parse joins with the line
 * number. A Result with an error carries no snapshots, so callers can test ok() alone.
 */
#include "opponents/RecordingFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "foundation/IOHelper.h"

namespace opponents {
namespace {

// Snapshots less than a millisecond apart may be written with the same time. Rounding cannot
// reverse their order, and Parse accepts equal times.
constexpr int kPositionDecimals = 2;
constexpr int kRotationDecimals = 1;
constexpr int kTimeDecimals = 3;

void AppendFixed(std::string& text, float value, int decimals) {
    // Room for the widest float in fixed notation: 39 digits, sign, point and decimals.
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, decimals);
    // A failed conversion leaves an empty view, so nothing is appended.
    std::string_view written(buffer.data(), ec == std::errc() ? end - buffer.data() : 0);
    // With two decimals -0.004 becomes "-0.00": only zeros and the point follow the sign, so it is
    // cut. "-0.01" has another digit and keeps its sign.
    if (written.starts_with('-') && written.find_first_not_of("0.", 1) == std::string_view::npos) {
        written.remove_prefix(1);
    }
    text += written;
}

void AppendTriple(std::string& text, glm::vec3 v, int decimals) {
    AppendFixed(text, v.x, decimals);
    text += ',';
    AppendFixed(text, v.y, decimals);
    text += ',';
    AppendFixed(text, v.z, decimals);
}

std::string LineError(size_t line, std::string_view what) {
    return "line " + std::to_string(line) + ": " + std::string(what);
}

// A whole field as one finite number; the reason otherwise.
bool ReadNumber(std::string_view field, float& out, std::string& why) {
    if (field.empty()) {
        why = "an empty number";
        return false;
    }
    // from_chars stops at the first character it cannot use, so the end must be checked too:
    // "1.5x" would otherwise read as 1.5. It skips no leading white space and takes no leading
    // plus.
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), out);
    if (ec != std::errc() || end != field.data() + field.size()) {
        why = "'" + std::string(field.substr(0, 24)) + "' is not a number";
        return false;
    }
    // from_chars accepts "inf" and "nan" as floats, so they have to be turned away here.
    if (!std::isfinite(out)) {
        why = "'" + std::string(field.substr(0, 24)) + "' is not a finite number";
        return false;
    }
    return true;
}

// Splits text at every separator into exactly N parts; false for any other count.
template <size_t N>
bool SplitExactly(std::string_view text, char separator, std::array<std::string_view, N>& parts) {
    size_t start = 0;
    for (size_t i = 0; i < N; ++i) {
        const size_t at = text.find(separator, start);
        const bool last = i + 1 == N;
        // A separator must be found for each part but the last, and none for the last. For N = 3,
        // "1,2" fails at the second part and "1,2,3,4" at the third. Empty parts pass, and
        // ReadNumber refuses them.
        if (last != (at == std::string_view::npos)) {
            return false;
        }
        parts[i] = text.substr(start, last ? std::string_view::npos : at - start);
        start = at + 1;
    }
    return true;
}

bool ReadTriple(std::string_view field, glm::vec3& out, std::string& why) {
    std::array<std::string_view, 3> parts;
    if (!SplitExactly(field, ',', parts)) {
        why = "'" + std::string(field.substr(0, 40)) + "' is not three numbers split by commas";
        return false;
    }
    // Reading stops at the first bad number, so why describes that one.
    return ReadNumber(parts[0], out.x, why) && ReadNumber(parts[1], out.y, why) &&
           ReadNumber(parts[2], out.z, why);
}

}  // namespace

void RecordingFile::AppendLine(std::string& text, const Snapshot& snapshot) {
    AppendTriple(text, snapshot.position, kPositionDecimals);
    text += ' ';
    AppendTriple(text, snapshot.rotation, kRotationDecimals);
    text += ' ';
    AppendFixed(text, snapshot.time, kTimeDecimals);
}

std::string RecordingFile::Format(std::span<const Snapshot> snapshots) {
    std::string text;
    // About 40 characters a line; one allocation for a typical recording.
    text.reserve(snapshots.size() * 48);
    for (size_t i = 0; i < snapshots.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        AppendLine(text, snapshots[i]);
    }
    return text;
}

RecordingFile::Result RecordingFile::Parse(std::string_view text) {
    Result result;
    if (text.size() > kMaxBytes) {
        result.error = "the recording is larger than " + std::to_string(kMaxBytes) + " bytes";
        return result;
    }
    // Blank lines count towards the limit, as does the empty one after a final line feed.
    const auto lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (lines > kMaxSnapshots) {
        result.error = "the recording has more than " + std::to_string(kMaxSnapshots) + " lines";
        return result;
    }
    result.snapshots.reserve(lines);
    size_t lineNumber = 0;
    size_t start = 0;
    // The last line ends at text.size(), which puts start one past it and ends the loop. For
    // "a\nb" start goes 0, 2, 4. Empty text gives one blank line, hence no snapshots and no error,
    // so callers must check the count themselves.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        std::array<std::string_view, 3> fields;
        Snapshot snapshot;
        std::string why;
        if (!SplitExactly(line, ' ', fields)) {
            // The readers fill why when they fail, and the time is compared only after all seven
            // numbers were read. The branch can therefore be skipped for a good line as well as a
            // bad one, and why alone decides below.
            why = "expected position, rotation and time separated by single spaces";
        } else if (ReadTriple(fields[0], snapshot.position, why) &&
                   ReadTriple(fields[1], snapshot.rotation, why) &&
                   ReadNumber(fields[2], snapshot.time, why) && !result.snapshots.empty() &&
                   snapshot.time < result.snapshots.back().time) {
            why = "the time goes back";
        }
        if (!why.empty()) {
            // One bad line discards the lines already read, so no caller gets half a route.
            result.snapshots.clear();
            result.error = LineError(lineNumber, why);
            return result;
        }
        result.snapshots.push_back(snapshot);
    }
    return result;
}

RecordingFile::Result RecordingFile::Load(const std::filesystem::path& folder,
                                          std::string_view fileName) {
    Result result;
    // Checked before the join, because operator/ drops the folder when the right side is an
    // absolute path.
    if (!IOHelper::IsPlainFileName(fileName)) {
        result.error = "the name would leave the recordings folder";
        return result;
    }
    const std::filesystem::path file = folder / std::filesystem::path(fileName);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        result.error = "no such recording";
        return result;
    }
    // Tested on the file size so that an oversized file is not read into memory first. Parse
    // repeats the limit for text that did not come through Load.
    if (size > kMaxBytes) {
        result.error = "the recording is larger than " + std::to_string(kMaxBytes) + " bytes";
        return result;
    }
    const std::optional<std::string> text = IOHelper::ReadTextFile(folder, fileName);
    if (!text) {
        result.error = "the recording cannot be read";
        return result;
    }
    return Parse(*text);
}

bool RecordingFile::AllFinite(std::span<const Snapshot> snapshots) {
    const auto finite = [](glm::vec3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    return std::all_of(snapshots.begin(), snapshots.end(), [&](const Snapshot& s) {
        return finite(s.position) && finite(s.rotation) && std::isfinite(s.time);
    });
}

bool RecordingFile::Save(const std::filesystem::path& folder, std::string_view fileName,
                         std::span<const Snapshot> snapshots) {
    // to_chars would write such values as "inf" or "nan", giving a file that Parse refuses.
    if (!AllFinite(snapshots)) {
        return false;
    }
    return IOHelper::WriteTextFileAtomic(folder, fileName, Format(snapshots));
}

}  // namespace opponents
