#pragma once
// Every name in a folder with what it holds, so that a test can show a folder left exactly as it
// was: a left temporary, a changed byte, a file turned into a link or a folder all show.
#include <filesystem>
#include <map>
#include <string>

#include "tests/support/Files.h"

namespace testsupport {

inline std::map<std::string, std::string> folderSnapshot(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string& held = names[e.path().filename()];
        if (e.is_symlink()) held = "(link to " + fs::read_symlink(e.path()).string() + ")";
        else if (e.is_directory()) held = "(folder)";
        else held = readFile(e.path());
    }
    return names;
}

}  // namespace testsupport
