// The atom type the user chose in Add Atom with Coords, Add Atom Rotating Vector or Change Atom is
// the one used and saved, also after the dialog's own message boxes and its own Add Atom Type,
// with real message boxes answered by key, without a window manager and under openbox.
#include "EditGuiTest.h"

#include <QMessageBox>

#include <map>

#include "WindowManager.h"
#include "builder/AddAtomCoords.h"
#include "builder/AddAtomTurningVector.h"
#include "builder/AddAtomType.h"
#include "builder/ChangeAtom.h"

namespace {

// One of the three dialogs with a type list: how the user opens it and uses the chosen type.
struct TypeDialog {
    const char* name;
    QAction* item;
    TEditDialog* dialog;
    QListWidget* types;
    QPushButton* addType;
    // Fills the dialog's fields for a command that uses the chosen type: it adds an atom, or
    // changes atom 2.
    std::function<void()> fill;
    QPushButton* apply;
    bool changesAtom2;
    // A field and a text that make the command fail with a message box, and how that begins.
    QLineEdit* badField;
    const char* badText;
    const char* message;
};

class AtomTypeChoiceTest : public EditDialogTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            const std::string why = windowManager.start();
            if (!why.empty()) GTEST_SKIP() << why;
        }
        EditDialogTest::SetUp();
        SetMessageRecorder({});  // real message boxes, answered by key
        addAtom(0, 0, 0, "O", 15.999);
        addAtom(0.9f, 0, 0, "O", 15.999);
    }

    std::vector<TypeDialog> dialogs() {
        TfrmAddAtomCoords& c = *frmAddAtomCoords;
        TfrmAddAtomRotatingVector& v = *frmAddAtomRotatingVector;
        TfrmChangeAtom& ch = *frmChangeAtom;
        return {
            {"Add Atom with Coords", window->mnuAddAtomCoords, &c, c.lstAtomType, c.btnAddAtomType,
             [&c] { typeKeys(c.edX, "0.5"); }, c.btnAddAtom, false, c.edX, "q", "\"x\" is not a valid input"},
            {"Add Atom Rotating Vector", window->mnuAddAtomRotatingVector, &v, v.lstAtomType, v.btnAddAtomType,
             [&v] { typeKeys(v.edAtomStart, "1"); }, v.btnAddAtom, false, v.edAtomStart, "q",
             "'q' is not a valid integer value."},
            {"Change Atom", window->mnuChangeAtom, &ch, ch.lstAtomType, ch.btnAddNewType,
             [&ch] { typeKeys(ch.edAtom, "2"); }, ch.btnChange, true, ch.edAtom, "99",
             "\"Atom to change\": 99 is not an atom number"},
        };
    }

    // Runs the dialog's command; the atom it made or changed, from 1.
    static int apply(const TypeDialog& d) {
        d.fill();
        press(d.apply);
        return d.changesAtom2 ? 2 : Molecule.nAtoms;
    }

    void openDialog(const TypeDialog& d) {
        open(d.item, d.dialog);
        clickInto(d.dialog);
    }

    // The user answers the next message box with Enter; its text is kept.
    void answerMessageBox() {
        whenModalShows([this](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            shownBoxes.push_back(box ? box->text().toStdString() : "(not a message box)");
            QTest::keyClick(modal, Qt::Key_Return);
        });
    }

    // Saves the model through Save As and expects each atom's symbol and mass, as saved.
    void expectSaved(const std::map<int, std::string>& expected) {
        const std::string folder = "C:\\Morvalentix\\Molecules\\Chosen\\";
        std::filesystem::create_directories(host(folder));
        answerFileDialog(folder + "InfTable.txt");
        window->mnuSaveAs->trigger();
        std::istringstream symbols(readFile(host(folder + "AtomSymbols.txt")));
        std::istringstream masses(readFile(host(folder + "AtomMasses.txt")));
        std::vector<std::string> saved;
        for (std::string symbol, mass; std::getline(symbols, symbol) && std::getline(masses, mass);)
            saved.push_back(symbol.substr(0, symbol.size() - 1) + " " + mass.substr(0, mass.size() - 1));
        for (const auto& [atom, line] : expected) {
            ASSERT_LE(atom, int(saved.size()));
            EXPECT_EQ(saved[atom - 1], line) << "atom " << atom;
        }
    }

    OwnWindowManager windowManager;
    std::vector<std::string> shownBoxes;
};

