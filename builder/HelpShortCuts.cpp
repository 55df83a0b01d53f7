#include "builder/HelpShortCuts.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QStringList ShortCutLines()
{
    struct Row {
        int lead;
        const char* text;
        int blanks;
        const char* key;
    };
    static const Row rows[] = {
        {0, " Key ShortCuts", 0, ""},
        {0, "", 0, ""},
        {0, "Initial View", 44, "i  (dosn't work in animations)"},
        {0, "", 0, ""},
        {0, "Rotate of X CounterClockWise", 13, "Right arrow"},
        {0, "Rotate of X antiCounterClockWise", 7, "Shift+Right arrow"},
        {0, "", 0, ""},
        {0, "Rotate of Y CounterClockWise", 13, "Up arrow"},
        {0, "Rotate of Y antiCounterClockWise", 7, "Shift+Up arrow"},
        {0, "", 0, ""},
        {0, "Rotate of Z CounterClockWise", 13, "Down arrow"},
        {0, "Rotate of Z antiCounterClockWise", 7, "Shift+Down arrow"},
        {0, "", 0, ""},
        {0, "Shift along X positive", 27, "x"},
        {0, "Shift along X negaitive", 25, "Shift+x"},
        {0, "", 0, ""},
        {0, "Shift along Y positive", 27, "y"},
        {0, "Shift along Y negaitive", 25, "Shift+y"},
        {0, "", 0, ""},
        {0, "Shift along Z positive", 27, "z"},
        {0, "Shift along Z negaitive", 25, "Shift+z"},
        {0, "", 0, ""},
        {0, "Scale positive", 39, "Left arrow"},
        {0, "Scale negaitive", 36, "Shift+Left arrow"},
        {0, "", 0, ""},
        {0, "Walls Draw toggle", 32, "w"},
        {0, "", 0, ""},
        {0, "Light position to left", 30, "L    (dosn't work in animations)"},
        {0, "Light position to right", 28, "r     (dosn't work in animations)"},
        {0, "", 0, ""},
        {0, "Atom Hides toggle", 32, "h"},
        {9, "Hides Solid", 34, "s"},
        {19, "Grid", 35, "g"},
        {19, "Dots", 34, "d"},
        {0, "", 0, ""},
        {0, "Atom Numbers toggle", 26, "n"},
    };
    QStringList lines;
    for (const Row& r : rows)
        lines << QString(r.lead, ' ') + r.text + QString(r.blanks, ' ') + r.key;
    return lines;
}

TfrmShortCuts::TfrmShortCuts(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Keyboard ShortCuts");
    setModal(false);
    resize(335, 545);
    auto* layout = new QVBoxLayout(this);
    MemoShortCuts = new QPlainTextEdit(this);
    MemoShortCuts->setReadOnly(true);
    MemoShortCuts->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));  // keys in one column
    MemoShortCuts->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoShortCuts->setFocusPolicy(Qt::ClickFocus);  // skipped by the Tab key
    MemoShortCuts->setPlainText(ShortCutLines().join('\n'));
    layout->addWidget(MemoShortCuts);
    btnClose = new QPushButton("Close", this);
    layout->addWidget(btnClose, 0, Qt::AlignHCenter);
    connect(btnClose, &QPushButton::clicked, this, &TfrmShortCuts::btnCloseClick);
}

void TfrmShortCuts::btnCloseClick() { close(); }
