#pragma once
// Reading a whole file, bounded: only regular files are read, and never more than their size.
#include <filesystem>
#include <string>

namespace platform {

// Reads the regular file `file` (a link to one is followed) into `text`. Returns 0, or the errno
// of the failure: EISDIR for a folder, ENODEV for anything else that is not a regular file
// (a FIFO, a device, a socket), which is neither waited for nor read. The file is read up to the
// size it had when opened.
int readRegularFile(const std::filesystem::path& file, std::string& text);

}  // namespace platform
