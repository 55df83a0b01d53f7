#include "platform/WinPath.h"

#include <gtest/gtest.h>

#include "tests/support/TempWinePrefix.h"

namespace fs = std::filesystem;

namespace {

class WinPathTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(prefix / "drive_c" / "Morvalentix" / "Molecules" / "Benzene"); }
    testsupport::TempWinePrefix wine;
    const fs::path prefix = wine.path();
};

TEST_F(WinPathTest, DriveCMapsCaseInsensitivelyOntoExistingComponents) {
    EXPECT_EQ(platform::toHostPath("C:\\MORVALENTIX\\MOLECULES\\benzene\\InfTable.txt"),
              prefix / "drive_c/Morvalentix/Molecules/Benzene/InfTable.txt");
    // Missing components keep their spelling, so they can be created.
    EXPECT_EQ(platform::toHostPath("C:\\Corvathen\\Config\\ToCalculate.ini"),
              prefix / "drive_c/Corvathen/Config/ToCalculate.ini");
    EXPECT_EQ(platform::toHostPath("c:\\Corvathen\\Fragments\\Joint\\"),
              prefix / "drive_c/Corvathen/Fragments/Joint/");
}

TEST_F(WinPathTest, DosdevicesLinkWinsOverDriveC) {
    fs::create_directories(prefix / "elsewhere" / "Data");
    fs::create_directories(prefix / "dosdevices");
    fs::create_directory_symlink(prefix / "elsewhere", prefix / "dosdevices" / "d:");
    EXPECT_EQ(platform::toHostPath("D:\\data\\x.txt"), prefix / "dosdevices/d:/Data/x.txt");
}

TEST_F(WinPathTest, RelativePathsStayRelative) {
    EXPECT_EQ(platform::toHostPath("Errors.txt"), fs::path("Errors.txt"));
    EXPECT_EQ(platform::toHostPath("sub\\file.txt"), fs::path("sub/file.txt"));
}

TEST_F(WinPathTest, HostPathsTurnBackIntoWindowsForm) {
    EXPECT_EQ(platform::toWindowsPath(prefix / "drive_c/Morvalentix/Molecules/Benzene/InfTable.txt"),
              "C:\\Morvalentix\\Molecules\\Benzene\\InfTable.txt");
    EXPECT_EQ(platform::toWindowsPath(prefix / "drive_c/Morvalentix/"), "C:\\Morvalentix\\");
    EXPECT_EQ(platform::toWindowsPath("/tmp/some dir/x.txt"), "Z:\\tmp\\some dir\\x.txt");
}

TEST_F(WinPathTest, RoundTripThroughBothForms) {
    const std::string windows = "C:\\Morvalentix\\Molecules\\Benzene\\";
    EXPECT_EQ(platform::toWindowsPath(platform::toHostPath(windows)), windows);
}

TEST_F(WinPathTest, DotDotStopsAtTheRootOfADrive) {
    fs::create_directories(prefix / "dosdevices");
    fs::create_directory_symlink(prefix / "drive_c", prefix / "dosdevices" / "c:");
    const fs::path c = prefix / "dosdevices" / "c:";
    struct Case {
        const char* windows;
        fs::path host;
    };
    const Case cases[] = {
        {"C:\\..\\..\\..\\x\\", c / "x/"},
        {"C:\\Morvalentix\\..\\..\\..\\etc\\passwd", c / "etc/passwd"},
        {"C:\\Morvalentix\\Molecules\\..\\Molecules\\benzene", c / "Morvalentix/Molecules/Benzene"},
        {"..\\x.txt", "../x.txt"},
        {"a\\..\\..\\x.txt", "../x.txt"},
    };
    for (const Case& k : cases) EXPECT_EQ(platform::toHostPath(k.windows), k.host) << k.windows;
    // Drive Z: is the host's root, whence every host path stays reachable.
    EXPECT_EQ(platform::toHostPath("Z:\\..\\tmp"), fs::path("/tmp"));
}

TEST_F(WinPathTest, RelativeDotDotStopsAtTheRootOfTheCurrentDrive) {
    const fs::path c = prefix / "drive_c";
    const fs::path start = fs::current_path();
    fs::current_path(c / "Morvalentix" / "Molecules");
    const auto resolved = [](const char* windows) { return fs::weakly_canonical(platform::toHostPath(windows)); };
    EXPECT_EQ(resolved("..\\..\\..\\..\\..\\..\\..\\..\\x\\"), fs::weakly_canonical(c / "x/"));
    EXPECT_EQ(resolved("..\\Molecules\\benzene"), fs::weakly_canonical(c / "Morvalentix/Molecules/Benzene"));
    fs::current_path(start);
}

}  // namespace
