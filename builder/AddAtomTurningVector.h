#pragma once
// Add Atom Rotating Vector: an atom placed from a start atom along a vector turned about an axis.
#include "builder/EditDialog.h"

// The list positions (0 .. 6) last clicked in lstVectors and lstAxes; 0 ("x") at start.
extern int VectorChoice;
extern int AxisChoice;

class TfrmAddAtomRotatingVector : public TEditDialog {
    Q_OBJECT
public:
    explicit TfrmAddAtomRotatingVector(QWidget* mainWindow);
    ~TfrmAddAtomRotatingVector() override;

    QLabel* lbAtomType = nullptr;
    QListWidget* lstAtomType = nullptr;
    QLabel* lbVector = nullptr;
    QListWidget* lstVectors = nullptr;
    QLineEdit* edVectorA1 = nullptr;
    QLineEdit* edVectorA2 = nullptr;
    QLabel* lbAxis = nullptr;
    QListWidget* lstAxes = nullptr;
    QLineEdit* edAxisA1 = nullptr;
    QLineEdit* edAxisA2 = nullptr;
    QLabel* lbAngle = nullptr;
    QLineEdit* edGrad = nullptr;
    QLineEdit* edMin = nullptr;
    QLineEdit* edSec = nullptr;
    QCheckBox* chClockwize = nullptr;
    QLabel* lbAtomStart = nullptr;
    QLineEdit* edAtomStart = nullptr;
    QLabel* lbDistance = nullptr;
    QLineEdit* edDistance = nullptr;
    QPushButton* btnAddAtom = nullptr;
    QPushButton* btnAddAtomType = nullptr;
    QPushButton* btnClose = nullptr;

    void FormActivate() override;

public slots:
    void lstVectorsClick();
    void lstAxesClick();
    void btnAddAtomClick();
    void btnAddAtomTypeClick();
    void btnCloseClick();
};

extern TfrmAddAtomRotatingVector* frmAddAtomRotatingVector;
