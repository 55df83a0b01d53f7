// A save killed at any step of its commit (Molvista's Save As: the model folder, then
// "ToCalculate.ini" in another folder): the next save leaves both folders holding exactly its
// files, nothing the killed one left.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "GoldenCases.h"
#include "modelfolder/ModelFolder.h"
#include "platform/ReplaceFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/PrefixTest.h"

using namespace modelfolder;
using testsupport::folderSnapshot;

namespace {

int killAtStep = 0;
void killAt(int step) {
    if (step == killAtStep) ::raise(SIGKILL);
}

class KilledSaveTest : public testsupport::PrefixTest {};

TEST_F(KilledSaveTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
    auto old = mftest::goldenCases()[2].make();  // bonds and an alpha
    WriteModelFolder(testFolder, old);
    const auto before = folderSnapshot(hostFolder());
    auto changed = old;
    testsupport::AddAtom(changed, 0, 0, 3, "N", 14.003);
    changed.Bonds.push_back({2, 4});
    CountsFromLists(changed);
    WriteOptions saveAs;
    saveAs.nameInToCalculateIni = true;
    const auto files = FormatModelFolder(changed);
    std::map<std::string, std::string> saved(files.begin(), files.end());
    const auto config = driveC / "Corvathen/Config";

    // Before each rename (the model's files, then "ToCalculate.ini"), and before the old files are
    // removed.
    const int steps = static_cast<int>(files.size()) + 2;
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        testsupport::restoreSnapshot(hostFolder(), before);
        testsupport::restoreSnapshot(config, {});
        {
            testsupport::ChildProcess save([&] {
                killAtStep = step;
                platform::onCommitStepForTest(killAt);
                WriteModelFolder(testFolder, changed, saveAs);
            });
            EXPECT_FALSE(save.ready());
        }
        EXPECT_GT(folderSnapshot(hostFolder()).size() + folderSnapshot(config).size(), saved.size() + 1)
            << "the killed save's own files";

        WriteModelFolder(testFolder, changed, saveAs);
        EXPECT_EQ(folderSnapshot(hostFolder()), saved);
        EXPECT_EQ(folderSnapshot(config),
                  (std::map<std::string, std::string>{{"ToCalculate.ini", ToCalculateIniText(testFolder)}}));
    }
}

}  // namespace
