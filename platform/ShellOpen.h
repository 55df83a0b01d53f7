#pragma once
// The shell's "open" of a program file: start it in its folder and do not wait for it.
#include "platform/SystemError.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct StartResult {
    bool ok = false;
    std::string errorText;  // the system's text for the failure, for the caller's message box
};

// Starts `fileName` found in the Windows folder `folder` ("C:\Corvathen\PROGRAMS") with that
// folder as working directory, without arguments and without waiting. The file is looked up
// case-insensitively, then without its ".exe". A native executable starts directly; a Windows
// executable (its file begins with "MZ") through `wine` when that is on the PATH. The started
// program is detached: it leaves no zombie behind.
StartResult shellOpen(const std::string& folder, const std::string& fileName);

// Starts `program` (an absolute host path) with `arguments` in `workingDirectory`, detached and
// without waiting. Fails with the system's text when the program cannot be executed.
StartResult startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const std::filesystem::path& workingDirectory);

// The executable `name` found on the PATH, or an empty path.
std::filesystem::path findOnPath(const std::string& name);

}  // namespace platform
