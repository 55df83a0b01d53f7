#include "platform/ShellOpen.h"

#include "platform/Spawn.h"
#include "platform/WinPath.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

bool endsWithExe(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".exe";
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool startsWithMZ(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    char head[2] = {0, 0};
    return in.read(head, 2) && head[0] == 'M' && head[1] == 'Z';
}

StartResult failure(int error) { return {false, systemErrorText(error)}; }

}  // namespace

fs::path findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string all(path);
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        fs::path candidate = fs::path(end > start ? all.substr(start, end - start) : ".") / name;
        if (isRegularFile(candidate) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

StartResult startDetached(const fs::path& program, const std::vector<std::string>& arguments,
                          const fs::path& workingDirectory) {
    SpawnOptions options;
    options.workingDirectory = workingDirectory;
    options.emptyInput = true;
    options.detach = true;
    const Spawned spawned = spawnProgram(program, arguments, options);
    if (spawned.error != 0) return failure(spawned.error);
    return {true, {}};
}

StartResult shellOpen(const std::string& folder, const std::string& fileName) {
    std::string windowsFolder = folder;
    if (!windowsFolder.empty() && windowsFolder.back() != '\\' && windowsFolder.back() != '/')
        windowsFolder += '\\';
    const fs::path hostFolder = toHostPath(windowsFolder);
    std::error_code ec;
    if (!fs::is_directory(hostFolder, ec)) return failure(ENOTDIR);

    fs::path file = toHostPath(windowsFolder + fileName);
    if (!fs::exists(file, ec) && endsWithExe(fileName))
        file = toHostPath(windowsFolder + fileName.substr(0, fileName.size() - 4));
    if (!fs::exists(file, ec)) return failure(ENOENT);
    if (!isRegularFile(file)) return failure(EACCES);

    if (startsWithMZ(file)) {
        const fs::path wine = findOnPath("wine");
        if (wine.empty()) return {false, "This is a Windows program, and wine is not on the PATH to start it."};
        return startDetached(wine, {file.string()}, hostFolder);
    }
    if (::access(file.c_str(), X_OK) != 0) return failure(EACCES);
    return startDetached(file, {}, hostFolder);
}

}  // namespace platform
