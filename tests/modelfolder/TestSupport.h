#pragma once
// A temporary Wine prefix per test, and small helpers for model folder tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "modelfolder/Model.h"
#include "tests/support/Files.h"
#include "tests/support/TempWinePrefix.h"

namespace mftest {

namespace fs = std::filesystem;

class PrefixTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(prefix / "drive_c" / "Corvathen" / "Config");
        fs::create_directories(prefix / "drive_c" / "Morvalentix" / "Molecules" / "Test");
    }

    // Windows form and host form of the test's model folder.
    static constexpr const char* folder = "C:\\Morvalentix\\Molecules\\Test\\";
    fs::path hostFolder() const { return prefix / "drive_c" / "Morvalentix" / "Molecules" / "Test"; }
    std::string read(const std::string& name) const { return testsupport::readFile(hostFolder() / name); }
    void put(const std::string& name, const std::string& content) const {
        testsupport::writeFile(hostFolder() / name, content);
    }

    testsupport::TempWinePrefix wine;
    const fs::path prefix = wine.path();
};

template <typename Real>
void addAtom(modelfolder::Model<Real>& m, const std::string& symbol, double mass, double x, double y, double z) {
    m.Coords.push_back({static_cast<Real>(x), static_cast<Real>(y), static_cast<Real>(z)});
    m.Masses.push_back(mass);
    m.Symbols.push_back(symbol);
    m.nAtoms = static_cast<int>(m.Coords.size());
}

template <typename Real>
void syncCounts(modelfolder::Model<Real>& m) {
    modelfolder::CountsFromLists(m);
}

}  // namespace mftest
