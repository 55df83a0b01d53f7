#include "builder/AddHis.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "builder/CommonDialogs.h"
#include "builder/routs/Routs.h"

int Axis1Choice = 0;
int Axis2Choice = 0;
TfrmAddHis* frmAddHis = nullptr;

TfrmAddHis::TfrmAddHis(QWidget* mainWindow) : TEditDialog(mainWindow, "Add His", 342, 190) {
    Axis1Choice = 0;
    Axis2Choice = 0;
    struct Column {
        QLabel** plane;
        const char* planeText;
        QLineEdit** atoms[3];
        QLabel** axis;
        QListWidget** list;
        QLineEdit** axisAtoms[2];
    };
    // clang-format off
    const Column columns[2] = {
        {&lbPlane1, "Plane1 defined with atoms:", {&edP1A1, &edP1A2, &edP1A3}, &lbTurnVect1, &lstAxis1, {&edAx1A1, &edAx1A2}},
        {&lbPlane2, "Plane2 defined with atoms:", {&edP2A1, &edP2A2, &edP2A3}, &Label2, &lstAxis2, {&edAx2A1, &edAx2A2}},
    };
    // clang-format on
    for (int c = 0; c < 2; ++c) {
        const int x = 8 + c * 168;
        *columns[c].plane = addLabel(columns[c].planeText, x, 4);
        for (int k = 0; k < 3; ++k) *columns[c].atoms[k] = addEdit("", x + k * 52, 20, 46);
        *columns[c].axis = addLabel("Turns around Axis:", x, 46);
        *columns[c].list = addDirectionList(x, 62, 150, 64);
        for (int k = 0; k < 2; ++k) {
            *columns[c].axisAtoms[k] = addEdit("", x + k * 78, 130, 72);
            (*columns[c].axisAtoms[k])->setEnabled(false);
        }
    }
    btnAddHi = addButton("Add Hi", 8, 158, 150);
    btnClose = addButton("Close", 176, 158, 150);
    onCommand(lstAxis1, &TfrmAddHis::lstAxis1Click);
    onCommand(lstAxis2, &TfrmAddHis::lstAxis2Click);
    onCommand(btnAddHi, &TfrmAddHis::btnAddHiClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmAddHis::btnCloseClick);
    frmAddHis = this;
}

TfrmAddHis::~TfrmAddHis() {
    if (frmAddHis == this) frmAddHis = nullptr;
}

void TfrmAddHis::lstAxis1Click() { TakeDirectionChoice(lstAxis1, Axis1Choice, edAx1A1, edAx1A2); }

void TfrmAddHis::lstAxis2Click() { TakeDirectionChoice(lstAxis2, Axis2Choice, edAx2A1, edAx2A2); }

void TfrmAddHis::btnAddHiClick() {
    // Every field is read and checked, in the order of the record, before the hi is appended.
    modelfolder::THi hi;
    hi.p1Atom1 = ReadAtomNumber(edP1A1, "Plane1 atom 1");
    hi.p1Atom2 = ReadAtomNumber(edP1A2, "Plane1 atom 2 (centre)");
    hi.p1Atom3 = ReadAtomNumber(edP1A3, "Plane1 atom 3");
    ReadDirectionCode(Axis1Choice, edAx1A1, edAx1A2, "Plane1 axis", hi.axis1, hi.axis1Atom1, hi.axis1Atom2);
    hi.p2Atom1 = ReadAtomNumber(edP2A1, "Plane2 atom 1");
    hi.p2Atom2 = ReadAtomNumber(edP2A2, "Plane2 atom 2 (centre)");
    hi.p2Atom3 = ReadAtomNumber(edP2A3, "Plane2 atom 3");
    ReadDirectionCode(Axis2Choice, edAx2A1, edAx2A2, "Plane2 axis", hi.axis2, hi.axis2Atom1, hi.axis2Atom2);
    Molecule.His.push_back(hi);
    ++Molecule.nHi;
    ShowModelCounts();
}

void TfrmAddHis::btnCloseClick() { close(); }
