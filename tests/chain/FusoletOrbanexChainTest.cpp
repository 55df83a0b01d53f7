// Two sample fragments joined and saved by Fusolet, then Orbanex started from its Run menu
// analyses the joint, all in a drive-C tree laid out by the install step.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "joiner/Dialogs.h"
#include "joiner/MainJoin.h"
#include "joiner/routs/Routs.h"
#include "platform/Beep.h"
#include "tests/support/Files.h"
#include "tests/support/TempWinePrefix.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/gui/BoxAnswerer.h"
#include "tests/support/gui/MenuClick.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readFile;

QAction* MenuItem(QMainWindow& w, const QString& menu, const QString& item) {
    for (QAction* m : w.menuBar()->actions())
        if (m->text() == menu)
            for (QAction* a : m->menu()->actions())
                if (a->text() == item) return a;
    return nullptr;
}

// The install step of run.sh, into the test's WINEPREFIX.
const std::string kInstallCommand = std::string("bash '") + INSTALL_TREE_SCRIPT + "' --orbanex '" + ORBANEX_PATH +
                                    "' --samples '" + CORVATHEN_SOURCE_DIR + "/samples' > /dev/null";

class ChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        joiner::ClearRouts();
        platform::setBeepSound([] {});
    }
    void TearDown() override {
        joiner::SetOpenFileAnswer({});
        platform::setBeepSound({});
        joiner::ClearRouts();
    }
    testsupport::TempWinePrefix wine;
    const fs::path prefix = wine.path(), driveC = wine.driveC();
};

TEST_F(ChainTest, SampleFragmentsJoinedSavedAndAnalysedByOrbanexFromTheRunMenu) {
    ASSERT_EQ(std::system(kInstallCommand.c_str()), 0);
    const fs::path programs = driveC / "Corvathen/PROGRAMS";
    const fs::path joint = driveC / "Corvathen/Fragments/Joint";
    ASSERT_TRUE(fs::exists(programs / "Orbanex"));
    ASSERT_TRUE(fs::is_directory(joint));
    ASSERT_TRUE(fs::exists(driveC / "Morvalentix/Molecules/fragments/Methyl2/InfTable.txt"));
    ASSERT_TRUE(fs::exists(driveC / "Corvathen/Config/ToJoin.txt"));
    // Scenara is an outside program; a stand-in lets Save Joint open the run chain.
    testsupport::writeProgram(programs / "Scenara", "#!/bin/sh\nexit 0\n");

    joiner::TfrmJoin window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    testsupport::BoxAnswerer answerer;
    const std::vector<std::string>& boxes = answerer.boxes;

    for (auto [menu, item] : {std::pair{"&File", "&Open ToJoin.txt"}, std::pair{"&Build", "&Build Joint "},
                              std::pair{"&File", "&Save Joint"}}) {
        QAction* action = MenuItem(window, menu, item);
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        ASSERT_TRUE(boxes.empty()) << item << ": " << boxes.front();
    }
    EXPECT_EQ(readFile(driveC / "Corvathen/Config/ToCalculate.ini"), "C:\\Corvathen\\Fragments\\Joint\\\r\n");
    const std::string written =
        "           8           7          12           0           0           0\r\n"
        "          19           1           0\r\n";
    ASSERT_EQ(readFile(joint / "InfTable.txt"), written);

    QAction* orbanex = MenuItem(window, "&Run", "&Orbanex");
    ASSERT_NE(orbanex, nullptr);
    ASSERT_TRUE(orbanex->isEnabled());
    orbanex->trigger();
    ASSERT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(window.StatusPanel2->text(), " Orbanex.exe done");
    EXPECT_FALSE(orbanex->isEnabled());

    // Orbanex runs on its own; its report appears in the joint folder, and its last step
    // rewrites the information file.
    std::string symmetry;
    const auto analysed = [&] {
        return fs::exists(joint / "Symmetry.txt") && readFile(joint / "InfTable.txt") != written;
    };
    if (testsupport::waitUntil(analysed, std::chrono::seconds(60))) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        symmetry = readFile(joint / "Symmetry.txt");
    }
    if (symmetry.empty()) {
        std::string found;
        for (const auto& e : fs::recursive_directory_iterator(driveC / "Corvathen"))
            found += e.path().string() + "\n";
        FAIL() << "no analysis; Errors.txt: " << readFile(joint / "Errors.txt")
               << readFile(programs / "Errors.txt") << "\nInfTable.txt:\n"
               << readFile(joint / "InfTable.txt") << "\nfiles:\n"
               << found;
    }
    EXPECT_NE(symmetry.find("Symmetry group  D3d"), std::string::npos) << symmetry;
    EXPECT_FALSE(fs::exists(joint / "Errors.txt"));
    // The analyser's rewrite of the information file: its number of blocks, no third value.
    const std::string inf = readFile(joint / "InfTable.txt");
    EXPECT_EQ(inf.substr(inf.find("\r\n") + 2), "          19           6\r\n") << inf;
}

