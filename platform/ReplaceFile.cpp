#include "platform/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace platform {
namespace {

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

}  // namespace

FileReplacement::~FileReplacement() {
    for (const Pending& p : pending_) ::unlink(p.temporary.c_str());
}

int FileReplacement::write(const fs::path& target, std::string_view content) {
    mode_t mode = 0;
    if (const int error = permissionsFor(target, mode)) return error;

    std::string temporary = target.string() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // O_CREAT | O_EXCL: a new name only
    if (fd < 0) return errno;
    int error = ::fchmod(fd, mode) != 0 ? errno : 0;
    if (error == 0) error = writeAll(fd, content);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    pending_.push_back({temporary, target});
    return 0;
}

int FileReplacement::commit() {
    int error = 0;
    std::size_t done = 0;
    while (done < pending_.size()) {
        if (::rename(pending_[done].temporary.c_str(), pending_[done].target.c_str()) != 0) {
            error = errno;
            break;
        }
        ++done;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
    return error;  // the temporaries left are removed by the destructor
}

int replaceFile(const fs::path& target, std::string_view content) {
    FileReplacement replacement;
    if (const int error = replacement.write(target, content)) return error;
    return replacement.commit();
}

}  // namespace platform
