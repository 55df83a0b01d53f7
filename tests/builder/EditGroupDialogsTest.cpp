// The symmetry-axis and atom-group dialogs.
#include "EditGuiTest.h"

#include "builder/ShiftAtomGroup.h"
#include "builder/SymmAxis.h"
#include "builder/TurnGroup.h"

namespace {

void expectAt(int number, float x, float y, float z, float tol = 1e-6f) {
    const auto& c = Molecule.Coords[number - 1];
    EXPECT_NEAR(c[0], x, tol) << "atom " << number;
    EXPECT_NEAR(c[1], y, tol) << "atom " << number;
    EXPECT_NEAR(c[2], z, tol) << "atom " << number;
}

}  // namespace

TEST_F(EditDialogTest, SymmetryAxisAddsTheImagesAboutTheChosenAxis) {
    TfrmSymmetryAxis& d = *frmSymmetryAxis;
    EXPECT_EQ(d.windowTitle(), "Symmetry Axis");
    EXPECT_EQ(d.lbSymmAxis->text(), "Choose  Axis");
    addAtom(1, 0, 0.5f, "H", 1.088);
    addAtom(0, 0, 0.5f);
    addBond(1, 2);
    open(window->mnuAxis, &d);
    EXPECT_FALSE(menusEnabled());
    type(d.edAxisOrder, "3");
    expectRefused(d.btnApplyAxis, "No axis is chosen: select x, y, z or Pair of atoms.");
    choose(d.lstSymmAxis, 2);
    click(d.btnApplyAxis);
    ASSERT_EQ(Molecule.nAtoms, 4);
    expectAt(3, -0.5f, 0.8660254f, 0.5f, 1e-5f);
    expectAt(4, -0.5f, -0.8660254f, 0.5f, 1e-5f);
    EXPECT_EQ(Molecule.Bonds, (std::vector<modelfolder::TBond>{{1, 2}, {3, 2}, {4, 2}}));
    EXPECT_EQ(window->statusText(), "nAtoms = 4, nBonds = 3, nAlpha = 0, nGamma = 0, nRo = 0, nHi = 0");

    // "Pair of atoms": the direction from the first atom towards the second, through the origin.
    choose(d.lstSymmAxis, 3);
    EXPECT_TRUE(d.edAtom1->isEnabled());
    type(d.edAtom1, "2");
    type(d.edAtom2, "1");
    type(d.edAxisOrder, "2");
    click(d.btnApplyAxis);
    EXPECT_EQ(Molecule.nAtoms, 8);  // a half turn about x: (x, y, z) -> (x, -y, -z)
    expectAt(5, 1, 0, -0.5f, 1e-6f);
    expectAt(6, 0, 0, -0.5f, 1e-6f);

    const struct {
        const char* a1;
        const char* order;
        const char* message;
    } cases[] = {
        {"2", "0", "Range check error."},
        {"2", "-2", "Range check error."},
        {"2", "two", "'two' is not a valid integer value."},
        {"9", "2", "\"Axis atoms, first atom\": 9 is not an atom number; valid are 1 to 8."},
    };
    for (const auto& c : cases) {
        type(d.edAtom1, c.a1);
        type(d.edAxisOrder, c.order);
        expectRefused(d.btnApplyAxis, c.message);
    }
    // Two atoms at one place give no axis: turning about it would only scale.
    type(d.edAxisOrder, "3");
    type(d.edAtom1, "2");
    type(d.edAtom2, "2");
    expectRefused(d.btnApplyAxis, "\"Axis atoms\": the two atoms lie at the same place, so they give no axis.");
    addAtom(0, 0, 0.5f);  // atom 9, on atom 2
    type(d.edAtom2, "9");
    expectRefused(d.btnApplyAxis, "\"Axis atoms\": the two atoms lie at the same place, so they give no axis.");
    type(d.edAtom2, "1");
    type(d.edAxisOrder, "1");
    const auto before = snapshot();
    click(d.btnApplyAxis);
    EXPECT_TRUE(snapshot() == before);
    choose(d.lstSymmAxis, 0);
    EXPECT_FALSE(d.edAtom1->isEnabled());
    closeBox(&d);
    EXPECT_TRUE(menusEnabled());
}

