// "Symmetry.txt", "InfTable.txt" and "Cmatrix.txt" are replaced together or not at all: a run
// that cannot store one of them changes no file of the model folder but "Errors.txt".
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/RunAndWait.h"
#include "symmetry/Symmol.h"
#include "symmetry/Tarnix.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TempWinePrefix.h"
#include "tests/symmetry/OrbanexProcess.h"

namespace {

namespace fs = std::filesystem;
using orbanex_test::FolderContents;
using orbanex_test::ProcessLimits;
using orbanex_test::ProcessResult;
using orbanex_test::WithoutErrors;

// Ethylene: its C-matrix is larger than its report, so a full disk can take the one and not the
// other.
class OutputSet : public ::testing::Test {
protected:
    fs::path prefix() const { return root.path() / "prefix"; }
    fs::path model() const { return prefix() / "drive_c/Models/Ethylene"; }

    // A fresh copy of the sample with outputs of an earlier run beside it.
    void writeModel() {
        fs::remove_all(prefix());
        fs::create_directories(model().parent_path());
        fs::copy(fs::path(CORVATHEN_SOURCE_DIR) / "samples" / "Ethylene", model());
        testsupport::writeFile(model() / "Symmetry.txt", "an earlier report\r\n");
        testsupport::writeFile(model() / "Cmatrix.txt", "an earlier matrix\r\n");
        testsupport::writeFile(prefix() / "drive_c/Corvathen/Config/ToCalculate.ini",
                               "C:\\Models\\Ethylene\\\r\n");
    }
    ProcessResult run(const ProcessLimits& limits = {}) {
        return orbanex_test::RunOrbanexProcess(prefix(), root.path() / "start", root.path(), limits);
    }

    testsupport::ScratchFolder root;
};

TEST_F(OutputSet, AReadOnlyOutputLeavesAllThreeAsTheyWere) {
    struct Case {
        const char* file;
        int status;
        std::string errors;  // "" for none: the C-matrix's failure is the run-time's report
    };
    const Case cases[] = {
        {"Symmetry.txt", 1, " Error writing file Symmetry.txt\r\n"},
        {"InfTable.txt", 1, " Error writing file InfTable.txt\r\n"},
        {"Cmatrix.txt", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeModel();
        fs::permissions(model() / c.file, fs::perms::owner_read | fs::perms::group_read);
        const auto before = FolderContents(model());

        const ProcessResult r = run();
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(WithoutErrors(FolderContents(model())), WithoutErrors(before));
        EXPECT_EQ(testsupport::readFile(model() / "Errors.txt"), c.errors);
        if (c.errors.empty()) {
            EXPECT_NE(r.err.find("Cmatrix.txt"), std::string::npos) << r.err;
        }
    }
}

// Under every file-size limit the run either stores all three files or changes none of them,
// is not killed, and leaves no temporary behind.
TEST_F(OutputSet, AFullDiskStoresAllOrNothing) {
    writeModel();
    const auto before = FolderContents(model());
    const ProcessResult unlimited = run();
    ASSERT_EQ(unlimited.status, 0) << unlimited.err;
    const auto after = FolderContents(model());
    const std::size_t largest = std::max(
        {after.at("Symmetry.txt").size(), after.at("InfTable.txt").size(), after.at("Cmatrix.txt").size()});
    ASSERT_GT(after.at("Cmatrix.txt").size(), after.at("Symmetry.txt").size());

    std::vector<rlim_t> limits = {0, 20, 40, 60};
    for (const char* file : {"Symmetry.txt", "InfTable.txt", "Cmatrix.txt"})
        for (int step : {-1, 0})
            limits.push_back(static_cast<rlim_t>(static_cast<int>(after.at(file).size()) + step));
    for (rlim_t limit : limits) {
        SCOPED_TRACE("file-size limit " + std::to_string(limit));
        writeModel();
        ProcessLimits limited;
        limited.fileSize = limit;
        const ProcessResult r = run(limited);
        ASSERT_TRUE(r.exited) << "ended by a signal";
        if (limit >= largest) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(FolderContents(model()), after);
        } else {
            EXPECT_NE(r.status, 0);
            EXPECT_EQ(WithoutErrors(FolderContents(model())), WithoutErrors(before));
        }
    }
}

// A store that fails at the end, when the files are renamed over the old ones: here the report's
// name has become a folder after the report was written.
void ReportThenFolder(orbanex::Array<int>& modelInfo, orbanex::Array<float>& atomCoords,
                      orbanex::Array<float>& massFactors, orbanex::Array<float>& svec,
                      orbanex::Array<int>& blockSizes, orbanex::Array<int>& rowCounts,
                      orbanex::Array<int>& rowColumns, orbanex::Array<float>& rowCoeffs,
                      orbanex::Array<float>& axes, orbanex::Array<orbanex::Label4>& groupNames,
                      orbanex::Array<orbanex::Label4>& blockLabels, int& errorCode) {
    orbanex::AnalyseSymmetry(modelInfo, atomCoords, massFactors, svec, blockSizes, rowCounts, rowColumns,
                             rowCoeffs, axes, groupNames, blockLabels, errorCode);
    fs::remove("Symmetry.txt");
    testsupport::writeFile("Symmetry.txt/inside.txt", "");
}

TEST_F(OutputSet, AFailedRenameLeavesTheOthersAsTheyWere) {
    testsupport::TempWinePrefix wine;
    const fs::path folder = wine.driveC() / "Models/Ethylene";
    fs::create_directories(folder.parent_path());
    fs::copy(fs::path(CORVATHEN_SOURCE_DIR) / "samples" / "Ethylene", folder);
    testsupport::writeFile(folder / "Cmatrix.txt", "an earlier matrix\r\n");
    testsupport::writeFile(wine.driveC() / "Corvathen/Config/ToCalculate.ini", "C:\\Models\\Ethylene\\\r\n");
    const std::string infTable = testsupport::readFile(folder / "InfTable.txt");
    const fs::path start = fs::current_path();
    platform::setEditorOverride("true");
    testing::internal::CaptureStdout();
    const int status = orbanex::SymmetryMain(ReportThenFolder);
    testing::internal::GetCapturedStdout();
    platform::setEditorOverride(std::nullopt);
    fs::current_path(start);

    EXPECT_EQ(status, 1);
    EXPECT_EQ(testsupport::readFile(folder / "Errors.txt"), " Error writing file Symmetry.txt\r\n");
    EXPECT_EQ(testsupport::readFile(folder / "InfTable.txt"), infTable);
    EXPECT_EQ(testsupport::readFile(folder / "Cmatrix.txt"), "an earlier matrix\r\n");
    auto contents = FolderContents(folder);
    contents.erase("Symmetry.txt");
    contents.erase("Errors.txt");
    for (const auto& [name, bytes] : contents) EXPECT_EQ(name.find(".txt."), std::string::npos) << name;
}

}  // namespace
