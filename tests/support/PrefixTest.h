#pragma once
// A test in a Wine prefix of its own that holds the folders of the programs' drive-C tree
// ("C:\Corvathen\Config", "PROGRAMS", "Fragments\Joint" and the molecule library) and the model
// folder "Test" of the library.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/Files.h"
#include "tests/support/TempWinePrefix.h"

namespace testsupport {

class PrefixTest : public ::testing::Test {
public:
    static constexpr const char* library = "C:\\Morvalentix\\Molecules\\";
    // The model folder "Test" of the library, in Windows form and in host form.
    static constexpr const char* testFolder = "C:\\Morvalentix\\Molecules\\Test\\";

protected:
    PrefixTest() {
        for (const char* dir :
             {"Corvathen/Config", "Corvathen/PROGRAMS", "Corvathen/Fragments/Joint", "Morvalentix/Molecules/Test"})
            std::filesystem::create_directories(driveC / dir);
    }

    std::filesystem::path hostFolder() const { return driveC / "Morvalentix/Molecules/Test"; }

    std::string read(const std::string& name) const { return readFile(hostFolder() / name); }
    void put(const std::string& name, const std::string& content) const {
        writeFile(hostFolder() / name, content);
    }

    TempWinePrefix wine;
    const std::filesystem::path prefix = wine.path(), driveC = wine.driveC();
};

}  // namespace testsupport
