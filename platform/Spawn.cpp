#include "platform/Spawn.h"

#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileSizeLimit.h"

namespace platform {

Spawned spawnProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const SpawnOptions& options) {
    // Everything the child needs is prepared here: between fork and exec only
    // async-signal-safe calls are allowed.
    std::vector<std::string> argStrings{program.string()};
    argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string programText = program.string();
    const std::string dirText = options.workingDirectory.string();

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return {errno, -1};
    const int devNull = options.emptyInput ? ::open("/dev/null", O_RDONLY | O_CLOEXEC) : -1;
    std::cout.flush();
    std::cerr.flush();

    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        if (devNull >= 0) ::close(devNull);
        return {error, -1};
    }
    if (child == 0) {
        if (options.detach) {
            // The intermediate child exits at once, so the program is adopted and reaped by init.
            const pid_t grandchild = ::fork();
            if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
            ::setsid();
        }
        if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
        restoreFileSizeLimitSignal();
        int error = 0;
        if (!dirText.empty() && ::chdir(dirText.c_str()) != 0) {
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
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got != static_cast<ssize_t>(sizeof error)) error = 0;
    if (!options.detach) return {error, child};

    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (error == 0 && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) error = EAGAIN;
    return {error, -1};
}

}  // namespace platform
