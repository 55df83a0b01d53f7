#include "modelfolder/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "modelfolder/Error.h"
#include "platform/WinPath.h"

namespace fs = std::filesystem;

namespace modelfolder {

namespace {

// Windows tells a missing folder from a missing file.
std::string reasonFor(int err, const fs::path& host) {
    if (err == ENOENT) {
        std::error_code ec;
        const fs::path parent = host.parent_path();
        if (!parent.empty() && !fs::is_directory(parent, ec))
            return "The system cannot find the path specified";
    }
    return SystemReason(err);
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

TextLines::TextLines(const std::string& windowsPath) {
    const fs::path host = platform::toHostPath(windowsPath);
    Fd file;
    file.fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (file.fd >= 0 && ::fstat(file.fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(file.fd);
        file.fd = -1;
        errno = EACCES;
    }
    if (file.fd < 0) throw Error(CannotOpenMessage(windowsPath, reasonFor(errno, host)));

    std::string& text = text_;
    if (st.st_size > 0) text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw Error(CannotOpenMessage(windowsPath, reasonFor(errno, host)));
        }
        if (got == 0) break;
        text.append(buf, static_cast<std::size_t>(got));
    }
    if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);

    std::size_t start = 0;
    const std::size_t n = text.size();
    const char* const base = text.data();
    while (start < n) {
        // The nearer of the next CR and the next LF, each found by memchr.
        const char* cr = static_cast<const char*>(std::memchr(base + start, '\r', n - start));
        const std::size_t crAt = cr ? static_cast<std::size_t>(cr - base) : n;
        const char* lf = static_cast<const char*>(std::memchr(base + start, '\n', crAt - start));
        std::size_t end = lf ? static_cast<std::size_t>(lf - base) : crAt;
        spans_.emplace_back(start, end - start);
        if (end < n && text[end] == '\r') ++end;
        if (end < n && text[end] == '\n') ++end;
        start = end;
    }
}

std::string_view TextLines::at(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= spans_.size())
        throw Error(ListIndexMessage(index));
    return (*this)[static_cast<std::size_t>(index)];
}

std::vector<std::string> LoadLines(const std::string& windowsPath) {
    const TextLines text(windowsPath);
    std::vector<std::string> lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) lines.emplace_back(text[i]);
    return lines;
}

const std::string& LineAt(const std::vector<std::string>& lines, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        throw Error(ListIndexMessage(index));
    return lines[static_cast<std::size_t>(index)];
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

void ReplaceFile(const std::string& windowsPath, const std::string& content, WriteFailure failure) {
    const fs::path host = platform::toHostPath(windowsPath);
    auto fail = [&](int err) -> void {
        if (failure == WriteFailure::CannotCreate)
            throw Error(CannotCreateMessage(windowsPath, reasonFor(err, host)));
        throw Error(IoErrorMessage(IoErrorCode(err)));
    };

    mode_t mode = 0644;
    struct stat old {};
    if (::stat(host.c_str(), &old) == 0) {
        // A read-only file (no write bit, as Windows' read-only attribute) is refused even
        // though the folder would let us rename over it.
        if (S_ISDIR(old.st_mode) || !(old.st_mode & S_IWUSR)) fail(EACCES);
        mode = old.st_mode & 07777;
    }

    std::string tmp = host.string() + ".XXXXXX";
    Fd file;
    file.fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (file.fd < 0) fail(errno);
    auto failAndRemove = [&](int err) {
        ::close(file.fd);
        file.fd = -1;
        ::unlink(tmp.c_str());
        fail(err);
    };
    if (::fchmod(file.fd, mode) != 0) failAndRemove(errno);
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t put = ::write(file.fd, p, left);
        if (put < 0) {
            if (errno == EINTR) continue;
            failAndRemove(errno);
        }
        p += put;
        left -= static_cast<std::size_t>(put);
    }
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        fail(err);
    }
    if (::rename(tmp.c_str(), host.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        fail(err);
    }
}

}  // namespace modelfolder
