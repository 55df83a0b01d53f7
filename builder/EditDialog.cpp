#include "builder/EditDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "builder/AddAtomType.h"
#include "builder/routs/Routs.h"
#include "builder/routs/RoutsEdit.h"
#include "builder/frmMain.h"
#include "modelfolder/Convert.h"
#include "modelfolder/Error.h"

namespace {

// A window that held the focus, with the windows it belongs to (its transient parents). These are
// noted when it takes the focus: a closed message box is gone by the time its owner is active again.
struct FocusHolder {
    QPointer<QWindow> window;
    std::vector<QPointer<QWindow>> owners;
};
FocusHolder focusNow, focusBefore;

void followFocus() {
    static bool following = false;
    if (following) return;
    following = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* w) {
        // No window of ours has the focus for a moment while one closes: that says nothing.
        if (!w || w == focusNow.window) return;
        focusBefore = std::move(focusNow);
        focusNow = {w, {}};
        for (QWindow* owner = w->transientParent(); owner; owner = owner->transientParent())
            focusNow.owners.emplace_back(owner);
    });
}

// Whether the window gets the focus back from a window of its own (a message box or Add Atom
// Type that it showed), rather than from the main window or another one.
bool backFromOwnWindow(const QWidget* w) {
    const QWindow* self = w->windowHandle();
    // The activation may come before the focus change is told, or after.
    const FocusHolder& from = focusNow.window == self ? focusBefore : focusNow;
    return std::any_of(from.owners.begin(), from.owners.end(),
                       [self](const QPointer<QWindow>& owner) { return owner == self; });
}

}  // namespace

TEditDialog::TEditDialog(QWidget* mainWindow, const char* caption, int width, int height)
    : QWidget(mainWindow, Qt::Dialog) {
    setWindowTitle(caption);
    resize(width, height);
    // The small dialog font the fixed sizes are laid out for.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    followFocus();
}