std::string activeTitle() {
    const QWidget* w = QApplication::activeWindow();
    return w ? w->windowTitle().toStdString() : "(no active window)";
}

std::string selectedText(const QListWidget* list) {
    const int row = SelectedRow(list);
    return row < 0 ? "(nothing)" : list->item(row)->text().toStdString();
}

}  // namespace

TEST_P(AtomTypeChoiceTest, ANewAtomTypeIsUsedAfterItsDialogCloses) {
    const char* const symbols[] = {"N", "F", "S"};
    std::map<int, std::string> expected;
    int n = 0;
    for (const TypeDialog& d : dialogs()) {
        SCOPED_TRACE(d.name);
        const QString symbol = symbols[n++];
        openDialog(d);
        whenModalShows([symbol](QWidget* modal) {
            auto* typeDialog = qobject_cast<TfrmAddAtomType*>(modal);
            ASSERT_TRUE(typeDialog);
            typeKeys(typeDialog->edAtomSymbol, symbol);
            typeKeys(typeDialog->edAtomMass, "14.007");
            QTest::keyClick(typeDialog->edAtomMass, Qt::Key_Return);  // OK, the default button
        });
        press(d.addType);
        settleFocus();
        EXPECT_EQ(activeTitle(), d.name) << "the focus goes back to the dialog that asked";
        clickInto(d.dialog);
        EXPECT_EQ(selectedText(d.types), symbol.toStdString() + "   14.007");
        expected[apply(d)] = symbol.toStdString() + "     14.0070";
        EXPECT_TRUE(shownBoxes.empty()) << shownBoxes.front();
        d.dialog->close();
    }
    expectSaved(expected);
}

TEST_P(AtomTypeChoiceTest, TheChosenTypeOutlastsTheDialogsOwnMessageBoxes) {
    std::map<int, std::string> expected;
    for (const TypeDialog& d : dialogs()) {
        SCOPED_TRACE(d.name);
        openDialog(d);
        choose(d.types, 0);
        ASSERT_EQ(selectedText(d.types), "H   1.088");
        d.fill();
        const QString good = d.badField->text();
        typeKeys(d.badField, d.badText);
        answerMessageBox();
        press(d.apply);
        settleFocus();
        ASSERT_EQ(shownBoxes.size(), 1u);
        EXPECT_EQ(shownBoxes[0].rfind(d.message, 0), 0u) << shownBoxes[0];
        EXPECT_EQ(activeTitle(), d.name) << "the focus goes back to the dialog whose box closed";
        clickInto(d.dialog);
        EXPECT_EQ(selectedText(d.types), "H   1.088");
        typeKeys(d.badField, good);
        expected[apply(d)] = "H      1.0880";
        EXPECT_EQ(shownBoxes.size(), 1u);
        shownBoxes.clear();

        // Coming back from the main window still refills the list with "C" chosen.
        activate(window.get());
        activate(d.dialog);
        EXPECT_EQ(selectedText(d.types), "C   12");
        d.dialog->close();
    }
    expectSaved(expected);
}

TEST_P(AtomTypeChoiceTest, TheChosenTypeOutlastsTheOutOfChemRangeWarning) {
    TfrmAddAtomCoords& d = *frmAddAtomCoords;
    open(window->mnuAddAtomCoords, &d);
    clickInto(&d);
    choose(d.lstAtomType, 0);
    typeKeys(d.edX, "50");
    answerMessageBox();
    press(d.btnAddAtom);
    settleFocus();
    ASSERT_EQ(shownBoxes, std::vector<std::string>{"New atom is out of chem range"});
    EXPECT_EQ(activeTitle(), "Add Atom with Coords");
    clickInto(&d);
    typeKeys(d.edX, "0.5");
    press(d.btnAddAtom);
    d.close();
    expectSaved({{3, "H      1.0880"}, {4, "H      1.0880"}});
}

INSTANTIATE_TEST_SUITE_P(, AtomTypeChoiceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "UnderOpenbox" : "WithoutWindowManager";
                         });
