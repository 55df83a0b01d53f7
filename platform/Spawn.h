#pragma once
// Starting a program as a child process, shared by run-and-wait and the shell's open.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

struct SpawnOptions {
    std::filesystem::path workingDirectory;  // empty: the caller's
    bool emptyInput = false;                 // standard input from /dev/null
    bool detach = false;                     // run in a grandchild adopted by init, in its own session
};

struct Spawned {
    int error = 0;     // errno of the failed fork, chdir or exec; 0 when the program started
    pid_t child = -1;  // the child to wait for (never set when detached: that child is already reaped)
};

// Forks and execs `program` with `arguments`. A failure in the child is reported back through a
// close-on-exec pipe, so the caller learns whether the program really started.
Spawned spawnProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const SpawnOptions& options);

}  // namespace platform
