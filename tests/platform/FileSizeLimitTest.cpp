// SIGXFSZ is ignored by the program itself, and only by it: a program it starts finds the signal
// as the program found it at its start.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>

#include "platform/FileSizeLimit.h"
#include "platform/Spawn.h"

namespace {

TEST(FileSizeLimit, IgnoredHereAndAtItsDefaultInAStartedProgram) {
    std::signal(SIGXFSZ, SIG_DFL);  // as a shell starts a program
    platform::ignoreFileSizeLimitSignal();
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN);

    const platform::Spawned started = platform::spawnProgram("/bin/sh", {"-c", "kill -XFSZ $$; exit 0"}, {});
    ASSERT_EQ(started.error, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(started.child, &status, 0), started.child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
}

}  // namespace
