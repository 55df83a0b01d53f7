#pragma once
// Delete Atom: removes an atom with every bond and internal coordinate that refers to it.
#include "builder/EditDialog.h"

class TfrmDeleteAtom : public TEditDialog {
    Q_OBJECT
public:
    explicit TfrmDeleteAtom(QWidget* mainWindow);
    ~TfrmDeleteAtom() override;

    QLabel* lbAtomNumber = nullptr;
    QLineEdit* edAtomNumber = nullptr;
    QPushButton* btnDeleteAtom = nullptr;

public slots:
    void btnDeleteAtomClick();
};

extern TfrmDeleteAtom* frmDeleteAtom;

// Where the dialog opens on the screen.
inline constexpr int DeleteAtomLeft = 400;
inline constexpr int DeleteAtomTop = 300;
