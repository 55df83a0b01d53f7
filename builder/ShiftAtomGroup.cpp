#include "builder/ShiftAtomGroup.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <utility>

#include "builder/CommonDialogs.h"
#include "builder/routs/Routs.h"
#include "builder/routs/RoutsAtomList.h"
#include "builder/routs/RoutsEdit.h"

int ShiftAlongChoice = 0;
TfrmShiftAtomGroup* frmShiftAtomGroup = nullptr;

TfrmShiftAtomGroup::TfrmShiftAtomGroup(QWidget* mainWindow)
    : TEditDialog(mainWindow, "Shift Atom Group", 261, 158) {
    ShiftAlongChoice = 0;
    lbGroup = addLabel("Group of atoms", 8, 4);
    edAtoms = addEdit("", 8, 20, 245);
    lbShiftAlong = addLabel("Shift Along", 8, 46);
    lstShiftAlong = addDirectionList(8, 62, 120, 62, "Select an item");
    addPairEdits(edAtom1, edAtom2, 8, 130, 56, 8);
    lbDistance = addLabel("by Distance, A", 140, 46);
    edDistance = addEdit("", 140, 62, 113);
    btnShiftGroup = addButton("Shift Group", 140, 96, 113);
    btnClose = addButton("Close", 140, 128, 113);
    onCommand(lstShiftAlong, &TfrmShiftAtomGroup::lstShiftAlongClick);
    onCommand(btnShiftGroup, &TfrmShiftAtomGroup::btnShiftGroupClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmShiftAtomGroup::btnCloseClick);
    frmShiftAtomGroup = this;
}

TfrmShiftAtomGroup::~TfrmShiftAtomGroup() {
    if (frmShiftAtomGroup == this) frmShiftAtomGroup = nullptr;
}

void TfrmShiftAtomGroup::lstShiftAlongClick() {
    TakeDirectionChoice(lstShiftAlong, ShiftAlongChoice, edAtom1, edAtom2);
}

void TfrmShiftAtomGroup::btnShiftGroupClick() {
    const Vector e = ReadDirection(ShiftAlongChoice, edAtom1, edAtom2, "Shift Along");
    const double dist = ReadReal(edDistance);
    const Vector t{dist * e[0], dist * e[1], dist * e[2]};
    ParseAtomList(edAtoms->text().toStdString(), AtomList, Molecule.nAtoms, "Group of atoms");
    // Every new position is formed before any atom moves, so one out of range moves none.
    auto moved = Molecule.Coords;
    for (const int atom : AtomList) {
        auto& c = moved[atom - 1];
        c = StoredPosition({double(c[0]) + t[0], double(c[1]) + t[1], double(c[2]) + t[2]});
    }
    Molecule.Coords = std::move(moved);
    RedrawMainWindow();
}

void TfrmShiftAtomGroup::btnCloseClick() { close(); }
