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

TEST_F(EditDialogTest, EveryDirectionListFollowsTheMouseAndTheKeys) {
    const TfrmGL& w = *window;
    struct ListCase {
        const char* name;
        QAction* item;
        TEditDialog* dialog;
        QListWidget* list;
        QLineEdit* pairEdits[2];
        const int* choice;  // where the dialog keeps the choice; none for the symmetry axis
        int pairRow;
    };
    TfrmAddGammas& g = *frmAddGammas;
    TfrmAddHis& h = *frmAddHis;
    TfrmSymmetryAxis& s = *frmSymmetryAxis;
    TfrmTurnGroup& t = *frmTurnGroup;
    TfrmShiftAtomGroup& sh = *frmShiftAtomGroup;
    TfrmAddAtomRotatingVector& v = *frmAddAtomRotatingVector;
    // clang-format off
    const ListCase cases[] = {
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
    for (const ListCase& c : cases) {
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
