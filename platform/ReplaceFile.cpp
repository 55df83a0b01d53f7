#include "platform/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "platform/ReadFile.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

int renamesBeforeFailure = 0;  // test seam: counts down to the rename that fails
int injectedRenameError = 0;
bool hardLinksRefused = false;

// The mode the new file takes: an existing regular file's, else what a plain create gives.
int permissionsFor(const fs::path& target, mode_t& mode) {
    mode = 0644;
    struct stat old {};
    if (::lstat(target.c_str(), &old) != 0) return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(old.st_mode)) return EISDIR;
    if (S_ISREG(old.st_mode)) {
        if (!(old.st_mode & S_IWUSR)) return EACCES;
        mode = old.st_mode & 07777;
    }
    return 0;
}

int writeAll(int fd, std::string_view content) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, p, left);
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += put;
        left -= static_cast<std::size_t>(put);
    }
    return 0;
}

// Fills the new file `fd` and closes it. The content reaches the disk before the file is renamed
// over its target, so that a crash after a reported save cannot leave an empty file behind.
int fillNewFile(int fd, mode_t mode, std::string_view content) {
    int error = ::fchmod(fd, mode) != 0 ? errno : 0;
    if (error == 0) error = writeAll(fd, content);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// A name beside `target` for its old file while a commit runs: the target's name and six
// random characters, as for the temporaries.
std::string nameBeside(const fs::path& target) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = target.string() + ".";
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    return name;
}

// A copy of `target` at the new name `aside`, for file systems without hard links: a link is
// copied as a link, a regular file with its bytes and mode.
int copyAside(const fs::path& target, const struct stat& old, const std::string& aside) {
    if (S_ISLNK(old.st_mode)) {
        std::error_code ec;
        const fs::path pointsTo = fs::read_symlink(target, ec);
        if (ec) return ec.value();
        return ::symlink(pointsTo.c_str(), aside.c_str()) == 0 ? 0 : errno;
    }
    std::string content;
    if (const int error = readRegularFile(target, content)) return error;
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    const int error = fillNewFile(fd, old.st_mode & 07777, content);
    if (error != 0) ::unlink(aside.c_str());
    return error;
}

// A second name for the file `target` names; for a link, for the link itself.
int hardLink(const fs::path& target, const std::string& name) {
    if (hardLinksRefused) return EPERM;
    return ::linkat(AT_FDCWD, target.c_str(), AT_FDCWD, name.c_str(), 0) == 0 ? 0 : errno;
}

// Keeps the old file at `target` under a new name beside it until the commit is over, so that a
// failed commit can put it back: a hard link to it (nothing is copied), else a copy. `aside`
// stays empty when there is no old file.
int keepAside(const fs::path& target, fs::path& aside) {
    struct stat old {};
    if (::lstat(target.c_str(), &old) != 0) return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(old.st_mode)) return EISDIR;  // no rename could replace it
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = nameBeside(target);
        int error = hardLink(target, name);
        if (error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS)
            error = copyAside(target, old, name);
        if (error == EEXIST) continue;  // the name was taken meanwhile: another one
        if (error == 0) aside = name;
        return error;
    }
    return EEXIST;
}

int renameOver(const fs::path& temporary, const fs::path& target) {
    if (renamesBeforeFailure > 0 && --renamesBeforeFailure == 0) return injectedRenameError;
    return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
}

// Makes the renames in `folder` last: a crash after the commit finds the new names.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // some file systems cannot sync a folder; the renames are done all the same
    ::close(fd);
}

}  // namespace

FileReplacement::~FileReplacement() {
    for (const Pending& p : pending_)
        if (!p.temporary.empty()) ::unlink(p.temporary.c_str());
}

int FileReplacement::write(const fs::path& target, std::string_view content) {
    mode_t mode = 0;
    if (const int error = permissionsFor(target, mode)) return error;

    std::string temporary = target.string() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // O_CREAT | O_EXCL: a new name only
    if (fd < 0) return errno;
    if (const int error = fillNewFile(fd, mode, content)) {
        ::unlink(temporary.c_str());
        return error;
    }
    pending_.push_back({temporary, target});
    return 0;
}

int FileReplacement::commit() {
    const std::size_t count = pending_.size();
    std::vector<fs::path> asides(count);
    std::size_t kept = 0, renamed = 0;
    int error = 0;
    while (kept < count && (error = keepAside(pending_[kept].target, asides[kept])) == 0) ++kept;
    if (error == 0)
        while (renamed < count && (error = renameOver(pending_[renamed].temporary, pending_[renamed].target)) == 0)
            ++renamed;

    if (error != 0) {
        // Latest first, so that a target named twice gets its oldest content back. Where an old
        // file cannot be renamed back, it stays under its other name rather than be lost.
        for (std::size_t i = renamed; i-- > 0;) {
            if (asides[i].empty()) ::unlink(pending_[i].target.c_str());
            else ::rename(asides[i].c_str(), pending_[i].target.c_str());
            asides[i].clear();
        }
        for (std::size_t i = renamed; i < count; ++i) {
            ::unlink(pending_[i].temporary.c_str());
            pending_[i].temporary.clear();
        }
    }
    for (const fs::path& aside : asides)
        if (!aside.empty()) ::unlink(aside.c_str());

    if (error == 0) {
        std::set<fs::path> folders;
        for (const Pending& p : pending_) folders.insert(p.target.parent_path());
        for (const fs::path& folder : folders) syncFolder(folder);
    }
    // What is left pending starts with the file that failed.
    failed_ = kept < count ? kept : renamed;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(failed_));
    return error;
}

void failRenameForTest(int n, int error) {
    renamesBeforeFailure = n;
    injectedRenameError = error;
}

void refuseHardLinksForTest(bool refuse) { hardLinksRefused = refuse; }

int replaceFile(const fs::path& target, std::string_view content) {
    FileReplacement replacement;
    if (const int error = replacement.write(target, content)) return error;
    return replacement.commit();
}

}  // namespace platform
