#pragma once
// A temporary Wine prefix with the drive-C tree of the programs, and model builders.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "joiner/Routs.h"
#include "modelfolder/Error.h"
#include "modelfolder/ModelFolder.h"
#include "platform/WinPath.h"
#include "tests/support/Files.h"
#include "tests/support/TempWinePrefix.h"
#include "tests/support/WaitUntil.h"

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;
using testsupport::writeProgram;

struct AtomSpec {
    std::string symbol;
    double mass;
    double x, y, z;
};

inline joiner::JoinModel MakeModel(const std::vector<AtomSpec>& atoms,
                                   const std::vector<std::pair<int, int>>& bonds) {
    joiner::JoinModel m;
    for (const auto& a : atoms) {
        m.Coords.push_back({a.x, a.y, a.z});
        m.Masses.push_back(a.mass);
        m.Symbols.push_back(a.symbol);
    }
    m.nAtoms = static_cast<int>(atoms.size());
    for (const auto& [a, b] : bonds) {
        modelfolder::TBond bond;
        bond.atom1 = a;
        bond.atom2 = b;
        m.Bonds.push_back(bond);
    }
    m.nBonds = static_cast<int>(bonds.size());
    return m;
}

// The message of the modelfolder::Error that `f` throws, or "(none)".
inline std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const modelfolder::Error& e) {
        return e.what();
    }
    return "(none)";
}

// Every file and folder below `root` by its relative path: a file's bytes, a folder's "<folder>".
inline std::map<std::string, std::string> FolderContents(const fs::path& root) {
    std::map<std::string, std::string> contents;
    for (const auto& e : fs::recursive_directory_iterator(root))
        contents[fs::relative(e.path(), root).string()] = e.is_directory() ? "<folder>" : readFile(e.path());
    return contents;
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
    modelfolder::TAlpha a;
    a.atom1 = 2;
    a.atom2 = 1;
    a.atom3 = 3;
    m.Alphas = {a};
    m.nAlpha = 1;
    return m;
}

inline joiner::JoinModel Fragment2() {
    return MakeModel({{"C", 12, 4, 4, 4}, {"C", 12, 4, 4, 5.5}, {"O", 16, 5, 4.2, 3.6}}, {{1, 2}, {1, 3}});
}

inline const std::string kLibrary = "C:\\Morvalentix\\Molecules\\";

class PrefixTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* dir :
             {"Corvathen/Config", "Corvathen/PROGRAMS", "Corvathen/Fragments/Joint", "Morvalentix/Molecules"})
            fs::create_directories(driveC / dir);
        joiner::ClearRouts();
    }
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

    testsupport::TempWinePrefix wine;
    const fs::path prefix = wine.path(), driveC = wine.driveC();
};
