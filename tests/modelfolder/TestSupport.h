#pragma once
// A temporary Wine prefix per test, and small helpers for model folder tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "modelfolder/Model.h"

namespace mftest {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrefixTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        prefix = fs::temp_directory_path() /
                 ("mf-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                  info->name());
        fs::remove_all(prefix);
        fs::create_directories(prefix / "drive_c" / "Corvathen" / "Config");
        fs::create_directories(prefix / "drive_c" / "Morvalentix" / "Molecules" / "Test");
        if (const char* old = std::getenv("WINEPREFIX")) savedPrefix = old;
        setenv("WINEPREFIX", prefix.c_str(), 1);
    }
    void TearDown() override {
        if (savedPrefix.empty()) unsetenv("WINEPREFIX");
        else setenv("WINEPREFIX", savedPrefix.c_str(), 1);
        fs::remove_all(prefix);
    }

    // Windows form and host form of the test's model folder.
    static constexpr const char* folder = "C:\\Morvalentix\\Molecules\\Test\\";
    fs::path hostFolder() const { return prefix / "drive_c" / "Morvalentix" / "Molecules" / "Test"; }
    std::string read(const std::string& name) const { return slurp(hostFolder() / name); }
    void put(const std::string& name, const std::string& content) const {
        std::ofstream(hostFolder() / name, std::ios::binary) << content;
    }

    fs::path prefix;
    std::string savedPrefix;
};

template <typename Real>
void addAtom(modelfolder::Model<Real>& m, const std::string& symbol, double mass, double x,
             double y, double z) {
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
