// A set of replaced files is committed whole or not at all: a commit that fails on the way puts
// back what it had already replaced, and leaves neither temporaries nor the kept old files. What
// it cannot put back it tells, keeping the old contents beside for good.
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
        platform::failPutBackForTest(0, 0);
        platform::failRemovalForTest(0);
    }

    // A new model over the old one: the link and a new file among the first.
    void writeNewModel(platform::FileReplacement& set) {
        for (const char* name : kWritten) ASSERT_EQ(set.write(dir / name, std::string("new ") + name), 0) << name;
    }

    // The new model's files in the order written.
    static constexpr const char* kWritten[] = {"InfTable.txt",   "AtomMasses.txt",   "AtomSymbols.txt",
                                               "AtomCoords.txt", "BqStructures.txt", "BaStructures.txt"};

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

// A commit that fails at its fifth rename and then cannot undo some of the four before it: those
// keep their new contents and are told, each with the name beside it that holds its old contents
// for good (none for a file that was new); the rest is put back, and no temporary or removable
// file is left. A later save into the folder keeps the old contents too.
TEST_F(CommitTest, WhatCannotBePutBackIsToldAndItsOldContentsKept) {
    const auto before = folderSnapshot(dir);
    for (bool hardLinks : {true, false}) {
        platform::refuseHardLinksForTest(!hardLinks);
        // Undoing runs latest first: steps 1 to 4 put back files 4 down to 1.
        for (int firstFailing = 1; firstFailing <= 4; ++firstFailing) {
            SCOPED_TRACE(std::string(hardLinks ? "hard links" : "no hard links") + ", from step " +
                         std::to_string(firstFailing));
            testsupport::restoreSnapshot(dir, before);

            platform::FileReplacement set;
            writeNewModel(set);
            platform::failRenameForTest(5, EIO);
            platform::failPutBackForTest(firstFailing, EIO);
            EXPECT_EQ(set.commit(), EIO);
            platform::failPutBackForTest(0, 0);
            EXPECT_EQ(set.failed(), 4u);

            auto expected = before;
            std::vector<std::size_t> places;
            for (const auto& n : set.notPutBack()) {
                places.push_back(n.place);
                EXPECT_EQ(n.target, dir / kWritten[n.place]);
                const std::string name = kWritten[n.place];
                expected[name] = "new " + name;
                if (!before.contains(name)) {
                    EXPECT_TRUE(n.keptAt.empty()) << name;
                    continue;
                }
                EXPECT_EQ(n.keptAt.parent_path(), dir);
                EXPECT_TRUE(n.keptAt.filename().string().starts_with(name + ".corvathen-kept-")) << n.keptAt;
                expected[n.keptAt.filename()] = before.at(name);
            }
            std::vector<std::size_t> failing;
            for (std::size_t place = 0; place + firstFailing <= 4; ++place) failing.push_back(place);
            EXPECT_EQ(places, failing);
            EXPECT_EQ(folderSnapshot(dir), expected);

            EXPECT_EQ(platform::replaceFile(dir / "Symmetry.txt", "report\r\n"), 0);
            expected["Symmetry.txt"] = "report\r\n";
            EXPECT_EQ(folderSnapshot(dir), expected);
        }
    }
}

// Removals that fail (of the old files after a good commit, of the temporaries after a failed
// one) leave the program's own files, which the next save into the folder removes.
TEST_F(CommitTest, FilesThatCouldNotBeRemovedGoWithTheNextSave) {
    const auto before = folderSnapshot(dir);
    for (bool commits : {true, false}) {
        SCOPED_TRACE(commits ? "after a good commit" : "after a failed commit");
        testsupport::restoreSnapshot(dir, before);
        auto expected = before;
        {
            platform::FileReplacement set;
            writeNewModel(set);
            platform::failRemovalForTest(EIO);
            if (!commits) platform::failRenameForTest(3, EIO);
            EXPECT_EQ(set.commit(), commits ? 0 : EIO);
            if (commits)
                for (const char* name : kWritten) expected[name] = std::string("new ") + name;
        }
        platform::failRemovalForTest(0);
        EXPECT_GT(folderSnapshot(dir).size(), expected.size());

        EXPECT_EQ(platform::replaceFile(dir / "Symmetry.txt", "report\r\n"), 0);
        expected["Symmetry.txt"] = "report\r\n";
        EXPECT_EQ(folderSnapshot(dir), expected);
    }
}

}  // namespace
