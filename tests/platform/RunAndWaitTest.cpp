#include "platform/FileOps.h"
#include "platform/RunAndWait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>

#include "tests/support/ScopedEnvironment.h"

namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() : start_(fs::current_path()) {
        std::random_device seed;
        path_ = fs::temp_directory_path() / ("runwait-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::current_path(start_, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path write(const std::string& name, const std::string& text, bool executable = false) const {
        fs::path p = path_ / name;
        std::ofstream(p, std::ios::binary) << text;
        if (executable) fs::permissions(p, fs::perms::owner_all);
        return p;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    fs::path start_, path_;
};

TEST(RunAndWait, ExitStatusAndPathLookup) {
    EXPECT_EQ(platform::runAndWait("sh", {"-c", "exit 3"}), 3);
    EXPECT_EQ(platform::runAndWait("/bin/sh", {"-c", "exit 0"}), 0);
    EXPECT_EQ(platform::runAndWait("no-such-program-for-orbanex", {}), -1);
    EXPECT_EQ(platform::runAndWait("/no/such/program", {"x"}), -1);

    // A program in the current directory is found by its bare name.
    TempDir dir;
    dir.write("localtool", "#!/bin/sh\necho \"$1\" > local.out\n", true);
    fs::current_path(dir.path());
    EXPECT_EQ(platform::runAndWait("localtool", {"Errors.txt"}), 0);
    EXPECT_EQ(dir.read("local.out"), "Errors.txt\n");
}

TEST(RunAndWait, WaitsForTheProgramToEnd) {
    TempDir dir;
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
    TempDir dir;
    const fs::path log = dir.path() / "log";
    fs::path editor = dir.write("editor", "#!/bin/sh\nsleep 0.2\necho \"$#:$1\" >> '" + log.string() + "'\n", true);
    platform::setEditorOverride(editor.string());
    platform::showTextFileAndWait("Errors.txt");
    platform::setEditorOverride(std::nullopt);
    EXPECT_EQ(dir.read("log"), "1:Errors.txt\n");
}

TEST(ShowTextFile, WithoutTerminalOrDisplayTheTextGoesToStandardError) {
    TempDir dir;
    dir.write("Errors.txt", " Error reading file InfTable.txt\r\n");
    fs::current_path(dir.path());
    testsupport::ScopedEnvironment env;
    for (const char* name : {"VISUAL", "EDITOR", "DISPLAY", "WAYLAND_DISPLAY"}) env.set(name, nullptr);
    testing::internal::CaptureStderr();
    platform::showTextFileAndWait("Errors.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), " Error reading file InfTable.txt\r\n");
}

TEST(ShowTextFile, WithADisplayTheDesktopOpenerIsUsed) {
    TempDir dir;
    dir.write("Errors.txt", "text\r\n");
    const fs::path log = dir.path() / "opened";
    fs::create_directories(dir.path() / "bin");
    dir.write("bin/xdg-open", "#!/bin/sh\nsleep 0.2\necho \"$1\" >> '" + log.string() + "'\nexit $OPENER_STATUS\n",
              true);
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
    TempDir dir;
    fs::create_directories(dir.path() / "model folder");
    EXPECT_TRUE(platform::changeDirectory(dir.path() / "model folder"));
    EXPECT_EQ(platform::currentDirectory(), fs::canonical(dir.path() / "model folder"));
    EXPECT_FALSE(platform::changeDirectory(dir.path() / "missing"));
    EXPECT_FALSE(platform::changeDirectory(""));
    EXPECT_EQ(platform::currentDirectory(), fs::canonical(dir.path() / "model folder"));
}

TEST(FileOps, DeleteFileLeavesReadOnlyFiles) {
    TempDir dir;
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
