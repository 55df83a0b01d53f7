#include "platform/Help.h"

#include "platform/WinPath.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace platform {
namespace {

fs::path& viewerOverride() {
    static fs::path viewer;
    return viewer;
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

fs::path findHelpFile(const std::string& fileName) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // toHostPath matches each component of an absolute host path case-insensitively too.
        const fs::path beside = toHostPath((self.parent_path() / fileName).string());
        if (isFile(beside)) return beside;
    }
    const fs::path installed = toHostPath("C:\\Corvathen\\PROGRAMS\\" + fileName);
    if (isFile(installed)) return installed;
    return {};
}

StartResult showHelp(const std::string& fileName, int context) {
    (void)context;
    const fs::path file = findHelpFile(fileName);
    if (file.empty()) return {false, "The help file \"" + fileName + "\" was not found."};
    fs::path viewer = viewerOverride();
    if (viewer.empty() && hasDisplay()) viewer = findOnPath("xdg-open");
    if (viewer.empty()) return {false, "No help viewer is available to open \"" + fileName + "\"."};
    return startDetached(viewer, {file.string()}, file.parent_path());
}

void setHelpViewer(const fs::path& viewer) { viewerOverride() = viewer; }

}  // namespace platform
