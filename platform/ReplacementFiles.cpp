#include "platform/ReplacementFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kLetters = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kRandomLength = 12;
constexpr std::string_view kNewMarker = ".~corvathen-new-", kOldMarker = ".~corvathen-old-",
                           kKeptMarker = ".corvathen-kept-";

std::string_view markerOf(ReplacementFile kind) {
    switch (kind) {
    case ReplacementFile::New: return kNewMarker;
    case ReplacementFile::Old: return kOldMarker;
    case ReplacementFile::Kept: return kKeptMarker;
    }
    return kNewMarker;
}

std::string randomPart() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string part;
    for (std::size_t i = 0; i < kRandomLength; ++i) part += kLetters[pick(random)];
    return part;
}

// Removes the removable leftovers of the open folder `fd`.
void removeLeftovers(int fd) {
    const int listing = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(dir))
        if (isRemovableLeftover(entry->d_name)) ::unlinkat(fd, entry->d_name, 0);  // never a folder
    ::closedir(dir);
}

int lock(int fd, int operation) {
    while (::flock(fd, operation) != 0)
        if (errno != EINTR) return errno;
    return 0;
}

}  // namespace

fs::path replacementFileName(const fs::path& target, ReplacementFile kind) {
    fs::path name = target;
    name += markerOf(kind);
    name += randomPart();
    return name;
}

bool isRemovableLeftover(const std::string& fileName) {
    const std::string_view name = fileName;
    if (name.size() <= kNewMarker.size() + kRandomLength) return false;
    const std::size_t randomAt = name.size() - kRandomLength;
    if (name.find_first_not_of(kLetters, randomAt) != std::string_view::npos) return false;
    const std::string_view marker = name.substr(randomAt - kNewMarker.size(), kNewMarker.size());
    return marker == kNewMarker || marker == kOldMarker;
}

void FoldersInUse::hold(const fs::path& target) {
    const fs::path folder = target.parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return;
    }
    for (const Held& h : held_)
        if (h.device == st.st_dev && h.inode == st.st_ino) {
            ::close(fd);
            return;
        }
    // Alone in the folder: what is there of the program's own is stale. Otherwise wait only for a
    // removal that runs, never for another replacement.
    const int error = lock(fd, LOCK_EX | LOCK_NB);
    if (error == 0) removeLeftovers(fd);
    if ((error != 0 && error != EWOULDBLOCK) || lock(fd, LOCK_SH) != 0) {
        ::close(fd);  // no locks here: nobody removes anything in this folder
        return;
    }
    held_.push_back({fd, st.st_dev, st.st_ino});
}

void FoldersInUse::release() {
    for (const Held& h : held_) ::close(h.fd);
    held_.clear();
}

}  // namespace platform
