#include "builder/AddBonds.h"

#include <QLineEdit>
#include <QPushButton>

#include "builder/CommonDialogs.h"
#include "builder/routs/Routs.h"
#include "builder/routs/RoutsEdit.h"

TfrmAddBonds* frmAddBonds = nullptr;

TfrmAddBonds::TfrmAddBonds(QWidget* mainWindow) : TEditDialog(mainWindow, "Find-Add Bonds as of Atoms", 247, 105) {
    lbStartAtom = addLabel("Start Atom", 8, 6);
    lbEndAtom = addLabel("End Atom", 126, 6);
    edStartAtom = addEdit("", 8, 24, 110);
    edEndAtom = addEdit("", 126, 24, 110);
    btnFindAddBonds = addButton("Find-Add Bonds", 8, 64, 110);
    btnClose = addButton("Close", 126, 64, 110);
    onCommand(btnFindAddBonds, &TfrmAddBonds::btnFindAddBondsClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmAddBonds::btnCloseClick);
    frmAddBonds = this;
}

TfrmAddBonds::~TfrmAddBonds() {
    if (frmAddBonds == this) frmAddBonds = nullptr;
}

void TfrmAddBonds::btnFindAddBondsClick() {
    const int a = ReadAtomNumber(edStartAtom, "Start Atom");
    const int b = ReadAtomNumber(edEndAtom, "End Atom");
    FindAddBonds(Molecule, a, b);
    ShowModelCounts();
    RedrawMainWindow();
}

void TfrmAddBonds::btnCloseClick() { close(); }
