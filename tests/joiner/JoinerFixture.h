#pragma once
// A temporary Wine prefix with the drive-C tree of the programs, and model builders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "joiner/Routs.h"
#include "modelfolder/Error.h"
#include "platform/WinPath.h"

namespace fs = std::filesystem;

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

inline std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class PrefixTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefix = fs::temp_directory_path() /
                 ("joiner-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(prefix);
        driveC = prefix / "drive_c";
        for (const char* dir : {"Corvathen/Config", "Corvathen/PROGRAMS", "Corvathen/Fragments/Joint",
                                "Morvalentix/Molecules"})
            fs::create_directories(driveC / dir);
        setenv("WINEPREFIX", prefix.c_str(), 1);
        joiner::ClearRouts();
    }
    void TearDown() override {
        joiner::ClearRouts();
        fs::remove_all(prefix);
    }
    fs::path prefix, driveC;
};
