#pragma once
// Symmetry Axis: the images of all atoms under an n-fold rotation axis through the origin.
#include "builder/EditDialog.h"

class TfrmSymmetryAxis : public TEditDialog {
    Q_OBJECT
public:
    explicit TfrmSymmetryAxis(QWidget* mainWindow);
    ~TfrmSymmetryAxis() override;

    QLabel* lbSymmAxis = nullptr;
    QListWidget* lstSymmAxis = nullptr;
    QLineEdit* edAtom1 = nullptr;
    QLineEdit* edAtom2 = nullptr;
    QLabel* lbAxisOrder = nullptr;
    QLineEdit* edAxisOrder = nullptr;
    QPushButton* btnApplyAxis = nullptr;
    QPushButton* btnClose = nullptr;

public slots:
    void lstSymmAxisClick();
    void btnApplyAxisClick();
    void btnCloseClick();
};

extern TfrmSymmetryAxis* frmSymmetryAxis;
