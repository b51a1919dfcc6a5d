#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::platformtest {

using Rows = std::vector<std::vector<std::string>>;

// Runs SQL on a database file through its own SQLite connection, the way a person inspecting
// the file would, and returns every row as text ("NULL" for NULL). An error becomes a test
// failure and an empty result.
Rows Query(const std::filesystem::path& file, const std::string& sql);

}  // namespace engine::platformtest
