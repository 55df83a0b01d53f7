// Every editing dialog: its caption and size, the main menus disabled while it is open and
// enabled again by its Close button and by its window's close box, contents kept between showings.
#include "EditGuiTest.h"

#include "builder/AddAtomCoords.h"
#include "builder/AddAtomTurningVector.h"
#include "builder/AddBonds.h"
#include "builder/AddGammas.h"
#include "builder/AddHis.h"
#include "builder/AddRos.h"
#include "builder/ChangeAtom.h"
#include "builder/DeleteAtom.h"
#include "builder/ShiftAtomGroup.h"
#include "builder/SymmAxis.h"
#include "builder/TurnGroup.h"

namespace {

struct DialogCase {
    QAction* item;
    TEditDialog* dialog;
    QPushButton* close;  // none for Delete Atom
    const char* caption;
    QSize size;
    QListWidget* typeList;  // the atom-type list, where the dialog has one
    QLineEdit* someEdit;
};

}  // namespace

TEST_F(EditDialogTest, EveryDialogDisablesTheMenusUntilItCloses) {
    TfrmGL& w = *window;
    // clang-format off
    const DialogCase cases[] = {
        {w.mnuAddAtomCoords, frmAddAtomCoords, frmAddAtomCoords->btnAddAtomClose, "Add Atom with Coords", {410, 153},
         frmAddAtomCoords->lstAtomType, frmAddAtomCoords->edX},
        {w.mnuAddAtomRotatingVector, frmAddAtomRotatingVector, frmAddAtomRotatingVector->btnClose,
         "Add Atom Rotating Vector", {343, 225}, frmAddAtomRotatingVector->lstAtomType, frmAddAtomRotatingVector->edAtomStart},
        {w.mnuChangeAtom, frmChangeAtom, frmChangeAtom->btnClose, "Change Atom", {259, 112}, frmChangeAtom->lstAtomType,
         frmChangeAtom->edAtom},
        {w.mnuDeleteAtom, frmDeleteAtom, nullptr, "Delete Atom", {207, 65}, nullptr, frmDeleteAtom->edAtomNumber},
        {w.mnuAddBonds, frmAddBonds, frmAddBonds->btnClose, "Find-Add Bonds as of Atoms", {247, 105}, nullptr,
         frmAddBonds->edStartAtom},
        {w.mnuAddGammas, frmAddGammas, frmAddGammas->btnClose, "Add Gammas", {280, 164}, nullptr, frmAddGammas->edAtom1},
        {w.mnuAddRos, frmAddRos, frmAddRos->btnClose, "Add Ros", {318, 97}, nullptr, frmAddRos->edAtom4},
        {w.mnuAddHis, frmAddHis, frmAddHis->btnClose, "Add His", {342, 190}, nullptr, frmAddHis->edP2A3},
        {w.mnuAxis, frmSymmetryAxis, frmSymmetryAxis->btnClose, "Symmetry Axis", {299, 135}, nullptr,
         frmSymmetryAxis->edAxisOrder},
        {w.mnuTurnAtomGroup, frmTurnGroup, frmTurnGroup->btnClose, "Turn Atom Group", {304, 160}, nullptr,
         frmTurnGroup->edAtoms},
        {w.mnuShiftAtomGroup, frmShiftAtomGroup, frmShiftAtomGroup->btnClose, "Shift Atom Group", {261, 158}, nullptr,
         frmShiftAtomGroup->edAtoms},
    };
    // clang-format on
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.dialog->windowTitle(), c.caption);
        EXPECT_EQ(c.dialog->size(), c.size);
        EXPECT_FALSE(c.dialog->isVisible());
        ASSERT_TRUE(menusEnabled());
        EXPECT_TRUE(TfrmGL::menuEnabled(w.mnuHelp));

        open(c.item, c.dialog);
        EXPECT_TRUE(c.dialog->isVisible());
        EXPECT_FALSE(menusEnabled());
        EXPECT_TRUE(TfrmGL::menuEnabled(w.mnuHelp));
        if (c.typeList) {
            activate(c.dialog);
            ASSERT_EQ(c.typeList->count(), 2);
            EXPECT_EQ(c.typeList->currentRow(), 1);
            EXPECT_EQ(SelectedAtomType, 1);
            choose(c.typeList, 0);
            activate(window.get());
            activate(c.dialog);
            EXPECT_EQ(c.typeList->currentRow(), 1);
        }
        type(c.someEdit, "kept");
        if (c.close) {
            click(c.close);
            EXPECT_FALSE(c.dialog->isVisible());
            EXPECT_TRUE(menusEnabled());
            open(c.item, c.dialog);
            EXPECT_FALSE(menusEnabled());
        }
        EXPECT_EQ(c.someEdit->text(), "kept");
        closeBox(c.dialog);
        EXPECT_FALSE(c.dialog->isVisible());
        EXPECT_TRUE(menusEnabled());
    }
    // The items inside the menus keep their own states.
    EXPECT_FALSE(w.mnuSave->isEnabled());
    EXPECT_TRUE(w.mnuSaveAs->isEnabled());
    EXPECT_FALSE(w.mnuNew->isEnabled());
    EXPECT_FALSE(w.mnuTurnMainAxes->isEnabled());
}

TEST_F(EditDialogTest, DirectionListsHoldTheSevenItemsAndTheirHints) {
    const struct {
        QListWidget* list;
        const char* hint;
    } cases[] = {
        {frmAddAtomRotatingVector->lstVectors, "Select an item"},
        {frmAddAtomRotatingVector->lstAxes, "Select an item"},
        {frmTurnGroup->lstTurnAxis, "Select an item"},
        {frmShiftAtomGroup->lstShiftAlong, "Select an item"},
        {frmAddGammas->lstGammaDirection, ""},
        {frmAddHis->lstAxis1, ""},
        {frmAddHis->lstAxis2, ""},
    };
    const QStringList items{"x", "-x", "y", "-y", "z", "-z", "Pair of atoms"};
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(row++);
        QStringList shown;
        for (int i = 0; i < c.list->count(); ++i) shown << c.list->item(i)->text();
        EXPECT_EQ(shown, items);
        EXPECT_EQ(c.list->toolTip(), c.hint);
        EXPECT_EQ(SelectedRow(c.list), 0);  // "x", the entry used until another is chosen
    }
}

TEST_F(EditDialogTest, TheViewAnswersItsKeysBesideAnOpenDialog) {
    open(window->mnuAddBonds, frmAddBonds);
    const float before = ViewState.angleX;
    activate(window.get());
    window->view->setFocus();
    pressKey(Qt::Key_Right);
    EXPECT_FLOAT_EQ(ViewState.angleX, before + 5);
    EXPECT_TRUE(frmAddBonds->isVisible());
    EXPECT_FALSE(menusEnabled());
    EXPECT_TRUE(window->mnuAbout->isEnabled());
}
