#include "builder/AddAtomType.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmAddAtomType* frmAddAtomType = nullptr;

TfrmAddAtomType::TfrmAddAtomType(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Add Atom Type");
    resize(296, 83);
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    lbAtomSymbol = new QLabel("Atom Symbol", this);
    lbAtomSymbol->move(8, 8);
    edAtomSymbol = new QLineEdit("He", this);
    edAtomSymbol->setGeometry(8, 26, 80, 22);
    lbAtomMass = new QLabel("Atom Mass", this);
    lbAtomMass->move(100, 8);
    edAtomMass = new QLineEdit("4.003", this);
    edAtomMass->setGeometry(100, 26, 80, 22);
    edAtomMass->setToolTip("Keep decimal point");
    btnOK = new QPushButton("OK", this);
    btnOK->setGeometry(200, 8, 80, 25);
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setGeometry(200, 42, 80, 25);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects as well
    frmAddAtomType = this;
}

TfrmAddAtomType::~TfrmAddAtomType() {
    if (frmAddAtomType == this) frmAddAtomType = nullptr;
}
