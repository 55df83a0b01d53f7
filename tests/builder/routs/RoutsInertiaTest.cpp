#include "builder/routs/RoutsInertia.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "modelfolder/Error.h"
#include "tests/support/ModelBuilding.h"
#include "tests/support/Files.h"
#include "tests/support/TempWinePrefix.h"

namespace fs = std::filesystem;

namespace {

using namespace testsupport;
using Model = modelfolder::Model<float>;

using testsupport::readFile;

// A private Wine prefix whose drive C holds the model folder C:\Model\.
class InertiaFolder : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root_ / "drive_c" / "Model"); }
    fs::path inertTenz() const { return root_ / "drive_c" / "Model" / "InertTenz.txt"; }
    testsupport::TempWinePrefix prefix_;
    const fs::path root_ = prefix_.path();
};

TEST(RoutsInertia, ShiftMovesTheMassCentreToTheOrigin) {
    Model m;
    AddAtom(m, 1, 0, 0, "X", 1.0);
    AddAtom(m, 3, 0, 0, "X", 1.0);
    EXPECT_EQ(ShiftMassCentreToOrigin(m), MassCentreShift::Shifted);
    EXPECT_EQ(m.Coords[0], (modelfolder::Coord<float>{-1, 0, 0}));
    EXPECT_EQ(m.Coords[1], (modelfolder::Coord<float>{1, 0, 0}));

    Model w;
    AddAtom(w, 0, 0, 0, "C", 12.0);
    AddAtom(w, 4, 2, -2, "H", 4.0);
    ShiftMassCentreToOrigin(w);
    EXPECT_FLOAT_EQ(w.Coords[0][0], -1.0f);
    EXPECT_FLOAT_EQ(w.Coords[1][1], 1.5f);
    EXPECT_FLOAT_EQ(w.Coords[1][2], -1.5f);
}

TEST(RoutsInertia, ShiftWithZeroTotalMassOrNoAtomsChangesNothing) {
    Model m;
    EXPECT_EQ(ShiftMassCentreToOrigin(m), MassCentreShift::NoAtoms);
    EXPECT_EQ(m.nAtoms, 0);

    AddAtom(m, 1, 2, 3, "Q", 0.0);
    AddAtom(m, 4, 5, 6, "Q", 0.0);
    const auto before = m.Coords;
    EXPECT_EQ(ShiftMassCentreToOrigin(m), MassCentreShift::ZeroMass);
    EXPECT_EQ(m.Coords, before);
    EXPECT_FALSE(MassCentreMessage(MassCentreShift::ZeroMass).empty());

    m.Masses = {1.0, -1.0};  // also adds up to 0
    EXPECT_EQ(ShiftMassCentreToOrigin(m), MassCentreShift::ZeroMass);
    EXPECT_EQ(m.Coords, before);
}

TEST(RoutsInertia, InertTenzTextIsElevenWideWithFourDecimals) {
    const std::string golden = readFile(fs::path(BUILDER_GOLDEN_DIR) / "InertTenz.txt");
    EXPECT_EQ(FormatInertTenz({12.5, 0.0, -0.25}), golden);
}

