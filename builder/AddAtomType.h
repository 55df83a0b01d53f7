#pragma once
// The modal Add Atom Type dialog: a symbol and a mass for a new entry of the atom-type table.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmAddAtomType : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAddAtomType(QWidget* parent = nullptr);
    ~TfrmAddAtomType() override;

    QLabel* lbAtomSymbol = nullptr;
    QLineEdit* edAtomSymbol = nullptr;
    QLabel* lbAtomMass = nullptr;
    QLineEdit* edAtomMass = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

extern TfrmAddAtomType* frmAddAtomType;
