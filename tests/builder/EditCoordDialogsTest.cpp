// The bond and internal-coordinate dialogs: Find-Add Bonds, Add Gammas, Add Ros, Add His.
#include "EditGuiTest.h"

#include "builder/AddBonds.h"
#include "builder/AddGammas.h"
#include "builder/AddHis.h"
#include "builder/AddRos.h"

using modelfolder::TBond;
using modelfolder::TGamma;
using modelfolder::THi;
using modelfolder::TRo;

namespace {

// Methane: carbon 1 and four hydrogens at 1.09.
void methane() {
    const float s = 0.6293f;
    testsupport::AddAtom(Molecule, 0, 0, 0, "C", 12.0);
    testsupport::AddAtom(Molecule, s, s, s, "H", 1.088);
    testsupport::AddAtom(Molecule, -s, -s, s, "H", 1.088);
    testsupport::AddAtom(Molecule, -s, s, -s, "H", 1.088);
    testsupport::AddAtom(Molecule, s, -s, -s, "H", 1.088);
}

}  // namespace

TEST_F(EditDialogTest, FindAddBondsAddsThePairsOfTheReferenceLength) {
    TfrmAddBonds& d = *frmAddBonds;
    EXPECT_EQ(d.windowTitle(), "Find-Add Bonds as of Atoms");
    methane();
    open(window->mnuAddBonds, &d);
    EXPECT_FALSE(menusEnabled());
    type(d.edStartAtom, "3");
    type(d.edEndAtom, "1");
    click(d.btnFindAddBonds);
    EXPECT_EQ(Molecule.Bonds, (std::vector<TBond>{{1, 2}, {1, 3}, {1, 4}, {1, 5}}));
    EXPECT_EQ(window->statusText(), "nAtoms = 5, nBonds = 4, nAlpha = 0, nGamma = 0, nRo = 0, nHi = 0");
    click(d.btnFindAddBonds);
    EXPECT_EQ(Molecule.nBonds, 4);

    const struct {
        const char* start;
        const char* end;
        const char* message;
    } cases[] = {
        {"6", "1", "\"Start Atom\": 6 is not an atom number; valid are 1 to 5."},
        {"1", "0", "\"End Atom\": 0 is not an atom number; valid are 1 to 5."},
        {"1", "", "'' is not a valid integer value."},
        {"1.0", "2", "'1.0' is not a valid integer value."},
    };
    for (const auto& c : cases) {
        type(d.edStartAtom, c.start);
        type(d.edEndAtom, c.end);
        expectRefused(d.btnFindAddBonds, c.message);
    }
    click(d.btnClose);
    EXPECT_TRUE(menusEnabled());
}

TEST_F(EditDialogTest, AddGammaStoresTheDirectionCodeOrTheAtomPair) {
    TfrmAddGammas& d = *frmAddGammas;
    EXPECT_EQ(d.windowTitle(), "Add Gammas");
    EXPECT_EQ(d.lbCentr->text(), "Centr");
    methane();
    open(window->mnuAddGammas, &d);
    EXPECT_FALSE(menusEnabled());
    type(d.edAtom1, "2");
    type(d.edAtom2, "1");
    type(d.edAtom3, "3");
    click(d.btnAddGamma);  // the list never clicked: +x
    choose(d.lstGammaDirection, 3);
    click(d.btnAddGamma);
    choose(d.lstGammaDirection, 6);
    EXPECT_TRUE(d.edA1->isEnabled());
    type(d.edA1, "4");
    type(d.edA2, "5");
    click(d.btnAddGamma);
    EXPECT_EQ(Molecule.Gammas, (std::vector<TGamma>{{2, 1, 3, 1, 0, 0}, {2, 1, 3, 4, 0, 0}, {2, 1, 3, 0, 4, 5}}));
    EXPECT_EQ(window->statusText(), "nAtoms = 5, nBonds = 0, nAlpha = 0, nGamma = 3, nRo = 0, nHi = 0");

    // A bad field anywhere leaves no record behind.
    for (QLineEdit* e : {d.edAtom1, d.edAtom3, d.edA2}) {
        const QString old = e->text();
        for (const char* bad : {"x", "6", "0"}) {
            type(e, bad);
            const auto before = snapshot();
            click(d.btnAddGamma);
            EXPECT_TRUE(snapshot() == before) << bad;
            EXPECT_EQ(lastMessage().title, ProgramName);
        }
        type(e, old);
    }
    EXPECT_EQ(lastMessage().text, "\"Bend direction, second atom\": 0 is not an atom number; valid are 1 to 5.");
    choose(d.lstGammaDirection, 0);
    EXPECT_FALSE(d.edA1->isEnabled());
    closeBox(&d);
    EXPECT_TRUE(menusEnabled());
}

