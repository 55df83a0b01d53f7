#pragma once
// Current directory and file deletion.
#include <filesystem>

namespace platform {

// Makes dir the current directory; false when that fails.
bool changeDirectory(const std::filesystem::path& dir);
std::filesystem::path currentDirectory();

// Deletes a file the way the console programs do: a read-only file is not deleted. Returns the
// number of files deleted (0 or 1).
int deleteFile(const std::filesystem::path& file);

}  // namespace platform
