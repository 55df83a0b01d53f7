#include "platform/ShellOpen.h"

#include "platform/WinPath.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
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

std::string systemErrorText(int error) {
    switch (error) {
        case ENOENT: return "The system cannot find the file specified.";
        case ENOTDIR: return "The system cannot find the path specified.";
        case EACCES:
        case EPERM:
        case EISDIR: return "Access is denied.";
        case ENOEXEC: return "The file is not a program this system can start.";
        case ENOMEM:
        case EAGAIN: return "Not enough memory resources are available to process this command.";
        default: return std::strerror(error);
    }
}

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
    // Everything the child needs is prepared here: between fork and exec only
    // async-signal-safe calls are allowed.
    std::vector<std::string> argStrings;
    argStrings.push_back(program.string());
    argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string programText = program.string();
    const std::string dirText = workingDirectory.string();

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return failure(errno);
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);

    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        if (devNull >= 0) ::close(devNull);
        return failure(error);
    }
    if (child == 0) {
        // The intermediate child exits at once, so the program is adopted and reaped by init.
        const pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        ::setsid();
        if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
        int error = 0;
        if (::chdir(dirText.c_str()) != 0) {
            error = errno;
        } else {
            ::execv(programText.c_str(), argv.data());
            error = errno;
        }
        ssize_t written = ::write(report[1], &error, sizeof error);
        (void)written;
        ::_exit(127);
    }

    ::close(report[1]);
    if (devNull >= 0) ::close(devNull);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) return failure(error);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return failure(EAGAIN);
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
        if (wine.empty())
            return {false, "This is a Windows program, and wine is not on the PATH to start it."};
        return startDetached(wine, {file.string()}, hostFolder);
    }
    if (::access(file.c_str(), X_OK) != 0) return failure(EACCES);
    return startDetached(file, {}, hostFolder);
}

}  // namespace platform
