#include "platform/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>
#include <string>

#include "platform/ReadFile.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

int renamesBeforeFailure = 0;  // test seams: counts down to the rename that fails
int injectedRenameError = 0;
bool hardLinksRefused = false;
int putBacksBeforeFailure = 0;
int injectedPutBackError = 0;
int injectedRemovalError = 0;
void (*commitStepHook)(int) = nullptr;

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
        const std::string name = replacementFileName(target, ReplacementFile::Old);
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

// One step of undoing a commit: the old file `aside` back over `target`, or without one, the new
// `target` removed again.
int undoRename(const fs::path& aside, const fs::path& target) {
    if (putBacksBeforeFailure > 0 && --putBacksBeforeFailure == 0) {
        putBacksBeforeFailure = 1;  // and every later step
        return injectedPutBackError;
    }
    if (aside.empty()) return ::unlink(target.c_str()) == 0 ? 0 : errno;
    return ::rename(aside.c_str(), target.c_str()) == 0 ? 0 : errno;
}

// Removes a file of the replacement's own; one that stays is removed as a leftover later.
void removeOwn(const fs::path& file) {
    if (injectedRemovalError == 0) ::unlink(file.c_str());
}

// Gives the old file `aside` of `target` a name that no removal of leftovers takes, replacing
// nothing; where the system allows neither such a rename nor a link, it stays where it is.
fs::path keepForGood(const fs::path& aside, const fs::path& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path kept = replacementFileName(target, ReplacementFile::Kept);
        if (::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0) return kept;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) break;
        if (::link(aside.c_str(), kept.c_str()) == 0) {
            ::unlink(aside.c_str());
            return kept;
        }
        if (errno != EEXIST) break;
    }
    return aside;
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
        if (!p.temporary.empty()) removeOwn(p.temporary);
}

int FileReplacement::write(const fs::path& target, std::string_view content) {
    mode_t mode = 0;
    if (const int error = permissionsFor(target, mode)) return error;

    folders_.hold(target);
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = replacementFileName(target, ReplacementFile::New);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);  // a new name only
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    if (const int error = fillNewFile(fd, mode, content)) {
        removeOwn(temporary);
        return error;
    }
    pending_.push_back({temporary, target});
    return 0;
}

// Undoes the first `renamed` renames, latest first, so that a target named twice gets its oldest
// content back. An old file that cannot be renamed back is kept for good and reported.
void FileReplacement::putBack(std::size_t renamed, std::vector<fs::path>& asides) {
    for (std::size_t i = renamed; i-- > 0;) {
        const fs::path& target = pending_[i].target;
        if (undoRename(asides[i], target) == 0) {
            // Put back whole: what a later write of the same target could not put back is moot.
            std::erase_if(notPutBack_, [&](const NotPutBack& n) {
                if (n.target != target) return false;
                if (!n.keptAt.empty()) removeOwn(n.keptAt);
                return true;
            });
        } else {
            notPutBack_.push_back({i, target, asides[i].empty() ? fs::path() : keepForGood(asides[i], target)});
        }
        asides[i].clear();
    }
    std::reverse(notPutBack_.begin(), notPutBack_.end());
}

int FileReplacement::commit() {
    const std::size_t count = pending_.size();
    std::vector<fs::path> asides(count);
    std::size_t kept = 0, renamed = 0;
    int error = 0;
    notPutBack_.clear();
    while (kept < count && (error = keepAside(pending_[kept].target, asides[kept])) == 0) ++kept;
    while (error == 0 && renamed < count) {
        if (commitStepHook) commitStepHook(static_cast<int>(renamed) + 1);
        if ((error = renameOver(pending_[renamed].temporary, pending_[renamed].target)) == 0) ++renamed;
    }
    if (error == 0 && commitStepHook) commitStepHook(static_cast<int>(count) + 1);

    if (error != 0) {
        putBack(renamed, asides);
        for (std::size_t i = renamed; i < count; ++i) {
            removeOwn(pending_[i].temporary);
            pending_[i].temporary.clear();
        }
    }
    for (const fs::path& aside : asides)
        if (!aside.empty()) removeOwn(aside);

    if (error == 0) {
        std::set<fs::path> folders;
        for (const Pending& p : pending_) folders.insert(p.target.parent_path());
        for (const fs::path& folder : folders) syncFolder(folder);
    }
    folders_.release();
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

void failPutBackForTest(int n, int error) {
    putBacksBeforeFailure = n;
    injectedPutBackError = error;
}

void failRemovalForTest(int error) { injectedRemovalError = error; }

void onCommitStepForTest(void (*hook)(int step)) { commitStepHook = hook; }

int replaceFile(const fs::path& target, std::string_view content) {
    FileReplacement replacement;
    if (const int error = replacement.write(target, content)) return error;
    return replacement.commit();
}

}  // namespace platform
