#pragma once
// The Windows texts and codes of host errno values, one table for every program: the shell's
// start failures, the reasons of "Cannot open file" and "Cannot create file", and the model
// writer's input-output codes.
#include <string>

namespace platform {

// The system's text for `error`, as Windows words it, with its final full stop
// ("The system cannot find the file specified.").
std::string systemErrorText(int error);

// The same text without its final full stop, for messages that add their own.
std::string systemReason(int error);

// The Windows error code of `error` (ENOENT 2, ENOTDIR 3, EACCES 5, ENOSPC 112, ...); an errno
// value the table does not know is returned as it is.
int windowsErrorCode(int error);

// Windows error codes the callers name.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kSharingViolation = 32;
inline constexpr int kDiskFull = 112;
inline constexpr int kInvalidName = 123;
inline constexpr int kCannotResolveName = 1921;

}  // namespace platform
