// When "Errors.txt" cannot be written, the messages of a failed run reach standard error, and the
// exit status stays the failure's.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"
#include "tests/symmetry/OrbanexProcess.h"
#include "tests/symmetry/WholeRunModels.h"

namespace {

namespace fs = std::filesystem;
using orbanex_test::TestModel;

// Four different atoms, not in one plane: no symmetry to find.
TestModel Unsymmetric() {
    TestModel m;
    AddAtom(m, 0.0, 0.0, 0.0, "C", 12.0);
    AddAtom(m, 1.09, 0.0, 0.0, "H", 1.0078);
    AddAtom(m, -0.3, 1.3, 0.1, "F", 18.9984);
    AddAtom(m, -0.6, -0.7, 1.5, "Cl", 34.9689);
    m.Bonds = {{1, 2}, {1, 3}, {1, 4}};
    return m;
}

TEST(ErrorsUnwritable, MessagesGoToStandardError) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> spoil;  // makes "Errors.txt" unwritable
        std::function<void(const fs::path& folder)> fault;  // makes the run fail
        std::string message;
        bool needsNonRoot;
    };
    const auto folderNamed = [](const fs::path& f) { fs::create_directories(f / "Errors.txt" / "inside"); };
    const auto fifoNamed = [](const fs::path& f) { ASSERT_EQ(::mkfifo((f / "Errors.txt").c_str(), 0644), 0); };
    const auto readOnlyFolder = [](const fs::path& f) {
        fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
    };
    const auto noFault = [](const fs::path&) {};
    const auto badAtom = [](const fs::path& f) {
        testsupport::writeFile(f / "BqStructures.txt",
                               "   1   2 0 0 0 0 0 0\r\n   1   9 0 0 0 0 0 0\r\n   1   4 0 0 0 0 0 0\r\n");
    };
    const Case cases[] = {
        {"a folder, model without symmetry", folderNamed, noFault, "** Warning: no symmetry element found", false},
        {"a FIFO, model without symmetry", fifoNamed, noFault, "** Warning: no symmetry element found", false},
        {"a folder, fatal error in the analysis", folderNamed, badAtom,
         "Error in file BqStructures.txt, line 2: atom 9 is not in the model", false},
        {"a read-only model folder", readOnlyFolder, noFault, "** Warning: no symmetry element found", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) {
            std::cout << "[ SKIPPED CASE ] " << c.name << ": root writes into read-only folders\n";
            continue;
        }
        testsupport::ScratchFolder root;
        const fs::path prefix = root.path() / "prefix";
        const fs::path folder = prefix / "drive_c/Models/C1";
        orbanex_test::WriteModelFolder(Unsymmetric(), folder);
        testsupport::writeFile(prefix / "drive_c/Corvathen/Config/ToCalculate.ini", "C:\\Models\\C1\\\r\n");
        c.fault(folder);
        c.spoil(folder);

        const auto r = orbanex_test::RunOrbanexProcess(prefix, root.path() / "start", root.path());
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "Stop - Program terminated.\n");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
