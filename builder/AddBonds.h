#pragma once
// Find-Add Bonds: every atom pair as long as a reference pair becomes a bond.
#include "builder/EditDialog.h"

class TfrmAddBonds : public TEditDialog {
    Q_OBJECT
public:
    explicit TfrmAddBonds(QWidget* mainWindow);
    ~TfrmAddBonds() override;

    QLabel* lbStartAtom = nullptr;
    QLabel* lbEndAtom = nullptr;
    QLineEdit* edStartAtom = nullptr;
    QLineEdit* edEndAtom = nullptr;
    QPushButton* btnFindAddBonds = nullptr;
    QPushButton* btnClose = nullptr;

public slots:
    void btnFindAddBondsClick();
    void btnCloseClick();
};

extern TfrmAddBonds* frmAddBonds;
