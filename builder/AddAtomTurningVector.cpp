#include "builder/AddAtomTurningVector.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "builder/CommonDialogs.h"
#include "builder/routs/Routs.h"
#include "builder/routs/RoutsEdit.h"
#include "builder/frmMain.h"
#include "modelfolder/Error.h"

int VectorChoice = 0;
int AxisChoice = 0;
TfrmAddAtomRotatingVector* frmAddAtomRotatingVector = nullptr;

TfrmAddAtomRotatingVector::TfrmAddAtomRotatingVector(QWidget* mainWindow)
    : TEditDialog(mainWindow, "Add Atom Rotating Vector", 343, 225) {
    VectorChoice = 0;
    AxisChoice = 0;
    // The left column holds the atom type and where the new atom starts; the right one the two
    // direction lists and the turn angle.
    lbAtomType = addLabel("Choose Atom Type", 8, 4);
    lstAtomType = addList({}, 8, 20, 104, 76);
    lbAtomStart = addLabel("Atom to Start", 8, 102);
    edAtomStart = addEdit("", 8, 118, 104);
    lbDistance = addLabel("Distance", 8, 146);
    edDistance = addEdit("1.0", 8, 162, 104, "Keep decimal dot");
    lbVector = addLabel("Vector to turn", 120, 4);
    lstVectors = addDirectionList(120, 20, 102, 98, "Select an item");
    lbAxis = addLabel("Axis unit vector", 230, 4);
    lstAxes = addDirectionList(230, 20, 104, 98, "Select an item");
    addPairEdits(edVectorA1, edVectorA2, 120, 122, 48, 6);
    addPairEdits(edAxisA1, edAxisA2, 230, 122, 49, 6);
    lbAngle = addLabel("Turn Angle gr min sec", 120, 150);
    edGrad = addEdit("000", 120, 166, 40, "No sign");
    edMin = addEdit("00", 166, 166, 30);
    edSec = addEdit("00", 202, 166, 30);
    chClockwize = addCheck("Clockwize", 246, 167, 88);
    btnAddAtomType = addButton("Add Atom Type", 8, 196, 104);
    btnAddAtom = addButton("Add Atom", 120, 196, 102);
    btnClose = addButton("Close", 230, 196, 104);
    onCommand(lstVectors, &TfrmAddAtomRotatingVector::lstVectorsClick);
    onCommand(lstAxes, &TfrmAddAtomRotatingVector::lstAxesClick);
    onCommand(btnAddAtom, &TfrmAddAtomRotatingVector::btnAddAtomClick);
    onCommand(btnAddAtomType, &TfrmAddAtomRotatingVector::btnAddAtomTypeClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmAddAtomRotatingVector::btnCloseClick);
    frmAddAtomRotatingVector = this;
}

TfrmAddAtomRotatingVector::~TfrmAddAtomRotatingVector() {
    if (frmAddAtomRotatingVector == this) frmAddAtomRotatingVector = nullptr;
}

void TfrmAddAtomRotatingVector::FormActivate() { FillTypeList(lstAtomType, 1); }

void TfrmAddAtomRotatingVector::lstVectorsClick() {
    TakeDirectionChoice(lstVectors, VectorChoice, edVectorA1, edVectorA2);
}

void TfrmAddAtomRotatingVector::lstAxesClick() { TakeDirectionChoice(lstAxes, AxisChoice, edAxisA1, edAxisA2); }

void TfrmAddAtomRotatingVector::btnAddAtomClick() {
    const Vector v = ReadDirection(VectorChoice, edVectorA1, edVectorA2, "Vector to turn");
    const Vector u = ReadDirection(AxisChoice, edAxisA1, edAxisA2, "Axis unit vector");
    RefuseZeroAxis(u, "Axis unit vector");
    const double angle = ReadAngle(edGrad, edMin, edSec, chClockwize->isChecked());
    RotationMatrix = modelfolder::MakeRotationMatrix(u, angle);
    const Vector w = modelfolder::MultiplyMatrixVector(RotationMatrix, v);
    const int k = ReadAtomNumber(edAtomStart, "Atom to Start");
    const double dist = ReadReal(edDistance);
    TakeSelectedAtomType(lstAtomType);
    if (Molecule.AtomTypes.empty()) throw modelfolder::Error("There is no atom type to choose");
    const auto& type = Molecule.AtomTypes[SelectedAtomType];
    const auto& start = Molecule.Coords[k - 1];
    const auto position = StoredPosition(
        {dist * w[0] + double(start[0]), dist * w[1] + double(start[1]), dist * w[2] + double(start[2])});
    Molecule.Coords.push_back(position);
    Molecule.Masses.push_back(type.mass);
    Molecule.Symbols.push_back(type.symbol);
    ++Molecule.nAtoms;
    modelfolder::UpdateMaxRadius(Molecule.Coords, Molecule.nAtoms - 1, ViewRadius);
    ShowModelCounts();
    RedrawMainWindow();
}

void TfrmAddAtomRotatingVector::btnAddAtomTypeClick() { AddAtomTypeFromDialog(lstAtomType); }

void TfrmAddAtomRotatingVector::btnCloseClick() { close(); }
