// A position far from the origin, saved by the model folder's writer as Molvista saves it and
// analysed by Orbanex, which reads the folder free-form: values are told apart only by the blank
// before each. -9999 keeps that blank and is analysed; -10000 fills all 11 columns, so the writer
// refuses it, and where a folder holds it all the same (the bare layout) Orbanex cannot read it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "modelfolder/Model.h"
#include "modelfolder/ModelFolder.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/Files.h"
#include "tests/support/ModelBuilding.h"
#include "tests/support/TempWinePrefix.h"
#include "tests/symmetry/OrbanexProcess.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readFile;

// Water with its oxygen at y = `y`, in Molvista's single precision.
modelfolder::Model<float> FarWater(double y) {
    modelfolder::Model<float> m;
    modelfolder::ResetModel(m);
    testsupport::AddAtom(m, 0, y, 0, "O", 15.9949);
    testsupport::AddAtom(m, 0.7572, y + 0.5859, 0, "H", 1.0078);
    testsupport::AddAtom(m, -0.7572, y + 0.5859, 0, "H", 1.0078);
    testsupport::AddBond(m, 1, 2);
    testsupport::AddBond(m, 1, 3);
    m.Alphas = {{2, 1, 3}};
    m.nAlpha = 1;
    return m;
}

class FarPositionTest : public ::testing::Test {
protected:
    // Orbanex on the folder C:\Models\Far\, named in "ToCalculate.ini".
    orbanex_test::ProcessResult analyse() {
        modelfolder::WriteToCalculateIni(kFolder);
        return orbanex_test::RunOrbanexProcess(wine.path(), wine.path() / "start", wine.path());
    }
    fs::path folder() const { return wine.driveC() / "Models/Far"; }

    static constexpr const char* kFolder = "C:\\Models\\Far\\";
    testsupport::TempWinePrefix wine;
    void SetUp() override {
        fs::create_directories(folder());
        fs::create_directories(wine.driveC() / "Corvathen/Config");
    }
};

TEST_F(FarPositionTest, MinusNineThousandNineHundredNinetyNineIsSavedAndAnalysed) {
    auto water = FarWater(-9999);
    modelfolder::WriteModelFolder(kFolder, water);
    EXPECT_EQ(readFile(folder() / "AtomCoords.txt").substr(0, 35), "     0.0000 -9999.0000     0.0000\r\n");

    const auto r = analyse();
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err << readFile(folder() / "Errors.txt");
    EXPECT_FALSE(fs::exists(folder() / "Errors.txt"));
    const std::string symmetry = readFile(folder() / "Symmetry.txt");
    EXPECT_NE(symmetry.find("Symmetry group  C2v"), std::string::npos) << symmetry;
}

TEST_F(FarPositionTest, MinusTenThousandIsRefusedByTheWriterAndUnreadableForOrbanex) {
    auto water = FarWater(-10000);
    EXPECT_EQ(
        testsupport::ErrorOf([&] { modelfolder::WriteModelFolder(kFolder, water); }),
        "The y coordinate of atom 1 (-10000.0000) does not fit the 11 columns of its field with a blank before "
        "it in \"AtomCoords.txt\"; nothing was saved");
    EXPECT_TRUE(fs::is_empty(folder()));

    // Why: in the bare layout the value touches the x before it.
    modelfolder::WriteOptions bare;
    bare.wide = modelfolder::WidePolicy::Widen;
    modelfolder::WriteModelFolder(kFolder, water, bare);
    EXPECT_EQ(readFile(folder() / "AtomCoords.txt").substr(0, 35), "     0.0000-10000.0000     0.0000\r\n");
    const auto r = analyse();
    ASSERT_TRUE(r.exited);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(readFile(folder() / "Errors.txt"), " Error reading file AtomCoords.txt\r\n");
    EXPECT_FALSE(fs::exists(folder() / "Symmetry.txt"));
}

}  // namespace
