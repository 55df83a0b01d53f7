#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/RunAndWait.h"
#include "symmetry/Symmol.h"
#include "symmetry/Tarnix.h"
#include "tests/support/DiskFull.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TempWinePrefix.h"

using namespace orbanex;
using testsupport::ScratchFolder;

namespace {

namespace fs = std::filesystem;

const std::string kModel = "drive_c/Morvalentix/Molecules/Water/";
const std::string kConfig = "drive_c/Corvathen/Config/ToCalculate.ini";

// The counts, masses and coordinates of a small model in the writers' columns.
const std::string kInfTable =
    "           3           2           1           0           0           0\r\n"
    "           3           1           0\r\n";
const std::string kMasses = "    15.9949\r\n     1.0078\r\n     1.0078\r\n";
const std::string kCoords =
    "     0.0000     0.0000     0.1173\r\n"
    "     0.0000     0.7572    -0.4692\r\n"
    "     0.0000    -0.7572    -0.4692\r\n";
// The structure lines the counts promise (the fake analyses do not read them).
const std::string kBonds =
    "   1   2     0.0000    -0.7572     0.5865     0.0000     0.7572    -0.5865\r\n"
    "   1   3     0.0000     0.7572     0.5865     0.0000    -0.7572    -0.5865\r\n";
const std::string kAlphas = "   2   1   3" + std::string(99, ' ') + "\r\n";

// What the fake analyses saw and do.
int analysisCalls = 0;
std::vector<float> seenMassFactors;

void succeed(Array<int>& modelInfo, Array<float>&, Array<float>& massFactors, Array<float>&,
             Array<int>& blockSizes, Array<int>& rowCounts, Array<int>& rowColumns, Array<float>& rowCoeffs,
             Array<float>&, Array<Label4>&, Array<Label4>&, int& errorCode) {
    ++analysisCalls;
    seenMassFactors.assign(massFactors.data(), massFactors.data() + massFactors.size());
    errorChannel().writeLine("  a warning that disappears with the file");
    // Two blocks: rows 1-2 and row 3, five elements.
    blockSizes(1) = 2, blockSizes(2) = 1;
    const int counts[3] = {2, 1, 2};
    const int columns[5] = {1, 2, 3, 1, 2};
    const float coeffs[5] = {0.7071068f, 0.7071068f, 1.0f, 0.7071068f, -0.7071068f};
    for (int r = 1; r <= 3; ++r) rowCounts(r) = counts[r - 1];
    rowColumns.growTo(5);
    rowCoeffs.growTo(5);
    for (int e = 1; e <= 5; ++e) rowColumns(e) = columns[e - 1], rowCoeffs(e) = coeffs[e - 1];
    modelInfo(3) = 2, modelInfo(10) = 3, modelInfo(11) = 1;
    errorCode = 0;
}

// What `f` writes to standard error, through a pipe: a capture file could not grow on a full disk.
std::string stderrOf(const std::function<void()>& f) {
    int fds[2];
    if (::pipe(fds) != 0) return "(no pipe)";
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(fds[1], 2);
    ::close(fds[1]);
    f();
    std::cerr.flush();
    ::dup2(saved, 2);
    ::close(saved);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    return text;
}

// After the analysis the disk has room for files of at most `diskRoom` bytes, until the test
// resets `fullDisk`.
rlim_t diskRoom = 0;
std::optional<testsupport::DiskFull> fullDisk;
template <AnalysisRoutine analyse>
void thenDiskFull(Array<int>& modelInfo, Array<float>& atomCoords, Array<float>& massFactors, Array<float>& svec,
                  Array<int>& blockSizes, Array<int>& rowCounts, Array<int>& rowColumns, Array<float>& rowCoeffs,
                  Array<float>& axes, Array<Label4>& groupNames, Array<Label4>& blockLabels, int& errorCode) {
    fullDisk.emplace(0);  // the analysis writes nothing but its messages
    analyse(modelInfo, atomCoords, massFactors, svec, blockSizes, rowCounts, rowColumns, rowCoeffs, axes,
            groupNames, blockLabels, errorCode);
    fullDisk.reset();
    fullDisk.emplace(diskRoom);
}

void fail(Array<int>&, Array<float>&, Array<float>&, Array<float>&, Array<int>&, Array<int>&, Array<int>&,
          Array<float>&, Array<float>&, Array<Label4>&, Array<Label4>&, int& errorCode) {
    ++analysisCalls;
    errorChannel().writeLine("");
    errorChannel().writeLine("   ** Error in symmetry determination");
    errorChannel().write(66);
    errorCode = 66;
}

// A report file that cannot be opened while "Errors.txt" is open for the analysis.
void failFatally(Array<int>&, Array<float>&, Array<float>&, Array<float>&, Array<int>&, Array<int>&, Array<int>&,
                 Array<float>&, Array<float>&, Array<Label4>&, Array<Label4>&, int&) {
    ++analysisCalls;
    errorChannel().writeLine("  ACCIDENTAL DEGENERATION OF THE MOMENTA INERTIA TENSOR");
    OpenModelFile(PadField("NoSuchDir/Symmetry.txt", 40), "Unknown");
}

class MainProgram : public ::testing::Test {
public:
    void SetUp() override {
        fs::create_directories(start());
        // The editor stand-in records where it ran, with what, and what the file held; it takes a
        // moment, so a run that does not wait ends before "done" is written.
        editorLog = root.path() / "editor.log";
        fs::path script = testsupport::writeProgram(root.path() / "editor.sh",
                                                    "#!/bin/sh\n"
                                                    "ulimit -f unlimited\n"  // after a test's full disk
                                                    "echo \"$PWD|$1\" >> '" +
                                                        editorLog.string() +
                                                        "'\n"
                                                        "cat \"$1\" > '" +
                                                        editorLog.string() +
                                                        ".content'\n"
                                                        "sleep 0.2\n"
                                                        "echo done >> '" +
                                                        editorLog.string() + "'\n");
        platform::setEditorOverride(script.string());
        analysisCalls = 0;
    }
    void TearDown() override { platform::setEditorOverride(std::nullopt); }

