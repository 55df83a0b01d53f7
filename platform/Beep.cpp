#include "platform/Beep.h"

#include <atomic>
#include <unistd.h>

namespace platform {
namespace {

std::atomic<int> beeps{0};

void terminalBell() {
    if (::isatty(STDERR_FILENO)) {
        ssize_t written = ::write(STDERR_FILENO, "\a", 1);
        (void)written;
    }
}

std::function<void()>& sound() {
    static std::function<void()> current = terminalBell;
    return current;
}

}  // namespace

void beep() {
    ++beeps;
    sound()();
}

int beepCount() { return beeps.load(); }

void setBeepSound(std::function<void()> newSound) {
    sound() = newSound ? std::move(newSound) : std::function<void()>(terminalBell);
}

}  // namespace platform
