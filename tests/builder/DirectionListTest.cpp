// Every direction list takes the entry the user chooses, with the mouse or with the arrow keys
// (which report the new row and its selection in the other order): the dialog keeps the choice and
// enables the two pair-of-atoms edits for "Pair of atoms" only.
#include "EditGuiTest.h"

#include "builder/AddAtomTurningVector.h"
#include "builder/AddGammas.h"
#include "builder/AddHis.h"
#include "builder/ShiftAtomGroup.h"
#include "builder/SymmAxis.h"
#include "builder/TurnGroup.h"

namespace {

struct ListCase {
    const char* name;
    QAction* item;
    TEditDialog* dialog;
    QListWidget* list;
    QLineEdit* pairEdits[2];
    const int* choice;  // where the dialog keeps the choice; none for the symmetry axis
    int pairRow;
};

std::vector<ListCase> directionLists(const TfrmGL& w) {
    TfrmAddGammas& g = *frmAddGammas;
    TfrmAddHis& h = *frmAddHis;
    TfrmSymmetryAxis& s = *frmSymmetryAxis;
    TfrmTurnGroup& t = *frmTurnGroup;
    TfrmShiftAtomGroup& sh = *frmShiftAtomGroup;
    TfrmAddAtomRotatingVector& v = *frmAddAtomRotatingVector;
    // clang-format off
    return {
        {"lstGammaDirection", w.mnuAddGammas, &g, g.lstGammaDirection, {g.edA1, g.edA2}, &GammaDirectionChoice, 6},
        {"lstAxis1", w.mnuAddHis, &h, h.lstAxis1, {h.edAx1A1, h.edAx1A2}, &Axis1Choice, 6},
        {"lstAxis2", w.mnuAddHis, &h, h.lstAxis2, {h.edAx2A1, h.edAx2A2}, &Axis2Choice, 6},
        {"lstSymmAxis", w.mnuAxis, &s, s.lstSymmAxis, {s.edAtom1, s.edAtom2}, nullptr, 3},
        {"lstTurnAxis", w.mnuTurnAtomGroup, &t, t.lstTurnAxis, {t.edAtom1, t.edAtom2}, &TurnAxisChoice, 6},
        {"lstShiftAlong", w.mnuShiftAtomGroup, &sh, sh.lstShiftAlong, {sh.edAtom1, sh.edAtom2}, &ShiftAlongChoice, 6},
        {"lstVectors", w.mnuAddAtomRotatingVector, &v, v.lstVectors, {v.edVectorA1, v.edVectorA2}, &VectorChoice, 6},
        {"lstAxes", w.mnuAddAtomRotatingVector, &v, v.lstAxes, {v.edAxisA1, v.edAxisA2}, &AxisChoice, 6},
    };
    // clang-format on
}

}  // namespace

TEST_F(EditDialogTest, EveryDirectionListFollowsTheMouseAndTheKeys) {
    for (const ListCase& c : directionLists(*window)) {
        SCOPED_TRACE(c.name);
        if (!c.dialog->isVisible()) open(c.item, c.dialog);
        const auto expectChosen = [&](int row, const char* how) {
            if (c.choice) {
                EXPECT_EQ(*c.choice, row) << how;
            }
            for (QLineEdit* e : c.pairEdits) EXPECT_EQ(e->isEnabled(), row == c.pairRow) << how;
        };
        choose(c.list, c.pairRow);
        expectChosen(c.pairRow, "Pair of atoms clicked");
        choose(c.list, 0);
        expectChosen(0, "x clicked");
        QTest::keyClick(c.list, Qt::Key_End);
        expectChosen(c.pairRow, "End pressed");
        QTest::keyClick(c.list, Qt::Key_Up);
        expectChosen(c.pairRow - 1, "Up pressed");
        choose(c.list, c.pairRow);
        expectChosen(c.pairRow, "Pair of atoms clicked again");
    }
}

// A Ctrl+click on the chosen entry or a click below the last one would take the selection away,
// while the dialog went on using the entry chosen before: the choice stays, shown.
TEST_F(EditDialogTest, EveryDirectionListShowsTheChoiceItsCommandUses) {
    for (const ListCase& c : directionLists(*window)) {
        SCOPED_TRACE(c.name);
        if (!c.dialog->isVisible()) open(c.item, c.dialog);
        // Before any click the seven-entry lists use "x", and show it.
        if (c.choice) {
            EXPECT_EQ(*c.choice, 0);
            EXPECT_EQ(SelectedRow(c.list), 0);
        }
        choose(c.list, 2);
        ctrlChoose(c.list, 2);
        EXPECT_EQ(SelectedRow(c.list), 2) << "after a Ctrl+click on the chosen entry";
        clickBelowTheEntries(c.list);
        EXPECT_EQ(SelectedRow(c.list), 2) << "after a click below the entries";
        QTest::keyClick(c.list, Qt::Key_Space, Qt::ControlModifier);
        EXPECT_EQ(SelectedRow(c.list), 2) << "after Ctrl+Space";
        if (c.choice) {
            EXPECT_EQ(*c.choice, 2);
        }
    }
}

// The example the user met: both lists of Add Atom Rotating Vector blank, and "y" turned about
// "z". The lists now show the vector and the axis the new atom is placed with.
TEST_F(EditDialogTest, AddAtomRotatingVectorPlacesTheAtomWithTheShownVectorAndAxis) {
    TfrmAddAtomRotatingVector& d = *frmAddAtomRotatingVector;
    addAtom(0, 0, 0);
    open(window->mnuAddAtomRotatingVector, &d);
    choose(d.lstVectors, 2);  // y
    choose(d.lstAxes, 4);     // z
    ctrlChoose(d.lstVectors, 2);
    ctrlChoose(d.lstAxes, 4);
    ASSERT_EQ(SelectedRow(d.lstVectors), 2);
    ASSERT_EQ(SelectedRow(d.lstAxes), 4);
    typeKeys(d.edAtomStart, "1");
    typeKeys(d.edGrad, "90");
    press(d.btnAddAtom);
    ASSERT_EQ(Molecule.nAtoms, 2);
    EXPECT_NEAR(Molecule.Coords[1][0], -1.0f, 1e-6);  // y turned a quarter about z
    EXPECT_NEAR(Molecule.Coords[1][1], 0.0f, 1e-6);
}
