#include "builder/TurnGroup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <utility>

#include "builder/CommonDialogs.h"
#include "builder/routs/Routs.h"
#include "builder/routs/RoutsAtomList.h"
#include "builder/routs/RoutsEdit.h"

int TurnAxisChoice = 0;
TfrmTurnGroup* frmTurnGroup = nullptr;

TfrmTurnGroup::TfrmTurnGroup(QWidget* mainWindow) : TEditDialog(mainWindow, "Turn Atom Group", 304, 160) {
    TurnAxisChoice = 0;
    lbGroup = addLabel("Group of atoms", 8, 4);
    edAtoms = addEdit("", 8, 20, 288);
    lbTurnAround = addLabel("turn around", 8, 46);
    lstTurnAxis = addDirectionList(8, 62, 120, 62, "Select an item");
    addPairEdits(edAtom1, edAtom2, 8, 130, 56, 8);
    lbTurnAngle = addLabel("by Angle grad, min, sec", 140, 46);
    edGrad = addEdit("000", 140, 62, 44, "No sign");
    edMin = addEdit("00", 190, 62, 34);
    edSec = addEdit("00", 230, 62, 34);
    chClock = addCheck("Clockwise", 140, 88, 100);
    btnTurnGroup = addButton("Turn Group", 140, 128, 76);
    btnClose = addButton("Close", 220, 128, 76);
    onCommand(lstTurnAxis, &TfrmTurnGroup::lstTurnAxisClick);
    onCommand(btnTurnGroup, &TfrmTurnGroup::btnTurnGroupClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmTurnGroup::btnCloseClick);
    frmTurnGroup = this;
}

TfrmTurnGroup::~TfrmTurnGroup() {
    if (frmTurnGroup == this) frmTurnGroup = nullptr;
}

void TfrmTurnGroup::lstTurnAxisClick() { TakeDirectionChoice(lstTurnAxis, TurnAxisChoice, edAtom1, edAtom2); }

void TfrmTurnGroup::btnTurnGroupClick() {
    Vector u;
    int pivot = 0;  // 0: the axis passes through the origin
    if (TurnAxisChoice < PairOfAtoms) {
        u = Directions[TurnAxisChoice + 1];
    } else {
        pivot = ReadAtomNumber(edAtom1, "turn around, first atom");
        const int b = ReadAtomNumber(edAtom2, "turn around, second atom");
        u = modelfolder::UnitVectorBetween(Molecule.Coords, pivot - 1, b - 1);
        RefuseZeroAxis(u, "turn around");
    }
    const double angle = ReadAngle(edGrad, edMin, edSec, chClock->isChecked());
    RotationMatrix = modelfolder::MakeRotationMatrix(u, angle);
    ParseAtomList(edAtoms->text().toStdString(), AtomList, Molecule.nAtoms, "Group of atoms");
    Vector p{0, 0, 0};
    if (pivot > 0)
        for (int k = 0; k < 3; ++k) p[k] = Molecule.Coords[pivot - 1][k];
    // Every new position is formed before any atom moves, so one out of range moves none.
    auto turned = Molecule.Coords;
    for (const int atom : AtomList) {
        auto& c = turned[atom - 1];
        const Vector r{double(c[0]) - p[0], double(c[1]) - p[1], double(c[2]) - p[2]};
        const Vector t = modelfolder::MultiplyMatrixVector(RotationMatrix, r);
        c = StoredPosition({t[0] + p[0], t[1] + p[1], t[2] + p[2]});
    }
    Molecule.Coords = std::move(turned);
    RedrawMainWindow();
}

void TfrmTurnGroup::btnCloseClick() { close(); }
