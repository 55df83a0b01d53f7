#pragma once
// The one exception type of the model folder routines. what() is the exact text the programs
// show in their default error box (the box adds the final full stop where one is due).
#include <stdexcept>
#include <string>

namespace modelfolder {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// "'%s' is not a valid integer value"
std::string InvalidIntegerMessage(const std::string& text);
// "'%s' is not a valid floating point value"
std::string InvalidFloatMessage(const std::string& text);
// "List index out of bounds (%d)"
std::string ListIndexMessage(int index);
// "Cannot open file "%s". %s" / "Cannot create file "%s". %s"
std::string CannotOpenMessage(const std::string& fileName, const std::string& reason);
std::string CannotCreateMessage(const std::string& fileName, const std::string& reason);
// The run-time's input-output texts by code: 2 "File not found", 3 "Invalid filename",
// 4 "Too many open files", 5 "File access denied", 101 "Disk full", else "I/O error %d".
std::string IoErrorMessage(int code);
// The code above for a host errno value met while writing a file (the system's reason text is
// platform::systemReason).
int IoErrorCode(int err);

// The default error box's rule: a full stop is added when the last character sorts after ".".
std::string WithFullStop(const std::string& message);

}  // namespace modelfolder
