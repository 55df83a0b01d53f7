#pragma once
// Turn Atom Group: a list of atoms turned about an axis by an angle.
#include "builder/EditDialog.h"

// The list position (0 .. 6) last clicked in lstTurnAxis; 0 ("x") at start.
extern int TurnAxisChoice;

class TfrmTurnGroup : public TEditDialog {
    Q_OBJECT
public:
    explicit TfrmTurnGroup(QWidget* mainWindow);
    ~TfrmTurnGroup() override;

    QLabel* lbGroup = nullptr;
    QLineEdit* edAtoms = nullptr;
    QLabel* lbTurnAround = nullptr;
    QListWidget* lstTurnAxis = nullptr;
    QLineEdit* edAtom1 = nullptr;
    QLineEdit* edAtom2 = nullptr;
    QLabel* lbTurnAngle = nullptr;
    QLineEdit* edGrad = nullptr;
    QLineEdit* edMin = nullptr;
    QLineEdit* edSec = nullptr;
    QCheckBox* chClock = nullptr;
    QPushButton* btnTurnGroup = nullptr;
    QPushButton* btnClose = nullptr;

public slots:
    void lstTurnAxisClick();
    void btnTurnGroupClick();
    void btnCloseClick();
};

extern TfrmTurnGroup* frmTurnGroup;
