#include "builder/ChangeAtom.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "builder/CommonDialogs.h"
#include "builder/routs/Routs.h"
#include "modelfolder/Error.h"

TfrmChangeAtom* frmChangeAtom = nullptr;

TfrmChangeAtom::TfrmChangeAtom(QWidget* mainWindow) : TEditDialog(mainWindow, "Change Atom", 259, 112) {
    lbAtomToChange = addLabel("Atom to change", 8, 4);
    edAtom = addEdit("", 8, 20, 90);
    lbNewType = addLabel(" Choose Atom Type", 108, 4);
    lstAtomType = addList({}, 108, 20, 143, 54);
    btnChange = addButton("Change", 8, 48, 90);
    btnAddNewType = addButton("Add new Type", 8, 80, 90);
    btnClose = addButton("Close", 161, 80, 90);
    onCommand(lstAtomType, &TfrmChangeAtom::lstAtomTypeClick);
    onCommand(btnChange, &TfrmChangeAtom::btnChangeClick);
    onCommand(btnAddNewType, &TfrmChangeAtom::btnAddNewTypeClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmChangeAtom::btnCloseClick);
    frmChangeAtom = this;
}

TfrmChangeAtom::~TfrmChangeAtom() {
    if (frmChangeAtom == this) frmChangeAtom = nullptr;
}

void TfrmChangeAtom::FormActivate() { FillTypeList(lstAtomType, 1); }

void TfrmChangeAtom::lstAtomTypeClick() { TakeSelectedAtomType(lstAtomType); }

void TfrmChangeAtom::btnAddNewTypeClick() { AddAtomTypeFromDialog(lstAtomType); }

void TfrmChangeAtom::btnChangeClick() {
    TakeSelectedAtomType(lstAtomType);
    const int n = ReadAtomNumber(edAtom, "Atom to change");
    if (Molecule.AtomTypes.empty()) throw modelfolder::Error("There is no atom type to choose");
    const auto& type = Molecule.AtomTypes[SelectedAtomType];
    Molecule.Masses[n - 1] = type.mass;
    Molecule.Symbols[n - 1] = type.symbol;
    RedrawMainWindow();
}

void TfrmChangeAtom::btnCloseClick() { close(); }
