// Positions and masses the model folder's 11 columns cannot hold with a blank before them: every
// command that makes a position refuses one, and Save refuses a model holding one, so that what a
// folder holds reads back as it was saved, by Orbanex too. Driven with the mouse and the keys.
#include "EditGuiTest.h"

#include "builder/AddAtomCoords.h"
#include "builder/AddAtomTurningVector.h"
#include "builder/AddAtomType.h"
#include "builder/ShiftAtomGroup.h"
#include "builder/SymmAxis.h"
#include "builder/TurnGroup.h"
#include "modelfolder/ModelFolder.h"
#include "tests/support/FolderSnapshot.h"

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
    addAtom(60000, 0, 0);  // fits: "60000.0000"; its negative would not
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
        {"Add Atom with Coords, y at -10000", window->mnuAddAtomCoords, &c,
         [&] {
             typeKeys(c.edX, "0");
             typeKeys(c.edY, "-10000");
         },
         c.btnAddAtom},
        {"Add Atom with Coords, z at 1e5", window->mnuAddAtomCoords, &c,
         [&] {
             typeKeys(c.edY, "0");
             typeKeys(c.edZ, "1e5");
         },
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
        {"Shift Atom Group, to -10000", window->mnuShiftAtomGroup, &s, [&] { typeKeys(s.edDistance, "-70000"); },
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
    // One less in y is added (far from the view, as the warning says) and stored, with the blank
    // before it.
    open(window->mnuAddAtomCoords, &c);
    typeKeys(c.edZ, "0");
    typeKeys(c.edY, "-9999");
    messages.clear();
    press(c.btnAddAtom);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "New atom is out of chem range");
    EXPECT_EQ(Molecule.nAtoms, 2);
    c.close();
    EXPECT_EQ(saved("AtomCoords.txt"),
              " 60000.0000     0.0000     0.0000\r\n     0.0000 -9999.0000     0.0000\r\n");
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
              "The mass of atom 1 (1234567.0000) does not fit the 11 columns of its field with a blank before it "
              "in \"AtomMasses.txt\"; nothing was saved.");
    EXPECT_FALSE(window->mnuSave->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(host("C:\\Corvathen\\Config\\ToCalculate.ini")));
}

// A folder saved before Save kept a blank before every value: its -10000 reads back by column,
// and Save refuses it, naming the atom and the coordinate, and changes no file.
TEST_F(MolvistaWindowTest, SaveRefusesAPositionThatLeavesNoBlankBeforeIt) {
    const std::string folder = "C:\\Morvalentix\\Molecules\\Old\\";
    const struct {
        modelfolder::Coord<float> position;
        std::string message;
    } cases[] = {
        {{0, -10000, 0.0656f},
         "The y coordinate of atom 2 (-10000.0000) does not fit the 11 columns of its field with a blank before it "
         "in \"AtomCoords.txt\"; nothing was saved."},
        {{0, 0, -10000},
         "The z coordinate of atom 2 (-10000.0000) does not fit the 11 columns of its field with a blank before it "
         "in \"AtomCoords.txt\"; nothing was saved."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.message);
        TModel old;
        modelfolder::ResetModel(old);
        testsupport::AddAtom(old, 0, 0, 0, "C", 12.0);
        testsupport::AddAtom(old, k.position[0], k.position[1], k.position[2], "H", 1.008);
        testsupport::AddBond(old, 1, 2);
        std::filesystem::create_directories(host(folder));
        modelfolder::WriteOptions earlier;
        earlier.wide = modelfolder::WidePolicy::Widen;
        modelfolder::WriteModelFolder(folder, old, earlier);
        const auto before = testsupport::folderSnapshot(host(folder));

        window.reset();
        ResetProgramState();
        window = std::make_unique<TfrmGL>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        messages.clear();
        answerFileDialog(folder + "InfTable.txt");
        window->mnuOpen->trigger();
        ASSERT_TRUE(messages.empty()) << messages.front().text;
        ASSERT_EQ(Molecule.nAtoms, 2);
        window->mnuSave->trigger();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, ProgramName);
        EXPECT_EQ(messages[0].text, k.message);
        EXPECT_EQ(testsupport::folderSnapshot(host(folder)), before);
    }
}
