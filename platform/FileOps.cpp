#include "platform/FileOps.h"

#include <system_error>

namespace fs = std::filesystem;

namespace platform {

bool changeDirectory(const fs::path& dir) {
    if (dir.empty()) return false;
    std::error_code ec;
    fs::current_path(dir, ec);
    return !ec;
}

fs::path currentDirectory() {
    std::error_code ec;
    return fs::current_path(ec);
}

int deleteFile(const fs::path& file) {
    std::error_code ec;
    fs::file_status status = fs::symlink_status(file, ec);
    if (ec || !fs::is_regular_file(status)) return 0;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) return 0;
    return fs::remove(file, ec) && !ec ? 1 : 0;
}

}  // namespace platform
