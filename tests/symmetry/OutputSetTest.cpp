// "Symmetry.txt", "InfTable.txt" and "Cmatrix.txt" are replaced together or not at all: a run
// that cannot store one of them changes no file of the model folder but "Errors.txt".
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/ReplaceFile.h"
#include "platform/RunAndWait.h"
#include "symmetry/Symmol.h"
#include "symmetry/Tarnix.h"
#include "tests/support/Files.h"
#include "tests/support/FolderSnapshot.h"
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

// The sample in a Wine prefix of its own, analysed in this process.
class OutputSetHere : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder.parent_path());
        fs::copy(fs::path(CORVATHEN_SOURCE_DIR) / "samples" / "Ethylene", folder);
        testsupport::writeFile(folder / "Cmatrix.txt", "an earlier matrix\r\n");
        testsupport::writeFile(wine.driveC() / "Corvathen/Config/ToCalculate.ini", "C:\\Models\\Ethylene\\\r\n");
    }
    // The status of a run with `analyse` in place of the analysis; what it prints on standard error
    // goes to `err`.
    int run(orbanex::AnalysisRoutine analyse, std::string& err) {
        const fs::path start = fs::current_path();
        platform::setEditorOverride("true");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = orbanex::SymmetryMain(analyse);
        err = testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        platform::setEditorOverride(std::nullopt);
        fs::current_path(start);
        return status;
    }

    testsupport::TempWinePrefix wine;
    const fs::path folder = wine.driveC() / "Models/Ethylene";
};

TEST_F(OutputSetHere, AFailedRenameLeavesTheOthersAsTheyWere) {
    const std::string infTable = testsupport::readFile(folder / "InfTable.txt");
    std::string err;
    EXPECT_EQ(run(ReportThenFolder, err), 1);
    EXPECT_EQ(testsupport::readFile(folder / "Errors.txt"), " Error writing file Symmetry.txt\r\n");
    EXPECT_EQ(testsupport::readFile(folder / "InfTable.txt"), infTable);
    EXPECT_EQ(testsupport::readFile(folder / "Cmatrix.txt"), "an earlier matrix\r\n");
    auto contents = FolderContents(folder);
    contents.erase("Symmetry.txt");
    contents.erase("Errors.txt");
    for (const auto& [name, bytes] : contents) EXPECT_EQ(name.find(".txt."), std::string::npos) << name;
}

// A store that fails at its rename and cannot put back the files renamed before it: where the
// failure is shown ("Errors.txt", or standard error for the C-matrix), the files that keep their
// new contents are named, each followed by the name of the copy that keeps its old ones. Those
// copies stay through the next run.
TEST_F(OutputSetHere, WhatCannotBePutBackIsToldWhereTheFailureIsShown) {
    testsupport::writeFile(folder / "Symmetry.txt", "an earlier report\r\n");
    const auto before = FolderContents(folder);
    struct Case {
        // Renames from the run's start: 1 "Errors.txt" (created for the analysis), then
        // "Symmetry.txt", "InfTable.txt" and "Cmatrix.txt".
        int failingRename;
        int status;
        std::string shown;  // the kept copies' names stand as "<kept X>"
        bool inErrors;
    };
    const std::string head = "Not every file could be put back as it was.";
    const std::string kept = " holds the new contents; its old contents are kept in";
    const Case cases[] = {
        {3, 1,
         " Error writing file InfTable.txt\r\n " + head + "\r\n Symmetry.txt" + kept +
             "\r\n <kept Symmetry.txt>\r\n",
         true},
        {4, 2,
         "Orbanex: run-time error: error writing file Cmatrix.txt\n" + head + "\nSymmetry.txt" + kept +
             "\n<kept Symmetry.txt>\nInfTable.txt" + kept + "\n<kept InfTable.txt>\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rename " + std::to_string(c.failingRename) + " failing");
        testsupport::restoreSnapshot(folder, before);
        platform::failRenameForTest(c.failingRename, EIO);
        platform::failPutBackForTest(1, EIO);
        std::string err;
        const int status = run(orbanex::AnalyseSymmetry, err);
        platform::failRenameForTest(0, 0);
        platform::failPutBackForTest(0, 0);
        EXPECT_EQ(status, c.status);

        auto after = FolderContents(folder);
        std::string shown = c.shown;
        for (const auto& [name, bytes] : after)
            if (const auto at = name.find(".corvathen-kept-"); at != std::string::npos) {
                const std::string file = name.substr(0, at);
                EXPECT_EQ(bytes, before.at(file)) << name;
                EXPECT_NE(after.at(file), before.at(file)) << file << " keeps its new contents";
                const std::string mark = "<kept " + file + ">";
                if (const auto markAt = shown.find(mark); markAt != std::string::npos)
                    shown.replace(markAt, mark.size(), name);
            }
        EXPECT_EQ(c.inErrors ? after["Errors.txt"] : err, shown);

        std::string again;
        EXPECT_EQ(run(orbanex::AnalyseSymmetry, again), 0) << again;
        const auto afterAgain = FolderContents(folder);
        for (const auto& [name, bytes] : after) {
            if (name.find(".corvathen-kept-") == std::string::npos) continue;
            EXPECT_EQ(afterAgain.contains(name) ? afterAgain.at(name) : "(gone)", bytes) << name;
        }
    }
}

}  // namespace
