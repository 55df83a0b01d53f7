#pragma once
// Add Atom with Coords: an atom of the chosen type at typed coordinates.
#include "builder/EditDialog.h"

class TfrmAddAtomCoords : public TEditDialog {
    Q_OBJECT
public:
    explicit TfrmAddAtomCoords(QWidget* mainWindow);
    ~TfrmAddAtomCoords() override;

    QLabel* lbAtomType = nullptr;
    QListWidget* lstAtomType = nullptr;
    QLabel* lbCoords = nullptr;
    QLineEdit* edX = nullptr;
    QLineEdit* edY = nullptr;
    QLineEdit* edZ = nullptr;
    QPushButton* btnAddAtom = nullptr;
    QPushButton* btnAddAtomType = nullptr;
    QPushButton* btnAddAtomClose = nullptr;

    void FormActivate() override;

public slots:
    void lstAtomTypeClick();
    void btnAddAtomClick();
    void btnAddAtomTypeClick();
    void btnAddAtomCloseClick();
};

extern TfrmAddAtomCoords* frmAddAtomCoords;
