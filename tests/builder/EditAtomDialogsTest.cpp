// The atom dialogs: Add Atom with Coords, Add Atom Type, Add Atom Rotating Vector, Change Atom,
// Delete Atom.
#include "EditGuiTest.h"

#include "builder/AddAtomCoords.h"
#include "builder/AddAtomTurningVector.h"
#include "builder/AddAtomType.h"
#include "builder/ChangeAtom.h"
#include "builder/DeleteAtom.h"

namespace {

QStringList listLines(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Answers the next Add Atom Type dialog with these texts and OK (or Cancel).
void answerAtomType(const QString& symbol, const QString& mass, bool ok = true) {
    QTimer::singleShot(0, [=] {
        frmAddAtomType->edAtomSymbol->setText(symbol);
        frmAddAtomType->edAtomMass->setText(mass);
        (ok ? frmAddAtomType->btnOK : frmAddAtomType->btnCancel)->click();
    });
}

}  // namespace

TEST_F(EditDialogTest, AddAtomWithCoordsAddsAtomsOfTheChosenTypeUntilClosed) {
    TfrmAddAtomCoords& d = *frmAddAtomCoords;
    EXPECT_EQ(d.windowTitle(), "Add Atom with Coords");
    EXPECT_EQ(d.edX->text(), "0.0");
    EXPECT_EQ(d.btnAddAtomClose->toolTip(), "Several atoms might be added before closing.");
    ASSERT_TRUE(menusEnabled());
    open(window->mnuAddAtomCoords, &d);
    EXPECT_FALSE(menusEnabled());
    activate(&d);
    EXPECT_EQ(listLines(d.lstAtomType), (QStringList{"H   1.088", "C   12"}));
    EXPECT_EQ(d.lstAtomType->currentRow(), 1);

    type(d.edX, "1.5");
    type(d.edY, "-0.25");
    type(d.edZ, "2");
    click(d.btnAddAtom);
    choose(d.lstAtomType, 0);
    type(d.edX, "0");
    click(d.btnAddAtom);
    ASSERT_EQ(Molecule.nAtoms, 2);
    EXPECT_EQ(Molecule.Symbols, (std::vector<std::string>{"C", "H"}));
    EXPECT_EQ(Molecule.Masses, (std::vector<double>{12.0, 1.088}));
    EXPECT_EQ(Molecule.Coords[0], (modelfolder::Coord<float>{1.5f, -0.25f, 2.0f}));
    EXPECT_EQ(window->statusText(), "nAtoms = 2, nBonds = 0, nAlpha = 0, nGamma = 0, nRo = 0, nHi = 0");
    EXPECT_TRUE(messages.empty());

    // Coming back from the main window refills the list and selects position 1 again.
    activate(window.get());
    activate(&d);
    EXPECT_EQ(d.lstAtomType->currentRow(), 1);

    click(d.btnAddAtomClose);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(menusEnabled());
}

TEST_F(EditDialogTest, AddAtomWithCoordsNamesTheBadCoordinateAndAddsNothing) {
    TfrmAddAtomCoords& d = *frmAddAtomCoords;
    open(window->mnuAddAtomCoords, &d);
    for (const char* letter : {"x", "y", "z"}) {
        type(d.edX, "0.0");
        type(d.edY, "0.0");
        type(d.edZ, "0.0");
        QLineEdit* bad = letter[0] == 'x' ? d.edX : letter[0] == 'y' ? d.edY : d.edZ;
        for (const char* text : {"1.2.3", ""}) {
            type(bad, text);
            const auto before = snapshot();
            click(d.btnAddAtom);
            EXPECT_EQ(lastMessage().title, "Error");
            EXPECT_EQ(lastMessage().text, std::string("\"") + letter + "\" is not a valid input");
            EXPECT_TRUE(snapshot() == before);
        }
    }
    // The window's close box enables the menus as Close does.
    closeBox(&d);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(menusEnabled());
}

TEST_F(EditDialogTest, AddAtomWithCoordsWarnsWhenTheViewGrowsByMoreThanTwo) {
    TfrmAddAtomCoords& d = *frmAddAtomCoords;
    open(window->mnuAddAtomCoords, &d);
    ASSERT_EQ(ViewRadius, 1.5);
    type(d.edY, "0");
    type(d.edZ, "0");
    type(d.edX, "3.5");  // grows by exactly 2
    click(d.btnAddAtom);
    EXPECT_TRUE(messages.empty());
    type(d.edX, "-5.6");
    click(d.btnAddAtom);
    EXPECT_EQ(Molecule.nAtoms, 2);
    EXPECT_EQ(lastMessage().title, "Warning");
    EXPECT_EQ(lastMessage().text, "New atom is out of chem range");
    EXPECT_DOUBLE_EQ(ViewRadius, double(5.6f));
}

TEST_F(EditDialogTest, AddAtomTypeAppendsSelectsAndRefillsTheList) {
    TfrmAddAtomCoords& d = *frmAddAtomCoords;
    EXPECT_EQ(frmAddAtomType->edAtomSymbol->text(), "He");
    EXPECT_EQ(frmAddAtomType->edAtomMass->text(), "4.003");
    EXPECT_EQ(frmAddAtomType->edAtomMass->toolTip(), "Keep decimal point");
    open(window->mnuAddAtomCoords, &d);
    activate(&d);

    answerAtomType("He", "4.003");
    click(d.btnAddAtomType);
    EXPECT_EQ(listLines(d.lstAtomType), (QStringList{"H   1.088", "C   12", "He   4.003"}));
    EXPECT_EQ(d.lstAtomType->currentRow(), 2);
    EXPECT_EQ(SelectedAtomType, 2);
    // Coming back from the type dialog keeps the new type selected.
    QTest::qWait(20);
    EXPECT_EQ(d.lstAtomType->currentRow(), 2);
    click(d.btnAddAtom);
    EXPECT_EQ(Molecule.Symbols.back(), "He");

    answerAtomType("Xe", "", false);  // Cancel
    click(d.btnAddAtomType);
    EXPECT_EQ(Molecule.AtomTypes.size(), 3u);

    answerAtomType("Q", "abc");
    click(d.btnAddAtomType);
    EXPECT_EQ(lastMessage().title, ProgramName);
    EXPECT_EQ(lastMessage().text, "'abc' is not a valid floating point value.");
    ASSERT_EQ(Molecule.AtomTypes.size(), 4u);
    EXPECT_EQ(Molecule.AtomTypes[3], (modelfolder::TAtomType{"Q", 0.0}));
    EXPECT_EQ(d.lstAtomType->count(), 3);  // not refilled
    // A later return from the main window refills it and selects position 1.
    activate(window.get());
    activate(&d);
    EXPECT_EQ(d.lstAtomType->count(), 4);
    EXPECT_EQ(d.lstAtomType->currentRow(), 1);
    // The edits keep what was typed last.
    EXPECT_EQ(frmAddAtomType->edAtomSymbol->text(), "Q");
}

TEST_F(EditDialogTest, AddAtomRotatingVectorTurnsTheVectorAboutTheAxis) {
    TfrmAddAtomRotatingVector& d = *frmAddAtomRotatingVector;
    EXPECT_EQ(d.windowTitle(), "Add Atom Rotating Vector");
    EXPECT_EQ(d.edGrad->text(), "000");
    EXPECT_EQ(d.edDistance->text(), "1.0");
    EXPECT_FALSE(d.edVectorA1->isEnabled());
    addAtom(1, 2, 3);
    open(window->mnuAddAtomRotatingVector, &d);
    EXPECT_FALSE(menusEnabled());
    activate(&d);
    EXPECT_EQ(d.lstAtomType->currentRow(), 1);

    // Nothing clicked: +x turned about +x stays +x.
    type(d.edAtomStart, "1");
    type(d.edGrad, "37");
    click(d.btnAddAtom);
    ASSERT_EQ(Molecule.nAtoms, 2);
    EXPECT_NEAR(Molecule.Coords[1][0], 2.0f, 1e-6);
    EXPECT_NEAR(Molecule.Coords[1][1], 2.0f, 1e-6);

    // +y about +z by 90 degrees: -x, or +x with Clockwize.
    choose(d.lstVectors, 2);
    choose(d.lstAxes, 4);
    type(d.edGrad, "90");
    type(d.edDistance, "2");
    click(d.btnAddAtom);
    d.chClockwize->setChecked(true);
    click(d.btnAddAtom);
    ASSERT_EQ(Molecule.nAtoms, 4);
    EXPECT_NEAR(Molecule.Coords[2][0], -1.0f, 1e-6);
    EXPECT_NEAR(Molecule.Coords[2][1], 2.0f, 1e-6);
    EXPECT_NEAR(Molecule.Coords[3][0], 3.0f, 1e-6);

    // "Pair of atoms" enables its edits; the vector from atom 1 towards atom 2 is +x.
    choose(d.lstVectors, 6);
    EXPECT_TRUE(d.edVectorA1->isEnabled());
    EXPECT_FALSE(d.edAxisA1->isEnabled());
    type(d.edVectorA1, "1");
    type(d.edVectorA2, "2");
    d.chClockwize->setChecked(false);
    type(d.edGrad, "180");
    type(d.edDistance, "1.0");
    click(d.btnAddAtom);
    ASSERT_EQ(Molecule.nAtoms, 5);
    EXPECT_NEAR(Molecule.Coords[4][0], 0.0f, 1e-6);  // +x turned half about +z
    EXPECT_EQ(Molecule.Symbols[4], "C");
    choose(d.lstVectors, 1);
    EXPECT_FALSE(d.edVectorA1->isEnabled());
    EXPECT_EQ(VectorChoice, 1);
    EXPECT_EQ(AxisChoice, 4);
    closeBox(&d);
    EXPECT_TRUE(menusEnabled());
}

TEST_F(EditDialogTest, AddAtomRotatingVectorReportsTheFirstBadFieldAndAddsNothing) {
    TfrmAddAtomRotatingVector& d = *frmAddAtomRotatingVector;
    addAtom(0, 0, 0);
    addAtom(1, 0, 0);
    open(window->mnuAddAtomRotatingVector, &d);
    choose(d.lstVectors, 6);
    type(d.edVectorA1, "1");
    type(d.edVectorA2, "2");
    choose(d.lstAxes, 6);
    type(d.edAxisA1, "1");
    type(d.edAxisA2, "2");
    type(d.edGrad, "10");
    type(d.edAtomStart, "1");
    const struct {
        QLineEdit* edit;
        const char* text;
        const char* message;
    } cases[] = {
        {d.edVectorA2, "3", "\"Vector to turn, second atom\": 3 is not an atom number; valid are 1 to 2."},
        {d.edVectorA1, "x", "'x' is not a valid integer value."},
        {d.edAxisA2, "1", "\"Axis unit vector\": the two atoms lie at the same place, so they give no axis."},
        {d.edMin, "", "'' is not a valid integer value."},
        {d.edAtomStart, "0", "\"Atom to Start\": 0 is not an atom number; valid are 1 to 2."},
        {d.edDistance, "far", "'far' is not a valid floating point value."},
        {d.edDistance, "1e300", "The new position is out of range."},
    };
    for (const auto& c : cases) {
        const QString old = c.edit->text();
        type(c.edit, c.text);
        expectRefused(d.btnAddAtom, c.message);
        type(c.edit, old);
    }
    click(d.btnAddAtom);
    EXPECT_EQ(Molecule.nAtoms, 3);
}

TEST_F(EditDialogTest, ChangeAtomGivesAnAtomTheChosenTypeAndStaysOpen) {
    TfrmChangeAtom& d = *frmChangeAtom;
    EXPECT_EQ(d.windowTitle(), "Change Atom");
    EXPECT_EQ(d.lbNewType->text(), " Choose Atom Type");
    addAtom(0, 0, 0, "H", 1.088);
    addAtom(1, 0, 0, "H", 1.088);
    addBond(1, 2);
    open(window->mnuChangeAtom, &d);
    activate(&d);
    EXPECT_EQ(d.lstAtomType->currentRow(), 1);
    type(d.edAtom, "2");
    click(d.btnChange);
    EXPECT_EQ(Molecule.Symbols, (std::vector<std::string>{"H", "C"}));
    EXPECT_EQ(Molecule.Masses[1], 12.0);
    EXPECT_EQ(Molecule.nBonds, 1);
    EXPECT_TRUE(d.isVisible());

    answerAtomType("N", "14.007");
    click(d.btnAddNewType);
    EXPECT_EQ(d.lstAtomType->currentRow(), 2);
    type(d.edAtom, "1");
    click(d.btnChange);
    EXPECT_EQ(Molecule.Symbols[0], "N");

    for (const char* bad : {"3", "0", "one"}) {
        type(d.edAtom, bad);
        const auto before = snapshot();
        click(d.btnChange);
        EXPECT_TRUE(snapshot() == before) << bad;
        EXPECT_EQ(lastMessage().title, ProgramName);
    }
    EXPECT_EQ(lastMessage().text, "'one' is not a valid integer value.");
    EXPECT_EQ(messages[messages.size() - 3].text,
              "\"Atom to change\": 3 is not an atom number; valid are 1 to 2.");
    click(d.btnClose);
    EXPECT_TRUE(menusEnabled());
}

TEST_F(EditDialogTest, TypeListWithoutSelectionUsesTheFirstEntry) {
    TfrmChangeAtom& d = *frmChangeAtom;
    addAtom(0, 0, 0);
    open(window->mnuChangeAtom, &d);
    activate(&d);
    d.lstAtomType->clearSelection();
    type(d.edAtom, "1");
    click(d.btnChange);
    EXPECT_EQ(Molecule.Symbols[0], "H");
    EXPECT_EQ(SelectedAtomType, 0);
}

TEST_F(EditDialogTest, DeleteAtomRemovesTheAtomWithItsCoordinatesAndCloses) {
    TfrmDeleteAtom& d = *frmDeleteAtom;
    EXPECT_EQ(d.windowTitle(), "Delete Atom");
    EXPECT_EQ(d.btnDeleteAtom->text(), "Delete");
    for (int i = 0; i < 4; ++i) addAtom(float(i), 0, 0);
    addBond(1, 2);
    addBond(2, 3);
    addBond(3, 4);
    Molecule.Ros.push_back(modelfolder::TRo{1, 3, 4, 2});
    Molecule.nRo = 1;
    Molecule.Gammas.push_back(modelfolder::TGamma{1, 3, 4, 4, 0, 0});
    Molecule.nGamma = 1;
    open(window->mnuDeleteAtom, &d);
    EXPECT_EQ(d.pos(), QPoint(DeleteAtomLeft, DeleteAtomTop));
    EXPECT_FALSE(menusEnabled());

    type(d.edAtomNumber, "5");
    const auto before = snapshot();
    click(d.btnDeleteAtom);
    EXPECT_EQ(lastMessage().text, "\"Atom number\": 5 is not an atom number; valid are 1 to 4.");
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(d.isVisible());

    type(d.edAtomNumber, "2");
    click(d.btnDeleteAtom);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(menusEnabled());
    EXPECT_EQ(Molecule.nAtoms, 3);
    ASSERT_EQ(Molecule.nBonds, 1);
    EXPECT_EQ(Molecule.Bonds[0], (modelfolder::TBond{2, 3}));
    EXPECT_EQ(Molecule.nRo, 0);
    EXPECT_EQ(Molecule.Gammas, (std::vector<modelfolder::TGamma>{{1, 2, 3, 4, 0, 0}}));
    EXPECT_EQ(window->statusText(), "nAtoms = 3, nBonds = 1, nAlpha = 0, nGamma = 1, nRo = 0, nHi = 0");
}
