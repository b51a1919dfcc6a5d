/*
 * Wraps file-system and POSIX calls so that the failures they report come back as false, nullopt
 * or a shorter list. Reading and writing both pass the name through the same check before building
 * a path. A write goes through a fixed order: temporary file, contents, flush, close, rename, then
 * a sync of the folder.
 */
#include "foundation/IOHelper.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take fewer bytes than offered: if 4 of 10 went out, the last 6 are offered
        // again.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is passed over, because the rename has already put the new
    // file in place.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool IOHelper::CreateDirIfDoesntExist(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The folder's state decides, since create_directories also returns false for one that already
    // existed.
    return fs::is_directory(path, ec);
}

std::vector<std::string> IOHelper::GetFilesInDir(const fs::path& path,
                                                 std::string_view containedString) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) {
        return names;
    }
    // A failed step ends the listing, and the names gathered until then are still returned.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) {
            break;
        }
        // A symbolic link could lead out of the folder: only plain files count.
        std::error_code typeError;
        if (!fs::is_regular_file(it->symlink_status(typeError))) {
            continue;
        }
        std::string name = it->path().filename().string();
        if (name.find(containedString) != std::string::npos) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

bool IOHelper::IsPlainFileName(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..") {
        return false;
    }
    // The explicit length 3 makes the NUL part of the set; a bare literal would end in front of
    // it.
    return fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::string> IOHelper::ReadTextFile(const fs::path& folder,
                                                  std::string_view fileName) {
    if (!IsPlainFileName(fileName)) {
        return std::nullopt;
    }
    const fs::path file = folder / fs::path(fileName);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

bool IOHelper::WriteTextFileAtomic(const fs::path& folder, std::string_view fileName,
                                   std::string_view text) {
    if (!IsPlainFileName(fileName)) {
        return false;
    }
    // Hidden, and named apart from the target so a leftover is not taken for a recording.
    std::string tempPath = (folder / ".tmp-write-XXXXXX").string();
    // mkostemp fills in the X's in place, so tempPath holds the real name for the rename or unlink
    // below.
    const int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The flush must come before the rename, or a crash could leave the new name on a file without
    // its contents.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // A statement of its own, so the descriptor is closed even when writing failed.
    const bool closed = ::close(fd) == 0;
    const fs::path target = folder / fs::path(fileName);
    if (!written || !closed || ::rename(tempPath.c_str(), target.c_str()) != 0) {
        ::unlink(tempPath.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}
