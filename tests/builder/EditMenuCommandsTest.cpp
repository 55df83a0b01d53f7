// The editing commands without a dialog: symmetry images, alphas, mass centre, principal axes.
#include "EditGuiTest.h"

TEST_F(EditDialogTest, SymmetryMenuCommandsAddImagesAndShowTheCounts) {
    addAtom(1, 0, 0);
    addAtom(2, 1, 0);
    addBond(1, 2);
    window->mnuPlaneX->trigger();
    EXPECT_EQ(window->statusText(), "nAtoms = 4, nBonds = 2, nAlpha = 0, nGamma = 0, nRo = 0, nHi = 0");
    window->mnuPlaneY->trigger();
    EXPECT_EQ(Molecule.nAtoms, 6);  // atom 1 lies in the plane y = 0
    window->mnuPlaneZ->trigger();
    EXPECT_EQ(Molecule.nAtoms, 6);
    window->mnuInverseCentre->trigger();  // every image is there already
    EXPECT_EQ(Molecule.nAtoms, 6);
    EXPECT_EQ(Molecule.nBonds, 4);
    addAtom(0, 0, 3);
    window->mnuInverseCentre->trigger();
    EXPECT_EQ(Molecule.nAtoms, 8);
    EXPECT_TRUE(window->mnuInverseCentre->isEnabled());
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditDialogTest, AlphasAutomaticalyReplacesTheAlphasAndShowsTheCount) {
    addAtom(1, 0, 0);
    addAtom(0, 0, 0);
    addAtom(0, 1, 0);
    addBond(1, 2);
    addBond(3, 2);
    window->mnuAlphas->trigger();
    window->mnuAlphas->trigger();
    EXPECT_EQ(Molecule.Alphas, (std::vector<modelfolder::TAlpha>{{1, 2, 3}}));
    EXPECT_EQ(window->statusText(), "nAtoms = 3, nBonds = 2, nAlpha = 1, nGamma = 0, nRo = 0, nHi = 0");
}

TEST_F(EditDialogTest, MassCentreThenMainAxesEachOnceAndInertTenzInTheFolder) {
    addAtom(1, 0, 0, "A", 1.0);
    addAtom(3, 0, 0, "A", 1.0);
    ModelFolder = "C:\\Corvathen\\";
    ASSERT_TRUE(window->mnuToOrigin->isEnabled());
    ASSERT_FALSE(window->mnuTurnMainAxes->isEnabled());
    window->mnuToOrigin->trigger();
    EXPECT_EQ(Molecule.Coords[0], (modelfolder::Coord<float>{-1, 0, 0}));
    EXPECT_FALSE(window->mnuToOrigin->isEnabled());
    EXPECT_TRUE(window->mnuTurnMainAxes->isEnabled());
    window->mnuTurnMainAxes->trigger();
    EXPECT_FALSE(window->mnuTurnMainAxes->isEnabled());
    EXPECT_EQ(readFile(host("C:\\Corvathen\\InertTenz.txt")), "     0.0000\r\n     2.0000\r\n     2.0000\r\n");
    EXPECT_EQ(Molecule.Coords[1], (modelfolder::Coord<float>{1, 0, 0}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditDialogTest, MainAxesWriteFailureKeepsTheItemEnabled) {
    addAtom(1, 1, 0, "A", 1.0);
    addAtom(-1, -1, 0, "A", 1.0);
    ModelFolder = "C:\\Missing\\";
    window->mnuToOrigin->trigger();
    window->mnuTurnMainAxes->trigger();
    EXPECT_EQ(lastMessage().title, ProgramName);
    EXPECT_TRUE(window->mnuTurnMainAxes->isEnabled());
    // Turned onto a coordinate axis all the same.
    int onAxis = 0;
    for (float v : Molecule.Coords[0]) onAxis += std::fabs(std::fabs(v) - std::sqrt(2.0f)) < 1e-5f ? 1 : 0;
    EXPECT_EQ(onAxis, 1);
}

TEST_F(EditDialogTest, MassCentreOfMasslessAtomsChangesNothingAndSaysWhy) {
    addAtom(1, 2, 3, "Gh", 0.0);
    addAtom(4, 5, 6, "Gh", 0.0);
    const auto before = snapshot();
    window->mnuToOrigin->trigger();
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(lastMessage().title, "Error");
    EXPECT_NE(lastMessage().text.find("add up to 0"), std::string::npos);
    EXPECT_TRUE(window->mnuToOrigin->isEnabled());
    EXPECT_FALSE(window->mnuTurnMainAxes->isEnabled());
}

TEST_F(EditDialogTest, MassCentreOfAnEmptyModelChangesNothing) {
    window->mnuToOrigin->trigger();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window->mnuToOrigin->isEnabled());
    EXPECT_FALSE(window->mnuTurnMainAxes->isEnabled());
}
