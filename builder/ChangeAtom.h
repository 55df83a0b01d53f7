#pragma once
// Change Atom: a new type (symbol and mass) for an existing atom.
#include "builder/EditDialog.h"

class TfrmChangeAtom : public TEditDialog {
    Q_OBJECT
public:
    explicit TfrmChangeAtom(QWidget* mainWindow);
    ~TfrmChangeAtom() override;

    QLabel* lbAtomToChange = nullptr;
    QLineEdit* edAtom = nullptr;
    QLabel* lbNewType = nullptr;
    QListWidget* lstAtomType = nullptr;
    QPushButton* btnChange = nullptr;
    QPushButton* btnAddNewType = nullptr;
    QPushButton* btnClose = nullptr;

    void FormActivate() override;

public slots:
    void lstAtomTypeClick();
    void btnAddNewTypeClick();
    void btnChangeClick();
    void btnCloseClick();
};

extern TfrmChangeAtom* frmChangeAtom;
