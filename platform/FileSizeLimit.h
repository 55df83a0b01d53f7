#pragma once
// A file-size limit (`ulimit -f`) met as a full disk: the write past it fails with EFBIG, which the
// programs report as "Disk full" (or their form of it), instead of the signal SIGXFSZ ending the
// program with its work lost and its temporaries left behind.
namespace platform {

// Each program calls this first thing in main.
void ignoreFileSizeLimitSignal();

// In a started program's child process before the exec (async-signal-safe): SIGXFSZ back as this
// program found it, so that the programs it starts are not changed by the call above.
void restoreFileSizeLimitSignal();

}  // namespace platform