TEST_F(EditDialogTest, AddRoReadsItsFourAtomsAndRefusesBadOnes) {
    TfrmAddRos& d = *frmAddRos;
    EXPECT_EQ(d.windowTitle(), "Add Ros");
    EXPECT_EQ(d.edAtom4->toolTip(), "Shifts out of Plane");
    EXPECT_EQ(d.edAtom2->toolTip(), "ctntral atom");
    methane();
    open(window->mnuAddRos, &d);
    type(d.edAtom1, "2");
    type(d.edAtom2, "1");
    type(d.edAtom3, "3");
    type(d.edAtom4, "5");
    click(d.btnAddRo);
    EXPECT_EQ(Molecule.Ros, (std::vector<TRo>{{2, 1, 3, 5}}));
    EXPECT_EQ(Molecule.nRo, 1);
    type(d.edAtom4, "9");
    const auto before = snapshot();
    click(d.btnAddRo);
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(lastMessage().text, "\"Atom\": 9 is not an atom number; valid are 1 to 5.");
    click(d.btnClose);
    EXPECT_TRUE(menusEnabled());
}

TEST_F(EditDialogTest, AddHiStoresBothPlanesWithTheirAxes) {
    TfrmAddHis& d = *frmAddHis;
    EXPECT_EQ(d.windowTitle(), "Add His");
    EXPECT_EQ(d.Label2->text(), "Turns around Axis:");
    for (int i = 0; i < 8; ++i) addAtom(float(i), float(i % 3), 0);
    open(window->mnuAddHis, &d);
    EXPECT_FALSE(menusEnabled());
    QLineEdit* planes[] = {d.edP1A1, d.edP1A2, d.edP1A3, d.edP2A1, d.edP2A2, d.edP2A3};
    for (int k = 0; k < 6; ++k) type(planes[k], QString::number(k + 1));
    choose(d.lstAxis1, 6);
    EXPECT_TRUE(d.edAx1A1->isEnabled());
    EXPECT_FALSE(d.edAx2A1->isEnabled());
    type(d.edAx1A1, "7");
    type(d.edAx1A2, "8");
    choose(d.lstAxis2, 4);
    click(d.btnAddHi);
    EXPECT_EQ(Molecule.His, (std::vector<THi>{{1, 2, 3, 0, 7, 8, 4, 5, 6, 5, 0, 0}}));
    choose(d.lstAxis2, 6);
    EXPECT_TRUE(d.edAx2A1->isEnabled());
    choose(d.lstAxis2, 2);
    EXPECT_FALSE(d.edAx2A1->isEnabled());
    EXPECT_TRUE(d.edAx1A1->isEnabled());

    for (QLineEdit* e : {d.edP1A1, d.edAx1A2, d.edP2A3}) {
        const QString old = e->text();
        type(e, "99");
        const auto before = snapshot();
        click(d.btnAddHi);
        EXPECT_TRUE(snapshot() == before);
        EXPECT_NE(lastMessage().text.find("99 is not an atom number; valid are 1 to 8"), std::string::npos);
        type(e, old);
    }
    click(d.btnAddHi);
    EXPECT_EQ(Molecule.nHi, 2);
    EXPECT_EQ(Molecule.His[1], (THi{1, 2, 3, 0, 7, 8, 4, 5, 6, 3, 0, 0}));
    click(d.btnClose);
    EXPECT_TRUE(menusEnabled());
}
