#pragma once
// Fixture for the editing dialogs: the main window after File New, with helpers to build a model,
// drive a dialog and check the menus and the model.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QLabel>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

#include "BuilderFixture.h"
#include "builder/EditDialog.h"
#include "tests/support/ModelBuilding.h"

class EditDialogTest : public MolvistaWindowTest {
protected:
    void SetUp() override {
        MolvistaWindowTest::SetUp();
        window->mnuNew->trigger();
        QApplication::processEvents();
    }

    static void addAtom(float x, float y, float z, const std::string& symbol = "C", double mass = 12.0) {
        testsupport::AddAtom(Molecule, x, y, z, symbol, mass);
    }
    static void addBond(int a, int b) { testsupport::AddBond(Molecule, a, b); }

    // The five menus the dialogs disable.
    bool menusEnabled() const {
        const TfrmGL& w = *window;
        int on = 0;
        for (const QMenu* m : {w.mnuEditModel, w.mnuFile, w.mnuSymmetry, w.mnuAngles, w.mnuTransform})
            on += TfrmGL::menuEnabled(m) ? 1 : 0;
        EXPECT_TRUE(on == 0 || on == 5) << on << " of the five menus enabled";
        return on == 5;
    }

    // Opens a dialog through its menu item and waits until it is shown.
    void open(QAction* item, QWidget* dialog) {
        item->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QApplication::processEvents();
    }

    // Makes the window the active one, as when the user comes back to it. Other programs on the
    // same display may hold the focus, so what the window system reports is delivered as well.
    static void activate(QWidget* w) {
        w->activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(w, 500);
        emit qApp->focusWindowChanged(w->windowHandle());
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w, &e);
    }

    // Closes the dialog by its window's close box.
    static void closeBox(QWidget* w) {
        w->windowHandle()->close();
        QApplication::processEvents();
    }

    static void type(QLineEdit* edit, const QString& text) { edit->setText(text); }
    static void click(QPushButton* button) {
        button->click();
        QApplication::processEvents();
    }
    // Clicks a list entry with the mouse, in the middle of the entry. No events are processed
    // here, so a late activation of the dialog (other windows on the same display) cannot refill
    // a type list between this and the next click.
    static void choose(QListWidget* list, int row) {
        const QRect r = list->visualItemRect(list->item(row));
        ASSERT_TRUE(list->viewport()->rect().contains(r.center())) << "entry " << row << " is not in sight";
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }

    // What the user does with the keyboard and the mouse: a click into the edit, Ctrl+A and the
    // text typed over what it held.
    static void typeKeys(QLineEdit* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    // A mouse click on the button; its command runs to its end before this returns.
    static void press(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // A Ctrl+click on a list entry, which in a plain list takes its selection away.
    static void ctrlChoose(QListWidget* list, int row) {
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    }
    // A click on the list's empty room after its last entry.
    static void clickBelowTheEntries(QListWidget* list) {
        QRect last = list->visualItemRect(list->item(list->count() - 1));
        for (int i = 0; i < list->count(); ++i) last = last.united(list->visualItemRect(list->item(i)));
        const QRect room = list->viewport()->rect();
        const QPoint below(room.right() - 2, room.bottom() - 2);
        ASSERT_FALSE(last.contains(below)) << "the list has no room after its entries";
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    }

    // The user answers the next modal window (a message box or Add Atom Type) once it is the
    // active window (after half a second whether or not: without a window manager it may never be): `answer` gets
    // it.
    static void whenModalShows(std::function<void(QWidget*)> answer) {
        auto* timer = new QTimer;
        auto waited = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, answer, waited] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || (QApplication::activeWindow() != modal && (*waited += 20) < 500)) return;
            timer->stop();
            timer->deleteLater();
            answer(modal);
        });
        timer->start(20);
    }

    // Waits until the focus has settled on a window after a modal window closed.
    static void settleFocus() {
        for (int i = 0; i < 100 && !QApplication::activeWindow(); ++i) QTest::qWait(20);
        QTest::qWait(150);
    }

    // The user clicks into the window: it becomes the active one.
    static void clickInto(QWidget* w) {
        if (QApplication::activeWindow() == w) return;
        w->activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(w, 2000);
    }

    // The last message shown, or an empty one.
    RecordedMessage lastMessage() const { return messages.empty() ? RecordedMessage{} : messages.back(); }

    // Clicks the button and expects the default error box with `message`, the model unchanged.
    void expectRefused(QPushButton* button, const std::string& message) {
        const auto before = snapshot();
        const std::size_t shown = messages.size();
        click(button);
        ASSERT_EQ(messages.size(), shown + 1) << message;
        EXPECT_EQ(messages.back().title, ProgramName);
        EXPECT_EQ(messages.back().text, message);
        EXPECT_TRUE(snapshot() == before) << message;
    }

    // Everything of the model an editing command may change.
    struct Snapshot {
        TModel m;
        bool operator==(const Snapshot& o) const {
            return m.nAtoms == o.m.nAtoms && m.Coords == o.m.Coords && m.Masses == o.m.Masses &&
                   m.Symbols == o.m.Symbols && m.nBonds == o.m.nBonds && m.Bonds == o.m.Bonds &&
                   m.nAlpha == o.m.nAlpha && m.Alphas == o.m.Alphas && m.nGamma == o.m.nGamma &&
                   m.Gammas == o.m.Gammas && m.nRo == o.m.nRo && m.Ros == o.m.Ros && m.nHi == o.m.nHi &&
                   m.His == o.m.His && m.AtomTypes == o.m.AtomTypes;
        }
    };
    static Snapshot snapshot() { return Snapshot{Molecule}; }
};