void TEditDialog::showCentred() {
    if (QWidget* main = parentWidget()) {
        const QRect r = main->frameGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

void TEditDialog::showAt(int left, int top) {
    move(left, top);
    show();
    raise();
    activateWindow();
}

void TEditDialog::FormClose() {
    if (frmGL) frmGL->EnableMainMenus();
}

bool TEditDialog::event(QEvent* e) {
    // Coming back from its own message box or Add Atom Type is no new visit: the user's choice stays.
    if (e->type() == QEvent::WindowActivate && !backFromOwnWindow(this)) FormActivate();
    return QWidget::event(e);
}

void TEditDialog::closeEvent(QCloseEvent* e) {
    FormClose();
    QWidget::closeEvent(e);
}

namespace {

// A list whose choice the user changes but never clears: a Ctrl+click on the chosen entry, Ctrl+Space
// or a click below the last entry leave it as it is, so what the list shows is what is used.
class TChoiceList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        const auto command = QListWidget::selectionCommand(index, event);
        if (!index.isValid() || command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
            return QItemSelectionModel::NoUpdate;
        return command;
    }
};

}  // namespace

QLabel* TEditDialog::addLabel(const char* text, int x, int y, int w) {
    auto* label = new QLabel(text, this);
    label->move(x, y);
    if (w > 0) label->resize(w, label->sizeHint().height());
    else label->adjustSize();
    return label;
}

QLineEdit* TEditDialog::addEdit(const char* text, int x, int y, int w, const char* hint) {
    auto* edit = new QLineEdit(text, this);
    edit->setGeometry(x, y, w, 22);
    if (hint) edit->setToolTip(hint);
    return edit;
}

QPushButton* TEditDialog::addButton(const char* text, int x, int y, int w) {
    auto* button = new QPushButton(text, this);
    button->setGeometry(x, y, w, 25);
    return button;
}

QListWidget* TEditDialog::addList(const QStringList& items, int x, int y, int w, int h, const char* hint) {
    auto* list = new TChoiceList(this);
    list->addItems(items);
    list->setGeometry(x, y, w, h);
    if (hint) list->setToolTip(hint);
    // A fixed list too short for its entries shows them in columns, so that no choice hides
    // below a half-shown row.
    const int room = h - 2 * list->frameWidth() - 2;
    const int rows = (int(items.size()) + 1) / 2;
    const QFontMetrics fm(list->font());
    if (!items.isEmpty() && items.size() * list->sizeHintForRow(0) > room && room / rows >= fm.height()) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSizeHint(
                QSize(fm.horizontalAdvance(items[i]) + 3 * fm.averageCharWidth(), room / rows));
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    return list;
}

QListWidget* TEditDialog::addDirectionList(int x, int y, int w, int h, const char* hint) {
    QListWidget* list = addList(DirectionItems(), x, y, w, h, hint);
    list->setCurrentRow(0);  // "x", used until the user chooses another entry
    return list;
}

QCheckBox* TEditDialog::addCheck(const char* text, int x, int y, int w) {
    auto* check = new QCheckBox(text, this);
    check->setGeometry(x, y, w, 20);
    return check;
}

void TEditDialog::addPairEdits(QLineEdit*& a1, QLineEdit*& a2, int x, int y, int w, int gap) {
    a1 = addEdit("", x, y, w);
    a2 = addEdit("", x + w + gap, y, w);
    a1->setEnabled(false);
    a2->setEnabled(false);
}

void TEditDialog::onListChoice(QListWidget* list, std::function<void()> chosen) {
    const auto settle = [list, chosen] {
        if (SelectedRow(list) >= 0) chosen();
    };
    connect(list, &QListWidget::currentRowChanged, this, settle);
    connect(list, &QListWidget::itemSelectionChanged, this, settle);
}

QStringList DirectionItems() { return {"x", "-x", "y", "-y", "z", "-z", "Pair of atoms"}; }

int SelectedRow(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->currentRow() : -1;
}

int ReadInt(const QLineEdit* edit) { return modelfolder::StrToInt(edit->text().toStdString()); }

double ReadReal(const QLineEdit* edit) {
    return modelfolder::StrToFloat(edit->text().toStdString(), LocaleDecimalSeparator());
}

int ReadAtomNumber(const QLineEdit* edit, const std::string& fieldName) {
    return CheckAtomNumber(ReadInt(edit), Molecule.nAtoms, fieldName);
}

double ReadAngle(const QLineEdit* degrees, const QLineEdit* minutes, const QLineEdit* seconds, bool clockwise) {
    const int d = ReadInt(degrees);
    const int m = ReadInt(minutes);
    const int s = ReadInt(seconds);
    const double sign = clockwise ? -1.0 : 1.0;
    return sign * 3.1415926 * (d + m / 60.0 + s / 3600.0) / 180.0;
}

modelfolder::Vector ReadDirection(int choice, const QLineEdit* a1, const QLineEdit* a2,
                                  const std::string& fieldName) {
    if (choice < PairOfAtoms) return Directions[choice + 1];
    const int a = ReadAtomNumber(a1, fieldName + ", first atom");
    const int b = ReadAtomNumber(a2, fieldName + ", second atom");
    return modelfolder::UnitVectorBetween(Molecule.Coords, a - 1, b - 1);
}

void RefuseZeroAxis(const modelfolder::Vector& axis, const std::string& fieldName) {
    if (axis[0] == 0 && axis[1] == 0 && axis[2] == 0)
        throw modelfolder::Error("\"" + fieldName +
                                 "\": the two atoms lie at the same place, so they give no axis");
}

QString AtomTypeLine(const modelfolder::TAtomType& type) {
    QString mass = QString::number(type.mass, 'g', 15);
    const int e = mass.indexOf('e');
    if (e >= 0) {  // 1e-05 -> 1E-5
        QString exponent = mass.mid(e + 1);
        const QString sign = exponent.startsWith('-') ? "-" : "";
        exponent.remove(0, exponent.startsWith('-') || exponent.startsWith('+') ? 1 : 0);
        while (exponent.size() > 1 && exponent.startsWith('0')) exponent.remove(0, 1);
        mass = mass.left(e) + "E" + sign + exponent;
    }
    mass.replace('.', QChar(LocaleDecimalSeparator()));
    return QString::fromStdString(type.symbol) + "   " + mass;
}

void FillTypeList(QListWidget* list, int row) {
    const bool blocked = list->blockSignals(true);
    list->clear();
    for (const auto& type : Molecule.AtomTypes) list->addItem(AtomTypeLine(type));
    if (list->count() > 0) list->setCurrentRow(std::clamp(row, 0, list->count() - 1));
    list->blockSignals(blocked);
    TakeSelectedAtomType(list);
}

void TakeSelectedAtomType(const QListWidget* list) {
    const int row = SelectedRow(list);
    const int n = static_cast<int>(Molecule.AtomTypes.size());
    SelectedAtomType = row >= 0 && row < n ? row : 0;
}

void AddAtomTypeFromDialog(QListWidget* list) {
    if (!frmAddAtomType) return;
    // It belongs to the dialog that asks for it, and closing it gives the focus back there (a
    // window manager does so on its own, the window system alone does not).
    QWidget* owner = list->window();
    if (frmAddAtomType->parentWidget() != owner) frmAddAtomType->setParent(owner, frmAddAtomType->windowFlags());
    const int result = frmAddAtomType->exec();
    owner->activateWindow();
    if (result != QDialog::Accepted) return;
    AppendAtomType(frmAddAtomType->edAtomSymbol->text().toStdString(),
                   frmAddAtomType->edAtomMass->text().toStdString());
    FillTypeList(list, SelectedAtomType);
}

void EnablePairEdits(int row, QLineEdit* a1, QLineEdit* a2, int pairRow) {
    a1->setEnabled(row == pairRow);
    a2->setEnabled(row == pairRow);
}

void TakeDirectionChoice(const QListWidget* list, int& choice, QLineEdit* a1, QLineEdit* a2) {
    const int row = SelectedRow(list);
    if (row < 0) return;
    choice = row;
    EnablePairEdits(row, a1, a2);
}

void ReadDirectionCode(int choice, const QLineEdit* a1, const QLineEdit* a2, const std::string& fieldName,
                       int& code, int& atom1, int& atom2) {
    code = atom1 = atom2 = 0;
    if (choice < PairOfAtoms) {
        code = choice + 1;
        return;
    }
    atom1 = ReadAtomNumber(a1, fieldName + ", first atom");
    atom2 = ReadAtomNumber(a2, fieldName + ", second atom");
}

void RedrawMainWindow() {
    if (frmGL) frmGL->FormResize();
}