TEST_F(EditDialogTest, TurnGroupTurnsTheListedAtomsAboutTheAxis) {
    TfrmTurnGroup& d = *frmTurnGroup;
    EXPECT_EQ(d.windowTitle(), "Turn Atom Group");
    EXPECT_EQ(d.edGrad->toolTip(), "No sign");
    addAtom(1, 0, 0);
    addAtom(2, 0, 0);
    addAtom(1, 1, 0);
    open(window->mnuTurnAtomGroup, &d);
    EXPECT_FALSE(menusEnabled());
    choose(d.lstTurnAxis, 4);  // z
    type(d.edAtoms, "1");
    type(d.edGrad, "90");
    click(d.btnTurnGroup);
    expectAt(1, 0, 1, 0);
    d.chClock->setChecked(true);
    type(d.edAtoms, "1,1");  // turned twice, clockwise
    click(d.btnTurnGroup);
    expectAt(1, 0, -1, 0);
    d.chClock->setChecked(false);
    EXPECT_EQ(TurnAxisChoice, 4);

    // About "Pair of atoms" (2, 3): the axis passes through atom 2; atoms on it stay.
    choose(d.lstTurnAxis, 6);
    type(d.edAtom1, "2");
    type(d.edAtom2, "3");
    type(d.edAtoms, "2,3");
    type(d.edGrad, "77");
    const auto on = snapshot();
    click(d.btnTurnGroup);
    expectAt(2, 2, 0, 0);
    expectAt(3, 1, 1, 0);

    const struct {
        QLineEdit* edit;
        const char* text;
        const char* message;
    } cases[] = {
        {d.edAtoms, "1:4", "\"Group of atoms\": 4 is not an atom number; valid are 1 to 3."},
        {d.edAtoms, "1 ,2", "'1 ' is not a valid integer value."},
        {d.edAtom2, "0", "\"turn around, second atom\": 0 is not an atom number; valid are 1 to 3."},
        {d.edAtom2, "2", "\"turn around\": the two atoms lie at the same place, so they give no axis."},
        {d.edSec, "5s", "'5s' is not a valid integer value."},
    };
    for (const auto& c : cases) {
        const QString old = c.edit->text();
        type(c.edit, c.text);
        expectRefused(d.btnTurnGroup, c.message);
        type(c.edit, old);
    }
    type(d.edAtoms, "");
    const auto before = snapshot();
    click(d.btnTurnGroup);
    EXPECT_TRUE(snapshot() == before);

    // "z" clicked after "Pair of atoms": about z through the origin, no longer about the pair.
    choose(d.lstTurnAxis, 4);
    EXPECT_FALSE(d.edAtom1->isEnabled());
    type(d.edAtoms, "2");
    type(d.edGrad, "90");
    click(d.btnTurnGroup);
    expectAt(2, 0, 2, 0);
    click(d.btnClose);
    EXPECT_TRUE(menusEnabled());
}

TEST_F(EditDialogTest, ShiftGroupMovesTheListedAtomsAlongTheDirection) {
    TfrmShiftAtomGroup& d = *frmShiftAtomGroup;
    EXPECT_EQ(d.windowTitle(), "Shift Atom Group");
    EXPECT_EQ(d.lbDistance->text(), "by Distance, A");
    for (int i = 0; i < 4; ++i) addAtom(float(i), 2, 0);
    open(window->mnuShiftAtomGroup, &d);
    EXPECT_FALSE(menusEnabled());
    choose(d.lstShiftAlong, 3);  // -y
    type(d.edAtoms, "1:3");
    type(d.edDistance, "1.5");
    click(d.btnShiftGroup);
    for (int i = 1; i <= 3; ++i) expectAt(i, float(i - 1), 0.5f, 0);
    expectAt(4, 3, 2, 0);

    choose(d.lstShiftAlong, 6);
    type(d.edAtom1, "1");
    type(d.edAtom2, "2");  // +x
    type(d.edAtoms, "4");
    type(d.edDistance, "-1");
    click(d.btnShiftGroup);
    expectAt(4, 2, 2, 0);

    for (const char* bad : {"5", "0:2", "2,,3"}) {
        type(d.edAtoms, bad);
        const auto before = snapshot();
        click(d.btnShiftGroup);
        EXPECT_TRUE(snapshot() == before) << bad;
        EXPECT_EQ(lastMessage().title, ProgramName);
    }
    type(d.edAtoms, "1,2");
    type(d.edDistance, "-1e39");
    expectRefused(d.btnShiftGroup, "The new position is out of range.");
    type(d.edDistance, "x");
    expectRefused(d.btnShiftGroup, "'x' is not a valid floating point value.");
    closeBox(&d);
    EXPECT_TRUE(menusEnabled());
}
