#pragma once
// A child process of a test, killed the way a crash or a user's kill ends a program.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace testsupport {

// Runs `work` in a process of its own, tells the parent so, and then waits to be killed. What
// `work` starts and does not finish (a set written and not committed) stays as it is until the
// kill; `work` may also end the process itself.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<void()>& work) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            work();
            const char done = 'x';
            if (::write(ready[1], &done, 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char done = 0;
        ready_ = pid_ > 0 && ::read(ready[0], &done, 1) == 1;
        ::close(ready[0]);
    }
    ~ChildProcess() { kill(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Whether `work` ran to its end (a child that ended inside it never tells).
    bool ready() const { return ready_; }
    // SIGKILL: no destructor, no clean-up runs.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace testsupport
