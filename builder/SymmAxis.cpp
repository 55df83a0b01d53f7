#include "builder/SymmAxis.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "builder/CommonDialogs.h"
#include "builder/routs/Routs.h"
#include "builder/routs/RoutsSymmetry.h"
#include "modelfolder/Error.h"

TfrmSymmetryAxis* frmSymmetryAxis = nullptr;

namespace {
constexpr int PairRow = 3;  // "Pair of atoms" in this four-entry list
}

TfrmSymmetryAxis::TfrmSymmetryAxis(QWidget* mainWindow) : TEditDialog(mainWindow, "Symmetry Axis", 299, 135) {
    lbSymmAxis = addLabel("Choose  Axis", 8, 4);
    lstSymmAxis = addList({"x", "y", "z", "Pair of atoms"}, 8, 20, 130, 72);
    addPairEdits(edAtom1, edAtom2, 8, 98, 62, 6);
    lbAxisOrder = addLabel("Axis order:", 152, 4);
    edAxisOrder = addEdit("", 152, 20, 136);
    btnApplyAxis = addButton("Apply symmetry Axis", 152, 58, 136);
    btnClose = addButton("Close", 152, 96, 136);
    onCommand(lstSymmAxis, &TfrmSymmetryAxis::lstSymmAxisClick);
    onCommand(btnApplyAxis, &TfrmSymmetryAxis::btnApplyAxisClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmSymmetryAxis::btnCloseClick);
    frmSymmetryAxis = this;
}

TfrmSymmetryAxis::~TfrmSymmetryAxis() {
    if (frmSymmetryAxis == this) frmSymmetryAxis = nullptr;
}

void TfrmSymmetryAxis::lstSymmAxisClick() {
    const int row = SelectedRow(lstSymmAxis);
    if (row >= 0) EnablePairEdits(row, edAtom1, edAtom2, PairRow);
}

void TfrmSymmetryAxis::btnApplyAxisClick() {
    const int p = SelectedRow(lstSymmAxis);
    Vector axis{0, 0, 0};
    // An axis of length 0 would scale the atoms and add points that are no images.
    if (p < 0) throw modelfolder::Error("No axis is chosen: select x, y, z or Pair of atoms");
    if (p < PairRow) axis[p] = 1;
    else axis = ReadDirection(PairOfAtoms, edAtom1, edAtom2, "Axis atoms");
    RefuseZeroAxis(axis, "Axis atoms");
    const int n = ReadInt(edAxisOrder);
    ApplySymmetryAxis(Molecule, axis, n);
    ShowModelCounts();
    RedrawMainWindow();
}

void TfrmSymmetryAxis::btnCloseClick() { close(); }
