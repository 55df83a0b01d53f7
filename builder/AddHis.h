#pragma once
// Add His: one angle between two planes per click, each plane with its turning axis.
#include "builder/EditDialog.h"

// The list positions (0 .. 6) last clicked in lstAxis1 and lstAxis2; 0 ("x") at start.
extern int Axis1Choice;
extern int Axis2Choice;

class TfrmAddHis : public TEditDialog {
    Q_OBJECT
public:
    explicit TfrmAddHis(QWidget* mainWindow);
    ~TfrmAddHis() override;

    QLabel* lbPlane1 = nullptr;
    QLineEdit* edP1A1 = nullptr;
    QLineEdit* edP1A2 = nullptr;
    QLineEdit* edP1A3 = nullptr;
    QLabel* lbTurnVect1 = nullptr;
    QListWidget* lstAxis1 = nullptr;
    QLineEdit* edAx1A1 = nullptr;
    QLineEdit* edAx1A2 = nullptr;
    QLabel* lbPlane2 = nullptr;
    QLineEdit* edP2A1 = nullptr;
    QLineEdit* edP2A2 = nullptr;
    QLineEdit* edP2A3 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lstAxis2 = nullptr;
    QLineEdit* edAx2A1 = nullptr;
    QLineEdit* edAx2A2 = nullptr;
    QPushButton* btnAddHi = nullptr;
    QPushButton* btnClose = nullptr;

public slots:
    void lstAxis1Click();
    void lstAxis2Click();
    void btnAddHiClick();
    void btnCloseClick();
};

extern TfrmAddHis* frmAddHis;
