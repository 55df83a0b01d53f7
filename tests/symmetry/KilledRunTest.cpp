// Orbanex killed at any moment of a run on a large model: its next run in the folder removes what
// the killed one left, so the folder then holds exactly what an uninterrupted run leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "tests/support/FolderSnapshot.h"
#include "tests/support/ScratchFolder.h"
#include "tests/symmetry/OrbanexProcess.h"
#include "tests/symmetry/WholeRunModels.h"

namespace {

namespace fs = std::filesystem;
using Contents = std::map<std::string, std::string>;
using orbanex_test::FolderContents;

// The names of the program's own files among `contents` (temporaries, old files kept aside).
int OwnFiles(const Contents& contents) {
    int count = 0;
    for (const auto& [name, bytes] : contents) count += name.find(".~corvathen-") != std::string::npos;
    return count;
}

// The same names with the same bytes, without printing megabytes when they differ.
void ExpectSameFolder(const Contents& actual, const Contents& expected) {
    std::vector<std::string> actualNames, expectedNames;
    for (const auto& [name, bytes] : actual) actualNames.push_back(name);
    for (const auto& [name, bytes] : expected) expectedNames.push_back(name);
    ASSERT_EQ(actualNames, expectedNames);
    for (const auto& [name, bytes] : expected) EXPECT_TRUE(actual.at(name) == bytes) << name << " differs";
}

// Whether the process has ended (it is left to be waited for).
bool Ended(pid_t process) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
           info.si_pid != 0;
}

// Waits until the folder shows a file of the program's own or the process ends, at most `limit`.
void WaitForOwnFile(const fs::path& folder, pid_t process, std::chrono::steady_clock::duration limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end && !Ended(process)) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().filename().string().find(".~corvathen-") != std::string::npos) return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

TEST(KilledRun, TheNextRunLeavesTheFolderAsAnUninterruptedRunDoes) {
    testsupport::ScratchFolder root;
    const fs::path prefix = root.path() / "prefix", model = prefix / "drive_c/Models/Box";
    const fs::path start = root.path() / "start";
    orbanex_test::WriteModelFolder(orbanex_test::CarbonBox(20, 25, 40), model);  // 20 000 atoms
    testsupport::writeFile(prefix / "drive_c/Corvathen/Config/ToCalculate.ini", "C:\\Models\\Box\\\r\n");
    const Contents before = FolderContents(model);

    const auto began = std::chrono::steady_clock::now();
    const auto whole = orbanex_test::RunOrbanexProcess(prefix, start, root.path());
    const auto duration = std::chrono::steady_clock::now() - began;
    ASSERT_EQ(whole.status, 0) << whole.err;
    const Contents done = FolderContents(model);

    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(duration).count());
    int leftBehind = 0;
    for (int kill = 0; kill < 8; ++kill) {
        testsupport::restoreSnapshot(model, before);
        const pid_t run = orbanex_test::StartOrbanexProcess(prefix, start, root.path());
        ASSERT_GT(run, 0);
        // The first three when a file of its own first shows, the others at a random moment.
        if (kill < 3) WaitForOwnFile(model, run, 4 * duration);
        else std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(run, SIGKILL);
        orbanex_test::WaitForOrbanexProcess(run, root.path());
        const int left = OwnFiles(FolderContents(model));
        SCOPED_TRACE("kill " + std::to_string(kill + 1) + ", " + std::to_string(left) + " files of its own left");
        leftBehind += left > 0;

        const auto next = orbanex_test::RunOrbanexProcess(prefix, start, root.path());
        ASSERT_EQ(next.status, 0) << next.err;
        ExpectSameFolder(FolderContents(model), done);
    }
    EXPECT_GE(leftBehind, 3) << "the kills when its own files show leave them";
}

}  // namespace
