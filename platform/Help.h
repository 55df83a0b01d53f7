#pragma once
// The help viewer in place of WinHelp.
#include "platform/ShellOpen.h"

#include <filesystem>
#include <string>

namespace platform {

// The help file `fileName` ("FUSOHELP.HLP") beside the running program or in
// "C:\Corvathen\PROGRAMS", matched case-insensitively; an empty path when it is in neither.
std::filesystem::path findHelpFile(const std::string& fileName);

// Opens the help file with the desktop's viewer, without waiting. The context number is
// kept for viewers that understand it; the desktop viewer opens the file at its start.
// Fails with a message naming the file when it is not found or no viewer can be started.
StartResult showHelp(const std::string& fileName, int context);

// Replaces the viewer program (tests pass a recording command); empty restores xdg-open.
void setHelpViewer(const std::filesystem::path& viewer);

}  // namespace platform
