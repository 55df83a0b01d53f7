// A save whose commit fails and then cannot put back every file it had replaced: its message
// names those files and where their old contents are kept, and later saves keep those copies.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>

#include "GoldenCases.h"
#include "modelfolder/ModelFolder.h"
#include "platform/ReplaceFile.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/PrefixTest.h"

using namespace modelfolder;
namespace fs = std::filesystem;
using testsupport::ErrorOf;
using testsupport::folderSnapshot;

namespace {

class UndoneSaveTest : public testsupport::PrefixTest {
protected:
    void TearDown() override {
        platform::failRenameForTest(0, 0);
        platform::failPutBackForTest(0, 0);
    }

    // The names of the copies kept for good, by the file they were kept for.
    std::map<std::string, std::string> keptCopies(const fs::path& folder) const {
        std::map<std::string, std::string> kept;
        for (const auto& [name, content] : folderSnapshot(folder))
            if (const auto at = name.find(".corvathen-kept-"); at != std::string::npos)
                kept[name.substr(0, at)] = name;
        return kept;
    }
};

// Bonds and an alpha saved, "AtomMasses.txt" gone since; a changed model saved over it.
TEST_F(UndoneSaveTest, TheMessageNamesWhatCouldNotBePutBack) {
    auto old = mftest::goldenCases()[2].make();
    WriteModelFolder(testFolder, old);
    fs::remove(hostFolder() / "AtomMasses.txt");
    const auto before = folderSnapshot(hostFolder());
    auto changed = old;
    testsupport::AddAtom(changed, 0, 0, 3, "N", 14.003);
    CountsFromLists(changed);
    const auto files = FormatModelFolder(changed);
    ASSERT_EQ(files[2].first, "AtomMasses.txt");

    // The fourth rename fails, and so does undoing the three before it.
    platform::failRenameForTest(4, EACCES);
    platform::failPutBackForTest(1, EIO);
    const std::string message = ErrorOf([&] { WriteModelFolder(testFolder, changed); });
    platform::failPutBackForTest(0, 0);

    auto kept = keptCopies(hostFolder());
    ASSERT_EQ(kept.size(), 2u);
    const std::string folder = testFolder;
    EXPECT_EQ(message, "File access denied. Not every file could be put back as it was. \"" + folder +
                           "InfTable.txt\" holds the new contents; its old contents are kept in \"" + folder +
                           kept["InfTable.txt"] + "\". \"" + folder +
                           "AtomCoords.txt\" holds the new contents; its old contents are kept in \"" + folder +
                           kept["AtomCoords.txt"] + "\". \"" + folder +
                           "AtomMasses.txt\" is new and could not be removed.");
    auto expected = before;
    for (int i = 0; i < 3; ++i) expected[files[i].first] = files[i].second;
    expected[kept["InfTable.txt"]] = before.at("InfTable.txt");
    expected[kept["AtomCoords.txt"]] = before.at("AtomCoords.txt");
    EXPECT_EQ(folderSnapshot(hostFolder()), expected);

    // The next save stores the model and keeps the old contents.
    WriteModelFolder(testFolder, changed);
    for (const auto& [name, content] : files) expected[name] = content;
    EXPECT_EQ(folderSnapshot(hostFolder()), expected);
}

// Save As: the folder named in "ToCalculate.ini" last, in the "Cannot create file" style.
TEST_F(UndoneSaveTest, AFailureInTheCannotCreateStyleNamesThemToo) {
    auto model = mftest::goldenCases()[1].make();
    WriteModelFolder(testFolder, model);
    const auto before = folderSnapshot(hostFolder());
    WriteOptions saveAs;
    saveAs.nameInToCalculateIni = true;
    const std::size_t files = FormatModelFolder(model).size();

    platform::failRenameForTest(static_cast<int>(files) + 1, EACCES);
    platform::failPutBackForTest(static_cast<int>(files), EIO);  // the first file's
    const std::string message = ErrorOf([&] { WriteModelFolder(testFolder, model, saveAs); });

    const auto kept = keptCopies(hostFolder());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(message,
              "Cannot create file \"C:\\Corvathen\\Config\\ToCalculate.ini\". Access is denied. Not every "
              "file could be put back as it was. \"" +
                  std::string(testFolder) +
                  "InfTable.txt\" holds the new contents; its old contents are kept in \"" + testFolder +
                  kept.at("InfTable.txt") + "\".");
    auto expected = before;
    expected[kept.at("InfTable.txt")] = before.at("InfTable.txt");
    EXPECT_EQ(folderSnapshot(hostFolder()), expected);  // the same contents saved over themselves
    EXPECT_FALSE(fs::exists(driveC / "Corvathen/Config/ToCalculate.ini"));
}

}  // namespace
