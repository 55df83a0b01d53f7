#include "platform/SystemError.h"

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

struct Entry {
    int error;
    int code;
    const char* text;
};

constexpr Entry kTable[] = {
    {ENOENT, kFileNotFound, "The system cannot find the file specified."},
    {ENOTDIR, kPathNotFound, "The system cannot find the path specified."},
    {EMFILE, kTooManyOpenFiles, "The system cannot open the file."},
    {ENFILE, kTooManyOpenFiles, "The system cannot open the file."},
    {EACCES, kAccessDenied, "Access is denied."},
    {EPERM, kAccessDenied, "Access is denied."},
    {EISDIR, kAccessDenied, "Access is denied."},
    {EROFS, kAccessDenied, "Access is denied."},
    {ENOMEM, 8, "Not enough memory resources are available to process this command."},
    {EAGAIN, 8, "Not enough memory resources are available to process this command."},
    {EBUSY, kSharingViolation, "The process cannot access the file because it is being used by another process."},
    {ETXTBSY, kSharingViolation,
     "The process cannot access the file because it is being used by another process."},
    {ENODEV, 110, "The system cannot open the device or file specified."},
    {ENOSPC, kDiskFull, "There is not enough space on the disk."},
    {EDQUOT, kDiskFull, "There is not enough space on the disk."},
    {EFBIG, kDiskFull, "There is not enough space on the disk."},
    {ENAMETOOLONG, kInvalidName, "The filename, directory name, or volume label syntax is incorrect."},
    {EINVAL, kInvalidName, "The filename, directory name, or volume label syntax is incorrect."},
    {EXDEV, 17, "The system cannot move the file to a different disk drive."},
    {ENOEXEC, 193, "The file is not a program this system can start."},
    {EIO, 1117, "The request could not be performed because of an I/O device error."},
    {ELOOP, kCannotResolveName, "The name of the file cannot be resolved by the system."},
};

const Entry* find(int error) {
    for (const Entry& e : kTable)
        if (e.error == error) return &e;
    return nullptr;
}

}  // namespace

std::string systemErrorText(int error) {
    if (const Entry* e = find(error)) return e->text;
    return std::string(std::strerror(error)) + ".";
}

std::string systemReason(int error) {
    std::string text = systemErrorText(error);
    text.pop_back();
    return text;
}

int windowsErrorCode(int error) {
    const Entry* e = find(error);
    return e ? e->code : error;
}

}  // namespace platform
