// The main window's editing commands: each opens its dialog or runs its routine.
#include <QAction>

#include "builder/AddAtomCoords.h"
#include "builder/AddAtomTurningVector.h"
#include "builder/AddAtomType.h"
#include "builder/AddBonds.h"
#include "builder/AddGammas.h"
#include "builder/AddHis.h"
#include "builder/AddRos.h"
#include "builder/ChangeAtom.h"
#include "builder/CommonDialogs.h"
#include "builder/DeleteAtom.h"
#include "builder/routs/Routs.h"
#include "builder/routs/RoutsAlphas.h"
#include "builder/routs/RoutsInertia.h"
#include "builder/routs/RoutsSymmetry.h"
#include "builder/ShiftAtomGroup.h"
#include "builder/SymmAxis.h"
#include "builder/TurnGroup.h"
#include "builder/frmMain.h"

void TfrmGL::createEditingDialogs() {
    new TfrmAddAtomCoords(this);
    new TfrmAddBonds(this);
    new TfrmAddAtomRotatingVector(this);
    new TfrmSymmetryAxis(this);
    new TfrmTurnGroup(this);
    new TfrmAddGammas(this);
    new TfrmAddAtomType(this);
    new TfrmChangeAtom(this);
    new TfrmAddRos(this);
    new TfrmAddHis(this);
    new TfrmDeleteAtom(this);
    new TfrmShiftAtomGroup(this);
}

namespace {

void openDialog(TEditDialog* dialog) {
    if (frmGL) frmGL->DisableMainMenus();
    dialog->showCentred();
}

void applyImages(const Vector& normal) {
    ApplyMirrorOrInversion(Molecule, normal);
    ShowModelCounts();
}

}  // namespace

void TfrmGL::mnuAddAtomCoordsClick() { openDialog(frmAddAtomCoords); }
void TfrmGL::mnuAddAtomRotatingVectorClick() { openDialog(frmAddAtomRotatingVector); }
void TfrmGL::mnuAddBondsClick() { openDialog(frmAddBonds); }
void TfrmGL::mnuAxisClick() { openDialog(frmSymmetryAxis); }
void TfrmGL::mnuAddGammasClick() { openDialog(frmAddGammas); }
void TfrmGL::mnuAddRosClick() { openDialog(frmAddRos); }
void TfrmGL::mnuAddHisClick() { openDialog(frmAddHis); }
void TfrmGL::mnuChangeAtomClick() { openDialog(frmChangeAtom); }
void TfrmGL::mnuTurnAtomGroupClick() { openDialog(frmTurnGroup); }
void TfrmGL::mnuShiftAtomGroupClick() { openDialog(frmShiftAtomGroup); }

void TfrmGL::mnuDeleteAtomClick() {
    DisableMainMenus();
    frmDeleteAtom->showAt(DeleteAtomLeft, DeleteAtomTop);
}

void TfrmGL::mnuInverseCentreClick() {
    applyImages({0, 0, 0});
    FormResize();
}

void TfrmGL::mnuPlaneXClick() {
    applyImages({1, 0, 0});
    FormResize();
}

void TfrmGL::mnuPlaneYClick() {
    applyImages({0, 1, 0});
    FormResize();
}

void TfrmGL::mnuPlaneZClick() {
    applyImages({0, 0, 1});
    FormResize();
}

void TfrmGL::mnuAlphasClick() {
    GenerateAlphas(Molecule);
    ShowModelCounts();
}

void TfrmGL::mnuToOriginClick() {
    const MassCentreShift result = ShiftMassCentreToOrigin(Molecule);
    if (result == MassCentreShift::NoAtoms) return;  // the command stays offered for a model with atoms
    if (result != MassCentreShift::Shifted) {
        ShowMessage(this, "Error", MassCentreMessage(result), MessageKind::Error);
        return;
    }
    mnuTurnMainAxes->setEnabled(true);
    mnuToOrigin->setEnabled(false);
    FormResize();
}

void TfrmGL::mnuTurnMainAxesClick() {
    RotationMatrix = TurnMainAxesHome(Molecule, ModelFolder);
    mnuTurnMainAxes->setEnabled(false);
    FormResize();
}
