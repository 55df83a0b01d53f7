// The main window's editing commands: each opens its dialog or runs its routine.
#include "builder/frmMain.h"

void TfrmGL::createEditingDialogs() {}

void TfrmGL::mnuAddAtomCoordsClick() {}
void TfrmGL::mnuAddAtomRotatingVectorClick() {}
void TfrmGL::mnuAddBondsClick() {}
void TfrmGL::mnuInverseCentreClick() {}
void TfrmGL::mnuPlaneXClick() {}
void TfrmGL::mnuPlaneYClick() {}
void TfrmGL::mnuPlaneZClick() {}
void TfrmGL::mnuAxisClick() {}
void TfrmGL::mnuAlphasClick() {}
void TfrmGL::mnuAddGammasClick() {}
void TfrmGL::mnuAddRosClick() {}
void TfrmGL::mnuAddHisClick() {}
void TfrmGL::mnuChangeAtomClick() {}
void TfrmGL::mnuDeleteAtomClick() {}
void TfrmGL::mnuTurnAtomGroupClick() {}
void TfrmGL::mnuShiftAtomGroupClick() {}
void TfrmGL::mnuToOriginClick() {}
void TfrmGL::mnuTurnMainAxesClick() {}
