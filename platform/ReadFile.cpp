#include "platform/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int readRegularFile(const std::filesystem::path& file, std::string& text) {
    text.clear();
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    struct stat st {};
    int error = 0;
    if (::fstat(fd, &st) != 0) error = errno;
    else if (S_ISDIR(st.st_mode)) error = EISDIR;
    else if (!S_ISREG(st.st_mode)) error = ENODEV;
    if (error == 0) {
        const auto size = static_cast<std::size_t>(st.st_size);
        text.resize(size);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::read(fd, text.data() + got, size - got);
            if (n < 0) {
                if (errno == EINTR) continue;
                error = errno;
                break;
            }
            if (n == 0) break;  // the file shrank meanwhile
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
    }
    ::close(fd);
    if (error != 0) text.clear();
    return error;
}

}  // namespace platform
