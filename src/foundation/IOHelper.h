#pragma once

// File-system operations for the race recordings: folders, listing, and whole-file text reads
// and writes inside one folder.
//
// The read and write take a folder and a plain file name. A name that could reach outside the
// folder (empty, ".", "..", or holding '/', '\' or a NUL byte) is refused before the disk is
// touched, and symbolic links are neither listed nor read. Writes go to a temporary file in the
// same folder which is flushed to disk and then renamed over the target, so a crash leaves either
// the old or the new file, never a torn one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IOHelper {
public:
    // Creates the directory and its missing parents. True when it exists afterwards.
    static bool CreateDirIfDoesntExist(const std::filesystem::path& path);

    // Names (without folder) of the plain files (not links) directly in path whose name contains
    // containedString, in the order the file system lists them. Empty when path cannot be read.
    static std::vector<std::string> GetFilesInDir(const std::filesystem::path& path,
                                                  std::string_view containedString);

    // True for a name that stays inside its folder (see above).
    static bool IsPlainFileName(std::string_view fileName);

    // The whole text of folder/fileName; nullopt for a refused name or a file that cannot be
    // read.
    static std::optional<std::string> ReadTextFile(const std::filesystem::path& folder,
                                                   std::string_view fileName);

    // Replaces folder/fileName with text atomically. False for a refused name, a missing folder
    // or any write error; the old file is then left as it was.
    static bool WriteTextFileAtomic(const std::filesystem::path& folder, std::string_view fileName,
                                    std::string_view text);
};
