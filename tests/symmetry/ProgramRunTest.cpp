// Orbanex run as a user's chain runs it: a Wine prefix of its own, "ToCalculate.ini" naming a model
// folder of the sample library, no terminal and no display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "ScratchFolder.h"

using orbanex_test::ScratchFolder;

namespace {

namespace fs = std::filesystem;

#ifdef ORBANEX_PROGRAM

struct RunResult {
    int status = -1;
    std::string out, err;
};

class ProgramRun : public ::testing::Test {
protected:
    fs::path prefix() const { return root.path() / "prefix"; }
    fs::path start() const { return root.path() / "start"; }
    fs::path library() const { return prefix() / "drive_c/Morvalentix/Molecules"; }

    void writeConfig(const std::string& line) {
        root.write("prefix/drive_c/Corvathen/Config/ToCalculate.ini", line + "\r\n");
    }
    RunResult run() {
        fs::create_directories(start());
        const std::string command = "cd '" + start().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u VISUAL" +
                                    " -u EDITOR WINEPREFIX='" + prefix().string() + "' '" ORBANEX_PROGRAM "'" +
                                    " < /dev/null > '" + (root.path() / "out").string() + "' 2> '" +
                                    (root.path() / "err").string() + "'";
        int raw = std::system(command.c_str());
        RunResult r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = root.read("out");
        r.err = root.read("err");
        return r;
    }

    ScratchFolder root;
};

TEST_F(ProgramRun, SampleModelFromTheLibrary) {
    const fs::path sample = fs::path(CORVATHEN_SOURCE_DIR) / "samples/Water";
    if (!fs::exists(sample / "InfTable.txt")) GTEST_SKIP() << "no sample library";
    fs::create_directories(library());
    fs::copy(sample, library() / "Water");
    writeConfig("C:\\Morvalentix\\Molecules\\Water\\");
    const std::string infTable = ScratchFolder::readFile(library() / "Water/InfTable.txt");

    RunResult r = run();
    const fs::path folder = library() / "Water";
    EXPECT_FALSE(fs::exists(start() / "Errors.txt"));
    if (r.status == 0) {
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(folder / "Errors.txt"));
        EXPECT_TRUE(fs::exists(folder / "Cmatrix.txt"));
        std::string rewritten = ScratchFolder::readFile(folder / "InfTable.txt");
        EXPECT_EQ(rewritten.substr(0, 74), infTable.substr(0, 74));
        EXPECT_EQ(rewritten.size(), 74u + 26u);
    } else {
        // Every model file was read: only the analysis can have stopped the run, and it said why in
        // "Errors.txt", whose text went to standard error without a terminal or display.
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "Stop - Program terminated.\n");
        ASSERT_TRUE(fs::exists(folder / "Errors.txt"));
        const std::string errors = ScratchFolder::readFile(folder / "Errors.txt");
        EXPECT_EQ(errors.find("Error opening file"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("Error reading file"), std::string::npos) << errors;
        EXPECT_NE(r.err.find(errors), std::string::npos);
        EXPECT_EQ(ScratchFolder::readFile(folder / "InfTable.txt"), infTable);
    }
}

TEST_F(ProgramRun, FailureBeforeTheFolderChangeIsShownFromTheStartDirectory) {
    writeConfig("C:\\Morvalentix\\Molecules\\Missing\\");
    RunResult r = run();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Stop - Program terminated.\n");
    EXPECT_EQ(ScratchFolder::readFile(start() / "Errors.txt"), " Error changing to processed model directory\r\n");
    EXPECT_NE(r.err.find(" Error changing to processed model directory"), std::string::npos);
}

#endif

}  // namespace
