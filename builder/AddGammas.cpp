#include "builder/AddGammas.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "builder/CommonDialogs.h"
#include "builder/routs/Routs.h"

int GammaDirectionChoice = 0;
TfrmAddGammas* frmAddGammas = nullptr;

TfrmAddGammas::TfrmAddGammas(QWidget* mainWindow) : TEditDialog(mainWindow, "Add Gammas", 280, 164) {
    GammaDirectionChoice = 0;
    lbAtomsToFormGamma = addLabel("Atoms to form Gamma", 8, 26);
    lbCentr = addLabel("Centr", 184, 6);
    edAtom1 = addEdit("", 140, 24, 40);
    edAtom2 = addEdit("", 184, 24, 40);
    edAtom3 = addEdit("", 228, 24, 40);
    lbBendDirection = addLabel("Bend direction", 8, 56);
    lstGammaDirection = addDirectionList(140, 54, 128, 70);
    addPairEdits(edA1, edA2, 140, 128, 60, 8);
    btnAddGamma = addButton("Add Gamma", 8, 90, 110);
    btnClose = addButton("Close", 8, 126, 110);
    onCommand(lstGammaDirection, &TfrmAddGammas::lstGammaDirectionClick);
    onCommand(btnAddGamma, &TfrmAddGammas::btnAddGammaClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmAddGammas::btnCloseClick);
    frmAddGammas = this;
}

TfrmAddGammas::~TfrmAddGammas() {
    if (frmAddGammas == this) frmAddGammas = nullptr;
}

void TfrmAddGammas::lstGammaDirectionClick() {
    TakeDirectionChoice(lstGammaDirection, GammaDirectionChoice, edA1, edA2);
}

void TfrmAddGammas::btnAddGammaClick() {
    // Every field is read and checked before the gamma is appended.
    modelfolder::TGamma gamma;
    gamma.atom1 = ReadAtomNumber(edAtom1, "Atoms to form Gamma, first atom");
    gamma.atom2 = ReadAtomNumber(edAtom2, "Atoms to form Gamma, Centr");
    gamma.atom3 = ReadAtomNumber(edAtom3, "Atoms to form Gamma, third atom");
    ReadDirectionCode(GammaDirectionChoice, edA1, edA2, "Bend direction", gamma.direction, gamma.dirAtom1,
                      gamma.dirAtom2);
    Molecule.Gammas.push_back(gamma);
    ++Molecule.nGamma;
    ShowModelCounts();
}

void TfrmAddGammas::btnCloseClick() { close(); }
