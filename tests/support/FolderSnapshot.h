#pragma once
// Every name in a folder with what it holds, so that a test can show a folder left exactly as it
// was: a left temporary, a changed byte, a file turned into a link or a folder all show.
#include <filesystem>
#include <map>
#include <string>

#include "tests/support/Files.h"

namespace testsupport {

// By name, or with `recursive` by the path below `folder` for the entries of its subfolders too.
inline std::map<std::string, std::string> folderSnapshot(const std::filesystem::path& folder,
                                                         bool recursive = false) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> names;
    const auto take = [&](const fs::directory_entry& e) {
        std::string& held = names[e.path().lexically_relative(folder).string()];
        if (e.is_symlink()) held = "(link to " + fs::read_symlink(e.path()).string() + ")";
        else if (e.is_directory()) held = "(folder)";
        else if (e.is_regular_file()) held = readFile(e.path());
        else held = "(other)";
    };
    if (recursive)
        for (const auto& e : fs::recursive_directory_iterator(folder)) take(e);
    else
        for (const auto& e : fs::directory_iterator(folder)) take(e);
    return names;
}

// Makes `folder` hold again exactly what a snapshot of it (not recursive) showed: its files, its
// links and its folders (empty).
inline void restoreSnapshot(const std::filesystem::path& folder,
                            const std::map<std::string, std::string>& snapshot) {
    namespace fs = std::filesystem;
    const std::string link = "(link to ";
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
    for (const auto& [name, held] : snapshot) {
        if (held.starts_with(link) && held.ends_with(")"))
            fs::create_symlink(held.substr(link.size(), held.size() - link.size() - 1), folder / name);
        else if (held == "(folder)") fs::create_directory(folder / name);
        else writeFile(folder / name, held);
    }
}

}  // namespace testsupport
