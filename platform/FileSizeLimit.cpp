#include "platform/FileSizeLimit.h"

#include <csignal>

namespace platform {
namespace {

struct sigaction foundAtStart {};
bool ignored = false;

}  // namespace

void ignoreFileSizeLimitSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ignored = ::sigaction(SIGXFSZ, &ignore, &foundAtStart) == 0;
}

void restoreFileSizeLimitSignal() {
    if (ignored) ::sigaction(SIGXFSZ, &foundAtStart, nullptr);
}

}  // namespace platform
