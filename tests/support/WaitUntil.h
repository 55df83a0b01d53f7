#pragma once
// Bounded waits for what a started program does on its own time, such as a file it writes.
#include <chrono>
#include <functional>

namespace testsupport {

// Asks `done` again and again, a few times a second, until it holds or `limit` has passed (it is
// asked once more then); whether it held.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

}  // namespace testsupport
