#pragma once
// Add Gammas: one gamma coordinate per click, from three atoms and a bend direction.
#include "builder/EditDialog.h"

// The list position (0 .. 6) last clicked in lstGammaDirection; 0 ("x") at start.
extern int GammaDirectionChoice;

class TfrmAddGammas : public TEditDialog {
    Q_OBJECT
public:
    explicit TfrmAddGammas(QWidget* mainWindow);
    ~TfrmAddGammas() override;

    QLabel* lbAtomsToFormGamma = nullptr;
    QLabel* lbCentr = nullptr;
    QLineEdit* edAtom1 = nullptr;
    QLineEdit* edAtom2 = nullptr;
    QLineEdit* edAtom3 = nullptr;
    QLabel* lbBendDirection = nullptr;
    QListWidget* lstGammaDirection = nullptr;
    QLineEdit* edA1 = nullptr;
    QLineEdit* edA2 = nullptr;
    QPushButton* btnAddGamma = nullptr;
    QPushButton* btnClose = nullptr;

public slots:
    void lstGammaDirectionClick();
    void btnAddGammaClick();
    void btnCloseClick();
};

extern TfrmAddGammas* frmAddGammas;
