#pragma once
// Windows paths of the programs ("C:\Corvathen\Config\ToCalculate.ini") mapped onto the host
// file system the way Wine lays out a prefix, and host paths turned back into Windows form.
#include <filesystem>
#include <string>

namespace platform {

// $WINEPREFIX, or $HOME/.wine when it is not set.
std::filesystem::path winePrefix();

// "X:\a\b" -> <prefix>/dosdevices/x:/a/b, or <prefix>/drive_c/a/b for C when that link is
// missing. Each existing component is matched case-insensitively; the rest keep their spelling.
// ".." at the root of a drive stays at that root, as on Windows. A path without a drive letter
// stays relative (matched against the current directory), its backslashes turned into slashes;
// its ".." climbs no higher than the root of the drive that holds the current directory.
std::filesystem::path toHostPath(const std::string& windowsPath);

// A host path in Windows form: "C:\..." below drive C, otherwise "Z:" plus the absolute path
// with backslashes. A trailing separator is kept.
std::string toWindowsPath(const std::filesystem::path& hostPath);

}  // namespace platform
