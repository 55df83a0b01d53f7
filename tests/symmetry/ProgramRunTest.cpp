// Orbanex run as a user's chain runs it: a Wine prefix of its own, "ToCalculate.ini" naming a model
// folder of the sample library, no terminal and no display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"

using testsupport::ScratchFolder;

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string out, err;
};

class ProgramRun : public ::testing::Test {
protected:
    fs::path prefix() const { return root.path() / "prefix"; }
    fs::path start() const { return startFolder; }
    fs::path programs() const { return prefix() / "drive_c/Corvathen/PROGRAMS"; }
    fs::path library() const { return prefix() / "drive_c/Morvalentix/Molecules"; }

    void writeConfig(const std::string& line) {
        root.write("prefix/drive_c/Corvathen/Config/ToCalculate.ini", line + "\r\n");
    }
    // A run that outlasts its time limit is ended (status 124).
    RunResult run(int timeLimitSeconds = 600) {
        fs::create_directories(start());
        const std::string command =
            "cd '" + start().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u VISUAL" +
            " -u EDITOR WINEPREFIX='" + prefix().string() + "' timeout " + std::to_string(timeLimitSeconds) +
            " '" ORBANEX_PROGRAM "'" + " < /dev/null > '" + (root.path() / "out").string() + "' 2> '" +
            (root.path() / "err").string() + "'";
        int raw = std::system(command.c_str());
        RunResult r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = root.read("out");
        r.err = root.read("err");
        return r;
    }

    ScratchFolder root;
    fs::path startFolder = root.path() / "start";  // Orbanex's current folder
};

TEST_F(ProgramRun, SampleModelsFromTheLibrary) {
    struct Case {
        const char* folder;
        const char* group;
    };
    const Case cases[] = {{"Water", "C2v"},  {"Ammonia", "C3v"},  {"Methane", "Td"},
                          {"Ethane", "D3d"}, {"Ethylene", "D2h"}, {"Benzene", "D6h"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path sample = fs::path(CORVATHEN_SOURCE_DIR) / "samples" / c.folder;
        fs::create_directories(library());
        fs::copy(sample, library() / c.folder);
        // As Molvista names an opened model: the folder with its trailing backslash.
        writeConfig(std::string("C:\\Morvalentix\\Molecules\\") + c.folder + "\\");
        const fs::path folder = library() / c.folder;
        const std::string infTable = testsupport::readFile(folder / "InfTable.txt");

        RunResult r = run();
        EXPECT_EQ(r.status, 0) << r.err << testsupport::readFile(folder / "Errors.txt");
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(folder / "Errors.txt"));
        EXPECT_FALSE(fs::exists(start() / "Errors.txt"));
        EXPECT_NE(testsupport::readFile(folder / "Symmetry.txt")
                      .find(std::string("==> Symmetry group ") +
                            std::string(4 - std::string(c.group).size(), ' ') + c.group),
                  std::string::npos);

        // Cmatrix.txt: header, block sizes six per line, a head line per row, a line per element.
        std::istringstream matrix(testsupport::readFile(folder / "Cmatrix.txt"));
        int nBlocks = 0, nRows = 0, elements = 0;
        matrix >> nBlocks >> nRows >> elements;
        EXPECT_GT(nBlocks, 0);
        const std::string text = testsupport::readFile(folder / "Cmatrix.txt");
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + (nBlocks + 5) / 6 + nRows + elements);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), std::count(text.begin(), text.end(), '\n'));

        // InfTable.txt: line 1 as it was, line 2 with nCoords and the number of blocks only.
        const std::string rewritten = testsupport::readFile(folder / "InfTable.txt");
        EXPECT_EQ(rewritten.substr(0, 86), infTable.substr(0, 86));
        char blocks[16];
        std::snprintf(blocks, sizeof blocks, "%12d", nBlocks);
        EXPECT_EQ(rewritten.substr(86), std::string(blocks) + "\r\n");
    }
}

// Fusolet names an opened fragment by its short name, a folder of the molecule library, and starts
// Orbanex in "C:\Corvathen\PROGRAMS".
TEST_F(ProgramRun, ShortNameIsAFolderOfTheMoleculeLibrary) {
    startFolder = programs();
    fs::create_directories(library());
    fs::copy(fs::path(CORVATHEN_SOURCE_DIR) / "samples" / "fragments", library() / "fragments",
             fs::copy_options::recursive);
    fs::copy(fs::path(CORVATHEN_SOURCE_DIR) / "samples" / "Water", library() / "Water");
    fs::create_directories(start() / "Water");  // not the model, though beside the program
    struct Case {
        const char* line;
        const char* folder;
    };
    const Case cases[] = {{"fragments\\Methyl2", "fragments/Methyl2"},
                          {"Water", "Water"},
                          {"FRAGMENTS\\methyl1\\", "fragments/Methyl1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        writeConfig(c.line);
        const fs::path folder = library() / c.folder;
        RunResult r = run();
        EXPECT_EQ(r.status, 0) << r.err << testsupport::readFile(start() / "Errors.txt")
                               << testsupport::readFile(folder / "Errors.txt");
        EXPECT_NE(testsupport::readFile(folder / "Symmetry.txt").find("==> Symmetry group "), std::string::npos);
        EXPECT_TRUE(fs::exists(folder / "Cmatrix.txt"));
        EXPECT_FALSE(fs::exists(start() / "Errors.txt"));
        EXPECT_FALSE(fs::exists(start() / "Water" / "Symmetry.txt"));
    }
}

// The folder that cannot be made current is named on a line of its own, so that a long path is
// not cut; the message stays in the start directory.
TEST_F(ProgramRun, FailureBeforeTheFolderChangeIsShownFromTheStartDirectory) {
    startFolder = programs();
    struct Case {
        const char* line;
        const char* named;
    };
    const Case cases[] = {
        {"C:\\Morvalentix\\Molecules\\Missing\\", "C:\\Morvalentix\\Molecules\\Missing\\"},
        {"fragments\\Nowhere", "C:\\Morvalentix\\Molecules\\fragments\\Nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        writeConfig(c.line);
        RunResult r = run();
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "Stop - Program terminated.\n");
        const std::string message = " Error changing to processed model directory:\r\n " + std::string(c.named) +
                                    "\r\n";
        EXPECT_EQ(testsupport::readFile(start() / "Errors.txt"), message);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

// "InfTable.txt" counts far more alphas than "BaStructures.txt" can hold: the run ends with that
// one message, before anything is sized by the count.
TEST_F(ProgramRun, InflatedCountEndsWithItsError) {
    const fs::path sample = fs::path(CORVATHEN_SOURCE_DIR) / "samples" / "Ammonia";
    fs::create_directories(library());
    fs::copy(sample, library() / "Ammonia");
    root.write("prefix/drive_c/Morvalentix/Molecules/Ammonia/InfTable.txt",
               "           4           3      100000           0           0           0\r\n"
               "      100003           1           0\r\n");
    writeConfig("C:\\Morvalentix\\Molecules\\Ammonia\\");
    RunResult r = run(120);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Stop - Program terminated.\n");
    EXPECT_EQ(testsupport::readFile(library() / "Ammonia" / "Errors.txt"),
              " Error in file InfTable.txt: 100000 alphas, more than BaStructures.txt can hold\r\n");
}

}  // namespace
