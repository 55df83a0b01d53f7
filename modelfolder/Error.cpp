#include "modelfolder/Error.h"

#include "platform/SystemError.h"

namespace modelfolder {

std::string InvalidIntegerMessage(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}

std::string InvalidFloatMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

std::string ListIndexMessage(int index) { return "List index out of bounds (" + std::to_string(index) + ")"; }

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
    switch (const int code = platform::windowsErrorCode(err)) {
    // Creating a file: a missing name is its folder, and a name the system cannot take is
    // an invalid one.
    case platform::kFileNotFound:
    case platform::kInvalidName:
    case platform::kCannotResolveName: return 3;
    case platform::kSharingViolation: return 5;
    case platform::kDiskFull: return 101;
    default: return code;
    }
}

std::string WithFullStop(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

}  // namespace modelfolder
