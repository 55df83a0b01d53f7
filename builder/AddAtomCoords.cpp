#include "builder/AddAtomCoords.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "builder/CommonDialogs.h"
#include "builder/routs/Routs.h"
#include "builder/routs/RoutsEdit.h"
#include "builder/frmMain.h"
#include "modelfolder/Error.h"

TfrmAddAtomCoords* frmAddAtomCoords = nullptr;

TfrmAddAtomCoords::TfrmAddAtomCoords(QWidget* mainWindow)
    : TEditDialog(mainWindow, "Add Atom with Coords", 410, 153) {
    lbAtomType = addLabel("Choose Atom Type", 8, 6);
    lstAtomType = addList({}, 8, 24, 150, 120);
    lstAtomType->setWhatsThis("Keep a type selected!!");  // its hint is never shown
    lbCoords = addLabel("Coords x, y, z", 172, 6);
    edX = addEdit("0.0", 172, 24, 70, "Keep decimal dot!");
    edY = addEdit("0.0", 250, 24, 70, "Keep decimal dot!");
    edZ = addEdit("0.0", 328, 24, 70, "Keep decimal dot!");
    btnAddAtom = addButton("Add Atom", 172, 62, 110);
    btnAddAtomType = addButton("Add Atom Type", 288, 62, 110);
    btnAddAtomClose = addButton("Close", 288, 112, 110);
    btnAddAtomClose->setToolTip("Several atoms might be added before closing.");
    onCommand(lstAtomType, &TfrmAddAtomCoords::lstAtomTypeClick);
    onCommand(btnAddAtom, &TfrmAddAtomCoords::btnAddAtomClick);
    onCommand(btnAddAtomType, &TfrmAddAtomCoords::btnAddAtomTypeClick);
    connect(btnAddAtomClose, &QPushButton::clicked, this, &TfrmAddAtomCoords::btnAddAtomCloseClick);
    frmAddAtomCoords = this;
}

TfrmAddAtomCoords::~TfrmAddAtomCoords() {
    if (frmAddAtomCoords == this) frmAddAtomCoords = nullptr;
}

void TfrmAddAtomCoords::FormActivate() { FillTypeList(lstAtomType, 1); }

void TfrmAddAtomCoords::lstAtomTypeClick() { TakeSelectedAtomType(lstAtomType); }

void TfrmAddAtomCoords::btnAddAtomClick() {
    // This dialog reports a bad coordinate itself, naming the field's letter.
    double xyz[3];
    const QLineEdit* edits[3] = {edX, edY, edZ};
    const char* letters[3] = {"x", "y", "z"};
    for (int k = 0; k < 3; ++k) {
        try {
            xyz[k] = ReadReal(edits[k]);
        } catch (const modelfolder::Error&) {
            ShowMessage(this, "Error", std::string("\"") + letters[k] + "\" is not a valid input",
                        MessageKind::Error);
            return;
        }
    }
    const auto position = StoredPosition({xyz[0], xyz[1], xyz[2]});
    TakeSelectedAtomType(lstAtomType);
    if (Molecule.AtomTypes.empty()) throw modelfolder::Error("There is no atom type to choose");
    const auto& type = Molecule.AtomTypes[SelectedAtomType];
    Molecule.Coords.push_back(position);
    Molecule.Masses.push_back(type.mass);
    Molecule.Symbols.push_back(type.symbol);
    ++Molecule.nAtoms;
    const double r0 = ViewRadius;
    modelfolder::UpdateMaxRadius(Molecule.Coords, Molecule.nAtoms - 1, ViewRadius);
    ShowModelCounts();
    if (ViewRadius - r0 > 2.0) ShowMessage(this, "Warning", "New atom is out of chem range", MessageKind::Warning);
    RedrawMainWindow();
}

void TfrmAddAtomCoords::btnAddAtomTypeClick() { AddAtomTypeFromDialog(lstAtomType); }

void TfrmAddAtomCoords::btnAddAtomCloseClick() { close(); }
