// A set of replaced files is committed whole or not at all: a commit that fails on the way puts
// back what it had already replaced, and leaves neither temporaries nor the kept old files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include "platform/ReplaceFile.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

using testsupport::folderSnapshot;
using testsupport::writeFile;

// A model folder of an earlier save: three files, one of them a link a user planted.
class CommitTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(dir / "InfTable.txt", "old counts\r\n");
        writeFile(dir / "AtomCoords.txt", "old coordinates\r\n");
        writeFile(dir / "elsewhere.txt", "kept apart\r\n");
        fs::create_symlink("elsewhere.txt", dir / "AtomMasses.txt");
        writeFile(dir / "BqStructures.txt", "old bonds\r\n");
    }
    void TearDown() override {
        platform::failRenameForTest(0, 0);
        platform::refuseHardLinksForTest(false);
    }

    // A new model over the old one: the link and a new file among the first.
    void writeNewModel(platform::FileReplacement& set) {
        for (const char* name : {"InfTable.txt", "AtomMasses.txt", "AtomSymbols.txt", "AtomCoords.txt",
                                 "BqStructures.txt", "BaStructures.txt"})
            ASSERT_EQ(set.write(dir / name, std::string("new ") + name), 0) << name;
    }

    testsupport::ScratchFolder scratch;
    const fs::path dir = scratch.path();
};

// Whichever rename fails (the third, say, after a link and a new file were replaced), every
// earlier one is undone.
TEST_F(CommitTest, AFailedRenameLeavesTheFolderAsItWas) {
    const auto before = folderSnapshot(dir);
    for (bool hardLinks : {true, false}) {
        platform::refuseHardLinksForTest(!hardLinks);
        for (int failing = 1; failing <= 6; ++failing) {
            SCOPED_TRACE(std::string(hardLinks ? "hard links" : "no hard links") + ", rename " +
                         std::to_string(failing));
            {
                platform::FileReplacement set;
                writeNewModel(set);
                platform::failRenameForTest(failing, EIO);
                EXPECT_EQ(set.commit(), EIO);
                EXPECT_EQ(set.pending(), static_cast<std::size_t>(7 - failing));
                EXPECT_EQ(folderSnapshot(dir), before);
            }
            EXPECT_EQ(folderSnapshot(dir), before);
        }
    }
}

TEST_F(CommitTest, ANameTurnedIntoAFolderBeforeTheCommitChangesNothing) {
    auto before = folderSnapshot(dir);
    platform::FileReplacement set;
    writeNewModel(set);
    fs::remove(dir / "BqStructures.txt");
    writeFile(dir / "BqStructures.txt" / "inside.txt", "someone's\r\n");
    before["BqStructures.txt"] = "(folder)";
    EXPECT_EQ(set.commit(), EISDIR);
    EXPECT_EQ(set.pending(), 2u);
    EXPECT_EQ(folderSnapshot(dir), before);
    EXPECT_EQ(testsupport::readFile(dir / "BqStructures.txt" / "inside.txt"), "someone's\r\n");
}

// Sets or clears the immutable attribute (no rename over it, no hard link to it); false where the
// file system or the user's rights do not allow it.
bool setImmutable(const fs::path& file, bool immutable) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// A file the system will not let be replaced, found only by the fourth rename.
TEST_F(CommitTest, AProtectedFileFoundLateChangesNothing) {
    const fs::path protectedFile = dir / "AtomCoords.txt";
    if (!setImmutable(protectedFile, true)) GTEST_SKIP() << "no immutable files here (needs root on ext4)";
    const auto before = folderSnapshot(dir);
    int error = 0;
    {
        platform::FileReplacement set;
        writeNewModel(set);
        error = set.commit();
        EXPECT_EQ(set.pending(), 3u);
    }
    const auto after = folderSnapshot(dir);
    setImmutable(protectedFile, false);
    EXPECT_EQ(error, EPERM);
    EXPECT_EQ(after, before);
}

TEST_F(CommitTest, ASuccessfulCommitLeavesOnlyTheNewFiles) {
    for (bool hardLinks : {true, false}) {
        SCOPED_TRACE(hardLinks ? "hard links" : "no hard links");
        platform::refuseHardLinksForTest(!hardLinks);
        platform::FileReplacement set;
        writeNewModel(set);
        EXPECT_EQ(set.commit(), 0);
        EXPECT_EQ(set.pending(), 0u);
        const std::map<std::string, std::string> after = {
            {"AtomCoords.txt", "new AtomCoords.txt"},     {"AtomMasses.txt", "new AtomMasses.txt"},
            {"AtomSymbols.txt", "new AtomSymbols.txt"},   {"BaStructures.txt", "new BaStructures.txt"},
            {"BqStructures.txt", "new BqStructures.txt"}, {"InfTable.txt", "new InfTable.txt"},
            {"elsewhere.txt", "kept apart\r\n"}};
        EXPECT_EQ(folderSnapshot(dir), after);
    }
}

}  // namespace
