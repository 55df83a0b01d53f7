#pragma once
// Fusolet's routines in a Wine prefix of the test's own, cleared before and after each test, and
// the two fragments most tests join.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "joiner/routs/Routs.h"
#include "modelfolder/ModelFolder.h"
#include "platform/WinPath.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/Files.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/ModelBuilding.h"
#include "tests/support/PrefixTest.h"
#include "tests/support/WaitUntil.h"

namespace fs = std::filesystem;
using testsupport::AtomSpec;
using testsupport::ErrorOf;
using testsupport::readFile;
using testsupport::writeFile;
using testsupport::writeProgram;

inline joiner::JoinModel MakeModel(const std::vector<AtomSpec>& atoms,
                                   const std::vector<std::pair<int, int>>& bonds) {
    return testsupport::MakeModel<double>(atoms, bonds);
}

// Every file and folder below `root` by its relative path.
inline std::map<std::string, std::string> FolderContents(const fs::path& root) {
    return testsupport::folderSnapshot(root, true);
}

// Waits (bounded) until `p` holds at least `lines` lines, written by a started program.
inline std::vector<std::string> WaitForLines(const fs::path& p, std::size_t lines, int timeoutMs = 10000) {
    std::vector<std::string> result;
    testsupport::waitUntil(
        [&] {
            result.clear();
            std::istringstream in(readFile(p));
            for (std::string line; std::getline(in, line);) result.push_back(line);
            return result.size() >= lines;
        },
        std::chrono::milliseconds(timeoutMs));
    return result;
}

// A bent three-atom fragment and its partner; they join by 1 2 1 3 / 1 2 1 3.
inline joiner::JoinModel Fragment1() {
    joiner::JoinModel m =
        MakeModel({{"C", 12, 0, 0, 0}, {"C", 12, 1.5, 0, 0}, {"H", 1.088, -0.4, 1, 0}}, {{1, 2}, {1, 3}});
    m.Alphas = {{2, 1, 3}};
    m.nAlpha = 1;
    return m;
}

inline joiner::JoinModel Fragment2() {
    return MakeModel({{"C", 12, 4, 4, 4}, {"C", 12, 4, 4, 5.5}, {"O", 16, 5, 4.2, 3.6}}, {{1, 2}, {1, 3}});
}

inline const std::string kLibrary = testsupport::PrefixTest::library;

class JoinerTest : public testsupport::PrefixTest {
protected:
    void SetUp() override { joiner::ClearRouts(); }
    void TearDown() override { joiner::ClearRouts(); }

    // Writes `m` as the model folder `name` of the molecule library.
    void WriteFragment(const std::string& name, joiner::JoinModel m) {
        fs::create_directories(driveC / "Morvalentix/Molecules" / name);
        modelfolder::WriteModelFolder(kLibrary + name + "\\", m);
    }

    // Fragment One's type lists, and in the joint folder older lists beside a folder in the place
    // of "u_list.txt".
    void PrepareCollectBlockedByAFolder() {
        writeFile(driveC / "Morvalentix/Molecules/One/UqTypes.txt", "one a\r\n");
        writeFile(driveC / "Morvalentix/Molecules/One/u_list.txt", "u1\r\n");
        const fs::path joint = driveC / "Corvathen/Fragments/Joint";
        writeFile(joint / "UqTypes.txt", "old types\r\n");
        writeFile(joint / "Qtypes.txt", "old q\r\n");
        fs::create_directories(joint / "u_list.txt");
    }
};
