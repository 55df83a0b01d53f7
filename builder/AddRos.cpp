#include "builder/AddRos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "builder/CommonDialogs.h"
#include "builder/routs/Routs.h"

TfrmAddRos* frmAddRos = nullptr;

TfrmAddRos::TfrmAddRos(QWidget* mainWindow) : TEditDialog(mainWindow, "Add Ros", 318, 97) {
    // The first row reads as one sentence: "Atom", the atom's number, "is binded to ...".
    lbAtom = addLabel("Atom", 4, 11);
    edAtom4 = addEdit("", 36, 8, 32, "Shifts out of Plane");
    lbBinded = addLabel("is binded to central atom of Plane with atoms:", 72, 11);
    QFont tight = lbBinded->font();
    tight.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    lbBinded->setFont(tight);
    lbBinded->adjustSize();
    edAtom1 = addEdit("", 4, 40, 50, "Turn this atom to set Normal for Plane");
    edAtom2 = addEdit("", 60, 40, 50, "ctntral atom");
    edAtom3 = addEdit("", 116, 40, 50);
    btnAddRo = addButton("Add Ro", 190, 38, 110);
    btnClose = addButton("Close", 190, 68, 110);
    onCommand(btnAddRo, &TfrmAddRos::btnAddRoClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmAddRos::btnCloseClick);
    frmAddRos = this;
}

TfrmAddRos::~TfrmAddRos() {
    if (frmAddRos == this) frmAddRos = nullptr;
}

void TfrmAddRos::btnAddRoClick() {
    // Every field is read and checked before the ro is appended.
    modelfolder::TRo ro;
    ro.atom1 = ReadAtomNumber(edAtom1, "Plane atom 1 (turns to set the normal)");
    ro.atom2 = ReadAtomNumber(edAtom2, "Plane atom 2 (central atom)");
    ro.atom3 = ReadAtomNumber(edAtom3, "Plane atom 3");
    ro.atom4 = ReadAtomNumber(edAtom4, "Atom");
    Molecule.Ros.push_back(ro);
    ++Molecule.nRo;
    ShowModelCounts();
}

void TfrmAddRos::btnCloseClick() { close(); }
