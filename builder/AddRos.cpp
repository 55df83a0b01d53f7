#include "builder/AddRos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "builder/CommonDialogs.h"
#include "builder/Routs.h"

TfrmAddRos* frmAddRos = nullptr;

TfrmAddRos::TfrmAddRos(QWidget* mainWindow) : TEditDialog(mainWindow, "Add Ros", 318, 97)
{
    lbAtom = addLabel("Atom", 8, 10);
    edAtom4 = addEdit("", 40, 8, 36, "Shifts out of Plane");
    lbBinded = addLabel("is binded to central atom of Plane with atoms:", 82, 10);
    lbBinded->setWordWrap(true);
    lbBinded->setGeometry(82, 2, 230, 34);
    edAtom1 = addEdit("", 8, 40, 50, "Turn this atom to set Normal for Plane");
    edAtom2 = addEdit("", 64, 40, 50, "ctntral atom");
    edAtom3 = addEdit("", 120, 40, 50);
    btnAddRo = addButton("Add Ro", 190, 38, 110);
    btnClose = addButton("Close", 190, 68, 110);
    onCommand(btnAddRo, &TfrmAddRos::btnAddRoClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmAddRos::btnCloseClick);
    frmAddRos = this;
}

TfrmAddRos::~TfrmAddRos()
{
    if (frmAddRos == this)
        frmAddRos = nullptr;
}

void TfrmAddRos::btnAddRoClick()
{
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
