// Replacing files whole, reading them bounded, and the system's texts of errno values.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/ReadFile.h"
#include "platform/ReplaceFile.h"
#include "platform/SystemError.h"
#include "tests/support/DiskFull.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readFile;
using testsupport::writeFile;

class FilesTest : public ::testing::Test {
protected:
    // The names in the folder, so that a left temporary shows.
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(dir)) n.push_back(e.path().filename());
        std::sort(n.begin(), n.end());
        return n;
    }
    testsupport::ScratchFolder scratch;
    const fs::path dir = scratch.path();
};

TEST_F(FilesTest, APlantedLinkIsReplacedAndItsTargetLeftAlone) {
    const fs::path outside = dir / "outside.txt";
    writeFile(outside, "precious\n");
    fs::create_symlink(outside, dir / "Cmatrix.txt");
    EXPECT_EQ(platform::replaceFile(dir / "Cmatrix.txt", "new\r\n"), 0);
    EXPECT_EQ(readFile(outside), "precious\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "Cmatrix.txt")));
    EXPECT_EQ(readFile(dir / "Cmatrix.txt"), "new\r\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"Cmatrix.txt", "outside.txt"}));
}

TEST_F(FilesTest, AFailedReplaceLeavesTheOldFileOrNoFileAndNoTemporary) {
    writeFile(dir / "ReadOnly.txt", "old");
    fs::permissions(dir / "ReadOnly.txt", fs::perms::owner_read);
    fs::create_directory(dir / "Folder.txt");
    writeFile(dir / "Big.txt", "old");
    {
        testsupport::DiskFull full(4);
        EXPECT_EQ(platform::replaceFile(dir / "Big.txt", "more than four"), EFBIG);
        EXPECT_EQ(platform::replaceFile(dir / "Errors.txt", "more than four"), EFBIG);
    }
    EXPECT_EQ(platform::replaceFile(dir / "ReadOnly.txt", "new"), EACCES);
    EXPECT_EQ(platform::replaceFile(dir / "Folder.txt", "new"), EISDIR);
    EXPECT_EQ(platform::replaceFile(dir / "Missing" / "x.txt", "new"), ENOENT);
    EXPECT_EQ(readFile(dir / "Big.txt"), "old");
    EXPECT_EQ(readFile(dir / "ReadOnly.txt"), "old");
    EXPECT_EQ(names(), (std::vector<std::string>{"Big.txt", "Folder.txt", "ReadOnly.txt"}));
}

TEST_F(FilesTest, ASetIsRenamedOnlyWhenCommittedAndGivenUpWithoutTrace) {
    writeFile(dir / "a.txt", "old a");
    {
        platform::FileReplacement set;
        EXPECT_EQ(set.write(dir / "a.txt", "new a"), 0);
        EXPECT_EQ(set.write(dir / "b.txt", "new b"), 0);
        EXPECT_EQ(readFile(dir / "a.txt"), "old a");
        EXPECT_EQ(set.pending(), 2u);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"a.txt"}));
    platform::FileReplacement set;
    EXPECT_EQ(set.write(dir / "a.txt", "new a"), 0);
    EXPECT_EQ(set.write(dir / "b.txt", "new b"), 0);
    EXPECT_EQ(set.commit(), 0);
    EXPECT_EQ(readFile(dir / "a.txt"), "new a");
    EXPECT_EQ(readFile(dir / "b.txt"), "new b");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(FilesTest, OnlyRegularFilesAreReadAndNeverWaitedFor) {
    writeFile(dir / "text.txt", "two\nlines");
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir / "zero.txt");
    fs::create_symlink(dir / "text.txt", dir / "link.txt");
    struct Case {
        const char* name;
        int error;
        std::string text;
    };
    const Case cases[] = {{"text.txt", 0, "two\nlines"},
                          {"link.txt", 0, "two\nlines"},
                          {"fifo.txt", ENODEV, ""},
                          {"zero.txt", ENODEV, ""},
                          {".", EISDIR, ""},
                          {"missing.txt", ENOENT, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "stale";
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(platform::readRegularFile(dir / c.name, text), c.error);
        EXPECT_EQ(text, c.text);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

TEST(SystemError, OneTableGivesTextsReasonsAndCodes) {
    struct Case {
        int error;
        const char* text;
        int code;
    };
    const Case cases[] = {
        {ENOENT, "The system cannot find the file specified.", 2},
        {ENOTDIR, "The system cannot find the path specified.", 3},
        {EACCES, "Access is denied.", 5},
        {EROFS, "Access is denied.", 5},
        {ENOSPC, "There is not enough space on the disk.", 112},
        {ENOEXEC, "The file is not a program this system can start.", 193},
        {ENODEV, "The system cannot open the device or file specified.", 110},
        {EXDEV, "The system cannot move the file to a different disk drive.", 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::systemErrorText(c.error), c.text);
        EXPECT_EQ(platform::systemReason(c.error) + ".", c.text);
        EXPECT_EQ(platform::windowsErrorCode(c.error), c.code);
    }
}

}  // namespace
