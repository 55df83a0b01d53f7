#include "builder/AddAtomTurningVector.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "builder/CommonDialogs.h"
#include "builder/Routs.h"
#include "builder/RoutsEdit.h"
#include "builder/frmMain.h"
#include "modelfolder/Error.h"

int VectorChoice = 0;
int AxisChoice = 0;
TfrmAddAtomRotatingVector* frmAddAtomRotatingVector = nullptr;

TfrmAddAtomRotatingVector::TfrmAddAtomRotatingVector(QWidget* mainWindow)
    : TEditDialog(mainWindow, "Add Atom Rotating Vector", 343, 225)
{
    VectorChoice = 0;
    AxisChoice = 0;
    lbAtomType = addLabel("Choose Atom Type", 8, 4);
    lstAtomType = addList({}, 8, 20, 100, 140);
    lbVector = addLabel("Vector to turn", 116, 4);
    lstVectors = addList(DirectionItems(), 116, 20, 104, 110, "Select an item");
    edVectorA1 = addEdit("", 116, 134, 50);
    edVectorA2 = addEdit("", 170, 134, 50);
    lbAxis = addLabel("Axis unit vector", 228, 4);
    lstAxes = addList(DirectionItems(), 228, 20, 104, 110, "Select an item");
    edAxisA1 = addEdit("", 228, 134, 50);
    edAxisA2 = addEdit("", 282, 134, 50);
    for (QLineEdit* e : {edVectorA1, edVectorA2, edAxisA1, edAxisA2})
        e->setEnabled(false);
    lbAngle = addLabel("Turn Angle gr min sec", 116, 160);
    edGrad = addEdit("000", 116, 176, 40, "No sign");
    edMin = addEdit("00", 160, 176, 30);
    edSec = addEdit("00", 194, 176, 30);
    chClockwize = addCheck("Clockwize", 116, 201, 100);
    lbAtomStart = addLabel("Atom to Start", 8, 160);
    edAtomStart = addEdit("", 8, 176, 50);
    lbDistance = addLabel("Distance", 62, 160);
    edDistance = addEdit("1.0", 62, 176, 46, "Keep decimal dot");
    btnAddAtom = addButton("Add Atom", 228, 160, 104);
    btnAddAtomType = addButton("Add Atom Type", 8, 198, 100);
    btnClose = addButton("Close", 228, 194, 104);
    onCommand(lstVectors, &TfrmAddAtomRotatingVector::lstVectorsClick);
    onCommand(lstAxes, &TfrmAddAtomRotatingVector::lstAxesClick);
    onCommand(btnAddAtom, &TfrmAddAtomRotatingVector::btnAddAtomClick);
    onCommand(btnAddAtomType, &TfrmAddAtomRotatingVector::btnAddAtomTypeClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmAddAtomRotatingVector::btnCloseClick);
    frmAddAtomRotatingVector = this;
}

TfrmAddAtomRotatingVector::~TfrmAddAtomRotatingVector()
{
    if (frmAddAtomRotatingVector == this)
        frmAddAtomRotatingVector = nullptr;
}

void TfrmAddAtomRotatingVector::FormActivate() { FillTypeList(lstAtomType, 1); }

void TfrmAddAtomRotatingVector::lstVectorsClick()
{ TakeDirectionChoice(lstVectors, VectorChoice, edVectorA1, edVectorA2); }

void TfrmAddAtomRotatingVector::lstAxesClick()
{ TakeDirectionChoice(lstAxes, AxisChoice, edAxisA1, edAxisA2); }

void TfrmAddAtomRotatingVector::btnAddAtomClick()
{
    const Vector v = ReadDirection(VectorChoice, edVectorA1, edVectorA2, "Vector to turn");
    const Vector u = ReadDirection(AxisChoice, edAxisA1, edAxisA2, "Axis unit vector");
    const double angle = ReadAngle(edGrad, edMin, edSec, chClockwize->isChecked());
    RotationMatrix = modelfolder::MakeRotationMatrix(u, angle);
    const Vector w = modelfolder::MultiplyMatrixVector(RotationMatrix, v);
    const int k = ReadAtomNumber(edAtomStart, "Atom to Start");
    const double dist = ReadReal(edDistance);
    TakeSelectedAtomType(lstAtomType);
    if (Molecule.AtomTypes.empty())
        throw modelfolder::Error("There is no atom type to choose");
    const auto& type = Molecule.AtomTypes[SelectedAtomType];
    const auto& start = Molecule.Coords[k - 1];
    Molecule.Coords.push_back({float(dist * w[0] + double(start[0])), float(dist * w[1] + double(start[1])),
                               float(dist * w[2] + double(start[2]))});
    Molecule.Masses.push_back(type.mass);
    Molecule.Symbols.push_back(type.symbol);
    ++Molecule.nAtoms;
    modelfolder::UpdateMaxRadius(Molecule.Coords, Molecule.nAtoms - 1, ViewRadius);
    ShowModelCounts();
    RedrawMainWindow();
}

void TfrmAddAtomRotatingVector::btnAddAtomTypeClick() { AddAtomTypeFromDialog(lstAtomType); }

void TfrmAddAtomRotatingVector::btnCloseClick() { close(); }
