#include "modelfolder/Error.h"

#include <cerrno>
#include <cstring>

namespace modelfolder {

std::string InvalidIntegerMessage(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}

std::string InvalidFloatMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

std::string ListIndexMessage(int index) {
    return "List index out of bounds (" + std::to_string(index) + ")";
}

std::string CannotOpenMessage(const std::string& fileName, const std::string& reason) {
    return "Cannot open file \"" + fileName + "\". " + reason;
}

std::string CannotCreateMessage(const std::string& fileName, const std::string& reason) {
    return "Cannot create file \"" + fileName + "\". " + reason;
}

std::string IoErrorMessage(int code) {
    switch (code) {
        case 2: return "File not found";
        case 3: return "Invalid filename";
        case 4: return "Too many open files";
        case 5: return "File access denied";
        case 101: return "Disk full";
        default: return "I/O error " + std::to_string(code);
    }
}

int IoErrorCode(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP: return 3;
        case EMFILE:
        case ENFILE: return 4;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case EBUSY: return 5;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return 101;
        default: return err;
    }
}

std::string SystemReason(int err) {
    switch (err) {
        case ENOENT: return "The system cannot find the file specified";
        case ENOTDIR: return "The system cannot find the path specified";
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: return "Access is denied";
        case EMFILE:
        case ENFILE: return "The system cannot open the file";
        case ENOSPC:
        case EDQUOT: return "There is not enough space on the disk";
        case ENAMETOOLONG:
        case EINVAL: return "The filename, directory name, or volume label syntax is incorrect";
        case EBUSY:
        case ETXTBSY:
            return "The process cannot access the file because it is being used by another process";
        default: return std::strerror(err);
    }
}

std::string WithFullStop(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

}  // namespace modelfolder
