#include "builder/DeleteAtom.h"

#include <QLineEdit>
#include <QPushButton>

#include "builder/CommonDialogs.h"
#include "builder/routs/Routs.h"
#include "builder/routs/RoutsEdit.h"

TfrmDeleteAtom* frmDeleteAtom = nullptr;

TfrmDeleteAtom::TfrmDeleteAtom(QWidget* mainWindow) : TEditDialog(mainWindow, "Delete Atom", 207, 65) {
    lbAtomNumber = addLabel("Atom number", 8, 8);
    edAtomNumber = addEdit("", 8, 28, 90);
    btnDeleteAtom = addButton("Delete", 110, 26, 88);
    onCommand(btnDeleteAtom, &TfrmDeleteAtom::btnDeleteAtomClick);
    frmDeleteAtom = this;
}

TfrmDeleteAtom::~TfrmDeleteAtom() {
    if (frmDeleteAtom == this) frmDeleteAtom = nullptr;
}

void TfrmDeleteAtom::btnDeleteAtomClick() {
    const int g = ReadAtomNumber(edAtomNumber, "Atom number");
    RemoveAtom(Molecule, g);
    ShowModelCounts();
    close();
    RedrawMainWindow();
}