// After Save Joint the Run commands stay open while a fragment is opened, and "ToCalculate.ini"
// then holds the fragment's short name: Orbanex, started in "C:\Corvathen\PROGRAMS", analyses
// that fragment of the molecule library.
TEST_F(ChainTest, OrbanexFromTheRunMenuAfterAFragmentOpenAnalysesThatFragment) {
    ASSERT_EQ(std::system(kInstallCommand.c_str()), 0);
    const fs::path programs = driveC / "Corvathen/PROGRAMS";
    const fs::path fragment = driveC / "Morvalentix/Molecules/fragments/Methyl2";
    const std::string written = readFile(fragment / "InfTable.txt");
    testsupport::writeProgram(programs / "Scenara", "#!/bin/sh\nexit 0\n");

    joiner::TfrmJoin window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    testsupport::BoxAnswerer answerer;
    const auto choose = [&](const char* menu, const char* item) {
        QAction* action = MenuItem(window, menu, item);
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        testsupport::ClickMenuItem(window, menu, action);
        ASSERT_TRUE(answerer.boxes.empty()) << item << ": " << answerer.boxes.front();
    };
    choose("&File", "&Open ToJoin.txt");
    choose("&Build", "&Build Joint ");
    choose("&File", "&Save Joint");
    joiner::SetOpenFileAnswer([&](const joiner::OpenFileRequest&) {
        return std::optional<std::string>((fragment / "InfTable.txt").string());
    });
    choose("&File", "Op&en fragment 2...\tCtrl+O");
    ASSERT_EQ(readFile(driveC / "Corvathen/Config/ToCalculate.ini"), "fragments\\Methyl2\r\n");
    choose("&Run", "&Orbanex");
    EXPECT_EQ(window.StatusPanel2->text(), " Orbanex.exe done");

    const auto analysed = [&] {
        return fs::exists(fragment / "Symmetry.txt") && readFile(fragment / "InfTable.txt") != written;
    };
    const auto ended = [&] {
        return analysed() || fs::exists(programs / "Errors.txt") || fs::exists(fragment / "Errors.txt");
    };
    testsupport::waitUntil(ended, std::chrono::seconds(60));
    ASSERT_TRUE(analysed()) << "Errors.txt: " << readFile(programs / "Errors.txt")
                            << readFile(fragment / "Errors.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_NE(readFile(fragment / "Symmetry.txt").find("==> Symmetry group "), std::string::npos);
    EXPECT_FALSE(fs::exists(programs / "Errors.txt"));
    EXPECT_FALSE(fs::exists(fragment / "Errors.txt"));
    EXPECT_FALSE(fs::exists(driveC / "Corvathen/Fragments/Joint/Symmetry.txt"));
}

// On a fresh machine the install step names the sample Water folder as the current model, so
// Orbanex started right after it analyses that sample; a current model already named is kept.
TEST_F(ChainTest, FirstRunOfOrbanexAnalysesTheSampleWater) {
    ASSERT_EQ(std::system(kInstallCommand.c_str()), 0);
    const fs::path ini = driveC / "Corvathen/Config/ToCalculate.ini";
    EXPECT_EQ(readFile(ini), "C:\\Morvalentix\\Molecules\\Water\\\r\n");

    const fs::path water = driveC / "Morvalentix/Molecules/Water";
    const std::string run = "cd '" + prefix.string() + "' && '" + ORBANEX_PATH + "' < /dev/null > /dev/null 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_NE(readFile(water / "Symmetry.txt").find("Symmetry group  C2v"), std::string::npos)
        << readFile(water / "Symmetry.txt");
    EXPECT_FALSE(fs::exists(water / "Errors.txt"));

    std::ofstream(ini, std::ios::binary) << "C:\\Corvathen\\Fragments\\Joint\\\r\n";
    ASSERT_EQ(std::system(kInstallCommand.c_str()), 0);
    EXPECT_EQ(readFile(ini), "C:\\Corvathen\\Fragments\\Joint\\\r\n");
}

}  // namespace
