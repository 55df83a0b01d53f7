// Counts in "InfTable.txt" that their structure files cannot hold stop the run with one message
// before anything is sized by them: quickly, in little memory, with a small "Errors.txt".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "symmetry/Freeform.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"
#include "tests/symmetry/OrbanexProcess.h"

namespace {

namespace fs = std::filesystem;

TEST(CountBounds, ACountItsFileCannotHoldStopsWithOneMessage) {
    struct Case {
        const char* name;
        std::string infTable;
        const char* file;  // a structure file written beside the sample's two bonds, "" for none
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"twenty million bonds in a file of two lines", "3 20000000 0 0 0 0\r\n20000000 1 0\r\n", "", "",
         "Error in file InfTable.txt: 20000000 bonds, more than BqStructures.txt can hold"},
        {"alphas in a file of one line", "3 2 20000000 0 0 0\r\n20000002 1 0\r\n", "BaStructures.txt",
         "   2   1   3" + std::string(99, ' ') + "\r\n",
         "Error in file InfTable.txt: 20000000 alphas, more than BaStructures.txt can hold"},
        {"his in a file of slashes, one more than it holds", "3 2 0 0 0 4\r\n6 1 0\r\n", "BhStructures.txt",
         "/\n/\n/\n", "Error in file InfTable.txt: 4 his, more than BhStructures.txt can hold"},
        {"gammas without their file", "3 2 0 2000000000 0 0\r\n2000000002 1 0\r\n", "", "",
         "Error opening file BgStructures.txt" + std::string(24, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchFolder root;
        const fs::path prefix = root.path() / "prefix";
        const fs::path folder = prefix / "drive_c/Models/Water";
        testsupport::writeFile(prefix / "drive_c/Corvathen/Config/ToCalculate.ini", "C:\\Models\\Water\\\r\n");
        fs::create_directories(folder.parent_path());
        fs::copy(fs::path(CORVATHEN_SOURCE_DIR) / "samples" / "Water", folder);
        testsupport::writeFile(folder / "InfTable.txt", c.infTable);
        if (*c.file) testsupport::writeFile(folder / c.file, c.text);

        orbanex_test::ProcessLimits limits;
        limits.fileSize = 1 << 20;  // "Errors.txt" of a record per missing line would not fit
        limits.cpuSeconds = 20;
        const auto r = orbanex_test::RunOrbanexProcess(prefix, root.path() / "start", root.path(), limits);
        ASSERT_TRUE(r.exited) << "ended by a signal";
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(testsupport::readFile(folder / "Errors.txt"), orbanex::FreeformRecord(c.message));
        EXPECT_LT(r.peakMemoryKb, 256 * 1024);
    }
}

// A count its file can hold (here thanks to blank lines) is read as before: a record for every
// line that cannot be read, present or missing, and the rows filled from the last line read.
TEST(CountBounds, ACountItsFileCanHoldKeepsARecordPerLineNotRead) {
    testsupport::ScratchFolder root;
    const fs::path prefix = root.path() / "prefix";
    const fs::path folder = prefix / "drive_c/Models/Ammonia";
    fs::create_directories(folder.parent_path());
    fs::copy(fs::path(CORVATHEN_SOURCE_DIR) / "samples" / "Ammonia", folder);
    testsupport::writeFile(prefix / "drive_c/Corvathen/Config/ToCalculate.ini", "C:\\Models\\Ammonia\\\r\n");
    testsupport::writeFile(folder / "InfTable.txt", "4 3 1000 0 0 0\r\n1003 1 0\r\n");
    std::string alphas = testsupport::readFile(folder / "BaStructures.txt") + "   1   2   x\r\n";
    alphas.append(2000, '\n');
    testsupport::writeFile(folder / "BaStructures.txt", alphas);

    const auto r = orbanex_test::RunOrbanexProcess(prefix, root.path() / "start", root.path());
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string errors = testsupport::readFile(folder / "Errors.txt");
    const std::string record = " Error reading file BaStructures.txt\r\n";
    std::size_t records = 0;
    for (std::size_t at = errors.find(record); at != std::string::npos; at = errors.find(record, at + 1))
        ++records;
    EXPECT_EQ(records, 997u) << errors.substr(0, 400);
    EXPECT_EQ(errors.rfind(record, 0), 0u);
}

}  // namespace
