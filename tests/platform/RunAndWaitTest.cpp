#include "platform/FileOps.h"
#include "platform/RunAndWait.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/Files.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ScratchFolder;
using testsupport::writeProgram;

TEST(RunAndWait, ExitStatusAndPathLookup) {
    EXPECT_EQ(platform::runAndWait("sh", {"-c", "exit 3"}), 3);
    EXPECT_EQ(platform::runAndWait("/bin/sh", {"-c", "exit 0"}), 0);
    EXPECT_EQ(platform::runAndWait("no-such-program-for-orbanex", {}), -1);
    EXPECT_EQ(platform::runAndWait("/no/such/program", {"x"}), -1);

    // A program in the current directory is found by its bare name.
    ScratchFolder dir;
    writeProgram(dir.path() / "localtool", "#!/bin/sh\necho \"$1\" > local.out\n");
    fs::current_path(dir.path());
    EXPECT_EQ(platform::runAndWait("localtool", {"Errors.txt"}), 0);
    EXPECT_EQ(dir.read("local.out"), "Errors.txt\n");
}

TEST(RunAndWait, WaitsForTheProgramToEnd) {
    ScratchFolder dir;
    const fs::path marker = dir.path() / "done";
    EXPECT_EQ(platform::runAndWait("sh", {"-c", "sleep 0.3; echo yes > '" + marker.string() + "'"}), 0);
    EXPECT_TRUE(fs::exists(marker));
}

TEST(RunAndWait, ProgramWithoutTerminalGetsNoInput) {
    if (::isatty(STDIN_FILENO)) GTEST_SKIP() << "standard input is a terminal";
    // A program that reads its input ends at once instead of waiting for keys.
    EXPECT_EQ(platform::runAndWait("sh", {"-c", "read line; exit 7"}), 7);
}

TEST(ShowTextFile, OverrideGetsTheFileAndIsWaitedFor) {
    ScratchFolder dir;
    const fs::path log = dir.path() / "log";
    fs::path editor =
        writeProgram(dir.path() / "editor", "#!/bin/sh\nsleep 0.2\necho \"$#:$1\" >> '" + log.string() + "'\n");
    platform::setEditorOverride(editor.string());
    platform::showTextFileAndWait("Errors.txt");
    platform::setEditorOverride(std::nullopt);
    EXPECT_EQ(dir.read("log"), "1:Errors.txt\n");
}

TEST(ShowTextFile, WithoutTerminalOrDisplayTheTextGoesToStandardError) {
    ScratchFolder dir;
    dir.write("Errors.txt", " Error reading file InfTable.txt\r\n");
    fs::current_path(dir.path());
    testsupport::ScopedEnvironment env;
    for (const char* name : {"VISUAL", "EDITOR", "DISPLAY", "WAYLAND_DISPLAY"}) env.set(name, nullptr);
    testing::internal::CaptureStderr();
    platform::showTextFileAndWait("Errors.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), " Error reading file InfTable.txt\r\n");
}

TEST(ShowTextFile, AFifoOrDeviceUnderTheNameIsNeitherWaitedForNorRead) {
    ScratchFolder dir;
    fs::current_path(dir.path());
    testsupport::ScopedEnvironment env;
    for (const char* name : {"VISUAL", "EDITOR", "DISPLAY", "WAYLAND_DISPLAY"}) env.set(name, nullptr);

    // A FIFO whose writer sends a line to whoever opens it for reading, until the call returns.
    ASSERT_EQ(::mkfifo("Errors.txt", 0644), 0);
    const auto oldPipe = std::signal(SIGPIPE, SIG_IGN);
    std::atomic<bool> returned = false;
    std::thread writer([&returned] {
        while (!returned) {
            const int fd = ::open("Errors.txt", O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // fails without a reader
            if (fd < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            [[maybe_unused]] const ssize_t put = ::write(fd, "planted\n", 8);
            ::close(fd);
            return;
        }
    });
    testing::internal::CaptureStderr();
    platform::showTextFileAndWait("Errors.txt");
    const std::string fromFifo = testing::internal::GetCapturedStderr();
    returned = true;
    writer.join();
    std::signal(SIGPIPE, oldPipe);
    ASSERT_EQ(fromFifo, "");

    fs::remove("Errors.txt");
    fs::create_symlink("/dev/zero", "Errors.txt");
    testing::internal::CaptureStderr();
    platform::showTextFileAndWait("Errors.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ShowTextFile, WithADisplayTheDesktopOpenerIsUsed) {
    ScratchFolder dir;
    dir.write("Errors.txt", "text\r\n");
    const fs::path log = dir.path() / "opened";
    fs::create_directories(dir.path() / "bin");
    writeProgram(dir.path() / "bin/xdg-open",
                 "#!/bin/sh\nsleep 0.2\necho \"$1\" >> '" + log.string() + "'\nexit $OPENER_STATUS\n");
    fs::current_path(dir.path());
    testsupport::ScopedEnvironment env;
    env.set("PATH", ((dir.path() / "bin").string() + ":" + std::getenv("PATH")).c_str());
    env.set("DISPLAY", ":77");
    env.set("VISUAL", nullptr);
    env.set("EDITOR", nullptr);
    env.set("OPENER_STATUS", "0");
    testing::internal::CaptureStderr();
    platform::showTextFileAndWait("Errors.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(dir.read("opened"), "Errors.txt\n");

    // An opener that cannot show the file: the text goes to standard error after all.
    env.set("OPENER_STATUS", "3");
    testing::internal::CaptureStderr();
    platform::showTextFileAndWait("Errors.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "text\r\n");
}

TEST(FileOps, ChangeDirectory) {
    ScratchFolder dir;
    fs::create_directories(dir.path() / "model folder");
    EXPECT_TRUE(platform::changeDirectory(dir.path() / "model folder"));
    EXPECT_EQ(platform::currentDirectory(), fs::canonical(dir.path() / "model folder"));
    EXPECT_FALSE(platform::changeDirectory(dir.path() / "missing"));
    EXPECT_FALSE(platform::changeDirectory(""));
    EXPECT_EQ(platform::currentDirectory(), fs::canonical(dir.path() / "model folder"));
}

TEST(FileOps, DeleteFileLeavesReadOnlyFiles) {
    ScratchFolder dir;
    fs::path plain = dir.write("Errors.txt", "x");
    fs::path locked = dir.write("Locked.txt", "x");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(platform::deleteFile(plain), 1);
    EXPECT_FALSE(fs::exists(plain));
    EXPECT_EQ(platform::deleteFile(plain), 0);
    EXPECT_EQ(platform::deleteFile(locked), 0);
    EXPECT_TRUE(fs::exists(locked));
    fs::create_directories(dir.path() / "folder");
    EXPECT_EQ(platform::deleteFile(dir.path() / "folder"), 0);
    EXPECT_TRUE(fs::exists(dir.path() / "folder"));
}

}  // namespace
