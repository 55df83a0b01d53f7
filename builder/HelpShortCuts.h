#pragma once
// The Key Shortcuts form: the view keys and what they do.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// The memo's lines, in order.
QStringList ShortCutLines();

class TfrmShortCuts : public QDialog {
    Q_OBJECT
public:
    explicit TfrmShortCuts(QWidget* parent = nullptr);

    QPlainTextEdit* MemoShortCuts = nullptr;
    QPushButton* btnClose = nullptr;

public slots:
    void btnCloseClick();
};
