#include "builder/AboutUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle("About program");
    auto* layout = new QVBoxLayout(this);
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6};
    const char* texts[] = {
        "Program shows molecule from ", "Morvalentix\\Molecules folder",        "To open a model: ",
        "use menu File Open,",          "find a folder with a molecule name, ", "and open file InfTable."};
    for (int i = 0; i < 6; ++i) {
        *labels[i] = new QLabel(texts[i], this);
        layout->addWidget(*labels[i]);
    }
    btnClose = new QPushButton("Close", this);
    layout->addWidget(btnClose, 0, Qt::AlignHCenter);
    connect(btnClose, &QPushButton::clicked, this, &TfrmAbout::btnCloseClick);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    move(200, 150);
}

void TfrmAbout::btnCloseClick() { close(); }
