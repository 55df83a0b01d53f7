// Positions and masses the model folder's 11 columns cannot hold: every command that makes a
// position refuses one, and Save refuses a model holding one, so that what a folder holds reads
// back as it was saved. Driven with the mouse and the keys.
#include "EditGuiTest.h"

#include "builder/AddAtomCoords.h"
#include "builder/AddAtomTurningVector.h"
#include "builder/AddAtomType.h"
#include "builder/ShiftAtomGroup.h"
#include "builder/SymmAxis.h"
#include "builder/TurnGroup.h"

namespace {

const char* const OutOfRange = "The new position is out of range.";

class PositionColumnTest : public EditDialogTest {
protected:
    // Saves through Save As into a folder of its own; the text of one of its files.
    std::string saved(const std::string& file) {
        const std::string folder = "C:\\Morvalentix\\Molecules\\Far\\";
        std::filesystem::create_directories(host(folder));
        answerFileDialog(folder + "InfTable.txt");
        window->mnuSaveAs->trigger();
        const auto path = host(folder + file);
        return std::filesystem::exists(path) ? readFile(path) : "(not written)";
    }
};

}  // namespace

TEST_F(PositionColumnTest, EveryCommandRefusesAPositionItsColumnsCannotHold) {
    addAtom(600000, 0, 0);  // fits: "600000.0000"; its negative would not
    TfrmAddAtomCoords& c = *frmAddAtomCoords;
    TfrmAddAtomRotatingVector& v = *frmAddAtomRotatingVector;
    TfrmTurnGroup& t = *frmTurnGroup;
    TfrmShiftAtomGroup& s = *frmShiftAtomGroup;
    TfrmSymmetryAxis& a = *frmSymmetryAxis;
    const struct {
        const char* name;
        QAction* item;
        TEditDialog* dialog;
        std::function<void()> fill;
        QPushButton* apply;
    } cases[] = {
        {"Add Atom with Coords, a million", window->mnuAddAtomCoords, &c, [&] { typeKeys(c.edX, "1000000"); },
         c.btnAddAtom},
        {"Add Atom with Coords, 1e39", window->mnuAddAtomCoords, &c, [&] { typeKeys(c.edX, "1e39"); },
         c.btnAddAtom},
        {"Add Atom Rotating Vector", window->mnuAddAtomRotatingVector, &v,
         [&] {
             typeKeys(v.edAtomStart, "1");
             typeKeys(v.edDistance, "400000");
         },
         v.btnAddAtom},
        {"Turn Atom Group", window->mnuTurnAtomGroup, &t,
         [&] {
             typeKeys(t.edAtoms, "1");
             choose(t.lstTurnAxis, 4);  // z
             typeKeys(t.edGrad, "180");
         },
         t.btnTurnGroup},
        {"Shift Atom Group, 3e38", window->mnuShiftAtomGroup, &s,
         [&] {
             typeKeys(s.edAtoms, "1");
             choose(s.lstShiftAlong, 0);  // x
             typeKeys(s.edDistance, "3e38");
         },
         s.btnShiftGroup},
        {"Shift Atom Group, to -100000", window->mnuShiftAtomGroup, &s, [&] { typeKeys(s.edDistance, "-700000"); },
         s.btnShiftGroup},
        {"Symmetry Axis", window->mnuAxis, &a,
         [&] {
             choose(a.lstSymmAxis, 2);  // z
             typeKeys(a.edAxisOrder, "2");
         },
         a.btnApplyAxis},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        if (!k.dialog->isVisible()) open(k.item, k.dialog);
        k.fill();
        const auto before = snapshot();
        messages.clear();
        press(k.apply);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, ProgramName);
        EXPECT_EQ(messages[0].text, OutOfRange);
        EXPECT_TRUE(snapshot() == before);
        k.dialog->close();
    }
    // The mirror images of the menus likewise.
    for (QAction* item : {window->mnuInverseCentre, window->mnuPlaneX}) {
        const auto before = snapshot();
        messages.clear();
        item->trigger();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, OutOfRange);
        EXPECT_TRUE(snapshot() == before);
    }
    EXPECT_EQ(saved("AtomCoords.txt"), "600000.0000     0.0000     0.0000\r\n");
}

// A mass the column cannot hold is refused by Save, naming the atom, before any file is written.
TEST_F(PositionColumnTest, SaveRefusesAMassItsColumnCannotHoldAndWritesNothing) {
    TfrmAddAtomCoords& c = *frmAddAtomCoords;
    open(window->mnuAddAtomCoords, &c);
    whenModalShows([](QWidget* modal) {
        auto* typeDialog = qobject_cast<TfrmAddAtomType*>(modal);
        ASSERT_TRUE(typeDialog);
        typeKeys(typeDialog->edAtomSymbol, "Hv");
        typeKeys(typeDialog->edAtomMass, "1234567");
        QTest::keyClick(typeDialog->edAtomMass, Qt::Key_Return);
    });
    press(c.btnAddAtomType);
    typeKeys(c.edX, "1.5");
    press(c.btnAddAtom);
    ASSERT_EQ(Molecule.nAtoms, 1);
    c.close();
    EXPECT_EQ(saved("AtomMasses.txt"), "(not written)");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "The mass of atom 1 (1234567.0000) does not fit the 11 columns of its field in \"AtomMasses.txt\"; "
              "nothing was saved.");
    EXPECT_FALSE(window->mnuSave->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(host("C:\\Corvathen\\Config\\ToCalculate.ini")));
}
