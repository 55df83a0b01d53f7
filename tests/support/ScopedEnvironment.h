#pragma once
// Environment variables set for a while: each variable set through one object gets back the value
// it had before (or is unset again) when the object ends.
#include <map>
#include <optional>
#include <string>

namespace testsupport {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // Sets the variable, or unsets it where `value` is null.
    void set(const char* name, const char* value);

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace testsupport
