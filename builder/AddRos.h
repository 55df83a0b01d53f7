#pragma once
// Add Ros: one out-of-plane coordinate per click.
#include "builder/EditDialog.h"

class TfrmAddRos : public TEditDialog {
    Q_OBJECT
public:
    explicit TfrmAddRos(QWidget* mainWindow);
    ~TfrmAddRos() override;

    QLabel* lbAtom = nullptr;
    QLineEdit* edAtom4 = nullptr;
    QLabel* lbBinded = nullptr;
    QLineEdit* edAtom1 = nullptr;
    QLineEdit* edAtom2 = nullptr;
    QLineEdit* edAtom3 = nullptr;
    QPushButton* btnAddRo = nullptr;
    QPushButton* btnClose = nullptr;

public slots:
    void btnAddRoClick();
    void btnCloseClick();
};

extern TfrmAddRos* frmAddRos;
