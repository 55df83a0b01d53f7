#pragma once
// The files a file replacement (platform/ReplaceFile.h) makes beside each target, and the removal
// of those that a killed process or a failed removal left behind. Beside a target <name>:
//
//   <name>.~corvathen-new-<r>   the new content, until it is renamed over <name>
//   <name>.~corvathen-old-<r>   the old <name>, kept aside while a commit runs
//   <name>.corvathen-kept-<r>   an old <name> that a failed commit could not put back
//
// <r> is 12 characters of 0-9 and a-z, random. The first two kinds are the program's own and are
// removed once no replacement in their folder can still need them; a name that differs in any
// character (a user's "AtomCoords.txt.backup" or "AtomCoords.txt.ABC123", a folder) is never
// touched. The third kind is then the only copy of the user's old data: it is never removed.
//
// Stale or live: a replacement holds a shared lock (flock) on each folder it writes into, from
// its first file there until it ends, and the removal runs only under an exclusive lock taken
// without waiting. So files of a save still running in another process (or in this one) are never
// taken for leftovers; a killed process holds no lock. Where the file system has no such locks,
// nothing is removed.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

enum class ReplacementFile { New, Old, Kept };

// A fresh name of that kind beside `target`.
std::filesystem::path replacementFileName(const std::filesystem::path& target, ReplacementFile kind);

// True for a name of the two removable kinds above.
bool isRemovableLeftover(const std::string& fileName);

// The folders one replacement writes into, each held from its first file there until release().
// Taking a folder that no other replacement holds first removes the leftovers in it.
class FoldersInUse {
public:
    FoldersInUse() = default;
    FoldersInUse(const FoldersInUse&) = delete;
    FoldersInUse& operator=(const FoldersInUse&) = delete;
    ~FoldersInUse() { release(); }

    // Holds the folder of `target` (the current one for a bare name) unless already held. A
    // folder that cannot be opened is not held: creating the file there fails all the same.
    void hold(const std::filesystem::path& target);
    void release();

private:
    struct Held {
        int fd;
        dev_t device;
        ino_t inode;
    };
    std::vector<Held> held_;
};

}  // namespace platform
