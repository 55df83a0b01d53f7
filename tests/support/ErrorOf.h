#pragma once
// The run-time message a command ends with (modelfolder::Error), for tests that compare it.
#include <string>

#include "modelfolder/Error.h"

namespace testsupport {

// The message of the modelfolder::Error that `f` throws, or "(no error)".
std::string ErrorOf(auto&& f) {
    try {
        f();
    } catch (const modelfolder::Error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace testsupport
