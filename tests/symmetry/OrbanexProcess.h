#pragma once
// Orbanex started as a process of its own on a model folder in a Wine prefix, as the chain starts
// it (no terminal, no display), optionally under resource limits, waited for or not, and the
// files it leaves.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/support/Files.h"
#include "tests/support/FolderSnapshot.h"

namespace orbanex_test {

struct ProcessLimits {
    // A file-size limit in bytes (a full disk): SIGXFSZ is ignored in the child before the start,
    // and ignored signals stay ignored across exec, so a write past it fails with EFBIG.
    std::optional<rlim_t> fileSize;
    rlim_t cpuSeconds = 60;  // only so that a fault cannot hang the suite
};

struct ProcessResult {
    bool exited = false;  // false: ended by a signal
    int status = -1;
    std::string out, err;
    long peakMemoryKb = 0;
};

// Starts ORBANEX_PROGRAM with WINEPREFIX = prefix, from `start`, without waiting for it; its output
// goes through files in `scratch`. -1 when it cannot be started.
inline pid_t StartOrbanexProcess(const std::filesystem::path& prefix, const std::filesystem::path& start,
                                 const std::filesystem::path& scratch, const ProcessLimits& limits = {}) {
    namespace fs = std::filesystem;
    fs::create_directories(start);
    const fs::path outFile = scratch / "orbanex.out", errFile = scratch / "orbanex.err";
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
            ::chdir(start.c_str()) != 0)
            ::_exit(126);
        ::setenv("WINEPREFIX", prefix.c_str(), 1);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "VISUAL", "EDITOR"}) ::unsetenv(name);
        const rlimit cpu{limits.cpuSeconds, limits.cpuSeconds};
        ::setrlimit(RLIMIT_CPU, &cpu);
        if (limits.fileSize) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit size{};
            ::getrlimit(RLIMIT_FSIZE, &size);
            size.rlim_cur = *limits.fileSize;
            ::setrlimit(RLIMIT_FSIZE, &size);
        }
        ::execl(ORBANEX_PROGRAM, "Orbanex", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// Waits for the end of a process StartOrbanexProcess started with the same `scratch`.
inline ProcessResult WaitForOrbanexProcess(pid_t child, const std::filesystem::path& scratch) {
    ProcessResult result;
    int raw = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &raw, 0, &usage) != child) return result;
    result.exited = WIFEXITED(raw);
    result.status = result.exited ? WEXITSTATUS(raw) : -1;
    result.peakMemoryKb = usage.ru_maxrss;
    result.out = testsupport::readFile(scratch / "orbanex.out");
    result.err = testsupport::readFile(scratch / "orbanex.err");
    return result;
}

// Runs ORBANEX_PROGRAM as above and waits for its end.
inline ProcessResult RunOrbanexProcess(const std::filesystem::path& prefix, const std::filesystem::path& start,
                                       const std::filesystem::path& scratch, const ProcessLimits& limits = {}) {
    return WaitForOrbanexProcess(StartOrbanexProcess(prefix, start, scratch, limits), scratch);
}

// Every entry of a folder by name, with what it holds.
inline std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
    return testsupport::folderSnapshot(folder);
}

// The contents without "Errors.txt".
inline std::map<std::string, std::string> WithoutErrors(std::map<std::string, std::string> contents) {
    contents.erase("Errors.txt");
    return contents;
}

}  // namespace orbanex_test