    fs::path start() const { return root.path() / "start"; }
    fs::path model() const { return prefix / kModel; }

    void writeConfig(const std::string& line) { testsupport::writeFile(prefix / kConfig, line + "\r\n"); }
    void writeModel() {
        writeConfig("C:\\Morvalentix\\Molecules\\Water\\");
        writeModelFile("InfTable.txt", kInfTable);
        writeModelFile("AtomMasses.txt", kMasses);
        writeModelFile("AtomCoords.txt", kCoords);
        writeModelFile("BqStructures.txt", kBonds);
        writeModelFile("BaStructures.txt", kAlphas);
    }
    void writeModelFile(const std::string& name, const std::string& text) {
        testsupport::writeFile(model() / name, text);
    }

    int run(AnalysisRoutine analyse) {
        fs::current_path(start());
        testing::internal::CaptureStdout();
        int status = SymmetryMain(analyse);
        console = testing::internal::GetCapturedStdout();
        return status;
    }
    std::string editorRuns() const { return testsupport::readFile(editorLog); }

    ScratchFolder root;
    testsupport::TempWinePrefix wine;
    const fs::path prefix = wine.path();
    fs::path editorLog;
    std::string console;
};

TEST_F(MainProgram, EveryFatalMessageWithItsRecordAndPlace) {
    const std::string padded = std::string(140 - 12, ' ');
    struct Case {
        const char* name;
        std::function<void(MainProgram&)> setup;
        std::string message;
        bool inModelFolder;
        std::string folderLine = "";  // the folder named on a line after the message
    };
    const std::vector<Case> cases = {
        {"no configuration", [](MainProgram&) {}, "Error opening file ToCalculate.ini", false},
        {"empty configuration", [](MainProgram& t) { t.writeConfig("   "); }, "Error reading file ToCalculate.ini",
         false},
        {"missing folder", [](MainProgram& t) { t.writeConfig("C:\\Morvalentix\\Molecules\\Nowhere\\"); },
         "Error changing to processed model directory:", false, "C:\\Morvalentix\\Molecules\\Nowhere\\"},
        {"no InfTable.txt",
         [](MainProgram& t) {
             t.writeModel();
             fs::remove(t.model() / "InfTable.txt");
         },
         "Error opening file InfTable.txt" + padded, true},
        {"InfTable.txt a FIFO, which is not waited for",
         [](MainProgram& t) {
             t.writeModel();
             fs::remove(t.model() / "InfTable.txt");
             ::mkfifo((t.model() / "InfTable.txt").c_str(), 0644);
         },
         "Error opening file InfTable.txt" + padded, true},
        {"AtomCoords.txt a link to an endless device",
         [](MainProgram& t) {
             t.writeModel();
             fs::remove(t.model() / "AtomCoords.txt");
             fs::create_symlink("/dev/zero", t.model() / "AtomCoords.txt");
         },
         "Error opening file AtomCoords.txt" + std::string(140 - 14, ' '), true},
        {"six counts",
         [](MainProgram& t) {
             t.writeModel();
             t.writeModelFile("InfTable.txt",
                              "           3           2           1           0           0           0\r\n");
         },
         "Error reading file InfTable.txt", true},
        {"count not an integer",
         [](MainProgram& t) {
             t.writeModel();
             t.writeModelFile("InfTable.txt", "3 2 1 0 0 x\r\n3 1 0\r\n");
         },
         "Error reading file InfTable.txt", true},
        {"counts that do not add up",
         [](MainProgram& t) {
             t.writeModel();
             t.writeModelFile("InfTable.txt", "3 2 1 0 0 0\r\n4 1 0\r\n");
         },
         "Error reading file InfTable.txt", true},
        {"negative count",
         [](MainProgram& t) {
             t.writeModel();
             t.writeModelFile("InfTable.txt", "-3 0 0 0 0 0\r\n0 1 0\r\n");
         },
         "Error reading file InfTable.txt", true},
        {"no masses",
         [](MainProgram& t) {
             t.writeModel();
             fs::remove(t.model() / "AtomMasses.txt");
         },
         "Error opening file AtomMasses.txt" + std::string(140 - 14, ' '), true},
        {"masses short",
         [](MainProgram& t) {
             t.writeModel();
             t.writeModelFile("AtomMasses.txt", "    15.9949\r\n     1.0078\r\n");
         },
         "Error reading file AtomMasses.txt", true},
        {"more atoms than the masses file can hold",
         [](MainProgram& t) {
             t.writeModel();
             t.writeModelFile("InfTable.txt", "2000000000 0 0 0 0 0\r\n0 1 0\r\n");
         },
         "Error reading file AtomMasses.txt", true},
        {"more atoms than atom numbers the analysis can tell from codes",
         [](MainProgram& t) {
             t.writeModel();
             t.writeModelFile("InfTable.txt", "20001 0 0 0 0 0\r\n0 1 0\r\n");
             std::string masses, coords;
             for (int i = 0; i < 20001; ++i) masses += "    12.0000\r\n", coords += "1.42 0 0\r\n";
             t.writeModelFile("AtomMasses.txt", masses);
             t.writeModelFile("AtomCoords.txt", coords);
         },
         "Error in file InfTable.txt: 20001 atoms, more than the limit of 20000", true},
        {"zero mass",
         [](MainProgram& t) {
             t.writeModel();
             t.writeModelFile("AtomMasses.txt", "    15.9949\r\n     0.0000\r\n     1.0078\r\n");
         },
         "Error in file AtomMasses.txt, line 2: atom 2 has the mass 0", true},
        {"negative mass",
         [](MainProgram& t) {
             t.writeModel();
             t.writeModelFile("AtomMasses.txt", "    15.9949\r\n     1.0078\r\n    -1.5000\r\n");
         },
         "Error in file AtomMasses.txt, line 3: atom 3 has the mass -1.5, not a positive one", true},
        {"mass whose reciprocal overflows",
         [](MainProgram& t) {
             t.writeModel();
             t.writeModelFile("AtomMasses.txt", "\r\n    15.9949\r\n 1e-40\r\n     1.0078\r\n");
         },
         "Error in file AtomMasses.txt, line 3: atom 2 has the mass 1e-40, too small to divide by", true},
        {"coordinate whose square overflows",
         [](MainProgram& t) {
             t.writeModel();
             t.writeModelFile("AtomCoords.txt", "0 0 0.1173\r\n0 0.7572 -0.4692\r\n0 -1e20 -0.4692\r\n");
         },
         "Error in file AtomCoords.txt, line 3: atom 3 has the coordinate -1e+20, too large to square", true},
        {"no coordinates",
         [](MainProgram& t) {
             t.writeModel();
             fs::remove(t.model() / "AtomCoords.txt");
         },
         "Error opening file AtomCoords.txt" + std::string(140 - 14, ' '), true},
        {"coordinate not a number",
         [](MainProgram& t) {
             t.writeModel();
             t.writeModelFile("AtomCoords.txt", "0 0 0.1173\r\n0 0.7572 -0.4692\r\n0 -0.7572 abc\r\n");
         },
         "Error reading file AtomCoords.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(prefix);
        fs::remove(editorLog);
        for (const auto& entry : fs::directory_iterator(start())) fs::remove_all(entry.path());
        c.setup(*this);

        EXPECT_EQ(run(succeed), 1);
        EXPECT_EQ(console, "Stop - Program terminated.\n");
        EXPECT_EQ(analysisCalls, 0);
        const fs::path where = c.inModelFolder ? model() : start();
        const fs::path elsewhere = c.inModelFolder ? start() : model();
        const std::string errors = FreeformRecord(c.message) +
                                   (c.folderLine.empty() ? "" : " " + c.folderLine + "\r\n");
        EXPECT_EQ(testsupport::readFile(where / "Errors.txt"), errors);
        EXPECT_FALSE(fs::exists(elsewhere / "Errors.txt"));
        // Started once, in that folder, with "Errors.txt", and waited for.
        EXPECT_EQ(editorRuns(), fs::canonical(where).string() + "|Errors.txt\ndone\n");
        EXPECT_EQ(testsupport::readFile(editorLog.string() + ".content"), errors);
    }
}

TEST_F(MainProgram, SuccessfulRunRewritesInfTableAndWritesCmatrix) {
    writeModel();
    writeModelFile("Errors.txt", "old messages\r\n");
    writeModelFile("Cmatrix.txt", std::string(5000, 'x'));  // a longer, older matrix
    EXPECT_EQ(run(succeed), 0);
    EXPECT_EQ(console, "");
    EXPECT_EQ(analysisCalls, 1);
    ASSERT_EQ(seenMassFactors.size(), 3u);
    EXPECT_FLOAT_EQ(seenMassFactors[1], 1.088f / 1.0078f);
    EXPECT_FALSE(fs::exists(model() / "Errors.txt"));
    EXPECT_FALSE(fs::exists(editorLog));
    EXPECT_EQ(testsupport::readFile(model() / "InfTable.txt"),
              "           3           2           1           0           0           0\r\n"
              "           3           2\r\n");
    EXPECT_EQ(testsupport::readFile(model() / "Cmatrix.txt"),
              testsupport::readFile(fs::path(SYMMETRY_TEST_GOLDEN) / "Cmatrix.txt"));
}

TEST_F(MainProgram, FailedAnalysisShowsItsMessagesAndChangesNothing) {
    writeModel();
    writeModelFile("Cmatrix.txt", "kept\r\n");
    EXPECT_EQ(run(fail), 1);
    EXPECT_EQ(console, "Stop - Program terminated.\n");
    const std::string messages = "\r\n   ** Error in symmetry determination\r\n" + FreeformRecord(66);
    EXPECT_EQ(testsupport::readFile(model() / "Errors.txt"), messages);
    EXPECT_EQ(editorRuns(), fs::canonical(model()).string() + "|Errors.txt\ndone\n");
    EXPECT_EQ(testsupport::readFile(model() / "InfTable.txt"), kInfTable);
    EXPECT_EQ(testsupport::readFile(model() / "Cmatrix.txt"), "kept\r\n");
}

TEST_F(MainProgram, FatalErrorDuringTheAnalysisKeepsItsEarlierMessages) {
    writeModel();
    EXPECT_EQ(run(failFatally), 1);
    EXPECT_EQ(testsupport::readFile(model() / "Errors.txt"),
              "  ACCIDENTAL DEGENERATION OF THE MOMENTA INERTIA TENSOR\r\n" +
                  FreeformRecord("Error opening file " + PadField("NoSuchDir/Symmetry.txt", 40)));
    EXPECT_EQ(editorRuns(), fs::canonical(model()).string() + "|Errors.txt\ndone\n");
}

TEST_F(MainProgram, FolderLineIsTrimmedAndMayHoldBlanksAndBeLong) {
    const std::string longName =
        "A folder with blanks, commas, and a name well past the hundred and forty characters "
        "that the old field had room for - still one model folder";
    ASSERT_GT(longName.size() + 30, 140u);
    writeModel();
    fs::path folder = prefix / "drive_c/Morvalentix/Molecules" / longName;
    fs::rename(model(), folder);
    writeConfig("   C:\\MORVALENTIX\\Molecules\\" + longName + "\\  \t");
    EXPECT_EQ(run(succeed), 0);
    EXPECT_EQ(testsupport::readFile(folder / "InfTable.txt").substr(72, 2), "\r\n");
    EXPECT_TRUE(fs::exists(folder / "Cmatrix.txt"));
}

TEST_F(MainProgram, FailedWrites) {
    // InfTable.txt: a message, the editor and the stop; Cmatrix.txt is not written.
    writeModel();
    diskRoom = 50;  // room for the message, not for "InfTable.txt"
    EXPECT_EQ(run(thenDiskFull<succeed>), 1);
    fullDisk.reset();
    EXPECT_EQ(console, "Stop - Program terminated.\n");
    EXPECT_EQ(testsupport::readFile(model() / "Errors.txt"), FreeformRecord("Error writing file InfTable.txt"));
    EXPECT_EQ(editorRuns(), fs::canonical(model()).string() + "|Errors.txt\ndone\n");
    EXPECT_EQ(testsupport::readFile(model() / "InfTable.txt"), kInfTable);
    EXPECT_FALSE(fs::exists(model() / "Cmatrix.txt"));

    // Cmatrix.txt: the run-time's report, without "Errors.txt" and without the editor; the new
    // "InfTable.txt" is not stored without it.
    fs::remove_all(prefix);
    fs::remove(editorLog);
    writeModel();
    writeModelFile("Cmatrix.txt", "old matrix\r\n");
    diskRoom = 150;  // room for "InfTable.txt", not for "Cmatrix.txt"
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(thenDiskFull<succeed>), 2);
    fullDisk.reset();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Cmatrix.txt"), std::string::npos);
    EXPECT_FALSE(fs::exists(model() / "Errors.txt"));
    EXPECT_FALSE(fs::exists(editorLog));
    EXPECT_EQ(testsupport::readFile(model() / "InfTable.txt"), kInfTable);
    EXPECT_EQ(testsupport::readFile(model() / "Cmatrix.txt"), "old matrix\r\n");

    // A read-only InfTable.txt is not rewritten.
    fs::remove_all(prefix);
    fs::remove(editorLog);
    writeModel();
    fs::permissions(model() / "InfTable.txt", fs::perms::owner_read);
    EXPECT_EQ(run(succeed), 1);
    EXPECT_EQ(testsupport::readFile(model() / "Errors.txt"), FreeformRecord("Error writing file InfTable.txt"));
    EXPECT_EQ(testsupport::readFile(model() / "InfTable.txt"), kInfTable);
}

TEST_F(MainProgram, OutputsReplaceLinksPlantedInTheFolderWithoutFollowingThem) {
    writeModel();
    const fs::path outside = root.path() / "outside.txt";
    root.write("outside.txt", "not Orbanex's\n");
    for (const char* name : {"Cmatrix.txt", "Errors.txt.new", "InfTable.txt.new", "Cmatrix.txt.new"})
        fs::create_symlink(outside, model() / name);
    EXPECT_EQ(run(succeed), 0);
    EXPECT_EQ(testsupport::readFile(outside), "not Orbanex's\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(model() / "Cmatrix.txt")));
    EXPECT_EQ(testsupport::readFile(model() / "Cmatrix.txt"),
              testsupport::readFile(fs::path(SYMMETRY_TEST_GOLDEN) / "Cmatrix.txt"));
}

TEST_F(MainProgram, AFullDiskLeavesNoEmptyErrorsOrSymmetryFile) {
    // The analysis fails and its messages cannot be stored: they go to the console instead.
    writeModel();
    diskRoom = 0;
    const std::string messages = stderrOf([&] { EXPECT_EQ(run(thenDiskFull<fail>), 1); });
    fullDisk.reset();
    EXPECT_NE(messages.find("** Error in symmetry determination"), std::string::npos);
    EXPECT_FALSE(fs::exists(model() / "Errors.txt"));

    // The real analysis of a sample, whose report cannot be stored.
    fs::remove_all(model());
    fs::copy(fs::path(CORVATHEN_SOURCE_DIR) / "samples" / "Water", model());
    fullDisk.emplace(0);
    const std::string fatal = stderrOf([&] { EXPECT_EQ(run(AnalyseSymmetry), 1); });
    fullDisk.reset();
    EXPECT_NE(fatal.find("Error writing file Symmetry.txt"), std::string::npos);
    EXPECT_FALSE(fs::exists(model() / "Symmetry.txt"));
    EXPECT_FALSE(fs::exists(model() / "Errors.txt"));
    EXPECT_FALSE(fs::exists(model() / "Cmatrix.txt"));
}

}  // namespace
