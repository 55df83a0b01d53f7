#pragma once
// Shift Atom Group: a list of atoms moved along a direction by a distance.
#include "builder/EditDialog.h"

// The list position (0 .. 6) last clicked in lstShiftAlong; 0 ("x") at start.
extern int ShiftAlongChoice;

class TfrmShiftAtomGroup : public TEditDialog {
    Q_OBJECT
public:
    explicit TfrmShiftAtomGroup(QWidget* mainWindow);
    ~TfrmShiftAtomGroup() override;

    QLabel* lbGroup = nullptr;
    QLineEdit* edAtoms = nullptr;
    QLabel* lbShiftAlong = nullptr;
    QListWidget* lstShiftAlong = nullptr;
    QLineEdit* edAtom1 = nullptr;
    QLineEdit* edAtom2 = nullptr;
    QLabel* lbDistance = nullptr;
    QLineEdit* edDistance = nullptr;
    QPushButton* btnShiftGroup = nullptr;
    QPushButton* btnClose = nullptr;

public slots:
    void lstShiftAlongClick();
    void btnShiftGroupClick();
    void btnCloseClick();
};

extern TfrmShiftAtomGroup* frmShiftAtomGroup;
