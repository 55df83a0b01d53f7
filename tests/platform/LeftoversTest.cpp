// What a replacement set leaves behind when its process is killed is removed by the next
// replacement into the same folder: only its own files, only in that folder, and never while the
// set that made them still lives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include "platform/ReplaceFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ChildProcess;
using testsupport::folderSnapshot;
using testsupport::writeFile;

// A set written and not committed yet, kept alive in the child until the kill.
platform::FileReplacement& writeAndHold(const std::map<fs::path, std::string>& files) {
    auto* set = new platform::FileReplacement;
    for (const auto& [target, content] : files)
        if (set->write(target, content) != 0) ::_exit(1);
    return *set;
}

int killAtStep = 0;
void killAt(int step) {
    if (step == killAtStep) ::raise(SIGKILL);
}

class LeftoversTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(dir / "InfTable.txt", "old counts\r\n");
        writeFile(dir / "AtomCoords.txt", "old coordinates\r\n");
    }
    testsupport::ScratchFolder scratch;
    const fs::path dir = scratch.path();
};

TEST_F(LeftoversTest, TheTemporariesOfAKilledSaveGoWithTheNextSave) {
    const auto before = folderSnapshot(dir);
    {
        ChildProcess save([&] {
            writeAndHold({{dir / "InfTable.txt", "new counts\r\n"}, {dir / "Cmatrix.txt", "new\r\n"}});
        });
        ASSERT_TRUE(save.ready());
        ASSERT_EQ(folderSnapshot(dir).size(), before.size() + 2) << "the two temporaries";
    }
    ASSERT_EQ(folderSnapshot(dir).size(), before.size() + 2) << "left by the kill";

    EXPECT_EQ(platform::replaceFile(dir / "AtomCoords.txt", "newer coordinates\r\n"), 0);
    auto after = before;
    after["AtomCoords.txt"] = "newer coordinates\r\n";
    EXPECT_EQ(folderSnapshot(dir), after);
}

// Killed before each rename of its commit, and after the last one before the old files kept aside
// are removed: the files renamed so far are new, the others as they were, and the next save
// removes every file the killed one left.
TEST_F(LeftoversTest, ASaveKilledAtAnyStepOfItsCommitLeavesNothingForLong) {
    const std::map<std::string, std::string> files = {{"AtomCoords.txt", "new coordinates\r\n"},
                                                      {"Cmatrix.txt", "new matrix\r\n"},
                                                      {"InfTable.txt", "new counts\r\n"}};
    std::map<fs::path, std::string> targets;
    for (const auto& [name, content] : files) targets[dir / name] = content;
    const auto before = folderSnapshot(dir);
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        testsupport::restoreSnapshot(dir, before);
        {
            ChildProcess save([&] {
                killAtStep = step;
                platform::onCommitStepForTest(killAt);
                writeAndHold(targets).commit();
            });
            EXPECT_FALSE(save.ready());
        }
        auto expected = before;
        int place = 0;
        for (const auto& [name, content] : files)
            if (++place < step) expected[name] = content;
        EXPECT_GT(folderSnapshot(dir).size(), expected.size()) << "the killed save's own files";

        EXPECT_EQ(platform::replaceFile(dir / "Symmetry.txt", "report\r\n"), 0);
        expected["Symmetry.txt"] = "report\r\n";
        EXPECT_EQ(folderSnapshot(dir), expected);
    }
}

// Another program's save that is still running keeps its temporaries.
TEST_F(LeftoversTest, ASaveOfALiveProcessIsLeftAlone) {
    ChildProcess live([&] { writeAndHold({{dir / "InfTable.txt", "new counts\r\n"}}); });
    ASSERT_TRUE(live.ready());
    const auto during = folderSnapshot(dir);
    ASSERT_EQ(during.size(), 3u);

    EXPECT_EQ(platform::replaceFile(dir / "AtomCoords.txt", "newer coordinates\r\n"), 0);
    auto expected = during;
    expected["AtomCoords.txt"] = "newer coordinates\r\n";
    EXPECT_EQ(folderSnapshot(dir), expected);

    // Once killed, its temporary goes with the next save, which here lives on while another
    // save of this process runs: it keeps its own temporary.
    live.kill();
    platform::FileReplacement later;
    ASSERT_EQ(later.write(dir / "Cmatrix.txt", "new matrix\r\n"), 0);
    EXPECT_EQ(platform::replaceFile(dir / "AtomCoords.txt", "newest coordinates\r\n"), 0);
    EXPECT_EQ(later.commit(), 0);
    EXPECT_EQ(folderSnapshot(dir),
              (std::map<std::string, std::string>{{"AtomCoords.txt", "newest coordinates\r\n"},
                                                  {"Cmatrix.txt", "new matrix\r\n"},
                                                  {"InfTable.txt", "old counts\r\n"}}));
}

// Files as killed runs leave them beside the files of a user whose names are alike: only the
// program's own stale files go, and only in the folder written to.
TEST_F(LeftoversTest, OnlyTheProgramsOwnStaleFilesGo) {
    const char* const stale[] = {
        "AtomCoords.txt.~corvathen-new-k2j4h5g6f7d8",  // a temporary
        "Cmatrix.txt.~corvathen-new-0123456789az",     // of a file that was never committed
        "InfTable.txt.~corvathen-old-a1b2c3d4e5f6",    // an old file kept aside while committing
    };
    const char* const users[] = {
        "AtomCoords.txt.backup",
        "AtomCoords.txt.ABC123",  // as temporaries were named before
        "AtomCoords.txt.k2j4h5",
        "AtomCoords.txt.~corvathen-new-k2j4h5",            // too short
        "AtomCoords.txt.~corvathen-new-k2j4h5g6f7d8e",     // too long
        "AtomCoords.txt.~corvathen-new-K2J4H5G6F7D8",      // other letters
        "AtomCoords.txt.~corvathen-new-k2j4h5g6f7d8.txt",  // more after it
        "AtomCoords.txt.~corvathen-tmp-k2j4h5g6f7d8",      // another kind
        "AtomCoords.txt.corvathen-new-k2j4h5g6f7d8",
        "AtomCoords.txt~corvathen-new-k2j4h5g6f7d8",
        ".~corvathen-new-k2j4h5g6f7d8",              // no name before it
        "InfTable.txt.corvathen-kept-a1b2c3d4e5f6",  // old contents a failed commit could not put back
    };
    for (const char* name : stale) writeFile(dir / name, std::string("stale ") + name);
    for (const char* name : users) writeFile(dir / name, std::string("the user's ") + name);
    for (const char* name : stale) writeFile(dir / "Sub" / name, "in another folder");
    fs::create_directory(dir / "BqStructures.txt.~corvathen-new-a1b2c3d4e5f6");  // a folder is never one
    const auto before = folderSnapshot(dir);

    EXPECT_EQ(platform::replaceFile(dir / "InfTable.txt", "new counts\r\n"), 0);
    auto expected = before;
    for (const char* name : stale) expected.erase(name);
    expected["InfTable.txt"] = "new counts\r\n";
    EXPECT_EQ(folderSnapshot(dir), expected);
    EXPECT_EQ(folderSnapshot(dir / "Sub").size(), std::size(stale));
}

}  // namespace
