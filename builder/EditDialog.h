#pragma once
// What the modeless editing dialogs share: a window over the main window that enables the main
// menus when it closes and tells when it becomes active, placement of its controls, and the
// readers of typed fields (numbers, atom numbers, angles, directions) and of atom-type lists.
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <string>

#include "builder/CommonDialogs.h"

#include "modelfolder/Geometry.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TEditDialog : public QWidget {
    Q_OBJECT
public:
    TEditDialog(QWidget* mainWindow, const char* caption, int width, int height);

    // Shows the dialog modeless, centred on the main window.
    void showCentred();
    // Shows the dialog modeless at a fixed screen position.
    void showAt(int left, int top);

    // The dialog became the active window.
    virtual void FormActivate() {}
    // The dialog closes (its Close button, its window's close box, or the dialog itself).
    virtual void FormClose();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    QLabel* addLabel(const char* text, int x, int y, int w = 0);
    QLineEdit* addEdit(const char* text, int x, int y, int w, const char* hint = nullptr);
    QPushButton* addButton(const char* text, int x, int y, int w);
    // A list whose choice, once made, the user can change but not clear.
    QListWidget* addList(const QStringList& items, int x, int y, int w, int h, const char* hint = nullptr);
    // A seven-entry direction list with "x" chosen.
    QListWidget* addDirectionList(int x, int y, int w, int h, const char* hint = nullptr);
    QCheckBox* addCheck(const char* text, int x, int y, int w);
    // Two edits for the atoms of "Pair of atoms", disabled until that entry is chosen.
    void addPairEdits(QLineEdit*& a1, QLineEdit*& a2, int x, int y, int w, int gap);

    // Runs the handler as a command (a failure ends it in the default error box, which belongs
    // to the dialog) when the button is clicked, or when the user has chosen another entry of
    // the list.
    template <typename Dialog>
    void onCommand(QPushButton* button, void (Dialog::*handler)()) {
        auto* self = static_cast<Dialog*>(this);
        connect(button, &QPushButton::clicked, this,
                [self, handler] { RunCommand(self, [&] { (self->*handler)(); }); });
    }
    template <typename Dialog>
    void onCommand(QListWidget* list, void (Dialog::*handler)()) {
        auto* self = static_cast<Dialog*>(this);
        onListChoice(list, [self, handler] { RunCommand(self, [&] { (self->*handler)(); }); });
    }

private:
    // Calls `chosen` once the list's current entry is also its selected one. A mouse press moves
    // the current row before it selects, the arrow keys select before they move it: waiting for
    // both to agree gives the handler the entry the user chose, whichever comes first.
    void onListChoice(QListWidget* list, std::function<void()> chosen);
};

// The seven entries of a direction list: "x", "-x", "y", "-y", "z", "-z", "Pair of atoms".
QStringList DirectionItems();
// Position 6, "Pair of atoms", of a seven-entry direction list.
inline constexpr int PairOfAtoms = 6;

// The list's selected row, or -1 when nothing is selected.
int SelectedRow(const QListWidget* list);

// The field's text as an integer ("'%s' is not a valid integer value").
int ReadInt(const QLineEdit* edit);
// The field's text as a real, with a point or the locale's separator.
double ReadReal(const QLineEdit* edit);
// An atom number of the model, refused outside 1 .. nAtoms with a message naming the field.
int ReadAtomNumber(const QLineEdit* edit, const std::string& fieldName);

// Degrees, minutes and seconds as radians: sign x 3.1415926 x (d + m / 60 + s / 3600) / 180.
double ReadAngle(const QLineEdit* degrees, const QLineEdit* minutes, const QLineEdit* seconds, bool clockwise);

// The direction of a seven-entry list's choice: a Directions entry for positions 0 .. 5, else
// the unit vector from the atom in `a1` towards the atom in `a2`.
modelfolder::Vector ReadDirection(int choice, const QLineEdit* a1, const QLineEdit* a2,
                                  const std::string& fieldName);

// Refuses a turning axis of length 0 ("Pair of atoms" with the same atom twice, or two atoms at
// one place): a turn about it would only scale. Throws modelfolder::Error naming the field.
void RefuseZeroAxis(const modelfolder::Vector& axis, const std::string& fieldName);

// The atom-type list line: symbol, three blanks, the mass in its shortest general form.
QString AtomTypeLine(const modelfolder::TAtomType& type);
// Refills a type list from the model's atom types and selects `row` (kept within the list);
// SelectedAtomType follows the selection.
void FillTypeList(QListWidget* list, int row);
// SelectedAtomType := the list's selection, or the first entry when nothing is selected.
void TakeSelectedAtomType(const QListWidget* list);

// Shows the modal Add Atom Type dialog; on OK appends the type and refills `list` with it
// selected. A mass that is not a number throws after the type was appended with mass 0.
void AddAtomTypeFromDialog(QListWidget* list);

// Enables both edits when `row` is "Pair of atoms", disables them otherwise.
void EnablePairEdits(int row, QLineEdit* a1, QLineEdit* a2, int pairRow = PairOfAtoms);

// A click in a seven-entry direction list: choice := the selected row, and the pair edits
// enabled for "Pair of atoms" only.
void TakeDirectionChoice(const QListWidget* list, int& choice, QLineEdit* a1, QLineEdit* a2);

// A direction as a record stores it: code choice + 1 and no atoms for positions 0 .. 5; code 0
// and the two atoms typed for "Pair of atoms".
void ReadDirectionCode(int choice, const QLineEdit* a1, const QLineEdit* a2, const std::string& fieldName,
                       int& code, int& atom1, int& atom2);

// The main window's redraw, when there is a main window.
void RedrawMainWindow();
