#include "builder/HelpShortCuts.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

QStringList ShortCutLines() {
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
    for (const Row& r : rows) lines << QString(r.lead, ' ') + r.text + QString(r.blanks, ' ') + r.key;
    return lines;
}

TfrmShortCuts::TfrmShortCuts(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Keyboard ShortCuts");
    setModal(false);
    resize(335, 545);
    constexpr int margin = 6, documentMargin = 2;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin);
    MemoShortCuts = new QPlainTextEdit(this);
    MemoShortCuts->setReadOnly(true);
    MemoShortCuts->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoShortCuts->setFocusPolicy(Qt::ClickFocus);  // skipped by the Tab key
    MemoShortCuts->document()->setDocumentMargin(documentMargin);
    btnClose = new QPushButton("Close", this);

    // The runs of blanks line the keys up in a proportional font with narrow blanks (a fixed-pitch
    // font scatters them). The size is the largest that shows every line whole, without scrolling.
    const QStringList lines = ShortCutLines();
    const int frame = 2 * MemoShortCuts->frameWidth() + 2 * documentMargin;
    const int roomWide = width() - 2 * margin - frame - 4;
    const int roomHigh = height() - 3 * margin - btnClose->sizeHint().height() - frame - 4;
    QFont memoFont = font();
    memoFont.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans", "Helvetica",
                          "Nimbus Sans", "DejaVu Sans"});
    memoFont.setStyleHint(QFont::SansSerif);
    for (int px = 12; px >= 8; --px) {
        memoFont.setPixelSize(px);
        const QFontMetrics fm(memoFont);
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
        if (widest <= roomWide && lines.size() * fm.lineSpacing() <= roomHigh) break;
    }
    MemoShortCuts->setFont(memoFont);
    MemoShortCuts->setPlainText(lines.join('\n'));
    layout->addWidget(MemoShortCuts);
    layout->addWidget(btnClose, 0, Qt::AlignHCenter);
    connect(btnClose, &QPushButton::clicked, this, &TfrmShortCuts::btnCloseClick);
}

void TfrmShortCuts::btnCloseClick() { close(); }
