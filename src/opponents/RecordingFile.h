#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace opponents {

// One pose of a recorded car.
struct Snapshot {
    glm::vec3 position{0.0f};  // world position
    glm::vec3 rotation{0.0f};  // world Euler angles, degrees
    float time = 0.0f;         // race clock when it was taken, seconds

    bool operator==(const Snapshot&) const = default;
};

// The text form of a recording: one line per snapshot, "x,y,z rx,ry,rz t" (the position with
// two decimals, the angles with one, the time with three), lines separated by a single line
// feed and none after the last. Numbers are written and read with "." as the decimal
// separator and "-" for negatives whatever the locale: std::to_chars and std::from_chars never
// look at it. A value that rounds to zero is written "0.00", never "-0.00".
//
// Reading is strict, because a recording moves a car: every non-empty line (a trailing
// carriage return is dropped) must hold exactly three space-separated fields, the first two
// of exactly three comma-separated numbers, every number finite and wholly numeric, and the
// times must not go back. A file over kMaxBytes or with more than kMaxSnapshots lines is
// refused before anything is allocated for it. A refusal says which line and why.
class RecordingFile {
public:
    static constexpr std::uintmax_t kMaxBytes = 8u * 1024u * 1024u;
    static constexpr size_t kMaxSnapshots = 100000;

    struct Result {
        std::vector<Snapshot> snapshots;
        std::string error;  // why the text was refused; empty when it was read
        bool ok() const { return error.empty(); }
    };

    static std::string Format(std::span<const Snapshot> snapshots);
    static void AppendLine(std::string& text, const Snapshot& snapshot);
    static Result Parse(std::string_view text);

    // The file folder/fileName. A name that would leave the folder, a missing or unreadable
    // file and an oversized one are refused like a malformed text.
    static Result Load(const std::filesystem::path& folder, std::string_view fileName);
    // Writes the file whole (a temporary file, flushed and renamed over it), so a crash leaves
    // the old file or the new one. False, and nothing written, for a refused name, a value that
    // is not finite or a write error.
    static bool Save(const std::filesystem::path& folder, std::string_view fileName,
                     std::span<const Snapshot> snapshots);
    static bool AllFinite(std::span<const Snapshot> snapshots);
};

}  // namespace opponents