TEST_F(InertiaFolder, ModelOnItsAxesStaysAndWritesItsMomentsUnsorted) {
    Model m;
    AddAtom(m, 2, 0, 0, "A", 1.0);
    AddAtom(m, -2, 0, 0, "A", 1.0);
    AddAtom(m, 0, 1, 0, "B", 2.0);
    AddAtom(m, 0, -1, 0, "B", 2.0);
    const auto before = m.Coords;
    const modelfolder::Matrix turn = TurnMainAxesHome(m, "C:\\Model\\");
    EXPECT_EQ(m.Coords, before);
    EXPECT_EQ(turn, (modelfolder::Matrix{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    // Ixx = 4, Iyy = 8, Izz = 12: in that order, not sorted.
    EXPECT_EQ(readFile(inertTenz()), "     4.0000\r\n     8.0000\r\n    12.0000\r\n");
}

TEST_F(InertiaFolder, TurnPutsThePrincipalAxesOnTheCoordinateAxes) {
    Model m;
    // A dumbbell along (1, 1, 0) with a lighter pair along (-1, 1, 1), mass centre at the origin.
    AddAtom(m, 1, 1, 0, "A", 3.0);
    AddAtom(m, -1, -1, 0, "A", 3.0);
    AddAtom(m, -0.5f, 0.5f, 0.5f, "B", 1.0);
    AddAtom(m, 0.5f, -0.5f, -0.5f, "B", 1.0);
    TurnMainAxesHome(m, "C:\\Model\\");
    const TDynArray2 t = InertiaTensor(m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i != j) {
                EXPECT_NEAR(t[i][j], 0.0, 1e-5) << i << j;
            }
        }
    // The moments written are the diagonal of the turned tensor, line by line.
    std::istringstream lines(readFile(inertTenz()));
    for (int k = 0; k < 3; ++k) {
        double moment;
        lines >> moment;
        EXPECT_NEAR(moment, t[k][k], 1e-3) << k;
    }
    // Distances from the origin are kept (a rotation).
    EXPECT_NEAR(std::hypot(m.Coords[0][0], m.Coords[0][1], m.Coords[0][2]), std::sqrt(2.0), 1e-6);
}

TEST_F(InertiaFolder, OneAtomAtTheOriginWritesThreeZeros) {
    Model m;
    AddAtom(m, 0, 0, 0);
    TurnMainAxesHome(m, "C:\\Model\\");
    EXPECT_EQ(readFile(inertTenz()), "     0.0000\r\n     0.0000\r\n     0.0000\r\n");
    // No folder yet (after New): the bare name, in the current directory.
    const fs::path old = fs::current_path();
    fs::current_path(root_);
    TurnMainAxesHome(m, "");
    fs::current_path(old);
    EXPECT_EQ(readFile(root_ / "InertTenz.txt"), "     0.0000\r\n     0.0000\r\n     0.0000\r\n");
}

TEST_F(InertiaFolder, FailedWriteThrowsAndLeavesTheModelTurned) {
    Model m;
    AddAtom(m, 1, 1, 0, "A", 3.0);
    AddAtom(m, -1, -1, 0, "A", 3.0);
    EXPECT_THROW(TurnMainAxesHome(m, "C:\\NoSuchFolder\\"), modelfolder::Error);
    EXPECT_GT(std::fabs(m.Coords[0][0] - 1.0f), 1e-3);  // turned all the same
}

}  // namespace

// A shift or a turn that would put an atom where its position no longer fits the 11 columns of
// "AtomCoords.txt" with a blank before it moves no atom (and the turn writes no "InertTenz.txt").
TEST_F(InertiaFolder, AShiftOrTurnBeyondTheColumnsOfAPositionMovesNoAtom) {
    const struct {
        float first, second;  // x of two atoms of equal mass
    } shifts[] = {
        {-99999, 999999},  // the centre at 450000: the first goes to -549999
        {0, 20000},        // the centre at 10000: the first goes to -10000, eleven characters
    };
    for (const auto& k : shifts) {
        Model shifted;
        AddAtom(shifted, k.first, 0, 0, "X", 1.0);
        AddAtom(shifted, k.second, 0, 0, "X", 1.0);
        const auto before = shifted.Coords;
        try {
            ShiftMassCentreToOrigin(shifted);
            ADD_FAILURE() << "shifted " << k.second;
        } catch (const modelfolder::Error& e) {
            EXPECT_STREQ(e.what(), "The new position is out of range");
        }
        EXPECT_EQ(shifted.Coords, before);
    }

    // Onto an axis: 848528 from the origin, or 10001.5, one of the two atoms on the minus side.
    for (const float d : {600000.0f, 7072.0f}) {
        Model turned;
        AddAtom(turned, d, d, 0, "X", 1.0);
        AddAtom(turned, -d, -d, 0, "X", 1.0);
        const auto unturned = turned.Coords;
        try {
            TurnMainAxesHome(turned, "C:\\Model\\");
            ADD_FAILURE() << "turned " << d;
        } catch (const modelfolder::Error& e) {
            EXPECT_STREQ(e.what(), "The new position is out of range");
        }
        EXPECT_EQ(turned.Coords, unturned);
        EXPECT_FALSE(fs::exists(inertTenz()));
    }
}
